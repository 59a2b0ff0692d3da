/*
 * Turns a NUL-terminated text into nodes by recursive descent. ReadMarkup steps over a "<", picks
 * the node type from what follows and calls Read, which passes the node to the function for its
 * type; an element's content leads back to ReadMarkup. The functions hand on a position, and null
 * stops each caller in turn, while the error itself goes to the document, if there is one. Nodes
 * read before a failure stay in the tree. A Parser holds the depth and the declaration search
 * state of one text, so each parse needs a new one.
 */
#include "XMLWrappers/XmlEngine/DeclarationFields.h"
#include "XMLWrappers/XmlEngine/Dom.h"
#include "XMLWrappers/XmlEngine/Entities.h"
#include "XMLWrappers/XmlEngine/Support.h"

#include <algorithm>
#include <cstring>

namespace vantorix::xml {
namespace {

// The parser is the one part of the engine that recurses; this bounds the stack that a sender can make it use.
constexpr int kMaxElementDepth = 256;

// The start words leave out the "<", which ReadMarkup has stepped over. This one must be in lower
// case for StartsWithInAnyCase.
constexpr std::string_view kDeclarationStart = "?xml";
constexpr std::string_view kDeclarationEnd = "?>";
constexpr std::string_view kCommentStart = "!--";
constexpr std::string_view kCommentEnd = "-->";

// Not the C library's classes: they follow the locale of the host's process.
bool IsWhiteSpace(char c)
{
    return kWhiteSpace.find(c) != std::string_view::npos;
}

char ToLower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool StartsName(char c)
{
    return (ToLower(c) >= 'a' && ToLower(c) <= 'z') || c == '_';
}

bool ContinuesName(char c)
{
    return StartsName(c) || IsDigit(c) || c == '-' || c == ':';
}

bool StartsWith(const char* position, std::string_view word)
{
    // strncmp stops at the terminator of the text, so a word longer than the rest simply does not
    // match.
    return std::strncmp(position, word.data(), word.size()) == 0;
}

bool StartsWithInAnyCase(const char* position, std::string_view lowerCaseWord)
{
    for (const char c : lowerCaseWord) {
        if (ToLower(*position++) != c)
            return false;
    }
    return true;
}

// Not strstr, which may measure the whole rest of the text at every call.
const char* Find(const char* position, std::string_view word)
{
    for (; *position; ++position) {
        if (*position == word.front() && StartsWith(position, word))
            return position;
    }
    return nullptr;
}

// "a", tab, newline, "b" becomes "a b"; white space at either end shrinks to one space but does
// not vanish.
std::string CollapseWhiteSpace(std::string_view text)
{
    std::string collapsed;
    for (const char c : text) {
        if (!IsWhiteSpace(c))
            collapsed += c;
        else if (!collapsed.ends_with(' '))
            collapsed += ' ';
    }
    return collapsed;
}

DomNode::NodeType Identify(const char* position)
{
    if (StartsWithInAnyCase(position, kDeclarationStart))
        return DomNode::eDeclaration;
    if (StartsName(*position))
        return DomNode::eElement;
    // What fits no other case, such as "!DOCTYPE", is kept as unknown.
    return StartsWith(position, kCommentStart) ? DomNode::eComment : DomNode::eUnknown;
}

// Returns the position after the attribute, or null with `value` untouched.
const char* ReadAttribute(const char* position, std::string& name, std::string& value)
{
    // ReadName gives null when no name starts here and SkipWhiteSpace hands null on, so one test
    // covers both steps.
    position = DomBase::SkipWhiteSpace(DomBase::ReadName(position, &name));
    if (!position || *position != '=')
        return nullptr;
    position = DomBase::SkipWhiteSpace(position + 1);
    if (!*position)
        return nullptr;

    if (*position == '"' || *position == '\'') {
        // Searches for the same quote that opened the value, so the other kind may stand inside
        // it.
        const char* closingQuote = Find(position + 1, {position, 1});
        if (!closingQuote)
            return nullptr;
        value = DecodeEntities({position + 1, closingQuote});
        return closingQuote + 1;
    }
    const char* end = position;
    // An unquoted value stops at "/" too: y=a/b yields "a", and ReadElement then reports
    // eParsingEmptyTag because "b" follows the slash.
    while (*end && !IsWhiteSpace(*end) && *end != '/' && *end != '>')
        ++end;
    value = DecodeEntities({position, end});
    return end;
}

const char* ReadText(DomNode& text, const char* position)
{
    // " b  c " before a tag is stored as "b c ": leading white space goes, the rest is collapsed.
    position = DomBase::SkipWhiteSpace(position);
    const char* end = position;
    while (*end && *end != '<')
        ++end;
    text.SetValue(DecodeEntities(CollapseWhiteSpace({position, end})));
    return end;
}

} // namespace

// One forward pass over one text. Each step returns the position after what it read, or null to end the parse; a text
// that breaks off between two pieces of an element ends it without an error.
class Parser {
public:
    // Null for a node outside a document; failures then show only in the null position.
    explicit Parser(const DomNode& start) : m_document(start.GetDocument()) {}

