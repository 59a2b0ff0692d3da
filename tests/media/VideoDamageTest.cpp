/*
 * Feeds damaged packets to a decoder and checks that they leave no trace: the next intact group
 * must give the same pixels as before the damage. The fixture records those pixels from its own
 * decoder when it is built, and RecoversFrom replays the group after each damaged packet. The
 * tests differ in how they do the damage: by cutting, by flipping bits, or by making packets up.
 * Each runs in two stream modes, which differ in when a picture is handed out.
 */
#include "tests/media/VideoDecoder.h"

#include <random>

namespace vantorix::test {
namespace {

constexpr PictureSize kSmall{178, 102};

// The parameter is the stream mode.
class VideoDamageTest : public HostTest, public testing::WithParamInterface<std::uint8_t> {
protected:
    // Whatever `damaged` yields, the next key picture and its successor must be exactly what a fresh decoder gives.
    testing::AssertionResult RecoversFrom(ByteView damaged)
    {
        // Damaged headers may announce another size, so the picture is measured against what the
        // decoder now describes and not against kSmall.
        if (const ComPtr<IPacket> picture = m_decoder.Decode(damaged)) {
            EXPECT_EQ(DataOf(*picture).size(), PixelCount(m_decoder.DescribedSize()) * 3);
        }
        // NextGroup runs first, so HasFailure also sees the checks made inside Decode. The
        // ASSERT_TRUE of the callers then stops at the first packet that does harm.
        return testing::AssertionResult(NextGroup() == m_intact && !HasFailure());
    }

    std::vector<Bytes> NextGroup()
    {
        // In mode 3 the first call hands out the anchor from before the key picture.
        Bytes first = m_decoder.Pixels(m_packets[0]);
        // That picture depends on the damaged packet before it, so it is left out of the
        // comparison. The packet has been decoded all the same, as the next two need it.
        if (GetParam() == kReorder)
            first.clear();
        return {first, m_decoder.Pixels(m_packets[1]), m_decoder.Pixels(m_packets[2])};
    }

    // If nothing were decoded, the groups would be equally empty and every comparison would hold.
    // The last picture is looked at because the first is blank when reordering.
    void SetUp() override { ASSERT_EQ(m_intact.back().size(), PixelCount(kSmall) * 3); }

    std::size_t Below(std::size_t limit) { return m_random() % limit; }

    // The order of these members matters, as they are initialized from top to bottom: NextGroup
    // needs the decoder and the packets, and the header length needs the packets.
    VideoDecoder m_decoder{kSmall};
    const std::vector<Bytes> m_packets = WithUserData(PacketsOf(kSmall.Name()), LayerUserData(0, GetParam()));
    const std::vector<Bytes> m_intact = NextGroup();
    const std::size_t m_headerBytes = Find(m_packets[0], StartCode::Picture) + 12;
    // The fixed seed makes a reported round repeatable. Each test has its own fixture and so
    // starts the sequence afresh.
    std::mt19937 m_random{1};
};

TEST_P(VideoDamageTest, TruncatedPackets)
{
    for (const ByteView packet : {m_packets[0], m_packets[1]}) {
        // Tries every length within the headers, beginning with an empty packet, and then every
        // 37th. The full length is not reached.
        for (std::size_t size = 0; size < packet.size(); size += size < m_headerBytes ? 1 : 37)
            ASSERT_TRUE(RecoversFrom(packet.first(size))) << size << " of " << packet.size() << " bytes";
    }
}

TEST_P(VideoDamageTest, EveryBitOfTheHeadersFlipped)
{
    for (std::size_t bit = 0; bit < m_headerBytes * 8; ++bit) {
        Bytes packet = m_packets[0];
        // Counts from the top bit of each byte: bit 10 is mask 0x20 in byte 1.
        packet[bit / 8] ^= static_cast<std::uint8_t>(0x80 >> bit % 8);
        ASSERT_TRUE(RecoversFrom(packet)) << "bit " << bit;
    }
}

TEST_P(VideoDamageTest, BitsFlippedAnywhere)
{
    const std::vector<Bytes> withBPictures = PacketsOf("reordered");
    for (int round = 0; round < 300; ++round) {
        // Every fourth round, starting with round 0, damages one of the first four packets of the
        // other stream instead.
        Bytes packet = round % 4 ? m_packets[Below(m_packets.size())] : withBPictures[Below(4)];
        for (std::size_t flips = 1 + Below(20); flips > 0; --flips) {
            const std::size_t at = Below(packet.size());
            packet[at] ^= static_cast<std::uint8_t>(1 << Below(8));
        }
        ASSERT_TRUE(RecoversFrom(packet)) << "round " << round;
    }
}

TEST_P(VideoDamageTest, RandomBytesBehindStartCodes)
{
    // A repeated code is drawn more often: 0xB6 comes up three times in twelve, 0x20 twice.
    constexpr std::uint8_t kCodes[] = {0x00, 0x20, 0x20, 0xB0, 0xB1, 0xB2, 0xB3, 0xB5, 0xB6, 0xB6, 0xB6, 0xFF};
    for (int round = 0; round < 500; ++round) {
        Bytes packet;
        for (std::size_t objects = 1 + Below(5); objects > 0; --objects) {
            // About one object in eight goes without a start code, so its bytes continue the
            // object before it or open the packet.
            if (Below(8) != 0)
                packet.insert(packet.end(), {0, 0, 1, kCodes[Below(std::size(kCodes))]});
            // Half the time 0 to 15 bytes, otherwise 0 to 399.
            for (std::size_t bytes = Below(Below(2) ? 16 : 400); bytes > 0; --bytes)
                packet.push_back(static_cast<std::uint8_t>(m_random()));
        }
        ASSERT_TRUE(RecoversFrom(packet)) << "round " << round;
    }
}

TEST_P(VideoDamageTest, ADamagedPictureYieldsNoPacket)
{
    for (const ByteView packet : {m_packets[0], m_packets[1]}) {
        for (const std::size_t size : {Find(packet, StartCode::Picture) + 5, packet.size() / 2}) {
            EXPECT_FALSE(m_decoder.Decode(packet.first(size))) << size << " of " << packet.size() << " bytes";
            // Also puts an intact group back into the decoder before the next cut is tried.
            EXPECT_TRUE(NextGroup() == m_intact);
        }
    }
}

TEST_P(VideoDamageTest, RubbishBeforeTheHeadersIsSkipped)
{
    // The rubbish contains a start code of its own, so skipping to the first one is not enough.
    // The decoder is new and has no earlier anchor, so the key picture is expected at once in both
    // modes.
    Bytes packet = {0x55, 0, 0, 1, 0xFF, 0x55, 0x55};
    packet.insert(packet.end(), m_packets[0].begin(), m_packets[0].end());
    EXPECT_TRUE(LooksLike(VideoDecoder(kSmall).Pixels(packet), BgrPictures(kSmall.Name(), kSmall)[0]));
}

// to_string widens the mode to int, so the test names end in a digit and not in a control
// character.
INSTANTIATE_TEST_SUITE_P(StreamMode, VideoDamageTest, testing::Values(kDeliverAtOnce, kReorder),
                         [](const auto& test) { return std::to_string(test.param); });

} // namespace
} // namespace vantorix::test
