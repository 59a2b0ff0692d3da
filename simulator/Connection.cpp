/*
 * Carries RTSP over one socket for one receiving thread and any number of senders. Receive
 * compares the numbers of responses with those that SendBodies gave out, which is how
 * AwaitsResponse can tell that a request is still open.
 */
#include "simulator/Connection.h"

namespace vantorix::simulator {
namespace {

// A peer that takes nothing for this long is given up.
constexpr std::chrono::seconds kSendTimeout{30};

} // namespace

std::optional<rtsc::Message> Connection::Receive()
{
    while (IsOpen() && !m_parser.Failed()) {
        // Bytes behind a complete message stay in m_unread for the next call, so the socket is
        // read only when they are used up.
        if (m_unread.empty()) {
            const auto received = m_socket->Receive(m_buffer, os::kNever, {&m_closed});
            if (received.status != os::Io::Done)
                break;
            m_unread = received.bytes;
        }
        if (auto message = m_parser.Next(m_unread)) {
            // The adapter responds in order. Responses to requests among raw bytes may carry any number.
            if (!message->IsRequest() && message->cseq > m_lastResponse.load() && message->cseq <= m_lastRequest.load())
                m_lastResponse = *message->cseq;
            return message;
        }
    }
    return std::nullopt;
}

bool Connection::SendBodies(std::span<const std::string> bodies)
{
    // The lock spans both numbering and sending, so the numbers go out in rising order.
    const std::lock_guard lock(m_sending);
    std::string requests;
    for (const std::string& body : bodies)
        requests += rtsc::FormatUserData("*", ++m_lastRequest, body);
    return Transmit(requests);
}

bool Connection::SendRaw(std::string_view bytes)
{
    const std::lock_guard lock(m_sending);
    return Transmit(bytes);
}

void Connection::Respond(const rtsc::Message& request, rtsc::StatusCode status)
{
    SendRaw(rtsc::FormatResponse(status, request.cseq));
}

void Connection::Close()
{
    m_closed.Set();
    m_socket->Shutdown();
}

bool Connection::Transmit(std::string_view bytes)
{
    // Nothing to send counts as success, so callers may pass an empty list of bodies.
    if (bytes.empty() || m_socket->Send(bytes, kSendTimeout, {&m_closed}) == os::Io::Done)
        return true;
    Close();
    return false;
}

} // namespace vantorix::simulator
