#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vantorix {

// Decimal conversion: white space, an optional sign, then digits up to the first other character.
// No digits give 0; a value that does not fit gives the nearest limit.
std::int32_t ToInteger(std::string_view text);

// Ignores the case of A to Z only, whatever locale the host has set.
bool EqualsIgnoringCase(std::string_view left, std::string_view right);

constexpr bool Contains(std::string_view text, std::string_view part)
{
    return text.find(part) != std::string_view::npos;
}

// Replaces each of the five markup characters by its entity reference.
std::string EscapeMarkup(std::string_view text);

} // namespace vantorix
