#include "adapter/module/Redaction.h"

#include <algorithm>

namespace vantorix {
namespace {

constexpr std::string_view kMask = "***";
constexpr std::string_view kBlanks = " \t\r\n";

// The devices spell one name with one s. The login's exponent is small enough to be found from its key.
constexpr std::string_view kSecretWords[] = {"password", "pasword", "pluginkey"};

// Markup in which an end tag does not count.
struct Section {
    std::string_view open;
    std::string_view close;
};
constexpr Section kOpaqueSections[] = {{"<![CDATA[", "]]>"}, {"<!--", "-->"}};

char ToLower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool IsNameCharacter(char c)
{
    return (ToLower(c) >= 'a' && ToLower(c) <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == ':' ||
           c == '.';
}

bool IsSecret(std::string_view name)
{
    const auto isSame = [](char c, char lower) { return ToLower(c) == lower; };
    return std::ranges::any_of(kSecretWords, [&](std::string_view word) {
        return std::search(name.begin(), name.end(), word.begin(), word.end(), isSame) != name.end();
    });
}

std::string_view From(std::string_view text, std::size_t position)
{
    return text.substr(std::min(position, text.size()));
}

std::string_view LeadingName(std::string_view text)
{
    return {text.begin(), std::ranges::find_if_not(text, IsNameCharacter)};
}

std::string_view TrimFront(std::string_view text)
{
    return From(text, text.find_first_not_of(kBlanks));
}

std::string_view TrimBack(std::string_view text)
{
    return text.substr(0, text.find_last_not_of(kBlanks) + 1);
}

// What follows the first occurrence of the mark; empty without one.
std::string_view After(std::string_view text, std::string_view mark)
{
    return From(From(text, text.find(mark)), mark.size());
}

bool StartsWithQuote(std::string_view text)
{
    return text.starts_with('"') || text.starts_with('\'');
}

std::string_view AfterQuoted(std::string_view text)
{
    return After(text.substr(1), text.substr(0, 1));
}

// The text from the '>' or "/>" of the tag in which it starts; empty without one.
std::string_view FromTagEnd(std::string_view text)
{
    while (!text.empty() && !text.starts_with('>') && !text.starts_with("/>"))
        text = StartsWithQuote(text) ? AfterQuoted(text) : text.substr(1);
    return text;
}

// The text from the end tag of that name; empty without one.
std::string_view FromEndTag(std::string_view text, std::string_view name)
{
    while (!(text = From(text, text.find('<'))).empty()) {
        if (text.starts_with("</") && LeadingName(text.substr(2)) == name)
            break;
        const auto opens = [&](const Section& section) { return text.starts_with(section.open); };
        const Section* const section = std::ranges::find_if(kOpaqueSections, opens);
        text = section == std::end(kOpaqueSections) ? text.substr(1)
                                                    : After(text.substr(section->open.size()), section->close);
    }
    return text;
}

// Moves a text from m_rest to m_shown, name by name.
class Redactor {
public:
    explicit Redactor(std::string_view text) : m_rest(text) { m_shown.reserve(text.size()); }

    std::string Run() &&
    {
        while (!m_rest.empty()) {
            const std::string_view gap = Show({m_rest.begin(), std::ranges::find_if(m_rest, IsNameCharacter)});
            const std::string_view name = Show(LeadingName(m_rest));
            if (IsSecret(name))
                HideSecret(TrimBack(gap), name);
        }
        return std::move(m_shown);
    }

private:
    std::string_view Show(std::string_view front)
    {
        m_shown += front;
        m_rest.remove_prefix(front.size());
        return front;
    }

    void ShowUpTo(std::string_view rest) { Show(m_rest.substr(0, m_rest.size() - rest.size())); }

    void HideUpTo(std::string_view rest)
    {
        m_shown += kMask;
        m_rest = rest;
    }

    // A name that is neither a tag's nor an attribute's is a word of a sentence, and hides nothing.
    void HideSecret(std::string_view before, std::string_view name)
    {
        const std::string_view after = TrimFront(m_rest);
        if (before.ends_with("</"))
            m_shown.assign(kMask).append("</").append(name);
        else if (before.ends_with('<') || after.starts_with('>') || after.starts_with("&gt;"))
            HideElement(name);
        else if (after.starts_with('='))
            HideAttribute(TrimFront(after.substr(1)));
    }

    void HideElement(std::string_view name)
    {
        if (const std::string_view tagEnd = FromTagEnd(m_rest); tagEnd.size() < TrimFront(m_rest).size()) {
            m_shown += ' ';
            HideUpTo(tagEnd);
        }
        ShowUpTo(TrimFront(m_rest));
        if (!m_rest.starts_with('>'))
            return;
        Show(">");
        HideUpTo(FromEndTag(m_rest, name));
        ShowUpTo(From(m_rest, std::string_view("</").size() + name.size()));
    }

    // There is no telling where a value without quotes ends.
    void HideAttribute(std::string_view value)
    {
        ShowUpTo(value);
        HideUpTo(StartsWithQuote(value) ? AfterQuoted(value) : std::string_view());
    }

    std::string_view m_rest;
    std::string m_shown;
};

} // namespace

std::string HidePasswords(std::string_view text)
{
    return Redactor(text).Run();
}

} // namespace vantorix
