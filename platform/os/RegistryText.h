#pragma once

#include "platform/os/Registry.h"

namespace vantorix::os {

// The content of the file that stands in for the registry on Linux, in the form of an exported .reg file:
//
//     ; A comment
//     [HKEY_LOCAL_MACHINE\Software\Example]
//     @="the default value"
//     "Text"="with \\, \" and \n escaped"
//     "Number"=dword:00000064
//     "Bytes"=hex:01,00
//
// By hand one may also write  Number = 100  and  Text = /var/log . A line that is none of these is ignored, and a
// change leaves every line that it does not concern as it stands. Keys are named in full, beginning with their root.
class RegistryText {
public:
    explicit RegistryText(std::string_view content);

    std::string Content() const;

    std::optional<RegistryValues> Read(std::string_view key) const;

    void CreateKey(std::string_view key);
    void SetText(std::string_view key, std::string_view name, std::string_view text);
    void SetNumber(std::string_view key, std::string_view name, std::uint32_t number);
    void DeleteKey(std::string_view key);

private:
    struct Section {
        std::string key; // Empty for what precedes the first heading.
        std::vector<std::string> lines;
    };

    Section& SectionOf(std::string_view key);
    void SetValue(std::string_view key, std::string_view name, const std::string& data);

    std::vector<Section> m_sections;
};

} // namespace vantorix::os
