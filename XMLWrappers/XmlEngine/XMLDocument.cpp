/*
 * Adds searches and edits by tag name to a parsed document, along with file access and printing.
 * Insertions and replacements by tag find their target below the first top-level element and end
 * in bPlace, which parses the new XML apart from the tree. bUpdateAttribute ends there too:
 * bRewrite prints a changed copy of the element and places that text over the original. Many
 * failures are recorded through bFail, for eGetLastError to report.
 */
#include "XMLWrappers/XmlEngine/Printer.h"
#include "XMLWrappers/XmlEngine/Search.h"
#include "XMLWrappers/XmlEngine/Support.h"
#include "XMLWrappers/XmlEngine/XmlEngine.h"

using namespace vantorix::xml;

namespace {

DomBase::eDocumentError CheckSelector(const char* tag, const char* attribute, const char* value)
{
    if (IsEmpty(tag))
        return DomBase::eNullTagOrStream;
    // Attribute and value belong together: both given or both empty is accepted. An attribute "id"
    // without a value gives eNullAttributeValue.
    if (IsEmpty(attribute) == IsEmpty(value))
        return DomBase::eNoError;
    return IsEmpty(attribute) ? DomBase::eNullAttribute : DomBase::eNullAttributeValue;
}

} // namespace

XMLDocument::XMLDocument() = default;
XMLDocument::XMLDocument(const XMLDocument& other) = default;
XMLDocument& XMLDocument::operator=(const XMLDocument& other) = default;
XMLDocument::~XMLDocument() = default;

XMLDocument::eDocumentError XMLDocument::eGetLastError() const
{
    return static_cast<eDocumentError>(GetError());
}

const char* XMLDocument::szGetLastErrorDesc() const
{
    return ErrorDesc();
}

bool XMLDocument::bFail(eDocumentError error)
{
    SetError(error);
    return false;
}

void XMLDocument::vClear()
{
    Clear();
    // bParse calls just Clear and so keeps the name: after bRead, bParse and then bWrite with
    // null, the newly parsed content goes to the file that was read.
    m_strFileName.clear();
}

bool XMLDocument::bParse(const char* text)
{
    Clear();
    Parse(text);
    return !Error();
}

bool XMLDocument::bParse(const std::string& text)
{
    return bParse(text.c_str());
}

bool XMLDocument::bRead(const char* fileName)
{
    // The name is stored before loading, so a failed read also changes the file that bWrite falls
    // back on.
    m_strFileName = OrEmpty(fileName);
    return LoadFile(m_strFileName);
}

bool XMLDocument::bWrite(const char* fileName) const
{
    return fileName ? SaveFile(fileName) : !m_strFileName.empty() && SaveFile(m_strFileName);
}

DomNode* XMLDocument::pFindFirst(const char* tag)
{
    DomNode* root = FirstChildElement();
    DomNode* first = root ? FindElementByTag(*root, OrEmpty(tag)) : nullptr;
    if (!first)
        SetError(root ? eElementsNotFound : eEmptyDocument);
    return first;
}

bool XMLDocument::bGetElementsByTag(const char* tag, XMLNodeList& list)
{
    if (const DomNode* first = pFindFirst(tag))
        return list.bFill(first) || bFail(eOutOfMemory);
    // In a document without a root element the list keeps its content; with one, a search that
    // finds nothing empties it.
    if (FirstChildElement())
        list.vClear();
    return false;
}

bool XMLDocument::bInsertNode(const XMLNode* node)
{
    if (!node || !node->m_pTree)
        return false;
    DomNode* root = FirstChildElement();
    return (root ? root : this)->InsertEndChild(*node->m_pTree) || bFail(eOutOfMemory);
}

bool XMLDocument::bInsertElements(const char* tag, const char* attribute, const char* value, const char* xml)
{
    return bPlaceByTag(Placement::Under, tag, attribute, value, xml);
}

