#include "adapter/media/Audio.h"

#include "adapter/documents/Pcm.h"
#include "adapter/media/PacketBytes.h"
#include "adapter/packets/Packet.h"

#include <limits>
#include <stdexcept>

namespace vantorix {
namespace {

constexpr ULONG kBytesPerWideSample = 2;
constexpr BYTE kNarrowSilence = 0x80;

// The block is not yet filled.
PacketContent AudioContent(IPacket& source, std::size_t size)
{
    PacketContent content{
        .type = AUDIO_PACKET, .data = std::make_unique_for_overwrite<BYTE[]>(size), .size = static_cast<ULONG>(size)};
    source.GetTimestamp(&content.captureTime);
    return content;
}

} // namespace

com::ComPtr<IPacket> NarrowAudio(IPacket& source)
{
    const auto wide = BytesOf(source);
    if (wide.empty())
        return {};

    PacketContent narrow = AudioContent(source, wide.size() / kBytesPerWideSample);
    Pcm16ToPcm8(wide.data(), narrow.data.get(), narrow.size);
    return CPacket::Make(std::move(narrow));
}

com::ComPtr<IPacket> WidenAudio(IPacket& source)
{
    const auto narrow = BytesOf(source);
    if (narrow.empty())
        return {};
    if (narrow.size() > std::numeric_limits<ULONG>::max() / kBytesPerWideSample)
        throw std::length_error("too many samples for one packet");

    PacketContent wide = AudioContent(source, narrow.size() * kBytesPerWideSample);
    BYTE* output = wide.data.get();
    for (const BYTE sample : narrow) {
        *output++ = 0;
        *output++ = sample ^ kNarrowSilence;
    }
    return CPacket::Make(std::move(wide));
}

} // namespace vantorix
