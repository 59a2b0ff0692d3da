#include "tests/adaptor/discovery/DiscoveryService.h"

#include "platform/dnssd/Client.h"
#include "tests/support/Host.h"

#include <dlfcn.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <mutex>

namespace vantorix::test {
namespace {

std::string Folder()
{
    return testing::TempDir() + "avahi";
}

std::atomic<bool> g_failAfterReply = false;
thread_local bool t_delivered = false;

// The library's own function, which the one of the same name below stands in front of.
template <typename Function>
Function* Real(const char* name)
{
    static void* const library = dlopen("libdns_sd.so.1", RTLD_NOW | RTLD_NOLOAD);
    return library ? reinterpret_cast<Function*>(dlsym(library, name)) : nullptr;
}

// A browse's own callback and context, for the relay that notes each reply on its way to them.
struct Browser {
    dnssd::BrowseReply* reply;
    void* context;
};

std::mutex g_browsersMutex;
std::deque<Browser> g_browsers;

void Relay(dnssd::ServiceRef browse, std::uint32_t flags, std::uint32_t interfaceIndex, dnssd::Error error,
           const char* name, const char* type, const char* domain, void* context)
{
    const Browser& browser = *static_cast<const Browser*>(context);
    t_delivered = t_delivered || name;
    browser.reply(browse, flags, interfaceIndex, error, name, type, domain, browser.context);
}

} // namespace

struct DiscoveryService::Backend {
    ~Backend()
    {
        g_failAfterReply = false;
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

void DiscoveryService::FailAfterNextReply()
{
    g_failAfterReply = true;
}

} // namespace vantorix::test

// The test's program exports these two, so that the adapter calls them in place of the library's own.
using namespace vantorix;

extern "C" __attribute__((visibility("default"))) dnssd::Error
DNSServiceBrowse(dnssd::ServiceRef* browse, std::uint32_t flags, std::uint32_t interfaceIndex, const char* type,
                 const char* domain, dnssd::BrowseReply* reply, void* context)
{
    const auto real = test::Real<dnssd::BrowseFunction>("DNSServiceBrowse");
    if (!real)
        return dnssd::kUnknownError;
    void* browser = nullptr;
    {
        const std::lock_guard lock(test::g_browsersMutex);
        browser = &test::g_browsers.emplace_back(test::Browser{reply, context});
    }
    return real(browse, flags, interfaceIndex, type, domain, test::Relay, browser);
}

extern "C" __attribute__((visibility("default"))) dnssd::Error DNSServiceProcessResult(dnssd::ServiceRef browse)
{
    const auto real = test::Real<dnssd::ProcessFunction>("DNSServiceProcessResult");
    if (!real)
        return dnssd::kUnknownError;
    test::t_delivered = false;
    const dnssd::Error error = real(browse);
    if (error == dnssd::kNoError && test::t_delivered && test::g_failAfterReply.exchange(false))
        return dnssd::kUnknownError;
    return error;
}

// libdbus takes its own locks in changing order, in functions that have no symbol. Races are still reported.
extern "C" __attribute__((visibility("default"))) const char* __tsan_default_suppressions()
{
    return "deadlock:libdbus-1.so\n";
}