    const char* Read(DomNode& node, const char* position)
    {
        try {
            // Each node from ReadMarkup passes through here, so a failed allocation is caught at
            // the innermost one and reaches the enclosing ones as a null position.
            return ReadByType(node, position);
        } catch (const std::bad_alloc&) {
            return Fail(DomBase::eOutOfMemory);
        }
    }

    // Creates and reads the node at a "<". It is returned even when it could be read only in part.
    DomNode* ReadMarkup(DomNode& parent, const char*& position)
    {
        position = DomBase::SkipWhiteSpace(position + 1);
        std::unique_ptr<DomNode> node = UnlessOutOfMemory([&] { return DomNode::Create(Identify(position)); });
        if (!node) {
            position = Fail(DomBase::eOutOfMemory);
            return nullptr;
        }
        // Set before reading, because SetAttribute climbs the parents to find the document that
        // takes its error. The sibling links wait for LinkEndChild.
        node->m_pParent = &parent;
        position = Read(*node, position);
        return node.release();
    }

private:
    const char* Fail(DomBase::eDocumentError error)
    {
        if (m_document)
            m_document->SetError(error);
        return nullptr;
    }

    const char* ReadByType(DomNode& node, const char* position)
    {
        switch (node.m_eType) {
        case DomNode::eDocument:
            ReadDocument(*node.ToDocument(), position);
            return nullptr;
        case DomNode::eElement:
            return ReadElement(*node.ToElement(), position);
        case DomNode::eComment:
            return ReadComment(node, position);
        case DomNode::eText:
            return ReadText(node, position);
        case DomNode::eDeclaration:
            return ReadDeclaration(*node.ToDeclaration(), position);
        case DomNode::eUnknown:
            break;
        }
        return ReadUnknown(node, position);
    }

    void ReadDocument(DomDocument& document, const char* position)
    {
        position = DomBase::SkipWhiteSpace(position);
        if (!*position)
            return document.SetErrorText("Document empty.");
        // ReadMarkup sets `position` to null on failure, which ends the loop with the nodes read
        // so far linked, the last perhaps in part.
        while (position && *position) {
            if (*position != '<')
                return document.SetErrorText("The '<' symbol that starts a tag was not found.");
            document.LinkEndChild(ReadMarkup(document, position));
            position = DomBase::SkipWhiteSpace(position);
        }
    }

    const char* ReadElement(DomElement& element, const char* position)
    {
        position = DomBase::SkipWhiteSpace(position);
        // m_depth counts the open elements around this one: with the limit at 256, the 257th
        // nested element is refused, even if it is an empty tag.
        if (!*position || m_depth >= kMaxElementDepth)
            return Fail(DomBase::eParsingElement);
        position = DomBase::ReadName(position, &element.m_strValue);
        if (!position)
            return Fail(DomBase::eReadingElementName);

        position = ReadAttributes(element, position);
        if (!position)
            return nullptr;
        if (*position == '/')
            return position[1] == '>' ? position + 2 : Fail(DomBase::eParsingEmptyTag);

        ++m_depth;
        position = ReadContent(element, position + 1);
        // An exception skips this line, but Read then ends the parse, so no further element
        // consults the count.
        --m_depth;
        return position ? ReadEndTag(element.Value(), position) : nullptr;
    }

    // Stops at the "/" or ">" that closes the start tag.
    const char* ReadAttributes(DomElement& element, const char* position)
    {
        std::string name;
        std::string value;
        while (*position) {
            position = DomBase::SkipWhiteSpace(position);
            if (*position == '/' || *position == '>')
                return position;
            position = ReadAttribute(position, name, value);
            if (!position)
                return Fail(DomBase::eReadingAttributes);
            // SetAttribute has already reported the lack of memory, so Fail is not called.
            if (!element.SetAttribute(name, value))
                break;
        }
        return nullptr;
    }

