// The classes through which clients read and build XML. Whatever they store is a deep copy: arguments stay the
// caller's. A null text counts as an empty one, and failures give false or null.
#pragma once

#include "XMLWrappers/XmlEngine/Dom.h"

#include <cstddef>
#include <list>
#include <memory>
#include <string>
#include <vector>

class XMLNodeList;

class XMLENGINE_API XMLNode {
public:
    enum eType { eNode, eElement, eNodeList };

    XMLNode();
    XMLNode(const XMLNode&) = delete;
    XMLNode& operator=(const XMLNode&) = delete;

    virtual eType eGetType() const;
    // Always false: a plain node is not printed.
    virtual bool bToStream(char* buffer);
    // The printed size of the tree, without a terminator.
    virtual long lLinearSize();
    // A deep copy that the caller owns.
    virtual XMLNode* poClone() const;
    virtual ~XMLNode();

    // Replaces the tree by a copy of `node`.
    void SetDomNode(const DomNode* node);

    // Fills `list` with copies of the first element named `tag`, depth first from this node itself, and of its
    // following siblings of that name. This node may be one of the list's own.
    bool bGetElementsByTag(const char* tag, XMLNodeList& list) const;

protected:
    virtual void vCalculateLinearSize();

    DomNode* m_pTree = nullptr;
    long m_lSize = 0;

private:
    friend class XMLDocument;
    friend class XMLElement;
    friend class XMLNodeList;

    // Adopts `newWrapper` and gives it a copy of `node`. Null when either could not be allocated.
    static std::unique_ptr<XMLNode> CopyInto(XMLNode* newWrapper, const DomNode* node);
    void vOwnTree(DomNode* tree);
    bool bCopyTree(const DomNode* node);
    DomNode* pAppendCopy(const DomNode& node);

    std::unique_ptr<DomNode> m_pOwnedTree; // Null in a temporary wrapper, which only points into another's tree.
};

class XMLENGINE_API XMLElement : public XMLNode {
public:
    // The longest text that vGetText and bGetText copy. Their buffer holds one character more.
    static constexpr std::size_t kMaxTextLength = 128;

    XMLElement();
    explicit XMLElement(const char* tag);
    ~XMLElement() override;

    eType eGetType() const override;
    // `buffer` holds at least lLinearSize() characters.
    bool bToStream(char* buffer) override;
    // The printed size with its terminator.
    long lLinearSize() override;
    XMLNode* poClone() const override;

    // Takes the first top-level element of `text`. A failure leaves this element as it was.
    bool bParse(const char* text);

    // Copies the text that the element starts with, without trailing blanks; "" when it starts with none.
    // A text longer than kMaxTextLength leaves the buffer as it was.
    void vGetText(char* buffer) const;
    // As vGetText, and false when the text was too long.
    bool bGetText(char* buffer) const;
    const char* szGetTag() const;

    const std::string* pGetAttribute(const char* name) const;
    bool bGetAttribute(const char* name, char* buffer, int size) const;
    bool bGetAttribute(const char* name, int& value) const;
    bool bGetAttribute(const char* name, long& value) const;
    bool bGetAttribute(const char* name, double& value) const;
    bool bSetAttribute(const char* name, const char* value);
    bool bSetAttribute(const char* name, int value);
    bool bSetAttribute(const char* name, long value);
    bool bSetAttribute(const char* name, double value);
    bool bRemoveAttribute(const char* name);

    // These return temporary wrappers that point into this element's tree and belong to this element. It keeps eleven
    // of them: the twelfth request destroys them all.
    XMLElement* poGetFirstChild();
    XMLElement* poGetNextSibling();
    XMLNode* poInsertNode(const XMLNode* node);

protected:
    void vCalculateLinearSize() override;
    void vClear();
    void vPurgeTempArray();
    static void vTrimSpace(std::string_view in, std::string_view& out);

private:
    DomElement* pElement() const;
    void vDestroyTemporaries();
    template <typename Wrapper>
    Wrapper* poHandOut(DomNode* node);

    std::list<std::unique_ptr<XMLNode>> m_temporaries;
};

// The result of a search. Its own tree is a copy of the parent of the elements found.
class XMLENGINE_API XMLNodeList : public XMLNode {
public:
    XMLNodeList();
    ~XMLNodeList() override;

    eType eGetType() const override;
    XMLNode* poClone() const override;

    int iLength() const;
    // Null outside the list. The node lives until the list is cleared, refilled or destroyed.
    // The nodes of a search are XMLElement objects.
    XMLNode* poGetNode(int index) const;
    // Appends a copy of `node`, or of each of its nodes when it is a list.
    bool bInsertNode(const XMLNode* node);
    void vClear();

protected:
    // Takes ownership of `node` when it returns true.
    bool bSetNode(int index, XMLNode* node);
    DomNode* poToDomNode() const;

private:
    friend class XMLDocument;
    friend class XMLNode;

    bool bFill(const DomNode* first);
    bool bAppend(std::unique_ptr<XMLNode> node);
    bool bAppendClones(const XMLNodeList& source);

    std::vector<std::unique_ptr<XMLNode>> m_nodes;
};

// Searches and insertions start at the root element: the first top-level one. To look into the others, walk them with
// FirstChildElement and NextSiblingElement and give each to an XMLElement with SetDomNode.
class XMLENGINE_API XMLDocument : public DomDocument {
public:
    XMLDocument();
    XMLDocument(const XMLDocument& other);
    XMLDocument& operator=(const XMLDocument& other);
    ~XMLDocument() override;

    // Replaces the content. After a failure the document holds what was read up to it.
    bool bParse(const char* text);
    bool bParse(const std::string& text);
    bool bRead(const char* fileName);
    // A null name stands for the file last given to bRead.
    bool bWrite(const char* fileName) const;
    void vClear();

    // As XMLNode::bGetElementsByTag, from the root element.
    bool bGetElementsByTag(const char* tag, XMLNodeList& list);

    // Appends a copy of the node's tree to the root element, or to the document while it has none.
    bool bInsertNode(const XMLNode* node);
    // These put the first element of `xml` under, or in the place of, the first element named `tag`; when `attribute`
    // and `value` are given, the first one that has this attribute value.
    bool bInsertElements(const char* tag, const char* attribute, const char* value, const char* xml);
    bool bReplaceElements(const char* tag, const char* attribute, const char* value, const char* xml);
    // Sets `attribute` on those elements of a search for `tag` whose `matchAttribute` is `matchValue`.
    bool bUpdateAttribute(const char* tag, const char* matchAttribute, const char* matchValue, const char* attribute,
                          const char* newValue);
    // Sets `attribute` when a search for `tag` finds exactly one element.
    bool bUpdateAttribute(const char* tag, const char* attribute, const char* newValue);

    // The printed size with its terminator.
    long lLinearSize();
    // `buffer` holds at least lLinearSize() characters.
    bool bToStream(char* buffer);

    eDocumentError eGetLastError() const;
    const char* szGetLastErrorDesc() const;

protected:
    bool bIsDirty() const;
    void vCalculateLinearSize();

private:
    enum class Placement { Under, InPlace };

    bool bFail(eDocumentError error);
    DomNode* pFindFirst(const char* tag);
    bool bPlaceByTag(Placement placement, const char* tag, const char* attribute, const char* value, const char* xml);
    bool bPlace(Placement placement, DomNode& target, const char* xml);
    bool bRewrite(DomNode& element, const char* attribute, const char* newValue);

    std::string m_strFileName;
    long m_lSize = 0;
};
