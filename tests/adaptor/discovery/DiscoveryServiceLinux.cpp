#include "tests/adaptor/discovery/DiscoveryService.h"

#include "tests/support/Host.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace vantorix::test {
namespace {

std::string Folder()
{
    return testing::TempDir() + "avahi";
}

} // namespace

struct DiscoveryService::Backend {
    ~Backend()
    {
        if (commands)
            pclose(commands);
        std::filesystem::remove_all(Folder());
    }

    void Send(const char* command, const std::string& name) const
    {
        std::fprintf(commands, "%s %s\n", command, name.c_str());
        std::fflush(commands);
    }

    std::FILE* const commands = popen(("'" VANTORIX_PRIVATE_AVAHI "' '" + Folder() + "'").c_str(), "we");
};

void DiscoveryService::Isolate()
{
    setenv("DBUS_SYSTEM_BUS_ADDRESS", ("unix:path=" + Folder() + "/bus").c_str(), 1);
    setenv("AVAHI_COMPAT_NOWARN", "1", 1);
}

DiscoveryService::DiscoveryService() : m_backend(std::make_unique<Backend>())
{
    if (!m_backend->commands || !Eventually([] { return std::filesystem::exists(Folder() + "/ready"); }))
        throw std::runtime_error("avahi-daemon did not start");
}

DiscoveryService::~DiscoveryService() = default;

void DiscoveryService::Announce(const std::string& name)
{
    m_backend->Send("announce", name);
}

void DiscoveryService::Withdraw(const std::string& name)
{
    m_backend->Send("withdraw", name);
}

void DiscoveryService::Hang()
{
    m_backend->Send("hang", "");
    EXPECT_TRUE(Eventually([] { return std::filesystem::exists(Folder() + "/hung"); }));
}

} // namespace vantorix::test

// libdbus takes its own locks in changing order, in functions that have no symbol. Races are still reported.
extern "C" __attribute__((visibility("default"))) const char* __tsan_default_suppressions()
{
    return "deadlock:libdbus-1.so\n";
}
