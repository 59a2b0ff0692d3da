#include "platform/os/Socket.h"

#include "platform/os/NativeSocket.h"

#include <algorithm>
#include <climits>
#include <new>

namespace vantorix::os {
namespace {

using native::HandleOf;
using native::kNoSocket;
using Ready = SocketWaiter::Ready;

class SocketAddress {
public:
    explicit SocketAddress(Endpoint endpoint = {}) noexcept
    {
        m_address.sin_family = AF_INET;
        m_address.sin_addr.s_addr = htonl(endpoint.address);
        m_address.sin_port = htons(endpoint.port);
    }

    sockaddr* Get() noexcept { return reinterpret_cast<sockaddr*>(&m_address); }
    std::uint16_t Port() const noexcept { return ntohs(m_address.sin_port); }

    static constexpr socklen_t kSize = sizeof(sockaddr_in);

private:
    sockaddr_in m_address{};
};

template <typename Value>
bool SetOption(NativeSocket socket, int level, int option, const Value& value) noexcept
{
    return setsockopt(HandleOf(socket), level, option, reinterpret_cast<const char*>(&value), sizeof value) == 0;
}

int ChunkOf(std::size_t size) noexcept
{
    return static_cast<int>(std::min<std::size_t>(size, INT_MAX));
}

bool AnyIsSet(Events events) noexcept
{
    return std::any_of(events.begin(), events.end(), [](const Event* event) { return event->IsSet(); });
}

} // namespace

std::optional<Address> ParseAddress(const std::string& text) noexcept
{
    in_addr address{};
    if (inet_pton(AF_INET, text.c_str(), &address) != 1)
        return std::nullopt;
    return ntohl(address.s_addr);
}

std::optional<Address> LookUpHost(const std::string& name) noexcept
{
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    // Windows would answer an empty name with this machine's own addresses.
    if (name.empty() || getaddrinfo(name.c_str(), nullptr, &hints, &found) != 0)
        return std::nullopt;
    const Address address = ntohl(reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr.s_addr);
    freeaddrinfo(found);
    return address;
}

class SocketWaiter::Waker final : public EventWatch::Listener {
public:
    Waker() noexcept = default;
    Waker(const Waker&) = delete;
    Waker& operator=(const Waker&) = delete;

    ~Waker()
    {
        if (channel != kNoSocket)
            native::Close(channel);
    }

    void Wake() noexcept override { native::Signal(channel); }

    NativeSocket channel = kNoSocket;
};

SocketWaiter::SocketWaiter() noexcept = default;
SocketWaiter::~SocketWaiter() = default;

Io SocketWaiter::Wait(NativeSocket socket, Ready ready, Deadline deadline, Events interrupts) noexcept
try {
    if (!m_waker)
        m_waker = std::make_unique<Waker>();
    if (interrupts.size() != 0 && m_waker->channel == kNoSocket) {
        m_waker->channel = native::OpenWakeChannel();
        if (m_waker->channel == kNoSocket)
            return Io::Failed;
    }

    const EventWatch watch(interrupts, *m_waker);
    while (!watch.FirstSeen()) {
        const native::Polled polled = native::Poll(socket, ready, m_waker->channel, deadline.MillisecondsLeft());
        if (watch.FirstSeen())
            break;
        if (polled != native::Polled::Nothing)
            return polled == native::Polled::SocketReady ? Io::Done : Io::Failed;
        if (deadline.HasPassed())
            return Io::TimedOut;
    }
    return Io::Interrupted;
} catch (const std::exception&) {
    return Io::Failed;
}

std::unique_ptr<Socket> Socket::Adopt(NativeSocket native, bool isStream)
{
    if (native == kNoSocket)
        return nullptr;
    if (isStream)
        SetOption(native, IPPROTO_TCP, TCP_NODELAY, 1);
    std::unique_ptr<Socket> socket(new (std::nothrow) Socket(native, isStream));
    if (!socket)
        native::Close(native);
    return socket;
}

std::unique_ptr<Socket> Socket::Tcp()
{
    return Adopt(native::Open(SOCK_STREAM), true);
}

std::unique_ptr<Socket> Socket::Udp()
{
    return Adopt(native::Open(SOCK_DGRAM), false);
}

Socket::~Socket()
{
    native::Close(m_native);
}

bool Socket::ReuseAddress() noexcept
{
    return SetOption(m_native, SOL_SOCKET, SO_REUSEADDR, 1);
}

bool Socket::Bind(Endpoint local) noexcept
{
    return bind(HandleOf(m_native), SocketAddress(local).Get(), SocketAddress::kSize) == 0;
}

bool Socket::JoinGroup(Address group) noexcept
{
    ip_mreq membership{};
    membership.imr_multiaddr.s_addr = htonl(group);
    membership.imr_interface.s_addr = htonl(kAnyAddress);
    return SetOption(m_native, IPPROTO_IP, IP_ADD_MEMBERSHIP, membership);
}

bool Socket::Listen() noexcept
{
    return listen(HandleOf(m_native), SOMAXCONN) == 0;
}

std::uint16_t Socket::LocalPort() const noexcept
{
    SocketAddress local;
    socklen_t size = SocketAddress::kSize;
    getsockname(HandleOf(m_native), local.Get(), &size);
    return local.Port();
}

Io Socket::Connect(Endpoint peer, Deadline deadline, Events interrupts) noexcept
{
    if (connect(HandleOf(m_native), SocketAddress(peer).Get(), SocketAddress::kSize) == 0)
        return Io::Done;
    if (LastSocketError() != native::kConnecting)
        return Io::Failed;
    // A waiter of its own, so that a long-lived connection does not keep a wake channel that it never needs again.
    if (const Io waited = SocketWaiter().Wait(m_native, Ready::ToWrite, deadline, interrupts); waited != Io::Done)
        return waited;

    int error = 0;
    socklen_t size = sizeof error;
    if (getsockopt(HandleOf(m_native), SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&error), &size) != 0)
        return Io::Failed;
    // The caller logs the reason, which would otherwise still be "in progress".
    native::SetLastSocketError(error);
    return error == 0 ? Io::Done : Io::Failed;
}