    // Stops at the next "</".
    const char* ReadContent(DomElement& element, const char* position)
    {
        position = DomBase::SkipWhiteSpace(position);
        while (position && *position) {
            const char* markup = Find(position, "<");
            if (!markup)
                return Fail(DomBase::eReadingElementValue);
            // White space alone makes no text node. The node is linked before it is read, so that
            // the tree owns it if reading throws.
            if (DomBase::SkipWhiteSpace(position) != markup)
                ReadText(*element.LinkEndChild(DomNode::Create(DomNode::eText).release()), position);
            position = markup;
            if (position[1] == '/')
                return position;
            element.LinkEndChild(ReadMarkup(element, position));
        }
        return nullptr;
    }

    const char* ReadEndTag(const std::string& name, const char* position)
    {
        // The match is exact: case counts, and white space before the ">" is an error.
        const std::string endTag = "</" + name + ">";
        return StartsWith(position, endTag) ? position + endTag.size() : Fail(DomBase::eReadingEndTag);
    }

    const char* ReadComment(DomNode& comment, const char* position)
    {
        // The search includes the opening dashes: "<!-->" is a whole comment.
        const char* end = Find(position, kCommentEnd);
        if (!end)
            return Fail(DomBase::eParsingComment);
        std::string_view text(position, end);
        // "!--->" leaves only "!-" before the end mark, two characters, and remove_prefix must not
        // be given more than there are.
        text.remove_prefix(std::min(text.size(), kCommentStart.size()));
        comment.SetValue(DecodeEntities(CollapseWhiteSpace(text)));
        return end + kCommentEnd.size();
    }

    const char* ReadUnknown(DomNode& unknown, const char* position)
    {
        const char* end = Find(position, ">");
        if (!end)
            return Fail(DomBase::eParsingUnknown);
        unknown.SetValue(DecodeEntities({position, end}));
        return end + 1;
    }

    const char* ReadDeclaration(DomDeclaration& declaration, const char* position)
    {
        if (StartsWithInAnyCase(position, kDeclarationStart))
            position += kDeclarationStart.size();
        const char* end = FindDeclarationEnd(position);
        if (!end)
            return Fail(DomBase::eParsingDeclaration);

        const std::string_view text(position, end);
        for (const DeclarationField& field : kDeclarationFields) {
            const std::size_t offset = text.find(field.name);
            if (offset == std::string_view::npos)
                continue;
            std::string name;
            std::string& value = declaration.fields.*field.member;
            // A field that is present but malformed ends up empty; one that is absent keeps what
            // it held.
            if (!ReadAttribute(position + offset, name, value))
                value.clear();
        }
        return end;
    }

    const char* FindDeclarationEnd(const char* position)
    {
        // Prefers "?>" anywhere ahead and settles for the first ">" when there is none. The flag
        // can stay down, as later searches start further on in the same text.
        if (m_declarationEndAhead) {
            if (const char* end = Find(position, kDeclarationEnd))
                return end + kDeclarationEnd.size();
            m_declarationEndAhead = false;
        }
        const char* end = Find(position, ">");
        return end ? end + 1 : nullptr;
    }

    DomDocument* const m_document;
    int m_depth = 0;
    // Once a search for "?>" has run off the text, repeating it for every later declaration would take quadratic time.
    bool m_declarationEndAhead = true;
};

} // namespace vantorix::xml

using namespace vantorix::xml;

const char* DomBase::SkipWhiteSpace(const char* position)
{
    while (position && IsWhiteSpace(*position))
        ++position;
    return position;
}

const char* DomBase::ReadName(const char* position, std::string* name)
{
    // Emptied even when no name follows, so a caller never sees the previous one.
    name->clear();
    if (!position || !StartsName(*position))
        return nullptr;
    const char* end = position;
    while (ContinuesName(*end))
        ++end;
    name->assign(position, end);
    return end;
}

const char* DomNode::Parse(const char* text)
{
    // Nothing is cleared first: new children join those already there. An element's text must
    // start at its name, after the "<".
    return Parser(*this).Read(*this, OrEmpty(text));
}

DomNode* DomNode::IdentifyAndParse(const char** position)
{
    // The new Parser counts depth from zero. The returned node knows its parent but is in no child
    // list yet.
    return Parser(*this).ReadMarkup(*this, *position);
}
