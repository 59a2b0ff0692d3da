#pragma once

#include "XMLWrappers/XmlEngine/XmlEngine.h"
#include "adapter/documents/Field.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace vantorix {

// The longest element text that the XML engine hands out.
constexpr std::size_t kMaxTextLength = XMLElement::kMaxTextLength;

// The result of a search by name: the first such element in document order, at any depth, and its later siblings of
// that name. The elements live as long as this object, so give it a name before taking one out.
class Elements {
public:
    Elements(XMLNode& parent, ElementName name);
    // Searches the first top-level element of a text. A null or malformed text holds no elements.
    Elements(const char* text, ElementName name);

    Elements(const Elements&) = delete;
    Elements& operator=(const Elements&) = delete;

    // Null when nothing was found.
    XMLNode* First() const& { return m_elements.empty() ? nullptr : m_elements.front(); }
    XMLNode* First() const&& = delete;

    auto begin() const { return m_elements.begin(); }
    auto end() const { return m_elements.end(); }
    std::size_t size() const { return m_elements.size(); }

private:
    void Collect();

    XMLNodeList m_list;
    std::vector<XMLElement*> m_elements;
};

// The element's text, trimmed and decoded; nothing when it is longer than kMaxTextLength.
std::optional<std::string> TextOf(XMLElement& element);

// Converts the element's text. One that is too long counts as empty; a 16-bit value keeps the number's low bits.
void ReadValue(XMLElement& element, std::string& value);
void ReadValue(XMLElement& element, std::int32_t& value);
void ReadValue(XMLElement& element, std::int16_t& value);
void ReadValue(XMLElement& element, bool& value);

// Reads the first element of that name below the parent. Without one: false, and the value stays.
template <typename Value>
bool ReadElement(XMLNode& parent, ElementName name, Value& value)
{
    const Elements found(parent, name);
    if (!found.First())
        return false;
    ReadValue(**found.begin(), value);
    return true;
}

// The values of all the elements that a search finds.
template <typename Value>
std::vector<Value> ReadList(XMLNode& parent, ElementName name)
{
    std::vector<Value> values;
    for (XMLElement* element : Elements(parent, name))
        ReadValue(*element, values.emplace_back());
    return values;
}

// Fills the members whose elements stand below the parent; the others stay. False only for a null parent.
template <typename Record>
bool ReadFields(XMLNode* parent, Record& record, Fields<Record> fields)
{
    if (!parent)
        return false;
    for (const Field<Record>& field : fields)
        std::visit([&](auto member) { ReadElement(*parent, field.name, record.*member); }, field.member);
    return true;
}

// ReadFields below the first element named block, if there is one.
template <typename Record>
void ReadBlock(XMLNode& parent, ElementName block, Record& record, Fields<Record> fields)
{
    const Elements found(parent, block);
    ReadFields(found.First(), record, fields);
}

// Whether ReadElement would meet a text that is too long.
bool IsTooLong(XMLNode& parent, ElementName name);

// ReadFields for documents in which an emptied value would do harm: with a text that is too long the result is
// false and no member changes.
template <typename Record>
bool ReadFieldsOrRefuse(XMLNode* parent, Record& record, Fields<Record> fields)
{
    const auto tooLong = [&](const Field<Record>& field) { return IsTooLong(*parent, field.name); };
    return parent && std::none_of(fields.begin(), fields.end(), tooLong) && ReadFields(parent, record, fields);
}

// The body of every Parse: finds the root element in the text, has the record read it and keeps the result.
template <typename Record>
bool ParseDocument(const char* text, ElementName root, Record& record, bool (Record::*read)(XMLNode*))
{
    record.m_bParsed = false;
    const Elements found(text, root);
    record.m_bParsed = found.First() && (record.*read)(found.First());
    return record.m_bParsed;
}

} // namespace vantorix
