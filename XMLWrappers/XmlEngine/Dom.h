// The document model. A tree belongs to one thread at a time; the engine keeps no state outside its objects.
#pragma once

#include "XMLWrappers/XmlEngine/Export.h"

#include <cstdio>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace vantorix::xml {
class Parser;
}

class DomComment;
class DomDeclaration;
class DomDocument;
class DomElement;
class DomText;
class DomUnknown;

class XMLENGINE_API DomBase {
public:
    enum eDocumentError {
        eNoError,
        eOpeningFile,
        eOutOfMemory,
        eParsingElement,
        eReadingElementName,
        eReadingElementValue,
        eReadingAttributes,
        eParsingEmptyTag,
        eReadingEndTag,
        eParsingUnknown,
        eParsingComment,
        eParsingDeclaration,
        eElementsNotFound,
        eEmptyDocument,
        eNullBuffer,
        eNullTagOrStream,
        eNullAttributeValue,
        eNullAttribute,
        eErrorCount
    };
    static const char* const errorString[eErrorCount];

    DomBase(const DomBase&) = delete;
    DomBase& operator=(const DomBase&) = delete;
    virtual ~DomBase();

    // Appends to the NUL-terminated text in `buffer`, which must have room for it.
    virtual void Print(char* buffer, int depth) const = 0;
    virtual void Print(std::FILE* file, int depth) const = 0;

    static const char* SkipWhiteSpace(const char* position);
    // Returns the position after the name, or null when no name starts at `position`.
    static const char* ReadName(const char* position, std::string* name);

protected:
    DomBase() = default;
};

// A node owns its children. Insertions can make a tree arbitrarily deep, so nothing recurses over one.
class XMLENGINE_API DomNode : public DomBase {
public:
    enum NodeType : long { eDocument, eElement, eComment, eUnknown, eText, eDeclaration };

    ~DomNode() override;

    void Print(char* buffer, int depth) const override;
    void Print(std::FILE* file, int depth) const override;
    virtual long Type() const;
    // A deep, unlinked copy that the caller owns; null when memory runs out.
    virtual DomNode* Clone() const;
    // The number of characters that Print(buffer, depth) appends, without the terminator.
    virtual long GetLinearSize(int depth) const;
    // Reads this node from `text`. Returns the position after it, or null when the parse cannot go on.
    virtual const char* Parse(const char* text);

    const std::string& Value() const { return m_strValue; }
    void SetValue(const std::string& value) { m_strValue = value; }

    DomNode* Parent() const { return m_pParent; }
    DomNode* FirstChild() const { return m_pFirstChild; }
    DomNode* LastChild() const { return m_pLastChild; }
    DomNode* PreviousSibling() const { return m_pPrevious; }
    DomNode* NextSibling() const { return m_pNext; }
    DomNode* FirstChild(std::string_view name) const;
    DomNode* LastChild(std::string_view name) const;
    DomNode* PreviousSibling(std::string_view name) const;
    DomNode* NextSibling(std::string_view name) const;
    DomNode* IterateChildren(const DomNode* previous) const;
    DomNode* IterateChildren(std::string_view name, const DomNode* previous) const;
    DomElement* FirstChildElement() const;
    DomElement* FirstChildElement(std::string_view name) const;
    DomElement* NextSiblingElement() const;
    DomElement* NextSiblingElement(std::string_view name) const;
    DomDocument* GetDocument() const;

    DomDocument* ToDocument() const;
    DomElement* ToElement() const;
    DomComment* ToComment() const;
    DomUnknown* ToUnknown() const;
    DomText* ToText() const;
    DomDeclaration* ToDeclaration() const;

    // Deletes all children.
    void Clear();

    // These link a clone of `node` and return it. They give null, and change nothing, when the clone cannot be made
    // or the reference is not a child of this node.
    DomNode* InsertEndChild(const DomNode& node);
    DomNode* InsertBeforeChild(DomNode* before, const DomNode& node);
    DomNode* InsertAfterChild(DomNode* after, const DomNode& node);
    DomNode* ReplaceChild(DomNode* old, const DomNode& node);
    bool RemoveChild(DomNode* old);

protected:
    explicit DomNode(NodeType type);

