#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace vantorix::benchmark {

// A blocking TCP socket on loopback, without the Nagle delay. It shares no code with the adapter's sockets, so that a
// baseline pays for one system call to send and one to receive, and for nothing else.
class BareSocket {
public:
    static BareSocket Listen();
    static BareSocket Connect(std::uint16_t port);

    BareSocket(BareSocket&& other) noexcept;
    ~BareSocket();

    std::uint16_t Port() const;
    BareSocket Accept() const;

    bool Send(std::string_view bytes) const;
    // Whatever has arrived; empty once the connection has ended.
    std::string_view Receive(std::span<char> buffer) const;
    // Also ends a blocked Accept or Receive.
    void Shutdown() const;

private:
    explicit BareSocket(int descriptor);

    int m_descriptor;
};

} // namespace vantorix::benchmark
