#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vantorix {

// The "streamDevice" document for the name under which a device announces itself:
// type_MAC_address_mode_name_version_slot. Nothing for a name without a single field.
std::optional<std::string> DescribeDevice(std::string_view serviceName);

} // namespace vantorix
