/*
 * Records the datagrams that begin with the mark and answers those that carry this device's
 * hardware address.
 */
#include "simulator/AddressResponder.h"

namespace vantorix::simulator {
namespace {

constexpr std::string_view kRequestMark = "SET_";
constexpr std::size_t kHardwareAddressLength = 12;

} // namespace

AddressResponder::AddressResponder(std::string hardwareAddress) : m_hardwareAddress(std::move(hardwareAddress)) {}

std::vector<std::string> AddressResponder::Requests() const
{
    const std::lock_guard lock(m_mutex);
    return m_requests;
}

void AddressResponder::Serve(std::string_view request)
{
    if (!request.starts_with(kRequestMark))
        return;
    {
        // The lock ends with this block, so a slow send cannot hold up Requests().
        const std::lock_guard lock(m_mutex);
        m_requests.emplace_back(request);
    }
    const std::string head = std::string(kRequestMark) + m_hardwareAddress + '_';
    // substr stops at the end, so fewer than 12 characters are echoed as they are.
    if (request.starts_with(head))
        Send("STATUS_" + std::string(request.substr(head.size(), kHardwareAddressLength)) + "_<SUCCESS>");
}

} // namespace vantorix::simulator
