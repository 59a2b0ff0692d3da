#include "adapter/media/RowDoubling.h"

#include <algorithm>
#include <array>

namespace vantorix {
namespace {

// ITU-R BT.601 for luma from 16 to 235, in 16.16 fixed point.
constexpr int kFractionBits = 16;

// The sums reach from -277 to 534.
constexpr int kClampZero = 384;

struct ColorTables {
    std::array<std::int32_t, 256> luma, vToRed, uToBlue, uToGreen, vToGreen;
    std::array<std::uint8_t, 1024> clamp;
};

constexpr ColorTables InitColorTables()
{
    ColorTables tables{};
    for (int sample = 0; sample < 256; ++sample) {
        tables.luma[sample] = (sample - 16) * 76309;
        tables.vToRed[sample] = (sample - 128) * 104597;
        tables.uToBlue[sample] = (sample - 128) * 132201;
        tables.uToGreen[sample] = (sample - 128) * 25675;
        tables.vToGreen[sample] = (sample - 128) * 53279;
    }
    for (int index = 0; index < 1024; ++index)
        tables.clamp[index] = static_cast<std::uint8_t>(std::clamp(index - kClampZero, 0, 255));
    return tables;
}

// Built by the compiler, so every thread finds them ready.
constexpr ColorTables kTables = InitColorTables();

// What the two chroma samples add to each of the four pixels that share them.
class Chroma {
public:
    Chroma(std::uint8_t u, std::uint8_t v)
        : m_blue(kTables.uToBlue[u]), m_green(kTables.uToGreen[u] + kTables.vToGreen[v]), m_red(kTables.vToRed[v])
    {
    }

    void WritePixel(std::uint8_t luma, std::uint8_t* pixel) const
    {
        const std::int32_t y = kTables.luma[luma];
        pixel[0] = Clamped(y + m_blue);
        pixel[1] = Clamped(y - m_green);
        pixel[2] = Clamped(y + m_red);
    }

private:
    static std::uint8_t Clamped(std::int32_t sum) { return kTables.clamp[kClampZero + (sum >> kFractionBits)]; }

    const std::int32_t m_blue;
    const std::int32_t m_green;
    const std::int32_t m_red;
};

} // namespace

void YUV420ToRGB24(const dm4v::Picture& picture, std::uint8_t* destination)
{
    const std::size_t rowBytes = picture.width * kBytesPerPixel;
    for (int row = 0; row < picture.height; row += 2, destination += 4 * rowBytes) {
        const std::uint8_t* upperLuma = picture.Row(0, row);
        const std::uint8_t* lowerLuma = picture.Row(0, row + 1);
        const std::uint8_t* u = picture.Row(1, row / 2);
        const std::uint8_t* v = picture.Row(2, row / 2);
        std::uint8_t* upper = destination;
        std::uint8_t* lower = destination + 2 * rowBytes;
        for (int column = 0; column < picture.width; column += 2) {
            const Chroma chroma(*u++, *v++);
            chroma.WritePixel(upperLuma[column], upper + column * kBytesPerPixel);
            chroma.WritePixel(upperLuma[column + 1], upper + (column + 1) * kBytesPerPixel);
            chroma.WritePixel(lowerLuma[column], lower + column * kBytesPerPixel);
            chroma.WritePixel(lowerLuma[column + 1], lower + (column + 1) * kBytesPerPixel);
        }
        std::copy_n(upper, rowBytes, upper + rowBytes);
        std::copy_n(lower, rowBytes, lower + rowBytes);
    }
}

} // namespace vantorix
