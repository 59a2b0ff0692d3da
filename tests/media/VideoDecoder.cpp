/*
 * Drives a Decompress object for the video tests and compares its pictures with reference ones.
 * Every packet goes through Decode, which also checks that the call succeeds, records no error and
 * keeps no reference to its input; Pixels and ExpectToPlay build on it. Pictures are compared by
 * their likeness, since two sound decoders may round differently.
 */
#include "tests/media/VideoDecoder.h"

#include <array>
#include <cmath>
#include <cstring>

namespace vantorix::test {

VideoDecoder::VideoDecoder(PictureSize announced)
{
    EXPECT_EQ(Initialize(StreamHeader(announced)), S_OK);
}

HRESULT VideoDecoder::Initialize(std::string_view header)
{
    return object->Initialize(Bstr(header).Get());
}

HRESULT VideoDecoder::Initialize2(std::string_view header, std::string_view request)
{
    Bstr answer;
    return object->Initialize2(Bstr(header).Get(), Bstr(request).Get(), answer.Put());
}

ComPtr<IPacket> VideoDecoder::Decode(ByteView bytes, PACKET_TYPE type)
{
    HostPacket input(bytes, type);
    ComPtr<IPacket> output;
    EXPECT_EQ(object->Decompress(&input, output.Put()), S_OK);
    EXPECT_EQ(TakeError(), std::nullopt);
    EXPECT_EQ(input.References(), 1u);
    return output;
}

Bytes VideoDecoder::Pixels(ByteView bytes, PACKET_TYPE type)
{
    const ComPtr<IPacket> picture = Decode(bytes, type);
    const ByteView pixels = picture ? DataOf(*picture) : ByteView();
    // Copied, because the packet is released on return. Without a picture both pointers are null
    // and the result is empty.
    return {pixels.data(), pixels.data() + pixels.size()};
}

PictureSize VideoDecoder::DescribedSize()
{
    using Words = std::array<std::int32_t, 11>;
    Bstr description;
    EXPECT_EQ(object->GetBitmapInfo(description.Put()), S_OK);
    // Stays all zero if the description has another length, so that the comparison below fails
    // instead of the copy reading too far.
    Words words{};
    if (SysStringByteLen(description.Get()) == sizeof words)
        std::memcpy(words.data(), description.Get(), sizeof words);

    // The height is stored as a negative number, which marks a bitmap with its top row first.
    const PictureSize size{words[1], -words[2]};
    // Two 16-bit fields read as one little-endian word: 1 plane in the lower half, 24 bits per
    // pixel in the upper, 0x180001 together.
    constexpr std::int32_t kOnePlaneOf24Bits = 1 | 24 << 16;
    // The five words not listed are zero and must be so in the description too. For 352x288 the
    // last one listed is 304128.
    EXPECT_EQ(words, (Words{40, size.width, -size.height, kOnePlaneOf24Bits, 0, size.width * size.height * 3}));
    return size;
}

void VideoDecoder::ExpectToPlay(PictureSize size, const std::vector<Bytes>& packets)
{
    const std::vector<Bytes> expected = BgrPictures(size.Name(), size);
    // Guards the indexing of `expected` below; a failed ASSERT leaves this function.
    ASSERT_EQ(packets.size(), expected.size());
    ASSERT_FALSE(packets.empty());
    for (std::size_t i = 0; i < packets.size(); ++i)
        EXPECT_TRUE(LooksLike(Pixels(packets[i]), expected[i])) << size.Name() << ", picture " << i;
    EXPECT_EQ(DescribedSize(), size);
}

std::vector<Bytes> BgrPictures(std::string_view stream, PictureSize size)
{
    return ReferencePictures(stream, "bgr24", PixelCount(size) * 3);
}

testing::AssertionResult LooksLike(const Bytes& actual, const Bytes& expected)
{
    if (actual.size() != expected.size())
        return testing::AssertionFailure() << actual.size() << " bytes instead of " << expected.size();
    // Must come before the division, which equal pictures would make a division by zero.
    if (actual == expected)
        return testing::AssertionSuccess();

    double squaredError = 0;
    for (std::size_t i = 0; i < actual.size(); ++i) {
        const int difference = actual[i] - expected[i];
        squaredError += difference * difference;
    }
    // 40 dB allows a mean squared error of about 6.5. Bytes that are all off by 2 reach 42.1 dB
    // and pass; off by 3 they reach 38.6 dB and fail.
    const double psnr = 10 * std::log10(255.0 * 255.0 * static_cast<double>(actual.size()) / squaredError);
    return testing::AssertionResult(psnr >= 40) << "the PSNR is " << psnr << " dB";
}

} // namespace vantorix::test
