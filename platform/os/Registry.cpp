#include "platform/os/Registry.h"

#include <algorithm>
#include <cstring>

namespace vantorix::os {

bool SameRegistryName(std::string_view left, std::string_view right)
{
    // Not std::tolower: the host chooses the locale.
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; };
    return std::ranges::equal(left, right, {}, lower, lower);
}

void RegistryValues::Set(std::string name, std::string bytes)
{
    std::erase_if(m_values, [&](const Value& value) { return SameRegistryName(value.name, name); });
    m_values.push_back({std::move(name), std::move(bytes)});
}

std::optional<std::uint32_t> RegistryValues::Number(std::string_view name) const
{
    std::uint32_t number = 0;
    const Value* value = Find(name);
    if (!value || value->bytes.size() != sizeof number)
        return std::nullopt;
    std::memcpy(&number, value->bytes.data(), sizeof number);
    return number;
}

std::optional<std::string> RegistryValues::Text(std::string_view name) const
{
    const Value* value = Find(name);
    if (!value)
        return std::nullopt;
    return value->bytes.substr(0, value->bytes.find('\0'));
}

const RegistryValues::Value* RegistryValues::Find(std::string_view name) const
{
    const auto found = std::ranges::find_if(m_values, [&](const Value& v) { return SameRegistryName(v.name, name); });
    return found == m_values.end() ? nullptr : &*found;
}

} // namespace vantorix::os
