#include "simulator/GroupMember.h"

#include <array>

namespace vantorix::simulator {
namespace {

constexpr os::Endpoint kGroup{0xE2000001, 4096}; // 226.0.0.1

// More than a datagram may have, so that one that is too long is seen as such.
constexpr std::size_t kMaxDatagramBytes = 8192;

} // namespace

GroupMember::GroupMember(Receiver receiver) : m_receiver(std::move(receiver))
{
    if (!m_socket || !m_socket->ReuseAddress() || !m_socket->Bind({os::kAnyAddress, kGroup.port}) ||
        !m_socket->JoinGroup(kGroup.address))
        throw std::runtime_error("Cannot join the multicast group");
    m_thread = std::thread([this] { Run(); });
}

GroupMember::~GroupMember()
{
    m_stop.Set();
    m_thread.join();
}

bool GroupMember::Send(std::string_view datagram)
{
    const std::lock_guard lock(m_sending);
    return m_socket->SendTo(kGroup, datagram, os::kNever, {&m_stop}) == os::Io::Done;
}

void GroupMember::Run()
{
    std::array<char, kMaxDatagramBytes> buffer;
    for (;;) {
        const auto [status, datagram] = m_socket->Receive(buffer, os::kNever, {&m_stop});
        if (status != os::Io::Done)
            return;
        m_receiver(datagram);
    }
}

} // namespace vantorix::simulator
