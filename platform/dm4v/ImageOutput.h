#pragma once

#include "platform/dm4v/Picture.h"

#include <cstdint>
#include <memory>
#include <span>

namespace vantorix::dm4v {

// Converts pictures to packed 24-bit pixels. Keep one per stream: it is set up anew only when the size changes.
class ImageConverter {
public:
    ImageConverter() noexcept;
    ~ImageConverter();

    // Writes rows of exactly 3 x width bytes, B, G, R, the top row first, and nothing after them. Neither the planes
    // nor the destination need padding or alignment. False for a picture that is empty or of an unsupported size, for
    // a destination that is too small, and when memory runs out.
    bool image_output(const Picture& source, std::span<std::uint8_t> destination) noexcept;

private:
    class Scaler;
    std::unique_ptr<Scaler> m_scaler;
};

} // namespace vantorix::dm4v
