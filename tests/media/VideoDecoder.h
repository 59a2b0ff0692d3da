// A Decompress object as a host drives it, and the checks on the pictures that it delivers.
#pragma once

#include "tests/media/fixtures/HostPacket.h"
#include "tests/media/fixtures/Streams.h"
#include "tests/support/Host.h"

namespace vantorix::test {

class VideoDecoder {
public:
    VideoDecoder() = default;
    explicit VideoDecoder(PictureSize announced);

    HRESULT Initialize(std::string_view header);
    HRESULT Initialize2(std::string_view header, std::string_view request);

    // Null when the call delivers no picture. Any answer but a plain S_OK fails the test.
    ComPtr<IPacket> Decode(ByteView bytes, PACKET_TYPE type = VIDEO_PACKET);

    // The pixels of that picture; empty when there is none.
    Bytes Pixels(ByteView bytes, PACKET_TYPE type = VIDEO_PACKET);

    // What GetBitmapInfo describes, once all its other fields have been checked.
    PictureSize DescribedSize();

    // Feeds the packets of the stream with this size's name, and expects each picture at once.
    void ExpectToPlay(PictureSize size, const std::vector<Bytes>& packets);
    void ExpectToPlay(PictureSize size) { ExpectToPlay(size, PacketsOf(size.Name())); }

    const ComPtr<IDecompress2> object = Create<IDecompress2>(CLSID_Decompress);
};

inline constexpr PictureSize kCif{352, 288};

inline std::size_t PixelCount(PictureSize size)
{
    return static_cast<std::size_t>(size.width * size.height);
}

// ffmpeg's pictures: B, G, R, top row first.
std::vector<Bytes> BgrPictures(std::string_view stream, PictureSize size);

// Whether the PSNR is 40 dB or more.
testing::AssertionResult LooksLike(const Bytes& actual, const Bytes& expected);

inline void PrintTo(PictureSize size, std::ostream* out)
{
    *out << size.Name();
}

} // namespace vantorix::test
