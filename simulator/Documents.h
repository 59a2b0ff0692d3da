#pragma once

#include "simulator/Element.h"

#include <map>
#include <string>
#include <string_view>

namespace vantorix::simulator {

// The documents that a device stores, by the name of their root. An unknown name throws std::out_of_range.
class Documents {
public:
    // As the device leaves the factory.
    explicit Documents(std::string_view model);

    bool Has(const std::string& name) const { return m_texts.contains(name); }
    const std::string& Text(std::string_view name) const { return m_texts.at(std::string(name)); }
    void SetText(std::string_view name, std::string text) { m_texts.at(std::string(name)) = std::move(text); }

    std::string Value(std::string_view name, std::string_view element) const;
    void SetValue(std::string_view name, std::string_view element, std::string_view value);

    // Takes over what `written` sets. The adapter writes -1 or nothing for what the host left out: that sets nothing.
    void Merge(const Element& written);

private:
    std::map<std::string, std::string> m_texts;
};

} // namespace vantorix::simulator
