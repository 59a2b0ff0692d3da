// The syntax of ISO/IEC 14496-2, as far as the decoder reports it or must check it.
#pragma once

#include "platform/dm4v/Dm4v.h"

#include <optional>

namespace vantorix::dm4v {

using Bytes = std::span<const std::uint8_t>;

// The prefix 00 00 01 and one byte that names the object.
inline constexpr std::size_t kStartCodeBytes = 4;

namespace StartCode {
inline constexpr std::uint8_t LastVideoObject = 0x1F;
inline constexpr std::uint8_t LastLayer = 0x2F;
inline constexpr std::uint8_t Sequence = 0xB0;
inline constexpr std::uint8_t SequenceEnd = 0xB1;
inline constexpr std::uint8_t UserData = 0xB2;
inline constexpr std::uint8_t Group = 0xB3;
inline constexpr std::uint8_t VisualObject = 0xB5;
inline constexpr std::uint8_t Vop = 0xB6;
} // namespace StartCode

// The offset of the first start code prefix, or the size of the data.
std::size_t FindStartCode(Bytes data);

struct LayerHeader {
    int width = 0;
    int height = 0;
    int timeIncrementBits = 0;
    // The whole bytes before this offset may differ between repeats of one layer's header (the buffer occupancy).
    std::size_t settingsOffset = 0;

    bool operator==(const LayerHeader&) const = default;
};

struct VopHeader {
    VopType type = VopType::I;
    std::uint32_t moduloTimeBase = 0;
    std::uint32_t timeIncrement = 0;
    bool coded = false;
};

// Each takes the bytes after the start code, and gives nothing for a header that is cut short or damaged.
std::optional<LayerHeader> ParseLayerHeader(Bytes body);
std::optional<std::uint32_t> ParseGroupSeconds(Bytes body);
std::optional<VopHeader> ParseVopHeader(Bytes body, const LayerHeader& layer);

} // namespace vantorix::dm4v
