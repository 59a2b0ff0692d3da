#pragma once

#include <cstdint>
#include <memory>
#include <new>

namespace vantorix {

// The slots in which a live stream's audio waits to be sent. Without memory for its block it has no free slot.
class CAudioRingBuffer {
public:
    CAudioRingBuffer() noexcept : m_pBlock(new (std::nothrow) Block{})
    {
        if (!m_pBlock)
            return;
        for (std::int32_t slot = 0; slot < kSlots; ++slot)
            m_pBlock->headers[slot] = {kSlotBytes, m_pBlock->data[slot], m_pBlock->data[slot]};
        m_nFreeSlots = kSlots;
    }

private:
    static constexpr std::int32_t kSlots = 20;
    static constexpr std::int32_t kSlotBytes = 1024;

    struct SlotHeader {
        std::int32_t room;
        std::uint8_t* start;
        std::uint8_t* writePosition;
    };

    struct Block {
        SlotHeader headers[kSlots];
        std::uint8_t data[kSlots][kSlotBytes];
    };

    std::unique_ptr<Block> m_pBlock;
    std::int32_t m_nFreeSlots = 0;
};

} // namespace vantorix