    // Takes ownership of `node`.
    DomNode* LinkEndChild(DomNode* node);
    void CopyToClone(DomNode* target) const;
    // Reads the node that starts at the "<" at `*position` and advances the position. The caller links the node.
    DomNode* IdentifyAndParse(const char** position);

private:
    friend class vantorix::xml::Parser;

    static std::unique_ptr<DomNode> Create(NodeType type);
    std::unique_ptr<DomNode> CloneWithoutChildren() const;
    bool IsParentOf(const DomNode* node) const;
    DomNode* Link(DomNode* node, DomNode* previous, DomNode* next);
    template <typename Node>
    Node* As(NodeType type) const;

    DomNode* m_pParent = nullptr;
    const NodeType m_eType;
    DomNode* m_pFirstChild = nullptr;
    DomNode* m_pLastChild = nullptr;
    std::string m_strValue;
    DomNode* m_pPrevious = nullptr;
    DomNode* m_pNext = nullptr;
};

class XMLENGINE_API DomDocument : public DomNode {
public:
    DomDocument();
    explicit DomDocument(const std::string& name);
    DomDocument(const DomDocument& other);
    DomDocument& operator=(const DomDocument& other);
    ~DomDocument() override;

    using DomNode::Print;
    // Writes the document to standard output.
    virtual void Print() const;

    // The code and the text outlive the flag: they describe the last error until another one replaces them.
    bool Error() const { return m_bError; }
    bool Failed() const { return m_bError; }
    const char* ErrorDesc() const { return m_szErrorDesc; }
    long GetError() const { return m_lError; }
    void SetError(long code);

    // Clears the error flag and deletes all nodes.
    void Clear();

    // Without an argument, the document's value names the file.
    bool LoadFile();
    bool LoadFile(const std::string& fileName);
    bool SaveFile() const;
    bool SaveFile(const std::string& fileName) const;

private:
    friend class DomNode;
    friend class vantorix::xml::Parser;

    void SetErrorText(const char* constantText);

    bool m_bError = false;
    long m_lError = eNoError;
    const char* m_szErrorDesc = ""; // Always a constant, so that reporting a lack of memory needs none.
};

// The classes below are not exported: clients use them as DomNode and through the wrappers.

class DomAttribute final : public DomBase {
public:
    DomAttribute(std::string_view name, std::string_view value) : m_strName(name), m_strValue(value) {}

    void Print(char* buffer, int depth) const override;
    void Print(std::FILE* file, int depth) const override;

    const std::string& Name() const { return m_strName; }
    const std::string& Value() const { return m_strValue; }
    void SetValue(std::string_view value) { m_strValue = value; }

private:
    const std::string m_strName;
    std::string m_strValue;
};

class DomElement final : public DomNode {
public:
    DomElement() : DomNode(eElement) {}

    // The attribute's value, or null.
    const std::string* Attribute(std::string_view name) const;
    // Replaces the value or appends the attribute. False, with the error on the document, when memory runs out.
    bool SetAttribute(std::string_view name, std::string_view value);
    bool SetAttribute(std::string_view name, long value);
    void RemoveAttribute(std::string_view name);

    // Visits the attributes in order. One with neither name nor value ends the walk.
    template <typename Visitor>
    void ForEachAttribute(Visitor visit) const
    {
        for (const DomAttribute& attribute : m_attributes) {
            if (attribute.Name().empty() && attribute.Value().empty())
                break;
            visit(attribute);
        }
    }

private:
    friend class DomNode;

    void StoreAttribute(std::string_view name, std::string_view value);

    std::list<DomAttribute> m_attributes;
    // Spares a scan of the list for each new name. Ordered, because a sender could choose names that collide in a hash.
    std::map<std::string_view, std::list<DomAttribute>::iterator> m_index;
};

class DomComment final : public DomNode {
public:
    DomComment() : DomNode(eComment) {}
};

class DomUnknown final : public DomNode {
public:
    DomUnknown() : DomNode(eUnknown) {}
};

class DomText final : public DomNode {
public:
    DomText() : DomNode(eText) {}
};

class DomDeclaration final : public DomNode {
public:
    // Each is empty when absent.
    struct Fields {
        std::string version;
        std::string encoding;
        std::string standalone;
    };

    DomDeclaration() : DomNode(eDeclaration) {}

    Fields fields;
};
