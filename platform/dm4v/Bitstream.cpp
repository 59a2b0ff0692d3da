/*
 * Cuts coded data at its start codes and reads the headers behind them. Each parse function sets
 * its own BitReader on the bytes after a start code and takes the fields strictly in stream order.
 * Failed reads and broken rules gather in the reader, so the one IfGood() at the end decides
 * between a result and nothing. ParseVopHeader also needs the layer parsed earlier, which gives
 * the width of its time field.
 */
#include "platform/dm4v/Bitstream.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace vantorix::dm4v {
namespace {

constexpr std::uint32_t kSimpleStudioObject = 14;
constexpr std::uint32_t kCoreStudioObject = 15;
constexpr std::uint32_t kExtendedAspectRatio = 15;
constexpr std::uint32_t kRectangularShape = 0;
constexpr int kVbvParameterBits = 79;

// Past the end it reads zeros and remembers the failure, so that a parser checks once, when it is done.
class BitReader {
public:
    explicit BitReader(Bytes data) : m_data(data) {}

    bool Flag()
    {
        if (m_position / 8 >= m_data.size()) {
            m_good = false;
            return false;
        }
        // The top bit of a byte comes first: position 10 is byte 1 under the mask 0x20.
        const bool bit = (m_data[m_position / 8] & (0x80 >> m_position % 8)) != 0;
        ++m_position;
        return bit;
    }

    std::uint32_t Read(int bits)
    {
        std::uint32_t value = 0;
        while (bits-- > 0)
            value = value << 1 | (Flag() ? 1 : 0);
        return value;
    }

    std::uint32_t ReadBeforeMarker(int bits)
    {
        const std::uint32_t value = Read(bits);
        Marker();
        return value;
    }

    // Does not look for the end of the data; the next Flag() beyond it records the failure.
    void Skip(int bits) { m_position += bits; }
    void Marker() { Require(Flag()); }
    void Require(bool condition) { m_good = m_good && condition; }
    std::size_t BytesTouched() const { return (m_position + 7) / 8; }

    template <typename T>
    std::optional<T> IfGood(const T& result) const
    {
        return m_good ? std::optional<T>(result) : std::nullopt;
    }

private:
    Bytes m_data;
    std::size_t m_position = 0;
    bool m_good = true;
};

void SkipToLayerShape(BitReader& bits)
{
    bits.Skip(1); // random_accessible_vol
    const std::uint32_t objectType = bits.Read(8);
    bits.Require(objectType != kSimpleStudioObject && objectType != kCoreStudioObject); // another syntax altogether
    if (bits.Flag())
        bits.Skip(4 + 3); // version and priority
    if (bits.Read(4) == kExtendedAspectRatio)
        bits.Skip(8 + 8);
    if (bits.Flag()) {
        bits.Skip(2 + 1); // chroma_format, low_delay
        if (bits.Flag())
            bits.Skip(kVbvParameterBits);
    }
}

} // namespace

std::size_t FindStartCode(Bytes data)
{
    // One byte in 256 of coded data is a 1, and the C library finds those with vector instructions.
    for (std::size_t at = 2; at < data.size(); at += 3) {
        const auto* one = static_cast<const std::uint8_t*>(std::memchr(&data[at], 1, data.size() - at));
        if (!one)
            break;
        at = static_cast<std::size_t>(one - data.data());
        // A 1 that ends no prefix cannot be a zero of the next one either, so the search goes on
        // three bytes later.
        if (data[at - 1] == 0 && data[at - 2] == 0)
            return at - 2;
    }
    return data.size();
}

std::optional<LayerHeader> ParseLayerHeader(Bytes body)
{
    BitReader bits(body);
    LayerHeader layer;
    SkipToLayerShape(bits);
    // Counts a byte that is only partly read. The shortest header has 15 bits before the shape,
    // which gives 2; with the optional 3 + 1 + 79 bits it has 98, which gives 13.
    layer.settingsOffset = bits.BytesTouched();
    bits.Require(bits.ReadBeforeMarker(2) == kRectangularShape);
    const std::uint32_t ticksPerSecond = bits.ReadBeforeMarker(16);
    // 30 ticks number 0 to 29 and take 5 bits; a single tick still takes 1. Zero ticks wrap round
    // to 32 bits here, and the last Require() refuses that header.
    layer.timeIncrementBits = std::max(1, static_cast<int>(std::bit_width(ticksPerSecond - 1)));
    if (bits.Flag())
        bits.Skip(layer.timeIncrementBits); // fixed_vop_time_increment
    bits.Marker();
    layer.width = static_cast<int>(bits.ReadBeforeMarker(13));
    layer.height = static_cast<int>(bits.ReadBeforeMarker(13));
    bits.Require(ticksPerSecond != 0 && layer.width != 0 && layer.height != 0);
    return bits.IfGood(layer);
}

std::optional<std::uint32_t> ParseGroupSeconds(Bytes body)
{
    BitReader bits(body);
    const std::uint32_t hours = bits.Read(5);
    const std::uint32_t minutes = bits.ReadBeforeMarker(6);
    const std::uint32_t seconds = bits.Read(6);
    return bits.IfGood((hours * 60 + minutes) * 60 + seconds);
}

std::optional<VopHeader> ParseVopHeader(Bytes body, const LayerHeader& layer)
{
    BitReader bits(body);
    VopHeader vop;
    vop.type = static_cast<VopType>(bits.Read(2));
    // Each 1 adds a second and a 0 ends the count, so 1110 gives 3. Past the end Flag() is false,
    // so the loop also stops on data cut short.
    while (bits.Flag())
        ++vop.moduloTimeBase;
    bits.Marker();
    vop.timeIncrement = bits.ReadBeforeMarker(layer.timeIncrementBits);
    vop.coded = bits.Flag();
    return bits.IfGood(vop);
}

} // namespace vantorix::dm4v
