#pragma once

#include "platform/dm4v/Picture.h"

#include <cstddef>
#include <cstdint>

namespace vantorix {

inline constexpr std::size_t kBytesPerPixel = 3;

// Writes every row of the picture twice, as B, G, R: 6 x width x height bytes. The width and the height are even.
void YUV420ToRGB24(const dm4v::Picture& picture, std::uint8_t* destination);

} // namespace vantorix
