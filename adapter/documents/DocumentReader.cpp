/*
 * Searches XML by element name and converts the text of what it finds. Both constructors gather
 * their matches through Collect, and the ReadValue overloads go through TextOf, so an over-long
 * text is handled in one place.
 */
#include "adapter/documents/DocumentReader.h"

#include "adapter/documents/Text.h"

namespace vantorix {

Elements::Elements(XMLNode& parent, ElementName name)
{
    if (parent.bGetElementsByTag(name.text, m_list))
        Collect();
}

Elements::Elements(const char* text, ElementName name)
{
    XMLDocument document;
    // The null test has to come first; a failure at any step leaves m_elements empty.
    if (text && document.bParse(text) && document.bGetElementsByTag(name.text, m_list))
        Collect();
}

void Elements::Collect()
{
    // A search fills its list with elements only.
    for (int index = 0; index < m_list.iLength(); ++index)
        m_elements.push_back(static_cast<XMLElement*>(m_list.poGetNode(index)));
}

std::optional<std::string> TextOf(XMLElement& element)
{
    // One char more than the longest text, for the terminator.
    char buffer[kMaxTextLength + 1] = {};
    if (!element.bGetText(buffer))
        return std::nullopt;
    return buffer;
}

void ReadValue(XMLElement& element, std::string& value)
{
    value = TextOf(element).value_or("");
}

void ReadValue(XMLElement& element, std::int32_t& value)
{
    value = ToInteger(TextOf(element).value_or(""));
}

void ReadValue(XMLElement& element, std::int16_t& value)
{
    value = static_cast<std::int16_t>(ToInteger(TextOf(element).value_or("")));
}

void ReadValue(XMLElement& element, bool& value)
{
    // Any other text, such as "1" or "yes", reads as false.
    value = EqualsIgnoringCase(TextOf(element).value_or(""), "true");
}

bool IsTooLong(XMLNode& parent, ElementName name)
{
    const Elements found(parent, name);
    return found.First() && !TextOf(**found.begin());
}

} // namespace vantorix
