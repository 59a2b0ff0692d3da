// A dnssd.dll for the tests. A browse is a loopback socket to which every reply is sent as one datagram: a byte of
// flags and the name. An empty datagram says that the service is gone.
#include "platform/dnssd/Client.h"
#include "platform/os/NativeSocket.h"

#include <atomic>
#include <mutex>
#include <set>
#include <string>

using namespace vantorix;
using namespace vantorix::dnssd;

struct _DNSServiceRef_t {
    BrowseReply* reply;
    void* context;
    const os::NativeSocket channel = os::native::OpenWakeChannel();

    void Send(const std::string& datagram) const
    {
        send(channel, datagram.data(), static_cast<int>(datagram.size()), 0);
    }
};

namespace {

constexpr char kType[] = "_Gorvanel._tcp";
constexpr char kAdded = 2;
constexpr char kRemoved = 0;

std::mutex g_mutex;
std::set<std::string> g_names;
std::set<ServiceRef> g_browses;
std::atomic<bool> g_hung;
std::atomic<bool> g_failAfterReply;

void AwaitService()
{
    while (g_hung)
        Sleep(10);
}

} // namespace

#define EXPORTED extern "C" __declspec(dllexport)

EXPORTED void SetPresent(const char* name, bool present)
{
    const std::lock_guard lock(g_mutex);
    if (present)
        g_names.insert(name);
    else
        g_names.erase(name);
    for (const ServiceRef browse : g_browses)
        browse->Send((present ? kAdded : kRemoved) + std::string(name));
}

EXPORTED void Hang()
{
    g_hung = true;
}

EXPORTED void FailAfterNextReply()
{
    g_failAfterReply = true;
}

EXPORTED void ShutDown()
{
    g_hung = false;
    g_failAfterReply = false;
    const std::lock_guard lock(g_mutex);
    g_names.clear();
    for (const ServiceRef browse : g_browses)
        browse->Send("");
}

EXPORTED Error __stdcall DNSServiceBrowse(ServiceRef* browse, std::uint32_t flags, std::uint32_t interfaceIndex,
                                          const char* type, const char* domain, BrowseReply* reply, void* context)
{
    if (flags != 0 || interfaceIndex != 0 || std::string(type) != kType || std::string(domain) != "local")
        return kBadParameter;
    AwaitService();
    const std::lock_guard lock(g_mutex);
    *browse = new _DNSServiceRef_t{reply, context};
    g_browses.insert(*browse);
    for (const std::string& name : g_names)
        (*browse)->Send(kAdded + name);
    return kNoError;
}

EXPORTED int __stdcall DNSServiceRefSockFD(ServiceRef browse)
{
    return static_cast<int>(browse->channel);
}

EXPORTED Error __stdcall DNSServiceProcessResult(ServiceRef browse)
{
    char datagram[128] = {};
    if (recv(browse->channel, datagram, sizeof datagram - 1, 0) <= 0)
        return kUnknownError;
    browse->reply(browse, datagram[0], 1, kNoError, datagram + 1, kType, "local.", browse->context);
    return g_failAfterReply.exchange(false) ? kUnknownError : kNoError;
}

EXPORTED void __stdcall DNSServiceRefDeallocate(ServiceRef browse)
{
    AwaitService();
    const std::lock_guard lock(g_mutex);
    g_browses.erase(browse);
    os::native::Close(browse->channel);
    delete browse;
}
