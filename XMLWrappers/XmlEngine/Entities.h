#pragma once

#include <string>
#include <string_view>

namespace vantorix::xml {

/// Replaces the five predefined entity references, once. Every other "&" stays as written.
std::string DecodeEntities(std::string_view text);

/// Replaces the five markup characters. An "&" that already begins one of the references passes through.
std::string EncodeEntities(std::string_view text);

} // namespace vantorix::xml
