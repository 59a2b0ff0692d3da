#include "platform/dnssd/Client.h"

namespace vantorix::dnssd {

// Loaded and not linked, so that everything but discovery works on a PC without it.
Client::Client() noexcept : m_library(std::in_place, "dnssd.dll")
{
    browse = m_library->Find<BrowseFunction>("DNSServiceBrowse");
    socket = m_library->Find<SocketFunction>("DNSServiceRefSockFD");
    process = m_library->Find<ProcessFunction>("DNSServiceProcessResult");
    deallocate = m_library->Find<DeallocateFunction>("DNSServiceRefDeallocate");
}

} // namespace vantorix::dnssd
