// The packets of one stream through a Decompress object. The system's libavcodec is not instrumented, so the search
// is led by our own reading of the headers.

#include "adapter/media/Decompress.h"
#include "platform/com/Bstr.h"
#include "tests/fuzz/Fuzzer.h"
#include "tests/media/fixtures/HostPacket.h"
#include "tests/media/fixtures/Streams.h"

#include <sanitizer/asan_interface.h>

#include <cstring>

namespace vantorix::fuzz {
namespace {

// The bits of the choice.
constexpr unsigned kAsksForFrames = 1;
constexpr unsigned kIsAudio = 2;

// Builds an input the way Run takes it apart: one byte of choice, then the packets with separators
// between them.
std::string SeedOf(unsigned choice, std::string_view stream, std::uint8_t streamMode)
{
    Texts packets;
    for (const test::Bytes& packet : test::WithUserData(test::PacketsOf(stream), test::LayerUserData(2, streamMode)))
        packets.emplace_back(packet.begin(), packet.end());
    return static_cast<char>(choice) + Join(packets);
}

// A host copies from a picture what GetBitmapInfo describes.
std::size_t DescribedBytes(IDecompress2& decompress)
{
    constexpr std::size_t kSizeImageOffset = 20;
    com::Bstr info;
    decompress.GetBitmapInfo(info.Put());
    std::uint32_t bytes = 0;
    // The string carries a binary BITMAPINFOHEADER, not text. Its image size follows three 4-byte
    // fields, two 2-byte fields and one more of 4 bytes, hence offset 20. Copying avoids a
    // misaligned or wrongly typed read.
    std::memcpy(&bytes, reinterpret_cast<const char*>(info.Get()) + kSizeImageOffset, sizeof bytes);
    return bytes;
}

} // namespace

Texts Seeds()
{
    return {SeedOf(0, "35x27", test::kDeliverAtOnce),
            SeedOf(0, "35x27", 2),
            SeedOf(0, "tiny-reordered", test::kReorder),
            SeedOf(0, "tiny-reordered", 11),
            SeedOf(kAsksForFrames, "blank-field", test::kDeliverAtOnce),
            static_cast<char>(kIsAudio) + Join({"samples"})};
}

Texts Words()
{
    Texts startCodes;
    // Each word is built from a list of characters, because a literal would end at its first zero
    // byte.
    for (const int code : {0x00, 0x20, 0xB0, 0xB1, 0xB2, 0xB3, 0xB5, 0xB6})
        startCodes.push_back({0, 0, 1, static_cast<char>(code)});
    return startCodes;
}

void Run(std::string_view input)
{
    const unsigned choice = TakeChoice(input);
    // A new object for each input keeps the state of one run out of the next, so that a finding
    // can be repeated from its input alone.
    const auto created = com::Create<CDecompress>();
    IDecompress2& decompress = *created.object;
    const com::Bstr request(choice & kAsksForFrames
                                ? "<decompressParameters><width>704</width><height>480</height></decompressParameters>"
                                : "");
    com::Bstr answer;
    Require(decompress.Initialize2(com::Bstr(test::StreamHeader({35, 27})).Get(), request.Get(), answer.Put()) == S_OK,
            "the object starts");

    for (const std::string& bytes : Split(input)) {
        test::HostPacket packet(test::Bytes(bytes.begin(), bytes.end()),
                                choice & kIsAudio ? AUDIO_PACKET : VIDEO_PACKET);
        com::ComPtr<IPacket> output;
        Require(decompress.Decompress(&packet, output.Put()) == S_OK, "no packet costs the decoder");
        // The packet lives on the stack, and a reference kept beyond the call would dangle. The
        // one that remains is the packet's own.
        Require(packet.References() == 1, "the host's packet is not kept");
        if (!output)
            continue;

        const test::ByteView data = test::DataOf(*output);
        // The call returns the first poisoned address in the range, or null. It thus checks the
        // claimed size without reading the data.
        Require(!__asan_region_is_poisoned(const_cast<std::uint8_t*>(data.data()), data.size()),
                "a packet holds as much as it says");
        // Asked after the packet has been decoded, so that it describes the picture just
        // delivered.
        const std::size_t described = DescribedBytes(decompress);
        // A 35x27 picture with 3 bytes per pixel is described as 2835 bytes. 5670 bytes pass as
        // well, but only if the choice asks for frames. Audio has no picture size to agree with.
        Require(choice & kIsAudio || data.size() == described ||
                    (choice & kAsksForFrames && data.size() == 2 * described),
                "a picture has the described size, or its rows are doubled");
    }
}

} // namespace vantorix::fuzz
