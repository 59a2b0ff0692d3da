/*
 * Has the simulated device refuse the end of a pulse and counts the lines this leaves in the log:
 * one for each failed try and a single one for giving up.
 */
#include "tests/streamdevice/DeviceTest.h"
#include "tests/support/LogFixture.h"

namespace vantorix::test {
namespace {

class PulseLogTest : public LogFixture {
protected:
    void SetUp() override
    {
        LogFixture::SetUp();
        Set("QORAdapterLog", 1);
        Set("QORAdapterLogLevel", L_ERROR);
    }

    // Counts lines, not occurrences: a line that has the text twice adds 1.
    std::size_t LinesWith(std::string_view text) const
    {
        std::istringstream log(ContentOf(m_oldLog) + ContentOf(m_log));
        std::size_t count = 0;
        for (std::string line; std::getline(log, line);)
            count += line.find(text) != std::string::npos ? 1 : 0;
        return count;
    }
};

// A device that refuses the end of a pulse for good must not fill the log.
TEST_F(PulseLogTest, AnEndThatTheDeviceKeepsRefusingIsGivenUpInOneLine)
{
    constexpr std::size_t kTries = 6;
    constexpr auto kRetryPause = 1s;
    Session session;
    session.simulated.SetHook(Refuse(kOutputOff));
    ASSERT_EQ(session.device->PulseOutputValue(Bstr("1").Get(), 1, 0), S_OK);
    ASSERT_TRUE(session.simulated.WaitForMessage(kOutputOff, kTries));
    // Two more retry pauses leave time for a seventh try, which would raise the count of failed
    // sends above 6.
    std::this_thread::sleep_for(2 * kRetryPause + kQuietTime);
    EXPECT_EQ(LinesWith("Sending failed"), kTries);
    EXPECT_EQ(LinesWith("The device refuses the end of the pulse: the output is left at 1"), 1u);
}

} // namespace
} // namespace vantorix::test
