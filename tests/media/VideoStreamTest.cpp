/*
 * Checks which picture each call delivers, depending on the mode in the layer's user data and on
 * how the stream is cut into packets. The main tool is ExpectOrder, which feeds packets one by one
 * and compares each result with the picture at a given display position. The fixture's decoder
 * lives for a whole test, so mode, held anchor and size carry over from one ExpectOrder to the
 * next, and many tests depend on that. Later tests put headers alone, several pictures or several
 * layers into one packet.
 */
#include "tests/media/VideoDecoder.h"

namespace vantorix::test {
namespace {

constexpr std::uint8_t kCifCode = 6;
// Stands in an order for a call that delivers no picture; it is compared with empty pixels.
constexpr int kNothing = -1;

Bytes Joined(std::initializer_list<ByteView> pieces)
{
    Bytes joined;
    for (const ByteView piece : pieces)
        joined.insert(joined.end(), piece.begin(), piece.end());
    return joined;
}

class VideoStreamTest : public HostTest {
protected:
    // Feeds the reordered stream from its start; `order` holds the display position of what each call delivers.
    void ExpectOrder(const std::vector<int>& order)
    {
        const std::vector<Bytes> packets = WithUserData(PacketsOf("reordered"), LayerUserData(kCifCode, kReorder));
        ExpectOrder(packets, order);
    }

    void ExpectOrder(const std::vector<Bytes>& packets, const std::vector<int>& order)
    {
        // The pictures are stored in display order while the packets are in decoding order, so the
        // two indexes differ. An order may be shorter than the stream, in which case the remaining
        // packets are not fed.
        const std::vector<Bytes> pictures = BgrPictures("reordered", kCif);
        for (std::size_t call = 0; call < order.size(); ++call) {
            const Bytes expected =
                order[call] == kNothing ? Bytes() : pictures.at(static_cast<std::size_t>(order[call]));
            EXPECT_TRUE(LooksLike(m_decoder.Pixels(packets.at(call)), expected)) << "call " << call;
        }
    }

    static std::vector<int> WholeStreamInDisplayOrder()
    {
        // Gives 0, 0, 1, 2 up to 38. Picture 39 is not in it because it is still held when the
        // packets end.
        std::vector<int> order = {0};
        for (int picture = 0; picture < 39; ++picture)
            order.push_back(picture);
        return order;
    }

