#pragma once

#include "platform/os/Event.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vantorix::os {

// An IPv4 address in the machine's own byte order.
using Address = std::uint32_t;

inline constexpr Address kAnyAddress = 0;
inline constexpr Address kLoopback = 0x7F000001;

struct Endpoint {
    Address address = kAnyAddress;
    std::uint16_t port = 0;
};

// A dotted address; nothing for any other text.
std::optional<Address> ParseAddress(const std::string& text) noexcept;

// Asks the system's resolver, which cannot be interrupted and may take many seconds.
std::optional<Address> LookUpHost(const std::string& name) noexcept;

// The system's code for the calling thread's last failed socket call.
int LastSocketError() noexcept;

enum class Io { Done, Closed, Failed, TimedOut, Interrupted };

// A descriptor on Linux, a SOCKET on Windows.
using NativeSocket = std::intptr_t;

// Waits for a socket or for events, whichever comes first. One thread at a time may use it.
class SocketWaiter {
public:
    enum class Ready { ToRead, ToWrite };

    SocketWaiter() noexcept;
    ~SocketWaiter();

    // Done also when the socket has failed or been closed: the next call on it tells. The events come first.
    Io Wait(NativeSocket socket, Ready ready, Deadline deadline, Events interrupts) noexcept;

private:
    class Waker;
    std::unique_ptr<Waker> m_waker;
};

// An IPv4 socket that child processes do not inherit and that raises no signal. Every call that can block ends at its
// deadline or as soon as one of `interrupts` is set. One thread may receive while another sends.
// The network must have been started (StartNetwork).
class Socket {
public:
    // Null when the system gives no socket. A TCP socket sends at once, without the Nagle delay.
    static std::unique_ptr<Socket> Tcp();
    static std::unique_ptr<Socket> Udp();

    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    ~Socket();

    bool ReuseAddress() noexcept;
    bool Bind(Endpoint local) noexcept;
    bool JoinGroup(Address group) noexcept;
    bool Listen() noexcept;
    std::uint16_t LocalPort() const noexcept;

    Io Connect(Endpoint peer, Deadline deadline, Events interrupts = {}) noexcept;
    std::unique_ptr<Socket> Accept(Deadline deadline, Events interrupts = {});

    // Done only when every byte has gone out.
    Io Send(std::string_view bytes, Deadline deadline, Events interrupts = {}) noexcept;
    // The same, leaving in `bytes` what has not gone out.
    Io SendFrom(std::string_view& bytes, Deadline deadline, Events interrupts = {}) noexcept;
    Io SendTo(Endpoint peer, std::string_view datagram, Deadline deadline, Events interrupts = {}) noexcept;

    struct Received {
        Io status;
        std::string_view bytes; // Inside the caller's buffer.
    };

    // Whatever has arrived, or one datagram, cut to the buffer's size. An empty datagram is Done, not Closed.
    Received Receive(std::span<char> buffer, Deadline deadline, Events interrupts = {}) noexcept;

    // Ends both directions of a connection. Windows may leave a blocked call blocked: use an event to end that.
    void Shutdown() noexcept;

private:
    Socket(NativeSocket native, bool isStream) noexcept : m_native(native), m_isStream(isStream) {}

    static std::unique_ptr<Socket> Adopt(NativeSocket native, bool isStream);
    Io Transmit(const Endpoint* peer, std::string_view& bytes, Deadline deadline, Events interrupts) noexcept;

    const NativeSocket m_native;
    const bool m_isStream;
    SocketWaiter m_reader;
    SocketWaiter m_writer;
};

} // namespace vantorix::os
