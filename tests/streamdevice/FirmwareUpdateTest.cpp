#include "adapter/streamdevice/FirmwareUpdate.h"

#include <gtest/gtest.h>

namespace vantorix::test {
namespace {

using namespace std::chrono_literals;

constexpr os::Clock::time_point kStart{1000h};

TEST(FirmwareUpdateTest, ExcusesSilenceFromItsStartToItsEnd)
{
    FirmwareUpdate update;
    EXPECT_FALSE(update.ExcusesSilence(kStart));
    update.Start(kStart);
    EXPECT_TRUE(update.ExcusesSilence(kStart));
    EXPECT_TRUE(update.ExcusesSilence(kStart + 3min));
    update.End();
    EXPECT_FALSE(update.ExcusesSilence(kStart + 3min));
    update.End();
    EXPECT_FALSE(update.ExcusesSilence(kStart + 3min));
}

// A device that restarts without saying that it is done would otherwise never be found lost.
TEST(FirmwareUpdateTest, ExcusesNoLongerThanAnyFlashCanTake)
{
    FirmwareUpdate update;
    update.Start(kStart);
    EXPECT_TRUE(update.ExcusesSilence(kStart + FirmwareUpdate::kLimit - 1s));
    EXPECT_FALSE(update.ExcusesSilence(kStart + FirmwareUpdate::kLimit));
    EXPECT_FALSE(update.ExcusesSilence(kStart + 24h));
    EXPECT_GE(FirmwareUpdate::kLimit, 10min);

    // Repeating the announcement does not stretch the pause.
    update.Start(kStart + FirmwareUpdate::kLimit - 1s);
    EXPECT_FALSE(update.ExcusesSilence(kStart + FirmwareUpdate::kLimit));

    // The next update is timed on its own, whether or not the last one was reported done.
    update.Start(kStart + 1h);
    EXPECT_TRUE(update.ExcusesSilence(kStart + 1h + FirmwareUpdate::kLimit - 1s));
    EXPECT_FALSE(update.ExcusesSilence(kStart + 1h + FirmwareUpdate::kLimit));
    update.End();
    update.Start(kStart + 2h);
    EXPECT_TRUE(update.ExcusesSilence(kStart + 2h + FirmwareUpdate::kLimit - 1s));
}

} // namespace
} // namespace vantorix::test