    VideoDecoder m_decoder{kCif};
};

// These packets have no user data, so this is also the mode of a new decoder. Each picture comes
// out with its own packet: P3 arrives before B1 and B2, which need it.
TEST_F(VideoStreamTest, Mode1DeliversBPicturesInDecodingOrder)
{
    ExpectOrder(PacketsOf("reordered"), {0, 3, 1, 2, 6, 4, 5, 9, 7, 8, 12, 10, 11, 15});
}

// An anchor is held back and its packet delivers the anchor before it, while a B-picture is
// delivered at once. I0 has no predecessor and gives itself, P3 gives 0 again, B1 and B2 give 1
// and 2, and P6 gives 3.
TEST_F(VideoStreamTest, Mode3DeliversInDisplayOrderAndTheFirstPictureTwice)
{
    ExpectOrder(WholeStreamInDisplayOrder());
}

TEST_F(VideoStreamTest, Mode3DropsBPicturesOfAnEarlierSecond)
{
    ExpectOrder(WholeStreamInDisplayOrder());
    // The stream starts over without a restart of the decoder. I0 therefore releases the held
    // picture 39, and P3 releases 0. The two B-pictures are dropped, and the anchors go on with 3.
    ExpectOrder({39, 0, kNothing, kNothing, 3});
}

TEST_F(VideoStreamTest, Mode3StartsAfreshAfterAnEndCodeASizeChangeOrInitialize)
{
    const std::vector<int> start = {0, 0, 1, 2, 3};
    ExpectOrder(start);
    // A packet with nothing but the end code. Without the restart, the next stream would begin
    // with the anchor still held from the last one.
    EXPECT_FALSE(m_decoder.Decode(Bytes{0, 0, 1, static_cast<std::uint8_t>(StartCode::SequenceEnd)}));
    ExpectOrder(start);

    EXPECT_EQ(m_decoder.Pixels(PacketsOf("704x576")[0]).size(), 704u * 576 * 3);
    // Playing to the end leaves picture 39 held, so the 0 that is expected first after Initialize
    // shows that it was discarded.
    ExpectOrder(WholeStreamInDisplayOrder());

    // The mode itself outlives Initialize: these packets have no user data.
    ASSERT_EQ(m_decoder.Initialize(StreamHeader(kCif)), S_OK);
    ExpectOrder(PacketsOf("reordered"), start);
}

TEST_F(VideoStreamTest, Mode3SavesAnchorsOfEverySize)
{
    // 178x102 and 35x27 are not multiples of 16, so a copy of an anchor that mixes up picture size
    // and buffer size would show. Each call gives the picture before its own, and the first call
    // gives picture 0.
    for (const PictureSize size : {PictureSize{720, 576}, {178, 102}, {35, 27}}) {
        const std::vector<Bytes> packets = WithUserData(PacketsOf(size.Name()), LayerUserData(0, kReorder));
        const std::vector<Bytes> pictures = BgrPictures(size.Name(), size);
        for (std::size_t call = 0; call < packets.size(); ++call) {
            EXPECT_TRUE(LooksLike(m_decoder.Pixels(packets[call]), pictures.at(call ? call - 1 : 0)))
                << size.Name() << ", call " << call;
        }
    }
}

TEST_F(VideoStreamTest, TheModeIsByte16OfTheLayersUserData)
{
    // The steps build on each other, as the mode stays until a later packet sets it. Sixteen bytes
    // end at index 15, so the first step leaves the starting mode and still delivers. With 17
    // bytes mode 2 is read and nothing comes out, and the next two steps are too short to bring
    // mode 1 back. 0x81 does not count as 1, so the high bit is not masked off.
    const struct {
        std::uint8_t mode;
        std::size_t length;
        bool delivers;
    } steps[] = {{2, 16, true},  {2, 17, false},    {1, 16, false}, {1, 15, false},
                 {11, 17, true}, {0x81, 20, false}, {1, 20, true},  {0, 20, false}};
    for (const auto& step : steps) {
        const Bytes userData = LayerUserData(kCifCode, step.mode);
        for (const Bytes& packet : WithUserData(PacketsOf("352x288"), ByteView(userData).first(step.length)))
            ASSERT_EQ(static_cast<bool>(m_decoder.Decode(packet)), step.delivers) << +step.mode << ' ' << step.length;
    }
}

TEST_F(VideoStreamTest, TheLayerHeaderWinsOverTheResolutionCode)
{
    for (const std::uint8_t code : Bytes{0, 1, 4, 7, 0x86}) {
        SCOPED_TRACE(+code);
        const std::vector<Bytes> packets = WithUserData(PacketsOf("352x288"), LayerUserData(code, kDeliverAtOnce));
        m_decoder.ExpectToPlay(kCif, packets);
        // The size announced by the host loses to the layer header as well.
        VideoDecoder({704, 576}).ExpectToPlay(kCif, packets);
    }

    // A restart at each repeated header would lose the anchors.
    ASSERT_EQ(m_decoder.Initialize(StreamHeader(kCif)), S_OK);
    ExpectOrder(WithUserData(PacketsOf("reordered"), LayerUserData(1, kReorder)), WholeStreamInDisplayOrder());
}

TEST_F(VideoStreamTest, HeadersMayComeInAPacketOfTheirOwn)
{
    for (const PictureSize size : {kCif, {704, 240}, kCif}) {
        for (const StartCode cut : {StartCode::UserData, StartCode::Group, StartCode::Picture}) {
            std::vector<Bytes> packets = WithUserData(PacketsOf(size.Name()), LayerUserData(kCifCode, kDeliverAtOnce));
            const ByteView key = packets[0];
            // Wherever the cut falls, the first part holds the layer header but no picture. That
            // is enough to set the described size, and the headers must be remembered for the
            // second packet.
            EXPECT_FALSE(m_decoder.Decode(key.first(Find(key, cut)), VIDEO_CONFIG_PACKET));
            EXPECT_EQ(m_decoder.DescribedSize(), size);
            // The view still points into packets[0] here. The new bytes are copied in full before
            // the assignment replaces the old ones, and the view must not be used after that.
            packets[0] = Bytes(key.data() + Find(key, cut), key.data() + key.size());
            m_decoder.ExpectToPlay(size, packets);
        }
    }
}

TEST_F(VideoStreamTest, APacketWithSeveralPicturesDeliversTheLast)
{
    const std::vector<Bytes> packets = PacketsOf("352x288");
    // Picture 1 builds on picture 0, so both have to be decoded although one is delivered.
    EXPECT_TRUE(LooksLike(m_decoder.Pixels(Joined({packets[0], packets[1]})), BgrPictures("352x288", kCif)[1]));
}

// One call delivers one picture. When an anchor shares its packet with a B-picture, the anchor must still be the one
// that comes with the next anchor.
TEST_F(VideoStreamTest, Mode3KeepsTheAnchorOfAPacketThatAlsoHoldsABPicture)
{
    // The second packet releases 0 through P3, and B1 is not delivered at all. The 3 from the last
    // call proves that P3 was still held after B1 had been decoded.
    const std::vector<Bytes> packets = WithUserData(PacketsOf("reordered"), LayerUserData(kCifCode, kReorder));
    // Decoding order I0 P3 B1 B2 P6.
    ExpectOrder({packets[0], Joined({packets[1], packets[2]}), packets[3], packets[4]}, {0, 0, 2, 3});
}

// Each layer restarts the decoder, which must not lead back to the other layer for ever.
TEST_F(VideoStreamTest, OfSeveralLayerSizesInOnePacketTheLastHolds)
{
    constexpr PictureSize kField{704, 240};
    const Bytes cif = PacketsOf(kCif.Name())[0];
    const Bytes field = PacketsOf(kField.Name())[0];
    // Everything before the group, which means the layer's headers without a picture.
    const auto headersOf = [](ByteView key) { return key.first(Find(key, StartCode::Group)); };
    const struct {
        const char* name;
        Bytes packet;
        PictureSize last;
    } cases[] = {{"two pictures", Joined({cif, field}), kField},
                 {"there and back", Joined({cif, field, cif}), kCif},
                 {"layers without pictures", Joined({headersOf(field), headersOf(cif), field}), kField}};
    for (const auto& [name, packet, last] : cases) {
        SCOPED_TRACE(name);
        std::vector<Bytes> packets = PacketsOf(last.Name());
        // The joined packet takes the place of the key packet. The rest of the stream belongs to
        // the last layer and plays correctly only if that layer's picture became the reference.
        packets[0] = packet;
        m_decoder.ExpectToPlay(last, packets);
    }

    // The picture of the layer that was left behind went with its decoder.
    EXPECT_FALSE(m_decoder.Decode(Joined({field, headersOf(cif)})));
    // Headers alone change the size, even when no picture follows them.
    EXPECT_EQ(m_decoder.DescribedSize(), kCif);
}

} // namespace
} // namespace vantorix::test
