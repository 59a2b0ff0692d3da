#include "adapter/module/RegistryScript.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace vantorix {
namespace {

using os::RegistryStatus;

constexpr auto kRoot = os::RegistryRoot::ClassesRoot;

struct Value {
    std::string name;
    std::string text;
};

struct Key {
    std::string path;
    bool noRemove = false;
    bool forceRemove = false;
    std::vector<Value> values;
};

class Parser {
public:
    explicit Parser(std::string_view script) : m_rest(script) {}

    // Every key comes before its subkeys.
    std::optional<std::vector<Key>> Parse()
    {
        std::vector<Value> rootValues;
        if (Accept("HKCR") && Accept("{") && ParseBlock("", rootValues) && rootValues.empty() && Peek().empty())
            return std::move(m_keys);
        return std::nullopt;
    }

private:
    bool ParseBlock(const std::string& prefix, std::vector<Value>& values)
    {
        while (!Accept("}")) {
            if (!(Accept("val") ? ParseValue(values) : ParseKey(prefix)))
                return false;
        }
        return true;
    }

    bool ParseKey(const std::string& prefix)
    {
        Key key;
        key.noRemove = Accept("NoRemove");
        key.forceRemove = !key.noRemove && Accept("ForceRemove");
        const auto name = TakeWord();
        // A key without a name would stand for its parent, and take that along when it is removed.
        if (!name || name->empty())
            return false;
        key.path = prefix + *name;

        const auto position = std::ssize(m_keys);
        if (Accept("=") && !ParseText("", key.values))
            return false;
        if (Accept("{") && !ParseBlock(key.path + '\\', key.values))
            return false;
        m_keys.insert(m_keys.begin() + position, std::move(key));
        return true;
    }

    bool ParseValue(std::vector<Value>& values)
    {
        const auto name = TakeWord();
        return name && Accept("=") && ParseText(*name, values);
    }

    bool ParseText(const std::string& name, std::vector<Value>& values)
    {
        const auto text = Accept("s") ? TakeWord() : std::nullopt;
        if (text)
            values.push_back({name, *text});
        return text.has_value();
    }

    // The next word with its quotes; empty at the end, and at a quote that is never closed.
    std::string_view Peek()
    {
        constexpr std::string_view kSpace = " \t\r\n";
        m_rest.remove_prefix(std::min(m_rest.find_first_not_of(kSpace), m_rest.size()));
        if (!m_rest.starts_with('\''))
            return m_rest.substr(0, m_rest.find_first_of(kSpace));
        const auto closing = m_rest.find('\'', 1);
        return m_rest.substr(0, closing == std::string_view::npos ? 0 : closing + 1);
    }

    bool Accept(std::string_view word)
    {
        if (Peek() != word)
            return false;
        m_rest.remove_prefix(word.size());
        return true;
    }

    std::optional<std::string> TakeWord()
    {
        const std::string_view word = Peek();
        if (word.empty())
            return std::nullopt;
        m_rest.remove_prefix(word.size());
        return std::string(word.starts_with('\'') ? word.substr(1, word.size() - 2) : word);
    }

    std::string_view m_rest;
    std::vector<Key> m_keys;
};

// Done after parsing, so that a quote or a brace in the path cannot change the script.
std::string WithModulePath(std::string text, std::string_view modulePath)
{
    constexpr std::string_view kPlaceholder = "%MODULE%";
    if (const auto at = text.find(kPlaceholder); at != std::string::npos)
        text.replace(at, kPlaceholder.size(), modulePath);
    return text;
}

RegistryStatus WriteKey(const Key& key, std::string_view modulePath)
{
    auto status = key.forceRemove ? os::DeleteRegistryKey(kRoot, key.path) : RegistryStatus::Ok;
    if (status == RegistryStatus::Ok && key.values.empty())
        status = os::CreateRegistryKey(kRoot, key.path);
    for (const Value& value : key.values) {
        if (status == RegistryStatus::Ok)
            status = os::WriteRegistryText(kRoot, key.path, value.name, WithModulePath(value.text, modulePath));
    }
    return status;
}

} // namespace

RegistryStatus ApplyRegistryScript(std::string_view script, std::string_view modulePath)
{
    const auto keys = Parser(script).Parse();
    if (!keys)
        return RegistryStatus::Failed;
    for (const Key& key : *keys) {
        if (const auto status = WriteKey(key, modulePath); status != RegistryStatus::Ok)
            return status;
    }
    return RegistryStatus::Ok;
}

RegistryStatus RemoveRegistryScript(std::string_view script)
{
    const auto keys = Parser(script).Parse();
    if (!keys)
        return RegistryStatus::Failed;
    auto firstFailure = RegistryStatus::Ok;
    for (const Key& key : *keys) {
        const auto status = key.noRemove ? RegistryStatus::Ok : os::DeleteRegistryKey(kRoot, key.path);
        if (firstFailure == RegistryStatus::Ok)
            firstFailure = status;
    }
    return firstFailure;
}

} // namespace vantorix
