#pragma once

#include <array>
#include <cstdint>

namespace vantorix::dm4v {

// A view of a planar 4:2:0 picture. The size travels with the planes: read them by no other.
struct Picture {
    std::array<const std::uint8_t*, 3> planes{}; // Y, U, V
    std::array<int, 3> strides{};
    int width = 0;
    int height = 0;

    constexpr const std::uint8_t* Row(int plane, int row) const { return planes[plane] + row * strides[plane]; }

    // The chroma planes of a picture of odd size round up.
    constexpr int PlaneWidth(int plane) const { return plane == 0 ? width : (width + 1) / 2; }
    constexpr int PlaneHeight(int plane) const { return plane == 0 ? height : (height + 1) / 2; }
};

inline constexpr int kMaxPicturePixels = 720 * 576;

constexpr bool IsSupportedSize(int width, int height)
{
    return width > 0 && height > 0 && width <= kMaxPicturePixels / height;
}

} // namespace vantorix::dm4v
