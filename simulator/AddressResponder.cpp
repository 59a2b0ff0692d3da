#include "simulator/AddressResponder.h"

#include "platform/os/Network.h"

#include <array>
#include <stdexcept>

namespace vantorix::simulator {
namespace {

constexpr os::Endpoint kGroup{0xE2000001, 4096}; // 226.0.0.1
constexpr std::string_view kRequestMark = "SET_";
constexpr std::size_t kHardwareAddressLength = 12;

// More than a request may have, so that one that is too long is recorded as such.
constexpr std::size_t kMaxDatagramBytes = 8192;

} // namespace

AddressResponder::AddressResponder(std::string hardwareAddress) : m_hardwareAddress(std::move(hardwareAddress))
{
    if (!os::StartNetwork())
        throw std::runtime_error("cannot start the network");
    m_socket = os::Socket::Udp();
    if (!m_socket || !m_socket->ReuseAddress() || !m_socket->Bind({os::kAnyAddress, kGroup.port}) ||
        !m_socket->JoinGroup(kGroup.address)) {
        m_socket.reset();
        os::StopNetwork();
        throw std::runtime_error("cannot join the address assignment group");
    }
    m_thread = std::thread([this] { Run(); });
}

AddressResponder::~AddressResponder()
{
    m_stop.Set();
    m_thread.join();
    m_socket.reset();
    os::StopNetwork();
}

std::vector<std::string> AddressResponder::Requests() const
{
    const std::lock_guard lock(m_mutex);
    return m_requests;
}

bool AddressResponder::Send(std::string_view datagram)
{
    const std::lock_guard lock(m_mutex);
    return m_socket->SendTo(kGroup, datagram, os::kNever, {&m_stop}) == os::Io::Done;
}

void AddressResponder::Run()
{
    std::array<char, kMaxDatagramBytes> buffer;
    for (;;) {
        const auto [status, datagram] = m_socket->Receive(buffer, os::kNever, {&m_stop});
        if (status != os::Io::Done)
            return;
        if (datagram.starts_with(kRequestMark))
            Serve(datagram);
    }
}

void AddressResponder::Serve(std::string_view request)
{
    {
        const std::lock_guard lock(m_mutex);
        m_requests.emplace_back(request);
    }
    const std::string head = std::string(kRequestMark) + m_hardwareAddress + '_';
    if (request.starts_with(head))
        Send("STATUS_" + std::string(request.substr(head.size(), kHardwareAddressLength)) + "_<SUCCESS>");
}

} // namespace vantorix::simulator
