#include "simulator/Device.h"

#include <algorithm>

namespace vantorix::simulator {

std::string Fragment(std::string_view payload, std::int64_t packetSize, std::int64_t totalSize, std::int64_t id,
                     std::string_view header)
{
    const auto element = [](std::string_view name, const std::string& content) {
        return "<" + std::string(name) + ">" + content + "</" + std::string(name) + ">";
    };
    return std::string(payload) +
           element(header, element("PktSize", std::to_string(packetSize)) +
                               element("TotalSize", std::to_string(totalSize)) + element("PktId", std::to_string(id)));
}

std::vector<std::string> Fragments(std::string_view document, std::size_t fragmentSize)
{
    const std::string_view header = document.starts_with("<StreamerCapabilities") ? "Capability" : "Param";
    const auto totalSize = std::ssize(document);
    std::vector<std::string> fragments;
    while (!document.empty()) {
        const std::string_view payload = document.substr(0, std::max<std::size_t>(fragmentSize, 1));
        fragments.push_back(Fragment(payload, std::ssize(payload), totalSize, std::ssize(fragments) + 1, header));
        document.remove_prefix(payload.size());
    }
    return fragments;
}

} // namespace vantorix::simulator
