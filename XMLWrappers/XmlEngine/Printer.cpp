/*
 * Prints a DOM subtree or a single attribute as XML text into a counter, a character buffer or a
 * stdio file. The public functions at the end choose a sink, and the Printer template drives Walk
 * over the nodes, raising its depth when an element with children opens and lowering it when that
 * element closes. Counter and buffer share one layout, so GetLinearSize gives the room that the
 * buffer version needs, less the terminator. The file layout differs in its line feeds, attribute
 * quotes and nested documents.
 */
#include "XMLWrappers/XmlEngine/Printer.h"

#include "XMLWrappers/XmlEngine/DeclarationFields.h"
#include "XMLWrappers/XmlEngine/Entities.h"
#include "XMLWrappers/XmlEngine/Walk.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

namespace vantorix::xml {
namespace {

constexpr std::uint64_t kBlanksPerLevel = 4;

// Indentation can blow a few megabytes up beyond a 32-bit long. Sizes stop here, with room left to count a terminator.
constexpr long kOversize = std::numeric_limits<long>::max() - 1;

class SizeSink {
public:
    static constexpr bool kFileLayout = false;

    void Write(std::string_view text) { m_size += text.size(); }
    void WriteBlanks(std::uint64_t count) { m_size += count; }
    // The total is kept in 64 bits and clamped here, so a tree too large for a 32-bit long yields
    // kOversize and not a wrapped or negative number.
    long Size() const { return static_cast<long>(std::min<std::uint64_t>(m_size, kOversize)); }

private:
    std::uint64_t m_size = 0;
};

class BufferSink {
public:
    static constexpr bool kFileLayout = false;

    // Writing starts at the terminator of the text already in the buffer, so printing appends. The
    // buffer must hold a terminated string beforehand.
    explicit BufferSink(char* buffer) : m_end(buffer + std::strlen(buffer)) {}

    void Write(std::string_view text) { EndAt(std::copy(text.begin(), text.end(), m_end)); }
    void WriteBlanks(std::uint64_t count) { EndAt(std::fill_n(m_end, count, ' ')); }

private:
    void EndAt(char* end)
    {
        m_end = end;
        *m_end = '\0';
    }

    char* m_end;
};

class FileSink {
public:
    static constexpr bool kFileLayout = true;

    explicit FileSink(std::FILE* file) : m_file(file) {}

    void Write(std::string_view text) { std::fwrite(text.data(), 1, text.size(), m_file); }
    void WriteBlanks(std::uint64_t count)
    {
        while (count-- > 0)
            std::fputc(' ', m_file);
    }

private:
    std::FILE* m_file;
};

// Marks a value that is to be written with its markup characters as entity references.
struct EncodeEntities {
    explicit EncodeEntities(const std::string& value) : text(value.c_str()) {}

    std::string_view text;
};

// The layout, written once for all sinks, so that the announced size and the printed text cannot disagree.
// Names and values are taken as C strings: they end at their first NUL.
template <typename Sink>
class Printer {
public:
    Printer(Sink& sink, int depth) : m_sink(sink), m_depth(depth) {}

    void Print(const DomNode& root)
    {
        Walk(
            root,
            [&](const DomNode& node) {
                // The root is tested first because it may have no parent. Text gets no line feed
                // before it, since that would add to the element's character content.
                if (&node != &root && node.Parent()->ToElement() && !node.ToText())
                    Write("\n");
                Open(node);
            },
            [&](const DomNode& node) {
                if (node.ToElement() && node.FirstChild())
                    CloseElement(node);
                if (Sink::kFileLayout && node.ToDocument())
                    CloseDocument();
                if (Sink::kFileLayout && &node != &root && node.Parent()->ToDocument())
                    Write("\n");
            });
    }

    void Print(const DomAttribute& attribute)
    {
        const bool inApostrophes = Sink::kFileLayout && attribute.Value().find('"') != std::string::npos;
        const char* quote = inApostrophes ? "'" : "\"";
        Write(attribute.Name().c_str(), "=", quote, EncodeEntities(attribute.Value()), quote);
    }

private:
    // A file has a line feed after every top-level node, and needs none from comments and declarations.
    static constexpr const char* kOwnLineFeed = Sink::kFileLayout ? "" : "\n";

    void WriteOne(std::string_view text) { m_sink.Write(text); }

    void WriteOne(EncodeEntities value)
    {
        while (!value.text.empty())
            m_sink.Write(EncodeNextPiece(value.text));
    }

