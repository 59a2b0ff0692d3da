#include "platform/rtsc/Client.h"

#include "platform/rtsc/Resolve.h"

#include <algorithm>
#include <array>
#include <utility>

namespace vantorix::rtsc {
namespace {

constexpr std::size_t kReceiveChunkBytes = 4096;

Status StatusOf(os::Io io) noexcept
{
    switch (io) {
    case os::Io::Done:
        return Status::Ok;
    case os::Io::Closed:
        return Status::ClosedByPeer;
    case os::Io::TimedOut:
        return Status::TimedOut;
    case os::Io::Interrupted:
        return Status::Interrupted;
    case os::Io::Failed:
        break;
    }
    return Status::NetworkError;
}

// The host goes into every request line, which a blank or a line break would cut in two.
bool FitsInUri(std::string_view host) noexcept
{
    return !host.empty() &&
           std::none_of(host.begin(), host.end(), [](char c) { return static_cast<unsigned char>(c) <= ' '; });
}

} // namespace

Status Client::Connect(const std::string& host, std::uint16_t port, const Patience& patience)
{
    if (!FitsInUri(host))
        return Status::UnknownHost;
    if (patience.Interrupted().IsSet())
        return Status::Interrupted;
    os::Endpoint peer{.port = port};
    if (const Status resolved = Resolve(host, patience, peer.address); Failed(resolved))
        return resolved;

    m_uri = "rtsp://" + host + ":" + std::to_string(port) + "/";
    m_socket = os::Socket::Tcp();
    if (!m_socket)
        return Status::OutOfResources;
    const os::Io connected = m_socket->Connect(peer, patience.Deadline(), {&patience.Interrupted()});
    return connected == os::Io::Failed ? Status::CannotConnect : StatusOf(connected);
}

Status Client::Run(const UserDataCallback& callback) noexcept
{
    {
        const std::lock_guard lock(m_mutex);
        if (m_endReason)
            return *m_endReason;
        if (m_loopThread)
            return Status::AlreadyRunning;
        m_loopThread = std::this_thread::get_id();
    }
    m_callback = &callback;
    Status reason = Status::Aborted;
    try {
        reason = ReceiveUntilEnd();
    } catch (...) {
        // Out of memory, or the callback threw. Either way a message is lost, so the connection cannot go on.
    }
    reason = End(reason);
    m_hNetworkFinishedEvent.Set();
    return reason;
}

Status Client::ReceiveUntilEnd()
{
    MessageParser parser;
    std::array<char, kReceiveChunkBytes> buffer;
    for (;;) {
        const auto received = m_socket->Receive(buffer, os::kNever, {&m_ended});
        if (received.status != os::Io::Done)
            return StatusOf(received.status);
        if (const Status status = Dispatch(parser, received.bytes, *this); Failed(status))
            return status;
    }
}

void Client::OnResponse(CSeq cseq, StatusCode status)
{
    const std::lock_guard lock(m_mutex);
    if (cseq != m_exchange.cseq || m_exchange.answered.IsSet())
        return;
    m_exchange.status = status;
    m_exchange.answered.Set();
}

Status Client::OnRequest(std::string_view userData, std::string_view response)
{
    const Turn turn(m_wire);
    if (const Status waited = AwaitTurn(turn, Patience(os::kNever, {})); Failed(waited))
        return waited;
    if (!userData.empty() && *m_callback)
        (*m_callback)(userData);
    if (m_afterCallback.empty())
        return StatusOf(m_socket->Send(response, kSendTimeout, {&m_ended}));
    return StatusOf(
        m_socket->Send(std::string(response) + std::exchange(m_afterCallback, {}), kSendTimeout, {&m_ended}));
}

Status Client::Send(std::string_view userData, const Patience& patience)
{
    const Turn turn(m_senders);
    if (const Status waited = AwaitTurn(turn, patience); Failed(waited))
        return waited;
    if (const Status written = WriteRequest(userData, patience); Failed(written))
        return written;
    return AwaitResponse(patience);
}

bool Client::SendAfterCallback(std::string_view userData)
{
    const std::lock_guard lock(m_mutex);
    if (m_endReason || m_loopThread != std::this_thread::get_id())
        return false;
    m_afterCallback += FormatUserData(m_uri, ++m_lastCSeq, userData);
    return true;
}

// From here on a late response to an earlier request matches nothing.
CSeq Client::BeginExchange()
{
    const std::lock_guard lock(m_mutex);
    m_exchange.answered.Reset();
    return m_exchange.cseq = ++m_lastCSeq;
}

Status Client::WriteRequest(std::string_view userData, const Patience& patience)
{
    const Turn turn(m_wire);
    if (const Status waited = AwaitTurn(turn, patience); Failed(waited))
        return waited;

    const std::string request = FormatUserData(m_uri, BeginExchange(), userData);
    std::string_view unsent = request;
    const auto hasBegun = [&] { return !unsent.empty() && unsent.size() < request.size(); };
    const os::Io sent = m_socket->SendFrom(unsent, patience.Deadline(), {&m_ended, &patience.Interrupted()});
    const Status status = sent == os::Io::Interrupted ? WhyGiveUp(patience) : StatusOf(sent);
    // A caller may give up before the first byte, which leaves nothing behind. The rest of a request that has begun
    // goes out all the same, or the connection would be lost for everyone: the peer would take whatever follows half a
    // request for the rest of it. Only the connection's own limit ends that.
    if (hasBegun() && (sent == os::Io::Interrupted || sent == os::Io::TimedOut))
        m_socket->SendFrom(unsent, kSendTimeout, {&m_ended});
    if (hasBegun())
        End(Status::NetworkError);
    return status;
}

Status Client::AwaitResponse(const Patience& patience)
{
    os::WaitAny({&m_exchange.answered, &m_ended, &patience.Interrupted()}, patience.Deadline());
    const std::lock_guard lock(m_mutex);
    if (m_exchange.answered.IsSet())
        return m_exchange.status == StatusCode::Ok ? Status::Ok : Status::Rejected;
    // An interrupt, once seen, stays set, and so does the end: the wait cannot have ended for no reason.
    return WhyGiveUp(patience);
}

Status Client::AwaitTurn(const Turn& turn, const Patience& patience) const
{
    if (!turn.Reached().IsSet())
        os::WaitAny({&turn.Reached(), &m_ended, &patience.Interrupted()}, patience.Deadline());
    return WhyGiveUp(patience);
}

// Ok while there is no reason to.
Status Client::WhyGiveUp(const Patience& patience) const noexcept
{
    if (patience.Interrupted().IsSet())
        return Status::Interrupted;
    if (m_ended.IsSet())
        return Status::NotConnected;
    return patience.Deadline().HasPassed() ? Status::TimedOut : Status::Ok;
}

void Client::Disconnect() noexcept
{
    End(Status::Ok);
    std::unique_lock lock(m_mutex);
    const bool loopIsElsewhere = m_loopThread && *m_loopThread != std::this_thread::get_id();
    lock.unlock();
    if (loopIsElsewhere)
        m_hNetworkFinishedEvent.Wait();
}

// The peer sees the end at once. The descriptor stays until the last handle goes, so no thread can meet a reused one.
Status Client::End(Status reason) noexcept
{
    const std::lock_guard lock(m_mutex);
    if (!m_endReason) {
        m_endReason = reason;
        m_ended.Set();
        m_socket->Shutdown();
    }
    return *m_endReason;
}

} // namespace vantorix::rtsc
