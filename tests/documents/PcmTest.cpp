#include "adapter/documents/Pcm.h"

#include <gtest/gtest.h>

#include <vector>

namespace vantorix {
namespace {

TEST(Pcm16ToPcm8, ConvertsEveryValueAndLeavesItsInputAlone)
{
    // One sample more than a 16-bit count can hold.
    std::vector<std::int16_t> input;
    std::vector<std::uint8_t> expected;
    for (int sample = INT16_MIN; sample <= INT16_MAX; ++sample) {
        input.push_back(static_cast<std::int16_t>(sample));
        expected.push_back(static_cast<std::uint8_t>((sample + 32768) >> 8));
    }
    const auto original = input;
    std::vector<std::uint8_t> output(input.size());

    EXPECT_EQ(Pcm16ToPcm8(input.data(), output.data(), input.size()), 0);
    EXPECT_EQ(output, expected);
    EXPECT_EQ(input, original);
    EXPECT_EQ(Pcm16ToPcm8(nullptr, nullptr, 0), 0);
}

} // namespace
} // namespace vantorix