    // The overload of WriteOne decides how each argument goes out: a value is encoded when it is
    // wrapped in EncodeEntities, and anything else is written as it is.
    template <typename... Texts>
    void Write(const Texts&... texts)
    {
        (WriteOne(texts), ...);
    }

    void Indent()
    {
        // The depth comes from the caller and may be negative, which the conversion to unsigned
        // would turn into a huge count. Depth 2 gives 8 blanks.
        if (m_depth > 0)
            m_sink.WriteBlanks(kBlanksPerLevel * static_cast<std::uint64_t>(m_depth));
    }

    void Open(const DomNode& node)
    {
        switch (node.Type()) {
        case DomNode::eElement:
            return OpenElement(*node.ToElement());
        case DomNode::eText:
            return Write(EncodeEntities(node.Value()));
        case DomNode::eComment:
            Indent();
            return Write("<!--", EncodeEntities(node.Value()), "-->", kOwnLineFeed);
        case DomNode::eUnknown:
            Indent();
            return Write("<", EncodeEntities(node.Value()), ">");
        case DomNode::eDeclaration:
            return WriteDeclaration(*node.ToDeclaration());
        case DomNode::eDocument:
            return OpenDocument();
        }
    }

    // In a file, a document starts its top-level nodes at the margin wherever it stands, also inside an element.
    void OpenDocument()
    {
        if (Sink::kFileLayout) {
            m_outerDepths.push_back(m_depth);
            m_depth = 0;
        }
    }

    void CloseDocument()
    {
        // This undoes the push in OpenDocument. Walk leaves each document that it enters, even an
        // empty one, so the stack has an entry here. The buffer layout pushes nothing, hence the
        // kFileLayout test before the call.
        m_depth = m_outerDepths.back();
        m_outerDepths.pop_back();
    }

    void OpenElement(const DomElement& element)
    {
        Indent();
        Write("<", element.Value().c_str());
        element.ForEachAttribute([&](const DomAttribute& attribute) {
            Write(" ");
            Print(attribute);
        });
        // The depth is not raised for an element without children. Print makes the same FirstChild
        // test before it calls CloseElement, which keeps the two in balance.
        if (!element.FirstChild())
            return Write(" />");
        Write(">");
        ++m_depth;
    }

    void CloseElement(const DomNode& element)
    {
        // The depth drops before the indentation, so that the end tag lines up with its start tag.
        // The line feed is written after plain text too: an element that holds just "hi" has its
        // end tag on the next line.
        --m_depth;
        Write("\n");
        Indent();
        Write("</", element.Value().c_str(), ">");
    }

    void WriteDeclaration(const DomDeclaration& declaration)
    {
        Write("<?xml ");
        for (const DeclarationField& field : kDeclarationFields) {
            const std::string& value = declaration.fields.*field.member;
            if (!value.empty())
                Write(field.name, "=\"", EncodeEntities(value), "\" ");
        }
        Write("?>", kOwnLineFeed);
    }

    Sink& m_sink;
    std::int64_t m_depth;
    std::vector<std::int64_t> m_outerDepths; // Of the documents that are open, in a file.
};

// The sink is taken by value and handed back, which is how GetLinearSize gets at the final count.
template <typename Sink, typename Item>
Sink PrintTo(Sink sink, const Item& item, int depth)
{
    Printer<Sink>(sink, depth).Print(item);
    return sink;
}

} // namespace

bool PrintFromStart(const DomNode& node, char* buffer)
{
    *buffer = '\0';
    // Size() clamps to kOversize, so this equality covers all larger sizes as well. The measuring
    // and the printing must use the same depth, because the indentation is part of the size.
    if (node.GetLinearSize(0) == kOversize)
        return false;
    node.Print(buffer, 0);
    return true;
}

} // namespace vantorix::xml

using namespace vantorix::xml;

long DomNode::GetLinearSize(int depth) const
{
    return PrintTo(SizeSink(), *this, depth).Size();
}

void DomNode::Print(char* buffer, int depth) const
{
    PrintTo(BufferSink(buffer), *this, depth);
}

void DomNode::Print(std::FILE* file, int depth) const
{
    PrintTo(FileSink(file), *this, depth);
}

// An attribute is not indented, so `depth` has no effect on the text.
void DomAttribute::Print(char* buffer, int depth) const
{
    PrintTo(BufferSink(buffer), *this, depth);
}

void DomAttribute::Print(std::FILE* file, int depth) const
{
    PrintTo(FileSink(file), *this, depth);
}
