#include "adapter/documents/Text.h"

#include <algorithm>
#include <limits>

namespace vantorix {
namespace {

constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";

struct Entity {
    char character;
    std::string_view reference;
};

constexpr Entity kEntities[] = {{'&', "&amp;"}, {'<', "&lt;"}, {'>', "&gt;"}, {'\'', "&apos;"}, {'"', "&quot;"}};

char ToLower(char character)
{
    return character >= 'A' && character <= 'Z' ? static_cast<char>(character - 'A' + 'a') : character;
}

} // namespace

std::int32_t ToInteger(std::string_view text)
{
    text.remove_prefix(std::min(text.find_first_not_of(kWhiteSpace), text.size()));
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+'))
        text.remove_prefix(1);

    const std::int64_t limit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + (negative ? 1 : 0);
    std::int64_t magnitude = 0;
    for (const char digit : text.substr(0, text.find_first_not_of("0123456789")))
        magnitude = std::min(magnitude * 10 + (digit - '0'), limit);
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

bool EqualsIgnoringCase(std::string_view left, std::string_view right)
{
    return std::ranges::equal(left, right, {}, ToLower, ToLower);
}

std::string EscapeMarkup(std::string_view text)
{
    std::string escaped;
    for (const char character : text) {
        const Entity* entity = std::ranges::find(kEntities, character, &Entity::character);
        if (entity == std::end(kEntities))
            escaped += character;
        else
            escaped += entity->reference;
    }
    return escaped;
}

} // namespace vantorix
