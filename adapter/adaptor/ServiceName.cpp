#include "adapter/adaptor/ServiceName.h"

#include "adapter/documents/BuildText.h"
#include "adapter/documents/DiscoveredDevice.h"
#include "adapter/documents/Text.h"

#include <algorithm>

namespace vantorix {
namespace {

constexpr char kSeparator = '_';

constexpr std::pair<std::string_view, const char*> kNamesByType[] = {
    {"VORDA", "VORDA"},       {"KTLB8", "KTLB8"},       {"BRNS", "TMS317IP"},   {"BRNT", "TMD317IP"},
    {"LAR", "PX4DIP"},        {"KTLB1", "KTLB1"},       {"LAR2", "PX3MDIP"},    {"LARVG", "PX3DIP"},
    {"WQRA", "VORDA IPS(X)"}, {"WQRF", "TMD317IPS(X)"}, {"WQRD", "PX4DIPS(X)"},
};

const char* DefaultNameOf(std::string_view type)
{
    for (const auto& [code, name] : kNamesByType) {
        if (code == type)
            return name;
    }
    return "ZELVODOME";
}

// Takes the next field away, with the separators before it and one after it. Empty when there is none.
std::string TakeField(std::string_view& rest)
{
    rest.remove_prefix(std::min(rest.find_first_not_of(kSeparator), rest.size()));
    std::string field(rest.substr(0, rest.find(kSeparator)));
    rest.remove_prefix(std::min(field.size() + 1, rest.size()));
    return field;
}

} // namespace

std::optional<std::string> DescribeDevice(std::string_view serviceName)
{
    std::string_view rest = serviceName;
    const std::string type = TakeField(rest);
    if (type.empty())
        return std::nullopt;

    CDiscoveredDevice device;
    device.SetType(type.c_str());
    device.SetMacAddress(TakeField(rest).c_str());
    device.SetAddress(TakeField(rest).c_str());
    const std::string mode = TakeField(rest);
    device.SetDhcpEnabled(mode.empty() || EqualsIgnoringCase(mode, "D"));
    const std::string name = TakeField(rest);
    device.SetName(name.empty() ? DefaultNameOf(type) : name.c_str());
    device.SetProductVersion(TakeField(rest).c_str());
    device.SetSlotId(std::string(rest.empty() ? "9" : rest).c_str());

    // The devices do not announce these.
    device.SetSubNetMask("255.255.255.0");
    device.SetGateway("0.0.0.0");
    device.SetAddressType("TCP/IP");
    return BuildText(device, &CDiscoveredDevice::Build);
}

} // namespace vantorix
