/*
 * Moves documents between memory and files, copies them whole and records what went wrong. Loading
 * reads the entire file, clears the document and hands the text to Parse, which reports failures
 * on the document; saving prints the tree to the file. An error consists of a code, a constant
 * text and a flag, and Clear lowers only the flag.
 */
#include "XMLWrappers/XmlEngine/Dom.h"

#include <new>

// SetError uses the code as an index, so the order must follow eDocumentError: code 7,
// eParsingEmptyTag, finds "Error: empty tag."
const char* const DomBase::errorString[] = {
    "No error",
    "Failed to open file",
    "Memory allocation failed.",
    "Error parsing Element.",
    "Failed to read Element name",
    "Error reading Element value.",
    "Error reading Attributes.",
    "Error: empty tag.",
    "Error reading end tag.",
    "Error parsing Unknown.",
    "Error parsing Comment.",
    "Error parsing Declaration.",
    "Elements Not Found.",
    "Empty XML Document.",
    "Null Buffer Pointer.",
    "Null Tag Or Null Stream Buffer.",
    "Null Attribute Value.",
    "Null Attribute.",
};

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

DomBase::eDocumentError ReadWholeFile(const std::string& fileName, std::string& text)
{
    const File file(std::fopen(fileName.c_str(), "r"));
    if (!file)
        return DomBase::eOpeningFile;
    try {
        char block[4096];
        // A count of 0 means the end or a failure alike; ferror tells them apart below.
        while (const std::size_t count = std::fread(block, 1, sizeof block, file.get()))
            text.append(block, count);
    } catch (const std::bad_alloc&) {
        return DomBase::eOutOfMemory;
    }
    // The first part of a file may well parse without an error, so a failed read must not reach the parser.
    return std::ferror(file.get()) ? DomBase::eOpeningFile : DomBase::eNoError;
}

} // namespace

DomDocument::DomDocument() : DomNode(eDocument) {}

DomDocument::DomDocument(const std::string& name) : DomDocument()
{
    SetValue(name);
}

DomDocument::DomDocument(const DomDocument& other) : DomDocument()
{
    *this = other;
}

DomDocument::~DomDocument() = default;

DomDocument& DomDocument::operator=(const DomDocument& other)
{
    // Without this test, Clear would delete the very nodes that are to be copied.
    if (this == &other)
        return *this;
    Clear();
    other.CopyToClone(this);
    // Comes after Clear, which lowers the flag, and before the loop, so that running out of memory
    // there replaces the copied error.
    m_bError = other.m_bError;
    m_lError = other.m_lError;
    m_szErrorDesc = other.m_szErrorDesc;
    for (const DomNode* node = other.FirstChild(); node; node = node->NextSibling()) {
        if (!InsertEndChild(*node)) {
            SetError(eOutOfMemory);
            break;
        }
    }
    return *this;
}

void DomDocument::SetError(long code)
{
    m_lError = code;
    SetErrorText(code >= 0 && code < eErrorCount ? errorString[code] : "");
}

void DomDocument::SetErrorText(const char* constantText)
{
    m_bError = true;
    m_szErrorDesc = constantText;
}

void DomDocument::Clear()
{
    m_bError = false;
    DomNode::Clear();
}

void DomDocument::Print() const
{
    Print(stdout, 0);
}

bool DomDocument::LoadFile()
{
    return LoadFile(Value());
}

bool DomDocument::LoadFile(const std::string& fileName)
{
    std::string text;
    const eDocumentError error = ReadWholeFile(fileName, text);
    Clear();
    if (error != eNoError) {
        SetError(error);
        return false;
    }
    // For a document Parse returns null even on success, so only the flag tells the outcome.
    Parse(text.c_str());
    if (m_bError)
        std::printf("XmlEngine Error: %s\n", m_szErrorDesc);
    return !m_bError;
}

bool DomDocument::SaveFile() const
{
    return SaveFile(Value());
}

bool DomDocument::SaveFile(const std::string& fileName) const
{
    const File file(std::fopen(fileName.c_str(), "w"));
    if (!file)
        return false;
    Print(file.get(), 0);
    // The deleter drops the result of fclose, so buffered output has to be flushed here for a
    // failed write to show.
    return std::fflush(file.get()) == 0 && !std::ferror(file.get());
}
