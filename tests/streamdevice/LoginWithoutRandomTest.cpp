// The login when the system's random number generator fails or gives a start from which the prime search runs out.
// This program stands in for the C library's getrandom, which it can only do where the adapter calls that by name: on
// Linux.

#include "adapter/module/Log.h"
#include "adapter/streamdevice/StreamDevice.h"
#include "adapter/streamdevice/login/Login.h"
#include "tests/streamdevice/DeviceTest.h"
#include "tests/support/LogFixture.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

std::atomic<bool> g_randomFails = false;
// Calls that get bytes of all ones: the largest start of a prime search, from which it runs out.
std::atomic<int> g_allOnes = 0;

} // namespace

extern "C" ssize_t getrandom(void* buffer, size_t length, unsigned flags)
{
    if (g_randomFails) {
        errno = ENOSYS;
        return -1;
    }
    if (g_allOnes > 0) {
        --g_allOnes;
        std::memset(buffer, 0xFF, length);
        return static_cast<ssize_t>(length);
    }
    return syscall(SYS_getrandom, buffer, length, flags);
}

namespace vantorix::test {
namespace {

com::Created<CStreamDevice> DeviceFor(const simulator::Device& simulated)
{
    com::Created<CStreamDevice> device = com::Create<CStreamDevice>();
    device->m_bstrConnection = Bstr(Wrap("address", "127.0.0.1:" + std::to_string(simulated.Port())) +
                                    Wrap("password", simulator::Settings().password));
    return device;
}

TEST(LoginWithoutRandomTest, SendsNoLoginAndFailsTheInitialization)
{
    const simulator::Device simulated;
    const com::Created<CStreamDevice> device = DeviceFor(simulated);

    g_randomFails = true;
    EXPECT_EQ(Outcome(device->Initialize()), Failure("Initialize", Message::InitializationFailed));
    g_randomFails = false;
    EXPECT_THAT(Received(simulated), IsEmpty());
    EXPECT_EQ(simulated.Logins(), 0);
}

class PrimeSearchLogTest : public LogFixture {
protected:
    void SetUp() override
    {
        LogFixture::SetUp();
        Set("QORAdapterLog", 1);
        Set("QORAdapterLogLevel", L_LOG);
        // This program has the stream device without the library, whose start would read the settings.
        ASSERT_TRUE(ReadLogSettings());
    }

    void TearDown() override
    {
        CloseLog();
        LogFixture::TearDown();
    }
};

// What such a search leaves is a small number, with which the mask would be all but public: it is logged, and the
// exponent drawn again.
TEST_F(PrimeSearchLogTest, ASearchThatRunsOutIsLoggedAndTheLoginTakesAFreshExponent)
{
    const simulator::Device simulated;
    const com::Created<CStreamDevice> device = DeviceFor(simulated);

    g_allOnes = 1;
    EXPECT_EQ(device->Initialize(), S_OK);
    EXPECT_EQ(g_allOnes, 0);
    EXPECT_EQ(simulated.Logins(), 1);
    EXPECT_THAT(ContentOf(m_log), HasSubstr("Couldnt generate RSA Prime"));
    // The exponent 1, where that search ends, would give away G as the plug-in key.
    const std::string withOne = BuildLoginDocument("", kLoginG, kLoginH);
    EXPECT_NE(ValueOf(simulated.Messages("<Password>").at(0).text, "PluginKey"), ValueOf(withOne, "PluginKey"));
}

} // namespace
} // namespace vantorix::test
