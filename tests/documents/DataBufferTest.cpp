#include "adapter/documents/DataBuffer.h"

#include <gtest/gtest.h>

namespace vantorix {
namespace {

// Two records must never free the same block.
static_assert(!std::is_copy_constructible_v<CDataBuffer> && !std::is_copy_assignable_v<CDataBuffer>);

TEST(DataBuffer, StartsEmptyAndTakesItsBlockWithIt)
{
    CDataBuffer buffer;
    EXPECT_EQ(buffer.m_pData, nullptr);
    EXPECT_EQ(buffer.m_nSize, 0);

    // The leak checker reports this block if it outlives the record.
    buffer.m_pData = std::make_unique<char[]>(16);
}

} // namespace
} // namespace vantorix
