#include "adapter/documents/Pcm.h"

namespace vantorix {

int Pcm16ToPcm8(const void* input, std::uint8_t* output, std::size_t count)
{
    // (sample + 32768) >> 8 is the sample's high byte with its sign bit inverted.
    constexpr std::uint8_t kSignBit = 0x80;
    const auto* bytes = static_cast<const std::uint8_t*>(input);
    for (std::size_t index = 0; index < count; ++index)
        output[index] = bytes[2 * index + 1] ^ kSignBit;
    return 0;
}

} // namespace vantorix
