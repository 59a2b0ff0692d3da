/*
 * Manages the tree behind each wrapper and collects search results in lists. Access goes through
 * m_pTree, while m_pOwnedTree frees a tree that the wrapper owns; vOwnTree sets both together.
 * bCopyTree clones a given node before it lets the old tree go. A filled list holds a separate
 * copy of each element found, beside its own tree, so a change to one does not show in the other.
 */
#include "XMLWrappers/XmlEngine/Search.h"
#include "XMLWrappers/XmlEngine/Support.h"
#include "XMLWrappers/XmlEngine/XmlEngine.h"

using namespace vantorix::xml;

XMLNode::XMLNode() = default;

XMLNode::~XMLNode() = default;

XMLNode::eType XMLNode::eGetType() const
{
    return eNode;
}

bool XMLNode::bToStream(char*)
{
    return false;
}

long XMLNode::lLinearSize()
{
    return m_pTree ? m_pTree->GetLinearSize(0) : 0;
}

void XMLNode::vCalculateLinearSize() {}

XMLNode* XMLNode::poClone() const
{
    return CopyInto(new (std::nothrow) XMLNode, m_pTree).release();
}

std::unique_ptr<XMLNode> XMLNode::CopyInto(XMLNode* newWrapper, const DomNode* node)
{
    std::unique_ptr<XMLNode> wrapper(newWrapper);
    if (!wrapper || !wrapper->bCopyTree(node))
        return nullptr;
    wrapper->vCalculateLinearSize();
    return wrapper;
}

void XMLNode::SetDomNode(const DomNode* node)
{
    // bCopyTree keeps the old tree when cloning fails. Here the wrapper is emptied instead, so
    // that the old content cannot pass for the new.
    if (!bCopyTree(node))
        vOwnTree(nullptr);
    vCalculateLinearSize();
}

void XMLNode::vOwnTree(DomNode* tree)
{
    // A temporary owns nothing, so for it the reset leaves the tree that it pointed into alone.
    m_pOwnedTree.reset(tree);
    m_pTree = tree;
}

bool XMLNode::bCopyTree(const DomNode* node)
{
    // The copy comes first: the node may be part of the tree that it replaces.
    DomNode* copy = node ? node->Clone() : nullptr;
    if (node && !copy)
        return false;
    vOwnTree(copy);
    return true;
}

DomNode* XMLNode::pAppendCopy(const DomNode& node)
{
    // Without a tree, the copy becomes the tree itself and not a child of something.
    if (m_pTree)
        return m_pTree->InsertEndChild(node);
    bCopyTree(&node);
    return m_pTree;
}

bool XMLNode::bGetElementsByTag(const char* tag, XMLNodeList& list) const
{
    // When nothing matches, bFill receives null and empties the list. Without a tree the list is
    // not touched.
    return m_pTree && list.bFill(FindElementByTag(*m_pTree, OrEmpty(tag)));
}

XMLNodeList::XMLNodeList() = default;

XMLNodeList::~XMLNodeList() = default;

XMLNode::eType XMLNodeList::eGetType() const
{
    return eNodeList;
}

int XMLNodeList::iLength() const
{
    return static_cast<int>(m_nodes.size());
}

XMLNode* XMLNodeList::poGetNode(int index) const
{
    return index >= 0 && index < iLength() ? m_nodes[static_cast<std::size_t>(index)].get() : nullptr;
}

DomNode* XMLNodeList::poToDomNode() const
{
    return m_pTree;
}

void XMLNodeList::vClear()
{
    m_nodes.clear();
    vOwnTree(nullptr);
}

XMLNode* XMLNodeList::poClone() const
{
    std::unique_ptr<XMLNode> clone = CopyInto(new (std::nothrow) XMLNodeList, m_pTree);
    return clone && static_cast<XMLNodeList&>(*clone).bAppendClones(*this) ? clone.release() : nullptr;
}

bool XMLNodeList::bInsertNode(const XMLNode* node)
{
    if (!node || !node->m_pTree)
        return false;
    const bool appended = node->eGetType() == eNodeList ? bAppendClones(static_cast<const XMLNodeList&>(*node))
                                                        : bAppend(std::unique_ptr<XMLNode>(node->poClone()));
    return appended && pAppendCopy(*node->m_pTree);
}

bool XMLNodeList::bSetNode(int index, XMLNode* node)
{
    if (!node || index < 0 || index > iLength())
        return false;
    return UnlessOutOfMemory([&] {
        // An index equal to the length appends. A node set again at its own index is left alone,
        // because a reset to the same pointer would delete it.
        if (index == iLength())
            m_nodes.emplace_back(node);
        else if (node != poGetNode(index))
            m_nodes[static_cast<std::size_t>(index)].reset(node);
        return true;
    });
}

bool XMLNodeList::bAppend(std::unique_ptr<XMLNode> node)
{
    // The pointer is released after bSetNode has taken the node, so on failure the unique_ptr
    // still frees it. bSetNode refuses null, which is how a clone that could not be made turns
    // into false.
    return bSetNode(iLength(), node.get()) && node.release();
}

bool XMLNodeList::bAppendClones(const XMLNodeList& source)
{
    const int count = source.iLength(); // The source may be this list.
    for (int index = 0; index < count; ++index) {
        if (!bAppend(std::unique_ptr<XMLNode>(source.poGetNode(index)->poClone())))
            return false;
    }
    return true;
}

bool XMLNodeList::bFill(const DomNode* first)
{
    // Collected aside: the tree being searched may belong to this list.
    XMLNodeList found;
    bool complete = first && found.bCopyTree(first->Parent());
    for (const DomNode* node = first; complete && node; node = node->NextSiblingElement(first->Value()))
        complete = found.bAppend(CopyInto(new (std::nothrow) XMLElement, node));

    // The old content goes even when the search or a copy failed, so the list never keeps part of
    // a result.
    vClear();
    if (complete) {
        m_nodes.swap(found.m_nodes);
        vOwnTree(found.m_pOwnedTree.release());
    }
    return complete;
}
