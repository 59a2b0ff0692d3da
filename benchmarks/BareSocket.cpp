/*
 * Wraps blocking IPv4 sockets on loopback, with little more than a system call behind each method.
 * Listen and Connect pass a new descriptor to the private constructor, which checks it and sets
 * its options, and only then bind or connect it; Accept goes through the same constructor. Each
 * object owns its descriptor until it is moved from or destroyed. Setup failures go to Require,
 * while Send and Receive report theirs in what they return.
 */
#include "benchmarks/BareSocket.h"

#include "benchmarks/Measure.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>
#include <utility>

namespace vantorix::benchmark {
namespace {

sockaddr_in Loopback(std::uint16_t port)
{
    return {.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}, .sin_zero = {}};
}

} // namespace

BareSocket::BareSocket(int descriptor) : m_descriptor(descriptor)
{
    // A failed socket or accept4 gives -1, so this one check serves all three callers.
    Require(descriptor >= 0, "The system gives no socket");
    const int on = 1;
    setsockopt(descriptor, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

// The -1 left behind keeps the other destructor from closing a descriptor that now belongs here.
BareSocket::BareSocket(BareSocket&& other) noexcept : m_descriptor(std::exchange(other.m_descriptor, -1)) {}

BareSocket::~BareSocket()
{
    if (m_descriptor >= 0)
        close(m_descriptor);
}

BareSocket BareSocket::Listen()
{
    BareSocket result(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    // Port 0 lets the system pick a free port, which Port reads back.
    const sockaddr_in local = Loopback(0);
    Require(bind(result.m_descriptor, reinterpret_cast<const sockaddr*>(&local), sizeof local) == 0 &&
                listen(result.m_descriptor, 1) == 0,
            "Cannot listen on loopback");
    return result;
}

BareSocket BareSocket::Connect(std::uint16_t port)
{
    BareSocket result(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    const sockaddr_in peer = Loopback(port);
    Require(connect(result.m_descriptor, reinterpret_cast<const sockaddr*>(&peer), sizeof peer) == 0,
            "Cannot connect on loopback");
    return result;
}

std::uint16_t BareSocket::Port() const
{
    sockaddr_in local{};
    socklen_t size = sizeof local;
    getsockname(m_descriptor, reinterpret_cast<sockaddr*>(&local), &size);
    return ntohs(local.sin_port);
}

BareSocket BareSocket::Accept() const
{
    return BareSocket(accept4(m_descriptor, nullptr, nullptr, SOCK_CLOEXEC));
}

bool BareSocket::Send(std::string_view bytes) const
{
    // Empty input counts as sent without a system call. A partial send gives false, and so does a
    // closed peer, which would otherwise raise SIGPIPE.
    return bytes.empty() || send(m_descriptor, bytes.data(), bytes.size(), MSG_NOSIGNAL) == std::ssize(bytes);
}

std::string_view BareSocket::Receive(std::span<char> buffer) const
{
    const ssize_t size = recv(m_descriptor, buffer.data(), buffer.size(), 0);
    return {buffer.data(), size > 0 ? static_cast<std::size_t>(size) : 0};
}

void BareSocket::Shutdown() const
{
    shutdown(m_descriptor, SHUT_RDWR);
}

} // namespace vantorix::benchmark
