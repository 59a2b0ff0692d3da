/*
 * Finds elements in document order without recursion: FindNamed steps down into children, and
 * ElementAfter moves on to the next sibling or climbs until there is one.
 */
#include "XMLWrappers/XmlEngine/Search.h"

namespace vantorix::xml {
namespace {

// The element that follows `node` and everything in it, as long as that is inside `root`.
DomNode* ElementAfter(const DomNode* node, const DomNode& root)
{
    // `node` must be `root` or lie below it, or the climb would run off the top of the tree.
    // Siblings of `root` itself are not looked at.
    for (; node != &root; node = node->Parent()) {
        if (DomNode* sibling = node->NextSiblingElement())
            return sibling;
    }
    return nullptr;
}

template <typename Predicate>
DomNode* FindNamed(DomNode& root, std::string_view tag, Predicate accept)
{
    for (DomNode* node = &root; node;) {
        const bool named = node->Value() == tag;
        if (named && accept(*node))
            return node;
        // A root that has the name but was not accepted is still entered, unlike such an element
        // further down.
        DomNode* child = !named || node == &root ? node->FirstChildElement() : nullptr;
        node = child ? child : ElementAfter(node, root);
    }
    return nullptr;
}

} // namespace

bool HasAttributeValue(const DomNode& node, std::string_view attribute, std::string_view value)
{
    const DomElement* element = node.ToElement();
    const std::string* actual = element ? element->Attribute(attribute) : nullptr;
    // An absent attribute does not match an empty `value`, but one that is present and empty does.
    return actual && *actual == value;
}

DomNode* FindElementByTag(DomNode& root, std::string_view tag)
{
    return FindNamed(root, tag, [](const DomNode&) { return true; });
}

DomNode* FindElementByTagAndAttribute(DomNode& root, std::string_view tag, std::string_view attribute,
                                      std::string_view value)
{
    if (attribute.empty() || value.empty())
        return FindElementByTag(root, tag);
    return FindNamed(root, tag, [&](const DomNode& node) { return HasAttributeValue(node, attribute, value); });
}

} // namespace vantorix::xml
