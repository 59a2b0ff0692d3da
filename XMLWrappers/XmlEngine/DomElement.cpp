/*
 * Keeps an element's attributes in a list, which holds their order, and in an index by name, which
 * finds them; storing and removing change both.
 */
#include "XMLWrappers/XmlEngine/Dom.h"

#include <new>

const std::string* DomElement::Attribute(std::string_view name) const
{
    const auto found = m_index.find(name);
    return found == m_index.end() ? nullptr : &found->second->Value();
}

void DomElement::StoreAttribute(std::string_view name, std::string_view value)
{
    if (const auto found = m_index.find(name); found != m_index.end()) {
        // A repeated name keeps its place and takes the later value.
        found->second->SetValue(value);
        return;
    }
    // Joins the list last, so that a failed allocation leaves list and index in step.
    std::list<DomAttribute> added;
    added.emplace_back(name, value);
    // The key views the name inside the list node, not the caller's; splice moves the node without
    // relocating it, so key and iterator stay valid.
    m_index.emplace(added.front().Name(), added.begin());
    m_attributes.splice(m_attributes.end(), added);
}

bool DomElement::SetAttribute(std::string_view name, std::string_view value)
{
    try {
        StoreAttribute(name, value);
        return true;
    } catch (const std::bad_alloc&) {
        if (DomDocument* document = GetDocument())
            document->SetError(eOutOfMemory);
        return false;
    }
}

bool DomElement::SetAttribute(std::string_view name, long value)
{
    return SetAttribute(name, std::to_string(value));
}

void DomElement::RemoveAttribute(std::string_view name)
{
    if (const auto found = m_index.find(name); found != m_index.end()) {
        const auto attribute = found->second;
        // Goes first, because the entry's key views the name that the list node owns.
        m_index.erase(found);
        m_attributes.erase(attribute);
    }
}
