#include "platform/os/HardwareAddress.h"

#include <windows.h>

#include <nb30.h>

#include <algorithm>

namespace vantorix::os {
namespace {

// The status comes with the adapter's name table, and the command fails unless there is room for that too.
struct AdapterStatus {
    ADAPTER_STATUS adapter;
    NAME_BUFFER names[30];
};

NCB CommandOf(UCHAR command, UCHAR adapter = 0) noexcept
{
    NCB block{};
    block.ncb_command = command;
    block.ncb_lana_num = adapter;
    return block;
}

template <typename Answer>
bool Ask(NCB block, Answer& answer) noexcept
{
    block.ncb_buffer = reinterpret_cast<UCHAR*>(&answer);
    block.ncb_length = sizeof answer;
    return Netbios(&block) == NRC_GOODRET;
}

std::optional<HardwareAddress> GetAdapterMacAddress(UCHAR adapter) noexcept
{
    NCB reset = CommandOf(NCBRESET, adapter);
    NCB query = CommandOf(NCBASTAT, adapter);
    query.ncb_callname[0] = '*';
    AdapterStatus status{};
    if (Netbios(&reset) != NRC_GOODRET || !Ask(query, status))
        return std::nullopt;

    HardwareAddress address;
    std::copy_n(status.adapter.adapter_address, address.size(), address.begin());
    return address;
}

} // namespace

std::optional<HardwareAddress> FirstHardwareAddress() noexcept
{
    LANA_ENUM adapters{};
    if (!Ask(CommandOf(NCBENUM), adapters) || adapters.length == 0)
        return std::nullopt;
    return GetAdapterMacAddress(adapters.lana[0]);
}

} // namespace vantorix::os
