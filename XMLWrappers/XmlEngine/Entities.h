#pragma once

#include <string>
#include <string_view>

namespace vantorix::xml {

// Replaces the five predefined entity references, once. Every other "&" stays as written.
std::string DecodeEntities(std::string_view text);

// Removes the first piece from a text that is not empty and returns it encoded. Going piece by piece, the printers
// need no memory and so cannot fail. An "&" that already begins one of the five references passes through.
std::string_view EncodeNextPiece(std::string_view& text);

} // namespace vantorix::xml
