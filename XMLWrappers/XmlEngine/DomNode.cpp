/*
 * Creates, links, searches, copies and deletes the nodes of a tree. Children form a doubly linked
 * list under their parent; Link and RemoveChild keep its pointers consistent, and the inserting
 * methods go through Link. They work on a clone, which leaves the caller's node untouched and is
 * null when memory runs out; Link passes that null on. Clear takes a whole tree apart in one loop.
 */
#include "XMLWrappers/XmlEngine/Dom.h"
#include "XMLWrappers/XmlEngine/Support.h"
#include "XMLWrappers/XmlEngine/Walk.h"

#include <utility>

using namespace vantorix::xml;

namespace {

// Compares with the node's value, which for an element is its name, so a text node reading "a"
// matches as well as an element named a. The given node is itself a candidate.
DomNode* NamedForwards(DomNode* node, std::string_view name)
{
    while (node && node->Value() != name)
        node = node->NextSibling();
    return node;
}

DomNode* NamedBackwards(DomNode* node, std::string_view name)
{
    while (node && node->Value() != name)
        node = node->PreviousSibling();
    return node;
}

DomElement* ElementForwards(DomNode* node)
{
    while (node && !node->ToElement())
        node = node->NextSibling();
    return static_cast<DomElement*>(node);
}

DomElement* NamedElementForwards(DomNode* node, std::string_view name)
{
    DomElement* element = ElementForwards(node);
    while (element && element->Value() != name)
        element = element->NextSiblingElement();
    return element;
}

} // namespace

DomBase::~DomBase() = default;

DomNode::DomNode(NodeType type) : m_eType(type) {}

DomNode::~DomNode()
{
    Clear();
}

std::unique_ptr<DomNode> DomNode::Create(NodeType type)
{
    switch (type) {
    case eDocument:
        return std::make_unique<DomDocument>();
    case eElement:
        return std::make_unique<DomElement>();
    case eComment:
        return std::make_unique<DomComment>();
    case eText:
        return std::make_unique<DomText>();
    case eDeclaration:
        return std::make_unique<DomDeclaration>();
    case eUnknown:
        break;
    }
    return std::make_unique<DomUnknown>();
}

long DomNode::Type() const
{
    return m_eType;
}

template <typename Node>
Node* DomNode::As(NodeType type) const
{
    // The cast rests on m_eType alone: each class must hand its own type to the constructor.
    return m_eType == type ? static_cast<Node*>(const_cast<DomNode*>(this)) : nullptr;
}

DomDocument* DomNode::ToDocument() const
{
    return As<DomDocument>(eDocument);
}

DomElement* DomNode::ToElement() const
{
    return As<DomElement>(eElement);
}

DomComment* DomNode::ToComment() const
{
    return As<DomComment>(eComment);
}

DomUnknown* DomNode::ToUnknown() const
{
    return As<DomUnknown>(eUnknown);
}

DomText* DomNode::ToText() const
{
    return As<DomText>(eText);
}

DomDeclaration* DomNode::ToDeclaration() const
{
    return As<DomDeclaration>(eDeclaration);
}

DomNode* DomNode::FirstChild(std::string_view name) const
{
    return NamedForwards(m_pFirstChild, name);
}

DomNode* DomNode::LastChild(std::string_view name) const
{
    return NamedBackwards(m_pLastChild, name);
}

DomNode* DomNode::PreviousSibling(std::string_view name) const
{
    return NamedBackwards(m_pPrevious, name);
}

DomNode* DomNode::NextSibling(std::string_view name) const
{
    return NamedForwards(m_pNext, name);
}

DomNode* DomNode::IterateChildren(const DomNode* previous) const
{
    return previous ? previous->m_pNext : m_pFirstChild;
}

DomNode* DomNode::IterateChildren(std::string_view name, const DomNode* previous) const
{
    return NamedForwards(IterateChildren(previous), name);
}

DomElement* DomNode::FirstChildElement() const
{
    return ElementForwards(m_pFirstChild);
}

DomElement* DomNode::FirstChildElement(std::string_view name) const
{
    return NamedElementForwards(m_pFirstChild, name);
}

DomElement* DomNode::NextSiblingElement() const
{
    return ElementForwards(m_pNext);
}

DomElement* DomNode::NextSiblingElement(std::string_view name) const
{
    return NamedElementForwards(m_pNext, name);
}

DomDocument* DomNode::GetDocument() const
{
    for (const DomNode* node = this; node; node = node->m_pParent) {
        if (DomDocument* document = node->ToDocument())
            return document;
    }
    return nullptr;
}

