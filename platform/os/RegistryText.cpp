#include "platform/os/RegistryText.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace vantorix::os {
namespace {

constexpr std::string_view kBlanks = " \t\r";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

struct NamedBytes {
    std::string name;
    std::string bytes;
};

std::string_view Trimmed(std::string_view text)
{
    text.remove_prefix(std::min(text.find_first_not_of(kBlanks), text.size()));
    return text.substr(0, text.find_last_not_of(kBlanks) + 1);
}

bool TakePrefix(std::string_view& text, std::string_view prefix)
{
    if (!SameRegistryName(text.substr(0, prefix.size()), prefix))
        return false;
    text.remove_prefix(prefix.size());
    return true;
}

// Takes the separator too, but does not return it.
std::string_view TakeUntil(std::string_view& text, char separator)
{
    const std::string_view taken = text.substr(0, text.find(separator));
    text.remove_prefix(std::min(taken.size() + 1, text.size()));
    return taken;
}

// Takes what follows an opening quote, up to and with the closing one.
std::optional<std::string> TakeQuoted(std::string_view& text)
{
    std::string result;
    while (!text.empty()) {
        if (TakePrefix(text, "\""))
            return result;
        if (text.starts_with("\\n")) {
            result += '\n';
            text.remove_prefix(2);
            continue;
        }
        if (text.starts_with("\\\\") || text.starts_with("\\\""))
            text.remove_prefix(1);
        result += text.front();
        text.remove_prefix(1);
    }
    return std::nullopt;
}

std::string Quoted(std::string_view text)
{
    std::string result = "\"";
    for (const char c : text) {
        if (c == '\\' || c == '"' || c == '\n')
            result += '\\';
        result += c == '\n' ? 'n' : c;
    }
    return result + '"';
}

template <typename Number>
std::optional<std::string> BytesOfNumber(std::string_view digits, int base)
{
    Number number{};
    const char* const end = digits.data() + digits.size();
    const auto parsed = std::from_chars(digits.data(), end, number, base);
    if (parsed.ec != std::errc() || parsed.ptr != end)
        return std::nullopt;
    return std::string(reinterpret_cast<const char*>(&number), sizeof number);
}

std::optional<std::string> BytesOfList(std::string_view list)
{
    std::string bytes;
    while (!list.empty()) {
        const auto byte = BytesOfNumber<std::uint8_t>(Trimmed(TakeUntil(list, ',')), 16);
        if (!byte)
            return std::nullopt;
        bytes += *byte;
    }
    return bytes;
}

// A text ends with a zero byte, as in Windows' registry.
std::optional<std::string> ParseData(std::string_view data)
{
    if (TakePrefix(data, "\"")) {
        const auto text = TakeQuoted(data);
        return text ? std::optional(*text + '\0') : std::nullopt;
    }
    if (TakePrefix(data, "dword:"))
        return BytesOfNumber<std::uint32_t>(Trimmed(data), 16);
    if (TakePrefix(data, "hex:"))
        return BytesOfList(data);
    return BytesOfNumber<std::uint32_t>(data, 10).value_or(std::string(data) + '\0');
}

// Takes the name and the equals sign.
std::optional<std::string> TakeName(std::string_view& line)
{
    if (TakePrefix(line, "\"")) {
        const auto name = TakeQuoted(line);
        line = Trimmed(line);
        return TakePrefix(line, "=") ? name : std::nullopt;
    }
    if (line.find('=') == line.npos)
        return std::nullopt;
    const std::string_view name = Trimmed(TakeUntil(line, '='));
    return std::string(name == "@" ? "" : name);
}

std::optional<NamedBytes> ParseValue(std::string_view line)
{
    line = Trimmed(line);
    if (line.starts_with(';') || line.starts_with('#'))
        return std::nullopt;
    auto name = TakeName(line);
    auto bytes = ParseData(Trimmed(line));
    if (!name || !bytes)
        return std::nullopt;
    return NamedBytes{std::move(*name), std::move(*bytes)};
}

std::optional<std::string_view> ParseHeading(std::string_view line)
{
    line = Trimmed(line);
    if (!line.starts_with('[') || !line.ends_with(']'))
        return std::nullopt;
    return Trimmed(line.substr(1, line.size() - 2));
}

bool IsAtOrBelow(std::string_view key, std::string_view ancestor)
{
    return TakePrefix(key, ancestor) && (key.empty() || key.front() == '\\');
}

} // namespace

RegistryText::RegistryText(std::string_view content) : m_sections(1)
{
    TakePrefix(content, kByteOrderMark);
    while (!content.empty()) {
        const std::string_view line = TakeUntil(content, '\n');
        if (const auto key = ParseHeading(line))
            m_sections.push_back({std::string(*key), {}});
        m_sections.back().lines.emplace_back(line);
    }
}

std::string RegistryText::Content() const
{
    std::string content;
    for (const Section& section : m_sections) {
        for (const std::string& line : section.lines)
            content.append(line).push_back('\n');
    }
    return content;
}

std::optional<RegistryValues> RegistryText::Read(std::string_view key) const
{
    // A key also exists as the parent of another.
    if (std::ranges::none_of(m_sections, [&](const Section& section) { return IsAtOrBelow(section.key, key); }))
        return std::nullopt;

    RegistryValues values;
    for (const Section& section : m_sections) {
        if (!SameRegistryName(section.key, key))
            continue;
        for (const std::string& line : section.lines) {
            if (auto value = ParseValue(line))
                values.Set(std::move(value->name), std::move(value->bytes));
        }
    }
    return values;
}

void RegistryText::CreateKey(std::string_view key)
{
    SectionOf(key);
}

void RegistryText::SetText(std::string_view key, std::string_view name, std::string_view text)
{
    SetValue(key, name, Quoted(text));
}

void RegistryText::SetNumber(std::string_view key, std::string_view name, std::uint32_t number)
{
    char data[sizeof "dword:00000000"];
    std::snprintf(data, sizeof data, "dword:%08x", number);
    SetValue(key, name, data);
}

void RegistryText::DeleteKey(std::string_view key)
{
    std::erase_if(m_sections, [&](const Section& section) { return IsAtOrBelow(section.key, key); });
}

// Of a key or a value that is written twice the last one counts, so changes go there.
RegistryText::Section& RegistryText::SectionOf(std::string_view key)
{
    const auto found = std::find_if(m_sections.rbegin(), m_sections.rend(),
                                    [&](const Section& section) { return SameRegistryName(section.key, key); });
    if (found != m_sections.rend())
        return *found;
    return m_sections.emplace_back(Section{std::string(key), {'[' + std::string(key) + ']'}});
}

void RegistryText::SetValue(std::string_view key, std::string_view name, const std::string& data)
{
    std::vector<std::string>& lines = SectionOf(key).lines;
    const auto found = std::find_if(lines.rbegin(), lines.rend(), [&](const std::string& line) {
        const auto value = ParseValue(line);
        return value && SameRegistryName(value->name, name);
    });
    std::string& line = found != lines.rend() ? *found : lines.emplace_back();
    line = (name.empty() ? "@" : Quoted(name)) + '=' + data;
}

} // namespace vantorix::os
