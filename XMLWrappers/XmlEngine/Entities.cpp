/*
 * Translates between five characters and their references with one table for both directions.
 * Decoding builds a new string; encoding returns views of the text or the table.
 */
#include "XMLWrappers/XmlEngine/Entities.h"

namespace vantorix::xml {
namespace {

struct Entity {
    char character;
    std::string_view reference;
};

constexpr Entity kEntities[] = {
    {'&', "&amp;"}, {'<', "&lt;"}, {'>', "&gt;"}, {'\'', "&apos;"}, {'"', "&quot;"},
};

// `text` must not be empty; both callers test that first.
const Entity* ReferenceAtStart(std::string_view text)
{
    if (text.front() != '&')
        return nullptr;
    for (const Entity& entity : kEntities) {
        if (text.starts_with(entity.reference))
            return &entity;
    }
    return nullptr;
}

const Entity* EntityOf(char character)
{
    for (const Entity& entity : kEntities) {
        if (entity.character == character)
            return &entity;
    }
    return nullptr;
}

} // namespace

std::string DecodeEntities(std::string_view text)
{
    std::string decoded;
    decoded.reserve(text.size());
    while (!text.empty()) {
        const Entity* entity = ReferenceAtStart(text);
        // The output is not scanned again: "&amp;lt;" gives "&lt;", not "<".
        decoded += entity ? entity->character : text.front();
        text.remove_prefix(entity ? entity->reference.size() : 1);
    }
    return decoded;
}

std::string_view EncodeNextPiece(std::string_view& text)
{
    std::size_t length = 0;
    // Spans the characters that need no change, so "a<b" comes out as "a", "&lt;" and "b" in three
    // calls. A length of 0 means that the first character must be encoded.
    while (length < text.size() && (!EntityOf(text[length]) || ReferenceAtStart(text.substr(length))))
        ++length;
    const std::string_view piece = length > 0 ? text.substr(0, length) : EntityOf(text.front())->reference;
    text.remove_prefix(length > 0 ? length : 1);
    return piece;
}

} // namespace vantorix::xml