void DomNode::Clear()
{
    // Each child's own children take its place in the list before it goes, so no destructor has any left to recurse on.
    while (DomNode* child = m_pFirstChild) {
        m_pFirstChild = child->m_pNext;
        if (child->m_pFirstChild) {
            // With children A and B, where A holds x and y, the list becomes x, y, B. Only the
            // m_pNext links are mended, since this loop reads no m_pPrevious or m_pParent.
            child->m_pLastChild->m_pNext = m_pFirstChild;
            // Emptied so that the child's destructor, which calls Clear too, finds nothing to
            // delete.
            m_pFirstChild = std::exchange(child->m_pFirstChild, nullptr);
        }
        delete child;
    }
    m_pLastChild = nullptr;
}

bool DomNode::IsParentOf(const DomNode* node) const
{
    return node && node->m_pParent == this;
}

DomNode* DomNode::Link(DomNode* node, DomNode* previous, DomNode* next)
{
    // Clone gives null when memory runs out; returning here leaves the list unchanged.
    if (!node)
        return nullptr;
    // `previous` and `next` must be neighbours in this list, null standing for its ends; where one
    // is null, the first or last child pointer is set instead.
    node->m_pParent = this;
    node->m_pPrevious = previous;
    node->m_pNext = next;
    (previous ? previous->m_pNext : m_pFirstChild) = node;
    (next ? next->m_pPrevious : m_pLastChild) = node;
    return node;
}

DomNode* DomNode::LinkEndChild(DomNode* node)
{
    return Link(node, m_pLastChild, nullptr);
}

DomNode* DomNode::InsertEndChild(const DomNode& node)
{
    // The clone is complete before it is linked, so a node may be inserted into itself or its own
    // descendants.
    return LinkEndChild(node.Clone());
}

DomNode* DomNode::InsertBeforeChild(DomNode* before, const DomNode& node)
{
    return IsParentOf(before) ? Link(node.Clone(), before->m_pPrevious, before) : nullptr;
}

DomNode* DomNode::InsertAfterChild(DomNode* after, const DomNode& node)
{
    return IsParentOf(after) ? Link(node.Clone(), after, after->m_pNext) : nullptr;
}

DomNode* DomNode::ReplaceChild(DomNode* old, const DomNode& node)
{
    // Inserting before removing keeps `old` when the clone fails, and lets `node` be `old` itself
    // or lie beneath it.
    DomNode* clone = InsertAfterChild(old, node);
    if (clone)
        RemoveChild(old);
    return clone;
}

bool DomNode::RemoveChild(DomNode* old)
{
    if (!IsParentOf(old))
        return false;
    (old->m_pPrevious ? old->m_pPrevious->m_pNext : m_pFirstChild) = old->m_pNext;
    (old->m_pNext ? old->m_pNext->m_pPrevious : m_pLastChild) = old->m_pPrevious;
    // A loop over the children must fetch the next sibling before it removes one.
    delete old;
    return true;
}

void DomNode::CopyToClone(DomNode* target) const
{
    target->m_strValue = m_strValue;
}

std::unique_ptr<DomNode> DomNode::CloneWithoutChildren() const
{
    std::unique_ptr<DomNode> clone = Create(m_eType);
    CopyToClone(clone.get());
    if (const DomElement* element = ToElement()) {
        element->ForEachAttribute([&](const DomAttribute& attribute) {
            // StoreAttribute lets a failed allocation through to the caller, where SetAttribute
            // would turn it into a false result that this walk ignores.
            clone->ToElement()->StoreAttribute(attribute.Name(), attribute.Value());
        });
    } else if (const DomDeclaration* declaration = ToDeclaration()) {
        clone->ToDeclaration()->fields = declaration->fields;
    } else if (const DomDocument* document = ToDocument()) {
        clone->ToDocument()->m_bError = document->m_bError;
        clone->ToDocument()->m_szErrorDesc = document->m_szErrorDesc;
    }
    return clone;
}

DomNode* DomNode::Clone() const
{
    return UnlessOutOfMemory([&] {
        std::unique_ptr<DomNode> clone = CloneWithoutChildren();
        DomNode* current = clone.get();
        Walk(
            *this,
            [&](const DomNode& node) {
                // The copy of `this` exists already. With b and c as children of a, entering b
                // links its copy under a's and makes it current; leaving b goes back up, so that
                // c's copy joins as a sibling.
                if (&node != this)
                    current = current->LinkEndChild(node.CloneWithoutChildren().release());
            },
            [&](const DomNode&) { current = current->m_pParent; });
        return clone.release();
    });
}
