#pragma once

#include <memory>
#include <string>

namespace vantorix::test {

// The machine's DNS-SD service with the devices that it knows, for as long as this object lives: a real Avahi daemon in
// a network of its own on Linux, a double of dnssd.dll on Windows. Each change of a device is one reply to a browse.
class DiscoveryService {
public:
    DiscoveryService();
    ~DiscoveryService();

    void Announce(const std::string& name);
    void Withdraw(const std::string& name);

    // From now on, opening or ending a browse blocks until the service is gone.
    void Hang();

    // The next call that delivers a reply to a browse reports a failure once it has delivered it.
    void FailAfterNextReply();

    // Until there is a service, a browse fails. The real one of this machine is out of reach from now on.
    static void Isolate();

private:
    struct Backend;
    const std::unique_ptr<Backend> m_backend;
};

} // namespace vantorix::test
