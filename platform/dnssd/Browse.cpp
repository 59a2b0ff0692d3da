/*
 * Runs one DNS service browse through the functions in m_client. Open() starts it and keeps the
 * reference that Wait(), Process() and the destructor use, so it has to succeed before the first
 * two are called. Wait() sleeps on the browse's socket, Process() lets the client handle what has
 * arrived, and OnReply() hands results to the listener.
 */
#include "platform/dnssd/Browse.h"

namespace vantorix::dnssd {
namespace {

constexpr std::uint32_t kNoFlags = 0;
constexpr std::uint32_t kAllInterfaces = 0;

constexpr std::pair<Error, std::string_view> kErrorTexts[] = {
    {kNoError, "Operation was successful"},
    {kUnknownError, "Some unknown error has occurred. Most probably mDNS server is not running!!"},
    {kNoSuchName, "The specified name doesnt exist"},
    {kNoMemory, "Out of memory, free some memory by stopping some applications"},
    {kBadParameter, "One of the parameter that was passed in is invalid"},
    {kRefused, "The request was rejected!!"},
};

} // namespace

std::string_view GetDNSServiceErrorText(Error error) noexcept
{
    // A code without an entry falls through to the text below the loop.
    for (const auto& [code, text] : kErrorTexts) {
        if (code == error)
            return text;
    }
    return "Error code not found";
}

Browse::~Browse()
{
    if (m_reference)
        m_client.deallocate(m_reference);
}

Error Browse::Open(const char* type, const char* domain) noexcept
{
    if (!m_client)
        return kUnknownError;
    ServiceRef reference = nullptr;
    // The client keeps this pointer for its replies, so the object must stay at its address while
    // the browse runs.
    const Error error = m_client.browse(&reference, kNoFlags, kAllInterfaces, type, domain, OnReply, this);
    // After a failure there is nothing for the destructor to release.
    if (error == kNoError)
        m_reference = reference;
    return error;
}

os::Io Browse::Wait(os::Deadline deadline, os::Events interrupts) noexcept
{
    const int socket = m_client.socket(m_reference);
    if (socket == -1)
        return os::Io::Failed;
    return m_waiter.Wait(socket, os::SocketWaiter::Ready::ToRead, deadline, interrupts);
}

Error Browse::Process() noexcept
{
    return m_client.process(m_reference);
}

void VANTORIX_DNSSD_CALL Browse::OnReply(ServiceRef, std::uint32_t, std::uint32_t, Error error, const char* name,
                                         const char*, const char*, void* context)
{
    // The listener gets the error beside the name and has to check it.
    static_cast<Browse*>(context)->m_listener(name, error);
}

} // namespace vantorix::dnssd
