// The four functions of the DNS-SD client library that a browse needs. The Linux build holds these declarations
// against dns_sd.h.
#pragma once

#include "platform/os/SharedLibrary.h"

#include <cstdint>
#include <optional>

#ifdef _WIN32
#define VANTORIX_DNSSD_CALL __stdcall
#else
#define VANTORIX_DNSSD_CALL
#endif

struct _DNSServiceRef_t;

namespace vantorix::dnssd {

using ServiceRef = _DNSServiceRef_t*;
using Error = std::int32_t;

inline constexpr Error kNoError = 0;
inline constexpr Error kUnknownError = -65537;
inline constexpr Error kNoSuchName = -65538;
inline constexpr Error kNoMemory = -65539;
inline constexpr Error kBadParameter = -65540;
inline constexpr Error kRefused = -65553;

using BrowseReply = void VANTORIX_DNSSD_CALL(ServiceRef, std::uint32_t flags, std::uint32_t interfaceIndex, Error,
                                             const char* name, const char* type, const char* domain, void* context);
using BrowseFunction = Error VANTORIX_DNSSD_CALL(ServiceRef*, std::uint32_t flags, std::uint32_t interfaceIndex,
                                                 const char* type, const char* domain, BrowseReply*, void* context);
using SocketFunction = int VANTORIX_DNSSD_CALL(ServiceRef);
using ProcessFunction = Error VANTORIX_DNSSD_CALL(ServiceRef);
using DeallocateFunction = void VANTORIX_DNSSD_CALL(ServiceRef);

// The functions may be called for as long as this object lives.
class Client {
public:
    Client() noexcept;

    // False on a machine without the library.
    explicit operator bool() const noexcept { return browse && socket && process && deallocate; }

    BrowseFunction* browse = nullptr;
    SocketFunction* socket = nullptr;
    ProcessFunction* process = nullptr;
    DeallocateFunction* deallocate = nullptr;

private:
    std::optional<os::SharedLibrary> m_library; // Empty where the library is linked.
};

} // namespace vantorix::dnssd
