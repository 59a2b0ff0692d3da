#pragma once

#include "adapter/documents/Field.h"

#include <vector>

namespace vantorix {

// Assembles a document from top to bottom and has the XML engine print it. Whatever a value holds, it stays the
// text of its own element.
class DocumentBuilder {
public:
    explicit DocumentBuilder(ElementName root);

    // What is added between Open and its Close goes inside that element.
    void Open(ElementName name);
    void Close();

    void Add(ElementName name, const std::string& value);
    void Add(ElementName name, const char* value);
    void Add(ElementName name, std::int32_t value);
    void Add(ElementName name, bool value);

    // One element per row, in the table's order.
    template <typename Record>
    void AddFields(const Record& record, Fields<Record> fields)
    {
        for (const Field<Record>& field : fields)
            std::visit([&](auto member) { Add(field.name, record.*member); }, field.member);
    }

    // An element named block that holds the fields.
    template <typename Record>
    void AddBlock(ElementName block, const Record& record, Fields<Record> fields)
    {
        Open(block);
        AddFields(record, fields);
        Close();
    }

    // An element named container that holds one element named entry per value.
    template <typename Values>
    void AddList(ElementName container, ElementName entry, const Values& values)
    {
        Open(container);
        for (const auto& value : values)
            Add(entry, value);
        Close();
    }

    // While set, every value that is not empty is printed with one blank behind it, as in a video stream's block.
    void SetTrailingBlank(bool enabled) { m_trailingBlank = enabled; }

    // Closes what is still open and stores the printed document in *out, to be freed with delete[]. Always true.
    bool Finish(char** out);

private:
    std::string m_markup;
    std::vector<const char*> m_openElements;
    bool m_trailingBlank = false;
};

// The body of a Build whose document is one flat table.
template <typename Record>
bool BuildDocument(char** out, ElementName root, const Record& record, Fields<Record> fields)
{
    DocumentBuilder builder(root);
    builder.AddFields(record, fields);
    return builder.Finish(out);
}

// The body of every BuildRequest: stores "<name/>" in *out, to be freed with delete[]. Always true.
bool BuildEmptyRequest(char** out, ElementName document);

} // namespace vantorix
