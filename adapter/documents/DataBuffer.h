#pragma once

#include <cstdint>
#include <memory>

namespace vantorix {

// A queue element: carries one received block from the thread that received it to the thread that handles it.
class CDataBuffer {
public:
    virtual ~CDataBuffer() = default;

    std::uint64_t m_nTimeStamp = 0;
    // Goes with the record, so that a queue can be dropped unread.
    std::unique_ptr<char[]> m_pData;
    std::int32_t m_nSize = 0;
    std::int32_t m_nSequenceNumber = 0;
    std::int32_t m_nKind = 0;
    std::int32_t m_nWidth = 0;
    std::int32_t m_nHeight = 0;
};

} // namespace vantorix
