// Linear PCM between signed 16-bit little-endian samples and unsigned 8-bit ones.
//
// Both conversions only read the host's packet, whatever its type, and give a new AUDIO_PACKET, or none for an empty
// packet. They throw when the packet claims bytes that it does not show, or when the result cannot be allocated.
#pragma once

#include "VantorixAdapter.h"
#include "platform/com/ComPtr.h"

namespace vantorix {

// An odd last byte is ignored.
com::ComPtr<IPacket> NarrowAudio(IPacket& source);

com::ComPtr<IPacket> WidenAudio(IPacket& source);

} // namespace vantorix
