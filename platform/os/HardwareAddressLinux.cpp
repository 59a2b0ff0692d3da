/*
 * Walks the list from getifaddrs and returns the first six-byte link address that is not all
 * zeros, or nothing if there is none or the call fails.
 */
#include "platform/os/HardwareAddress.h"

#include <ifaddrs.h>
#include <netpacket/packet.h>

#include <algorithm>
#include <memory>

namespace vantorix::os {

std::optional<HardwareAddress> FirstHardwareAddress() noexcept
{
    ifaddrs* first = nullptr;
    if (getifaddrs(&first) != 0)
        return std::nullopt;
    const std::unique_ptr<ifaddrs, decltype(&freeifaddrs)> list(first, freeifaddrs);

    for (const ifaddrs* entry = first; entry; entry = entry->ifa_next) {
        // An interface can have entries of several address families, or one without an address;
        // only AF_PACKET entries hold a sockaddr_ll.
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_PACKET)
            continue;
        const auto* link = reinterpret_cast<const sockaddr_ll*>(entry->ifa_addr);
        HardwareAddress address{};
        // An address of another length stays all zeros here, so the test below passes over it too.
        if (link->sll_halen == address.size())
            std::copy_n(link->sll_addr, address.size(), address.begin());
        // The loopback interface has six zero bytes.
        if (address != HardwareAddress{})
            return address;
    }
    return std::nullopt;
}

} // namespace vantorix::os