std::unique_ptr<Socket> Socket::Accept(Deadline deadline, Events interrupts)
{
    while (m_reader.Wait(m_native, Ready::ToRead, deadline, interrupts) == Io::Done) {
        const NativeSocket accepted = native::Accept(m_native);
        if (accepted != kNoSocket || LastSocketError() != native::kWouldBlock)
            return Adopt(accepted, true);
    }
    return nullptr;
}

Io Socket::Send(std::string_view bytes, Deadline deadline, Events interrupts) noexcept
{
    return Transmit(nullptr, bytes, deadline, interrupts);
}

Io Socket::SendFrom(std::string_view& bytes, Deadline deadline, Events interrupts) noexcept
{
    return Transmit(nullptr, bytes, deadline, interrupts);
}

Io Socket::SendTo(Endpoint peer, std::string_view datagram, Deadline deadline, Events interrupts) noexcept
{
    return Transmit(&peer, datagram, deadline, interrupts);
}

Io Socket::Transmit(const Endpoint* peer, std::string_view& bytes, Deadline deadline, Events interrupts) noexcept
{
    if (AnyIsSet(interrupts))
        return Io::Interrupted;
    for (;;) {
        const int size = ChunkOf(bytes.size());
        const auto sent = peer ? sendto(HandleOf(m_native), bytes.data(), size, native::kSendFlags,
                                        SocketAddress(*peer).Get(), SocketAddress::kSize)
                               : send(HandleOf(m_native), bytes.data(), size, native::kSendFlags);
        if (sent >= 0) {
            bytes.remove_prefix(static_cast<std::size_t>(sent));
            if (bytes.empty())
                return Io::Done;
        } else if (LastSocketError() != native::kWouldBlock) {
            return Io::Failed;
        } else if (const Io waited = m_writer.Wait(m_native, Ready::ToWrite, deadline, interrupts);
                   waited != Io::Done) {
            return waited;
        }
    }
}

Socket::Received Socket::Receive(std::span<char> buffer, Deadline deadline, Events interrupts) noexcept
{
    for (;;) {
        if (const Io waited = m_reader.Wait(m_native, Ready::ToRead, deadline, interrupts); waited != Io::Done)
            return {waited, {}};
        const auto size = recv(HandleOf(m_native), buffer.data(), ChunkOf(buffer.size()), 0);
        if (size == 0 && m_isStream)
            return {Io::Closed, {}};
        if (size >= 0)
            return {Io::Done, {buffer.data(), static_cast<std::size_t>(size)}};
        const int error = LastSocketError();
        if (error == native::kDatagramCut)
            return {Io::Done, {buffer.data(), buffer.size()}};
        if (error != native::kWouldBlock)
            return {Io::Failed, {}};
    }
}

void Socket::Shutdown() noexcept
{
    shutdown(HandleOf(m_native), native::kShutDownBoth);
}

} // namespace vantorix::os
