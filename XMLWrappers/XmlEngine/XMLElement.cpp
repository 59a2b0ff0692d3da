/*
 * Wraps one DOM element for reading, changing and printing. An XMLElement either owns its tree, as
 * after bParse or SetDomNode, or is a temporary that points into the tree of the element that
 * handed it out, so attribute changes made through it reach that tree. Navigation and insertion
 * create these temporaries in poHandOut, which keeps them in m_temporaries. Attribute access goes
 * through pElement and fails when the wrapper holds no tree or a node of another kind.
 */
#include "XMLWrappers/XmlEngine/Printer.h"
#include "XMLWrappers/XmlEngine/Support.h"
#include "XMLWrappers/XmlEngine/XmlEngine.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <limits>

using namespace vantorix::xml;

namespace {

constexpr std::size_t kMaxTemporaries = 11;
constexpr int kFractionDigits = 6;

void CopyWithTerminator(std::string_view text, char* buffer)
{
    buffer[text.copy(buffer, text.size())] = '\0';
}

// The C library would read and write the decimal separator of the host's locale, hence <charconv>.
double ToDouble(const std::string& text)
{
    const char* start = DomBase::SkipWhiteSpace(text.c_str());
    // from_chars accepts no plus sign, so the sign is handled here. The test that follows requires
    // a digit or a point, so "inf", "nan" and a second sign all give 0.
    const bool negative = *start == '-';
    if (negative || *start == '+')
        ++start;
    if (!IsDigit(*start) && *start != '.')
        return 0;

    double value = 0;
    const std::from_chars_result result = std::from_chars(start, text.data() + text.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        const std::string_view number(start, result.ptr);
        // The leading sign is already off, so a minus found here belongs to the exponent: 1e-400
        // becomes 0 and 1e400 infinity. Without an exponent, the number is below 1 when the first
        // character after its zeros is the point. Such a character exists, because zero itself is
        // not out of range.
        const bool tooSmall =
            number.find('-') != std::string_view::npos ||
            (number.find_first_of("eE") == std::string_view::npos && number[number.find_first_not_of('0')] == '.');
        value = tooSmall ? 0 : std::numeric_limits<double>::infinity();
    }
    return negative ? -value : value;
}

} // namespace

XMLElement::XMLElement() = default;

XMLElement::XMLElement(const char* tag)
{
    DomElement element;
    element.SetValue(OrEmpty(tag));
    SetDomNode(&element);
}

XMLElement::~XMLElement()
{
    vClear();
}

XMLNode::eType XMLElement::eGetType() const
{
    return eElement;
}

XMLNode* XMLElement::poClone() const
{
    return CopyInto(new (std::nothrow) XMLElement, m_pTree).release();
}

DomElement* XMLElement::pElement() const
{
    return m_pTree ? m_pTree->ToElement() : nullptr;
}

void XMLElement::vClear()
{
    vDestroyTemporaries();
    vOwnTree(nullptr);
}

bool XMLElement::bParse(const char* text)
{
    DomDocument scratch;
    scratch.Parse(text);
    const DomElement* first = scratch.FirstChildElement();
    // The copy is needed because `scratch` dies on return. A temporary wrapper is detached by
    // this: it gets a tree of its own, and the one it pointed into stays unchanged.
    return !scratch.Error() && first && bCopyTree(first);
}

void XMLElement::vCalculateLinearSize()
{
    m_lSize = pElement() ? m_pTree->GetLinearSize(0) : 0;
}

long XMLElement::lLinearSize()
{
    vCalculateLinearSize();
    return m_lSize + 1;
}

bool XMLElement::bToStream(char* buffer)
{
    return pElement() && buffer && PrintFromStart(*m_pTree, buffer);
}

const char* XMLElement::szGetTag() const
{
    return m_pTree ? m_pTree->Value().c_str() : nullptr;
}

void XMLElement::vTrimSpace(std::string_view in, std::string_view& out)
{
    while (in.ends_with(' '))
        in.remove_suffix(1);
    out = in;
}

bool XMLElement::bGetText(char* buffer) const
{
    std::string_view text;
    const DomNode* first = pElement() ? m_pTree->FirstChild() : nullptr;
    if (first && first->ToText())
        vTrimSpace(first->Value(), text);
    // The limit applies after trimming: 130 characters that end in two blanks still fit.
    if (!buffer || text.size() > kMaxTextLength)
        return false;
    CopyWithTerminator(text, buffer);
    return true;
}

void XMLElement::vGetText(char* buffer) const
{
    bGetText(buffer);
}

const std::string* XMLElement::pGetAttribute(const char* name) const
{
    return pElement() ? pElement()->Attribute(OrEmpty(name)) : nullptr;
}

