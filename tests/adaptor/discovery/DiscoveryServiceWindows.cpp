#include "tests/adaptor/discovery/DiscoveryService.h"

#include "platform/os/SharedLibrary.h"

#include <stdexcept>

namespace vantorix::test {

// The double lies in a folder that Windows does not search. Once it is loaded, its bare name finds it.
struct DiscoveryService::Backend {
    ~Backend()
    {
        if (const auto shutDown = library.Find<void()>("ShutDown"))
            shutDown();
    }

    const os::SharedLibrary library{VANTORIX_DNSSD_DOUBLE};
    void (*const setPresent)(const char*, bool) = library.Find<void(const char*, bool)>("SetPresent");
};

void DiscoveryService::Isolate()
{
    // Wine has no dnssd.dll of its own.
}

DiscoveryService::DiscoveryService() : m_backend(std::make_unique<Backend>())
{
    if (!m_backend->setPresent)
        throw std::runtime_error("cannot load " VANTORIX_DNSSD_DOUBLE);
}

DiscoveryService::~DiscoveryService() = default;

void DiscoveryService::Announce(const std::string& name)
{
    m_backend->setPresent(name.c_str(), true);
}

void DiscoveryService::Withdraw(const std::string& name)
{
    m_backend->setPresent(name.c_str(), false);
}

void DiscoveryService::Hang()
{
    m_backend->library.Find<void()>("Hang")();
}

void DiscoveryService::FailAfterNextReply()
{
    m_backend->library.Find<void()>("FailAfterNextReply")();
}

} // namespace vantorix::test
