#pragma once

#include "platform/os/Socket.h"
#include "platform/rtsc/Dispatch.h"
#include "platform/rtsc/NetworkUse.h"
#include "platform/rtsc/Patience.h"
#include "platform/rtsc/Turn.h"

#include <thread>

namespace vantorix::rtsc {

// What a ClientHandle points to. Only the loop reads the socket; each sender writes its own request, which saves a
// hand-over between threads and means that nothing stays queued for a caller who has left.
class Client final : private Receiver {
public:
    // Once, before the client is shared.
    Status Connect(const std::string& host, std::uint16_t port, const Patience& patience);

    Status Run(const UserDataCallback& callback) noexcept;
    Status Send(std::string_view userData, const Patience& patience);
    bool SendAfterCallback(std::string_view userData);
    void Disconnect() noexcept;

private:
    struct Exchange {
        CSeq cseq = 0;
        StatusCode status{};
        os::Event answered;
    };

    Status ReceiveUntilEnd();
    void OnResponse(CSeq cseq, StatusCode status) override;
    Status OnRequest(std::string_view userData, std::string_view response) override;

    CSeq BeginExchange();
    Status WriteRequest(std::string_view userData, const Patience& patience);
    Status AwaitResponse(const Patience& patience);
    Status AwaitTurn(const Turn& turn, const Patience& patience) const;
    Status WhyGiveUp(const Patience& patience) const noexcept;

    // The first reason given stands, and is returned.
    Status End(Status reason) noexcept;

    const NetworkUse m_network;
    std::unique_ptr<os::Socket> m_socket;
    std::string m_uri;
    const UserDataCallback* m_callback = nullptr; // The loop's own.
    std::string m_afterCallback;                  // The loop's own too: requests that follow its answer.

    Turnstile m_senders; // Held for a whole exchange.
    Turnstile m_wire;    // Held to write, and by the loop from the start of a callback until its answer is out.
    os::Event m_ended;
    os::Event m_hNetworkFinishedEvent;

    std::mutex m_mutex;  // For what follows.
    CSeq m_lastCSeq = 0; // Taken by the holder of m_wire, so the peer sees the numbers rise.
    Exchange m_exchange;
    std::optional<Status> m_endReason;
    std::optional<std::thread::id> m_loopThread; // Stays when the loop has returned.
};

} // namespace vantorix::rtsc