bool XMLElement::bGetAttribute(const char* name, char* buffer, int size) const
{
    const std::string* text = pGetAttribute(name);
    // `size` includes the terminator, so a text of 3 characters needs 4. A longer text is refused,
    // not cut short.
    if (!text || !buffer || size <= 0 || text->size() >= static_cast<std::size_t>(size))
        return false;
    CopyWithTerminator(*text, buffer);
    return true;
}

bool XMLElement::bGetAttribute(const char* name, int& value) const
{
    long wide = 0;
    if (!bGetAttribute(name, wide))
        return false;
    value = static_cast<int>(std::clamp<long>(wide, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    return true;
}

bool XMLElement::bGetAttribute(const char* name, long& value) const
{
    const std::string* text = pGetAttribute(name);
    if (text)
        value = std::strtol(text->c_str(), nullptr, 10);
    // True means that the attribute exists, not that it holds a number: strtol turns "12px" into
    // 12 and "abc" into 0.
    return text != nullptr;
}

bool XMLElement::bGetAttribute(const char* name, double& value) const
{
    const std::string* text = pGetAttribute(name);
    if (text)
        value = ToDouble(*text);
    return text != nullptr;
}

bool XMLElement::bSetAttribute(const char* name, const char* value)
{
    return pElement() && pElement()->SetAttribute(OrEmpty(name), OrEmpty(value));
}

bool XMLElement::bSetAttribute(const char* name, int value)
{
    // The widening selects the overload for long; a plain `value` would call this method again.
    return bSetAttribute(name, long{value});
}

bool XMLElement::bSetAttribute(const char* name, long value)
{
    return pElement() && pElement()->SetAttribute(OrEmpty(name), value);
}

bool XMLElement::bSetAttribute(const char* name, double value)
{
    // The largest double has 309 digits before the point. With sign, point, 6 decimals and
    // terminator that makes 318 characters, which is 4 + 308 + 6. to_chars writes no terminator,
    // so the zeroed array supplies it.
    char text[sizeof "-0." + std::numeric_limits<double>::max_exponent10 + kFractionDigits] = {};
    std::to_chars(text, text + sizeof text - 1, value, std::chars_format::fixed, kFractionDigits);
    return bSetAttribute(name, text);
}

bool XMLElement::bRemoveAttribute(const char* name)
{
    DomElement* element = pElement();
    if (element)
        element->RemoveAttribute(OrEmpty(name));
    return element != nullptr;
}

template <typename Wrapper>
Wrapper* XMLElement::poHandOut(DomNode* node)
{
    if (!node)
        return nullptr;
    // This comes after the null test, so a request that finds nothing destroys no wrappers. Once
    // eleven are held, the pointers handed out earlier become invalid here.
    vPurgeTempArray();
    return UnlessOutOfMemory([&] {
        XMLNode& wrapper = *m_temporaries.emplace_back(std::make_unique<Wrapper>());
        wrapper.m_pTree = node;
        return static_cast<Wrapper*>(&wrapper);
    });
}

XMLElement* XMLElement::poGetFirstChild()
{
    return poHandOut<XMLElement>(m_pTree ? m_pTree->FirstChildElement() : nullptr);
}

XMLElement* XMLElement::poGetNextSibling()
{
    return poHandOut<XMLElement>(m_pTree ? m_pTree->NextSiblingElement() : nullptr);
}

XMLNode* XMLElement::poInsertNode(const XMLNode* node)
{
    if (!node || !node->m_pTree)
        return nullptr;
    // `node` may be one of this element's own temporaries, so it is copied and its type is read
    // before poHandOut can destroy it.
    DomNode* copy = pAppendCopy(*node->m_pTree);
    return node->eGetType() == eElement ? poHandOut<XMLElement>(copy) : poHandOut<XMLNode>(copy);
}

void XMLElement::vPurgeTempArray()
{
    if (m_temporaries.size() >= kMaxTemporaries)
        vDestroyTemporaries();
}

void XMLElement::vDestroyTemporaries()
{
    // A walk along siblings leaves a chain in which each wrapper owns the next. Taking over a wrapper's own temporaries
    // before it goes keeps the destructors from recursing once per sibling.
    for (; !m_temporaries.empty(); m_temporaries.pop_front()) {
        // If A owns B and B owns C, B moves behind A before A is destroyed, and then C behind B.
        // The splice moves list nodes without allocating, which suits a call from the destructor.
        if (XMLNode& wrapper = *m_temporaries.front(); wrapper.eGetType() == eElement)
            m_temporaries.splice(m_temporaries.end(), static_cast<XMLElement&>(wrapper).m_temporaries);
    }
}
