/*
 * Checks the pictures that come out of the decoder: their size, their pixels, their life as
 * packets, and the doubling of rows for a destination of full height. Most tests compare with
 * stored pictures through ExpectToPlay or LooksLike, which is enough where the size or the order
 * matters. The row doubling test demands equal bytes instead, so it does the colour conversion
 * itself in RowDoubled. Request builds the text by which a host names the destination, and this
 * setting stays with a decoder from one initialization to the next.
 */
#include "tests/media/VideoDecoder.h"
#include "tests/media/fixtures/LibraryDecode.h"

#include <algorithm>
#include <thread>

namespace vantorix::test {
namespace {

using VideoPicturesTest = HostTest;

std::string Request(PictureSize destination)
{
    return "<decompressParameters><destinationFormat><width>" + std::to_string(destination.width) + "</width><height>" +
           std::to_string(destination.height) + "</height></destinationFormat></decompressParameters>";
}

// BT.601 in 16.16 fixed point, with every row written twice.
Bytes RowDoubled(const Bytes& yuv, PictureSize size)
{
    // The planes follow one another: full-size luma, then Cb and Cr with a quarter of the samples
    // each.
    const std::uint8_t* luma = yuv.data();
    const std::uint8_t* cb = luma + PixelCount(size);
    const std::uint8_t* cr = cb + PixelCount(size) / 4;
    // Three bytes for a pixel, and each row twice, make six bytes for each source pixel.
    Bytes bgr(PixelCount(size) * 6);
    std::uint8_t* out = bgr.data();
    for (int row = 0; row < 2 * size.height; ++row) {
        for (int column = 0; column < size.width; ++column) {
            // A chroma sample covers two columns and two source rows, hence four output rows. At
            // width 704, output row 5 and column 7 use sample 1 * 352 + 3 = 355.
            const int block = row / 4 * (size.width / 2) + column / 2;
            // 76309 is about 1.164 * 65536. Luma 235 with neutral chroma gives 219 * 76309 =
            // 16711671, which shifts down to 254 and not 255, so the constants and the missing
            // rounding both matter to an exact comparison.
            const int y = (luma[row / 2 * size.width + column] - 16) * 76309;
            const int u = cb[block] - 128;
            const int v = cr[block] - 128;
            // The order is blue, green, red. Values are clamped after the shift, since strong
            // colours leave the range of a byte on either side.
            for (const int value : {y + u * 132201, y - u * 25675 - v * 53279, y + v * 104597})
                *out++ = static_cast<std::uint8_t>(std::clamp(value >> 16, 0, 255));
        }
    }
    return bgr;
}

TEST_F(VideoPicturesTest, TheSixDeviceSizesMatchAnIndependentDecode)
{
    // The resolution code goes up by one with each size, starting at 1, so the order of
    // kDeviceSizes matters here.
    std::uint8_t code = 0;
    for (const PictureSize size : kDeviceSizes)
        VideoDecoder(size).ExpectToPlay(size,
                                        WithUserData(PacketsOf(size.Name()), LayerUserData(++code, kDeliverAtOnce)));
}

TEST_F(VideoPicturesTest, SizeChangesAreFollowedFromTheLargestPictureToOddOnes)
{
    // One decoder plays all the streams and is told no size after the first, so it has to take
    // each new one from the stream. 35x27 is odd in both directions, which leaves half a chroma
    // sample at the edges.
    VideoDecoder decoder({704, 480});
    for (const PictureSize size : {kCif, {720, 576}, {178, 102}, {35, 27}, {352, 240}, kCif})
        decoder.ExpectToPlay(size);
}

TEST_F(VideoPicturesTest, APictureIsAVideoPacketThatOutlivesLaterCallsAndItsDecoder)
{
    const std::vector<Bytes> packets = PacketsOf("352x288");
    ComPtr<IPacket> first;
    {
        // The inner block destroys the decoder before the packet is examined. Playing a whole
        // stream first gives the decoder the chance to overwrite a buffer that it might share with
        // the packet.
        VideoDecoder decoder(kCif);
        first = decoder.Decode(packets[0], VIDEO_REFERENCE_PACKET);
        decoder.ExpectToPlay(kCif);
    }
    ASSERT_TRUE(first);
    const ByteView pixels = DataOf(*first);
    EXPECT_TRUE(LooksLike({pixels.begin(), pixels.end()}, BgrPictures("352x288", kCif)[0]));
    // Starts with another value than the expected one, so that a call which writes nothing is
    // noticed.
    PACKET_TYPE type = OTHER;
    EXPECT_EQ(first->GetType(&type), S_OK);
    EXPECT_EQ(type, VIDEO_PACKET);

    // The timestamp is the running counter, not the input's.
    const auto timestamp = [&] {
        LONGLONG value = 0;
        EXPECT_EQ(first->GetTimestamp(&value), S_OK);
        return value;
    };
    const LONGLONG earlier = timestamp();
    EXPECT_TRUE(Eventually([&] { return timestamp() > earlier; }));
}

TEST_F(VideoPicturesTest, RowDoublingGivesExactValues)
{
    const struct {
        const char* stream;
        PictureSize size;
        PictureSize destination;
    } cases[] = {{"gamut", {704, 240}, {704, 480}},
                 {"704x240", {704, 240}, {704, 576}},
                 {"704x288", {704, 288}, {704, 480}},
                 {"704x288", {704, 288}, {704, 576}}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.stream + (" to " + test.destination.Name()));
        VideoDecoder decoder;
        ASSERT_EQ(decoder.Initialize2(StreamHeader(test.size), Request(test.destination)), S_OK);
        // Equality to the byte needs the same YUV input that the decoder had, so it is decoded
        // here instead of being taken from the stored BGR pictures.
        const Bytes yuv = FirstPictureOfThisBuild(test.stream);
        ASSERT_EQ(yuv.size(), PixelCount(test.size) * 3 / 2);
        EXPECT_TRUE(decoder.Pixels(PacketsOf(test.stream)[0]) == RowDoubled(yuv, test.size));
        // The description keeps the height of the stream: 240 rows are described while 480 are
        // delivered.
        EXPECT_EQ(decoder.DescribedSize(), test.size);
    }
}

TEST_F(VideoPicturesTest, OnlyAHalfHeightPictureForAFullDestinationIsDoubled)
{
    // Each case misses one condition: a picture that already has 480 rows, a width of 352, a
    // destination of only 240 rows, and a destination 720 wide for a picture 704 wide. The
    // destination need not be exactly twice as high, as 704x240 is doubled for 704x576 too.
    const std::pair<PictureSize, PictureSize> cases[] = {
        {{704, 480}, {704, 576}}, {kCif, {704, 576}}, {{704, 240}, {704, 240}}, {{704, 288}, {720, 576}}};
    for (const auto& [size, destination] : cases) {
        VideoDecoder decoder;
        ASSERT_EQ(decoder.Initialize2(StreamHeader(size), Request(destination)), S_OK);
        decoder.ExpectToPlay(size);
    }
}

TEST_F(VideoPicturesTest, TheDestinationStaysUntilARequestChangesIt)
{
    const std::string header = StreamHeader(kCif);
    const Bytes key = PacketsOf("704x240")[0];
    VideoDecoder decoder;
    const auto rows = [&] { return decoder.Pixels(key).size() / (704 * 3); };

    // The width of 352 does not match the picture, so its 240 rows stay single.
    decoder.Initialize2(header, Request({352, 480}));
    EXPECT_EQ(rows(), 240u);
    // This request changes the width alone. The height of 480 is kept from the one before, and
    // together they make 704x480, which doubles the rows.
    decoder.Initialize2(header, "<decompressParameters><width>704</width></decompressParameters>");
    EXPECT_EQ(rows(), 480u);
    // Neither a request that cannot be parsed nor an Initialize without a request resets the
    // destination.
    decoder.Initialize2(header, "<unclosed>");
    EXPECT_EQ(rows(), 480u);
    decoder.Initialize(header);
    EXPECT_EQ(rows(), 480u);
}

TEST_F(VideoPicturesTest, SeveralObjectsDecodeAtOnce)
{
    // The destructor of each jthread joins it, so the test does not end before the decoders are
    // done.
    std::vector<std::jthread> threads;
    for (const PictureSize size : kDeviceSizes) {
        // The size is captured by value because the loop variable changes while the threads run.
        threads.emplace_back([size] {
            VideoDecoder decoder(size);
            decoder.ExpectToPlay(size);
            decoder.Initialize2(StreamHeader(size), Request({704, 480}));
            EXPECT_TRUE(decoder.Decode(PacketsOf("704x240")[0]));
        });
    }
}

} // namespace
} // namespace vantorix::test
