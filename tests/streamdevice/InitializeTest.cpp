// Initialize belongs to no interface, and the adaptor calls it before a host can connect a sink. So these cases link
// the class and take the adaptor's part.

#include "adapter/streamdevice/StreamDevice.h"
#include "tests/streamdevice/DeviceTest.h"

namespace vantorix::test {
namespace {

constexpr DISPID kOnLogMessage = 3;

FiredEvent LogEvent(const char* line, const char* message, LOG_LEVEL level)
{
    return {kOnLogMessage, {"CStreamDevice::Initialize", line, message, '#' + std::to_string(level)}};
}

class InitializeTest : public testing::Test {
protected:
    Outcome Initialize(const std::string& address)
    {
        m_device->m_bstrConnection = Bstr(Wrap("address", address) + Wrap("password", "secret"));
        return Outcome(m_device->Initialize());
    }

    const com::Created<CStreamDevice> m_device = com::Create<CStreamDevice>();
    const EventRecorder m_sink{m_device.reference.Get(), DIID__IStreamDeviceEvents};
};

TEST_F(InitializeTest, TakesPort554ByDefaultAndOnlyAnnouncesASecondCall)
{
    const simulator::Device simulated({.port = 554});
    EXPECT_EQ(Initialize("127.0.0.1"), Plain(S_OK));
    EXPECT_THAT(m_sink.Events(), IsEmpty());

    EXPECT_EQ(Outcome(m_device->Initialize()), Plain(S_OK));
    EXPECT_THAT(m_sink.Events(),
                ElementsAre(LogEvent("1901", "StreamDevice is already connected and initialized.", L_LOG)));
    EXPECT_EQ(simulated.Logins(), 1);
}

TEST_F(InitializeTest, TakesTheLowSixteenBitsOfThePort)
{
    const simulator::Device simulated;
    EXPECT_EQ(Initialize("127.0.0.1:" + std::to_string(0x10000 + simulated.Port())), Plain(S_OK));
}

TEST_F(InitializeTest, RefusesAMissingOrUnusableConnectionDocument)
{
    EXPECT_EQ(Outcome(m_device->Initialize()), Failure("Initialize", Message::InvalidParameters, E_INVALIDARG));
    EXPECT_EQ(Initialize("<unclosed>"), Failure("Initialize", Message::ParseFailed));
    EXPECT_EQ(Initialize(std::string(21, 'x')), Plain(E_FAIL));
    EXPECT_THAT(m_sink.Events(), ElementsAre(LogEvent("1914", "Invalid input parameters.", L_ERROR)));
}

TEST_F(InitializeTest, TakesAFailingSinkForAnException)
{
    const EventRecorder failing(m_device.reference.Get(), DIID__IStreamDeviceEvents,
                                [](const FiredEvent&) { return E_UNEXPECTED; });
    EXPECT_EQ(Outcome(m_device->Initialize()), Failure("Initialize", Message::ComException));
}

} // namespace
} // namespace vantorix::test
