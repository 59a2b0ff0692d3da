#include "adapter/documents/DocumentBuilder.h"

#include "XMLWrappers/XmlEngine/XmlEngine.h"
#include "adapter/documents/Text.h"

#include <cstring>
#include <memory>

namespace vantorix {

DocumentBuilder::DocumentBuilder(ElementName root)
{
    Open(root);
}

void DocumentBuilder::Open(ElementName name)
{
    m_markup.append("<").append(name.text).append(">");
    m_openElements.push_back(name.text);
}

void DocumentBuilder::Close()
{
    m_markup.append("</").append(m_openElements.back()).append(">");
    m_openElements.pop_back();
}

void DocumentBuilder::Add(ElementName name, const std::string& value)
{
    // Only up to the first NUL: inside the markup it would end the whole document.
    Add(name, value.c_str());
}

void DocumentBuilder::Add(ElementName name, const char* value)
{
    Open(name);
    // Twice, because the parser decodes once and the printer lets entity references pass: escaped only once, a
    // password "a&lt;b" would be printed as it stands and reach its reader as "a<b".
    m_markup += EscapeMarkup(EscapeMarkup(value));
    // The parser drops a text of blanks alone, so an empty value stays empty.
    if (m_trailingBlank)
        m_markup += ' ';
    Close();
}

void DocumentBuilder::Add(ElementName name, std::int32_t value)
{
    Add(name, std::to_string(value));
}

void DocumentBuilder::Add(ElementName name, bool value)
{
    Add(name, value ? "true" : "false");
}

bool DocumentBuilder::Finish(char** out)
{
    while (!m_openElements.empty())
        Close();

    XMLDocument document;
    // The markup is well formed by construction: the parser can only have run out of memory.
    if (!document.bParse(m_markup.c_str()))
        throw std::bad_alloc();
    auto text = std::make_unique<char[]>(static_cast<std::size_t>(document.lLinearSize()));
    document.bToStream(text.get());
    *out = text.release();
    return true;
}

bool BuildEmptyRequest(char** out, ElementName document)
{
    const std::string request = std::string("<") + document.text + "/>";
    *out = std::strcpy(new char[request.size() + 1], request.c_str());
    return true;
}

} // namespace vantorix