bool XMLDocument::bReplaceElements(const char* tag, const char* attribute, const char* value, const char* xml)
{
    return bPlaceByTag(Placement::InPlace, tag, attribute, value, xml);
}

bool XMLDocument::bPlaceByTag(Placement placement, const char* tag, const char* attribute, const char* value,
                              const char* xml)
{
    if (IsEmpty(xml))
        return bFail(eNullTagOrStream);
    // The condition relies on eNoError being zero.
    if (const eDocumentError error = CheckSelector(tag, attribute, value))
        return bFail(error);
    DomNode* root = FirstChildElement();
    DomNode* target = root ? FindElementByTagAndAttribute(*root, tag, OrEmpty(attribute), OrEmpty(value)) : nullptr;
    return target ? bPlace(placement, *target, xml) : bFail(eElementsNotFound);
}

bool XMLDocument::bPlace(Placement placement, DomNode& target, const char* xml)
{
    XMLElement element;
    if (!element.bParse(xml))
        return bFail(eElementsNotFound);
    // The target was found below the document, so it has a parent. After a placement with InPlace,
    // callers must treat `target` as gone.
    const DomNode* placed = placement == Placement::Under ? target.InsertEndChild(*element.m_pTree)
                                                          : target.Parent()->ReplaceChild(&target, *element.m_pTree);
    return placed || bFail(eElementsNotFound);
}

bool XMLDocument::bUpdateAttribute(const char* tag, const char* attribute, const char* newValue)
{
    return bUpdateAttribute(tag, "", "", attribute, newValue);
}

bool XMLDocument::bUpdateAttribute(const char* tag, const char* matchAttribute, const char* matchValue,
                                   const char* attribute, const char* newValue)
{
    DomNode* element = pFindFirst(tag);
    if (!element)
        return false;
    const std::string name = element->Value();
    // Without a match attribute the first hit must have no later sibling of the same name. If
    // there is one, the result is false and no error is set here.
    if (IsEmpty(matchAttribute))
        return !element->NextSiblingElement(name) && bRewrite(*element, attribute, newValue);

    bool updated = false;
    for (DomNode* next = nullptr; element; element = next) {
        // The next sibling, like the name above, is fetched before bRewrite puts a new element in
        // the place of this one. The loop's result is that of the last element that matched.
        next = element->NextSiblingElement(name);
        if (HasAttributeValue(*element, matchAttribute, OrEmpty(matchValue)))
            updated = IsEmpty(matchValue) ? bFail(eNullAttributeValue) : bRewrite(*element, attribute, newValue);
    }
    return updated;
}

// The changed element goes through the printer and the parser, which refuses an attribute that would not read back.
bool XMLDocument::bRewrite(DomNode& element, const char* attribute, const char* newValue)
{
    XMLElement copy;
    copy.SetDomNode(&element);
    if (!copy.bSetAttribute(attribute, newValue))
        return bFail(eOutOfMemory);
    // lLinearSize already counts the terminator. A failed allocation leaves a null pointer, which
    // bToStream refuses, so that case ends in eOutOfMemory as well.
    const std::unique_ptr<char[]> text(new (std::nothrow) char[static_cast<std::size_t>(copy.lLinearSize())]);
    return copy.bToStream(text.get()) ? bPlace(Placement::InPlace, element, text.get()) : bFail(eOutOfMemory);
}

bool XMLDocument::bIsDirty() const
{
    // The tree can be changed through any of its nodes, without the document's knowledge.
    return true;
}

void XMLDocument::vCalculateLinearSize()
{
    m_lSize = GetLinearSize(0);
}

long XMLDocument::lLinearSize()
{
    if (bIsDirty())
        vCalculateLinearSize();
    return m_lSize + 1;
}

bool XMLDocument::bToStream(char* buffer)
{
    if (!buffer)
        return bFail(eNullBuffer);
    // PrintFromStart measures the tree itself and does not depend on m_lSize. It gives false for a
    // size beyond its limit, reported here as lack of memory.
    return PrintFromStart(*this, buffer) || bFail(eOutOfMemory);
}
