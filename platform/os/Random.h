#pragma once

#include <cstddef>
#include <span>

namespace vantorix::os {

// Fills the bytes from the system's cryptographic generator. False when it fails; the bytes are then of no use, and
// nothing weaker stands in for it.
[[nodiscard]] bool FillRandom(std::span<std::byte> bytes) noexcept;

} // namespace vantorix::os
