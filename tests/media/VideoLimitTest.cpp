/*
 * Sends the decoder pictures that are too large, or that only claim to be, and checks that each
 * packet is refused while the same decoder can still play a normal CIF stream afterwards. One test
 * plays a real 736x576 stream and watches the log. The other forges the size in a small key packet
 * and watches the address space of the process.
 */
#include "tests/media/VideoDecoder.h"
#include "tests/support/LogFixture.h"

#include <bitset>

namespace vantorix::test {
namespace {

// The CIF stream's first packet, with another size in its layer header.
Bytes KeyPacketAnnouncing(PictureSize size)
{
    // A size is 29 bits: a one, 13 bits of width, a one, 13 bits of height, a one. Width 352
    // becomes 0000101100000, and 8191 is the largest value that fits.
    const auto field = [](PictureSize of) {
        const auto bits = [](int value) { return std::bitset<13>(static_cast<unsigned>(value)).to_string(); };
        return '1' + bits(of.width) + '1' + bits(of.height) + '1';
    };
    Bytes packet = PacketsOf("352x288")[0];
    const std::size_t headerBytes = Find(packet, StartCode::Group);
    std::string bits;
    for (std::size_t i = 0; i < headerBytes; ++i)
        bits += std::bitset<8>(packet[i]).to_string();
    // The field need not start on a byte boundary, so it is sought in a string of bits. Both
    // fields have 29 bits, so what follows keeps its place. If the field is not found, replace
    // throws std::out_of_range.
    bits.replace(bits.find(field(kCif)), field(kCif).size(), field(size));
    for (std::size_t i = 0; i < headerBytes; ++i)
        packet[i] = static_cast<std::uint8_t>(std::bitset<8>(bits, i * 8, 8).to_ulong());
    return packet;
}

// The largest address space that the process has had, touched or not; 0 where the system does not say.
long long PeakKilobytes()
{
    std::ifstream status("/proc/self/status");
    long long peak = 0;
    // The number follows its label as the next word. Without the file the loop does not run and
    // the peak stays 0.
    for (std::string word; status >> word;) {
        if (word == "VmPeak:")
            status >> peak;
    }
    return peak;
}

class VideoLimitTest : public LogFixture {
protected:
    void SetUp() override
    {
        LogFixture::SetUp();
        Set("QORAdapterLog", 1);
        Set("QORAdapterLogLevel", L_ERROR);
    }
};

TEST_F(VideoLimitTest, APictureBeyondTheBuffersIsLoggedAndTheNextStreamDecodes)
{
    for (const std::uint8_t mode : {kDeliverAtOnce, kReorder}) {
        // The refusal must not depend on whether the host announced the true size or a smaller
        // one.
        for (const PictureSize announced : {kCif, {736, 576}}) {
            VideoDecoder decoder(announced);
            const std::size_t logged = ContentOf(m_log).size();
            for (const Bytes& packet : WithUserData(PacketsOf("736x576"), LayerUserData(4, mode)))
                EXPECT_FALSE(decoder.Decode(packet));
            EXPECT_GT(ContentOf(m_log).size(), logged);

            // The log is read again after the refusals, so that any line added while the CIF
            // stream plays shows as a difference.
            const std::string log = ContentOf(m_log);
            decoder.ExpectToPlay(kCif, WithUserData(PacketsOf("352x288"), LayerUserData(6, kDeliverAtOnce)));
            EXPECT_EQ(ContentOf(m_log), log);
        }
    }
}

TEST_F(VideoLimitTest, AHugeAnnouncedSizeAllocatesNothing)
{
    constexpr PictureSize kHuge{8191, 8191}; // 100 MB for each picture
    VideoDecoder decoder(kCif);
    decoder.ExpectToPlay(kCif);
    // The peak never falls, so a normal stream is played first to have its buffers counted
    // already. The limit of 50,000 kB is about half of one huge picture. Where the peak is
    // unknown, both readings are 0 and the comparison passes.
    const long long before = PeakKilobytes();

    EXPECT_FALSE(decoder.Decode(KeyPacketAnnouncing(kHuge)));
    EXPECT_FALSE(decoder.Decode(PacketsOf("352x288")[1]));
    VideoDecoder announcedByTheHost(kHuge);
    EXPECT_FALSE(announcedByTheHost.Decode(KeyPacketAnnouncing(kHuge)));
    EXPECT_LT(PeakKilobytes() - before, 50'000);

    decoder.ExpectToPlay(kCif);
    announcedByTheHost.ExpectToPlay(kCif);
}

} // namespace
} // namespace vantorix::test
