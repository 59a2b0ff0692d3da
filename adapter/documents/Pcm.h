#pragma once

#include <cstddef>
#include <cstdint>

namespace vantorix {

// Narrows count signed 16-bit little-endian samples to unsigned 8-bit ones and returns 0. The input need not be
// aligned: it is a block of the host's.
int Pcm16ToPcm8(const void* input, std::uint8_t* output, std::size_t count);

} // namespace vantorix
