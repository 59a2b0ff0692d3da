#pragma once

#include "VantorixAdapter.h"

#include <span>
#include <stdexcept>

namespace vantorix {

// A packet that fails to answer counts as empty. Throws when it claims bytes that it does not show.
inline std::span<const BYTE> BytesOf(IPacket& packet)
{
    BYTE* data = nullptr;
    ULONG size = 0;
    packet.GetData(&data);
    packet.GetSize(&size);
    if (!data && size != 0)
        throw std::invalid_argument("packet without its data");
    return {data, size};
}

} // namespace vantorix
