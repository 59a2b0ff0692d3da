#pragma once

#include "platform/os/Socket.h"
#include "platform/rtsc/Message.h"

#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <span>

namespace vantorix::simulator {

// The device's end of one RTSP connection. One thread receives; any thread may send and close.
class Connection {
public:
    explicit Connection(std::unique_ptr<os::Socket> socket) : m_socket(std::move(socket)) {}

    // The next request or response; nothing once the connection has ended.
    std::optional<rtsc::Message> Receive();

    // One request for each body, with nothing else between them.
    bool SendBodies(std::span<const std::string> bodies);
    bool SendRaw(std::string_view bytes);
    void Respond(const rtsc::Message& request, rtsc::StatusCode status);

    bool AwaitsResponse() const { return m_lastResponse < m_lastRequest; }

    void Close();
    bool IsOpen() const { return !m_closed.IsSet(); }

private:
    bool Transmit(std::string_view bytes);

    const std::unique_ptr<os::Socket> m_socket;
    os::Event m_closed;
    std::mutex m_sending;
    std::atomic<rtsc::CSeq> m_lastRequest = 0;
    std::atomic<rtsc::CSeq> m_lastResponse = 0;
    rtsc::MessageParser m_parser;
    std::array<char, 4096> m_buffer{};
    std::string_view m_unread;
};

} // namespace vantorix::simulator
