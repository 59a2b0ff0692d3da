#include "platform/dnssd/Client.h"

#include <dns_sd.h>

namespace vantorix::dnssd {

// Avahi prints a notice about its compatibility layer at the first browse, unless AVAHI_COMPAT_NOWARN is in the
// environment. Setting that is left to the host: setenv races with every other thread of its process.
Client::Client() noexcept
    : browse(DNSServiceBrowse), socket(DNSServiceRefSockFD), process(DNSServiceProcessResult),
      deallocate(DNSServiceRefDeallocate)
{
}

} // namespace vantorix::dnssd
