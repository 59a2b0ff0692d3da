// The login when the system's random number generator fails. This program stands in for the C library's getrandom,
// which it can only do where the adapter calls that by name: on Linux.

#include "adapter/streamdevice/StreamDevice.h"
#include "tests/streamdevice/DeviceTest.h"

#include <atomic>
#include <cerrno>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

std::atomic<bool> g_randomFails = false;

} // namespace

extern "C" ssize_t getrandom(void* buffer, size_t length, unsigned flags)
{
    if (g_randomFails) {
        errno = ENOSYS;
        return -1;
    }
    return syscall(SYS_getrandom, buffer, length, flags);
}

namespace vantorix::test {
namespace {

TEST(LoginWithoutRandomTest, SendsNoLoginAndFailsTheInitialization)
{
    const simulator::Device simulated;
    const com::Created<CStreamDevice> device = com::Create<CStreamDevice>();
    device->m_bstrConnection = Bstr(Wrap("address", "127.0.0.1:" + std::to_string(simulated.Port())) +
                                    Wrap("password", simulator::Settings().password));

    g_randomFails = true;
    EXPECT_EQ(Outcome(device->Initialize()), Failure("Initialize", Message::InitializationFailed));
    g_randomFails = false;
    EXPECT_THAT(Received(simulated), IsEmpty());
    EXPECT_EQ(simulated.Logins(), 0);
}

} // namespace
} // namespace vantorix::test
