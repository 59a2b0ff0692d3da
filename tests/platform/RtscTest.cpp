/*
 * Runs the client against a plain socket on the loopback address and compares what crosses it byte
 * for byte. The fixture listens on a port that the system picks, connects m_client to it and keeps
 * the accepted end as m_peer. StartLoop runs the client's network loop, while Send calls
 * RTSC_sendUserData on another thread, so that the test itself is free to answer as the peer
 * through PeerGets and PeerSends. When the loop ends, its final callback stores the status and
 * then sets m_finished, which FinalStatus waits for. A test that goes on after an ending drops
 * m_running and calls Connect before it starts the next loop.
 */
#include "platform/com/ModuleCount.h"
#include "platform/os/Socket.h"
#include "platform/rtsc/Message.h"
#include "platform/rtsc/NetworkUse.h"
#include "platform/rtsc/RunningClient.h"

#include <gtest/gtest.h>

#include <array>
#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

namespace vantorix::rtsc {
namespace {

using namespace std::chrono_literals;
using namespace std::string_literals;

// Bounds the waits that are expected to succeed, so that a failure ends the test instead of
// hanging it.
constexpr auto kLong = 30s;

std::string Ok(int cseq)
{
    return "RTSP/1.0 200 OK\r\nCSeq: " + std::to_string(cseq) + "\r\n\r\n";
}

std::string Notice(int cseq, const std::string& body)
{
    return "SET_PARAMETER * RTSP/1.0\r\nCSeq: " + std::to_string(cseq) +
           "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

// The test plays the peer, byte for byte.
class Rtsc : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_listener->Bind({os::kLoopback, 0}) && m_listener->Listen());
        Connect("127.0.0.1");
    }

    // The client connects before anyone accepts, which works because a listening socket queues the
    // connection. A further call replaces m_peer and so closes the peer's end of the previous
    // connection.
    void Connect(const std::string& host)
    {
        ASSERT_EQ(RTSC_clientConnect(m_client, host, m_listener->LocalPort()), Status::Ok);
        m_peer = m_listener->Accept(kLong);
        ASSERT_TRUE(m_peer);
    }

    void StartLoop(UserDataCallback callback = {})
    {
        m_finished.Reset();
        // The status is written before the event is set, so whoever has waited for m_finished may
        // read m_finalStatus without a lock.
        m_running = std::make_unique<RunningClient>(m_client, std::move(callback), [this](Status status) {
            m_finalStatus = status;
            m_finished.Set();
        });
    }

    // An empty result means the loop did not end in time. It compares unequal to every Status, so
    // the caller's EXPECT_EQ fails.
    std::optional<Status> FinalStatus() { return m_finished.Wait(kLong) ? std::optional(m_finalStatus) : std::nullopt; }

    std::future<Status> Send(std::string body)
    {
        // The handle is copied now, on the test's thread, because a disconnect may empty m_client
        // while the send is still under way.
        return std::async(std::launch::async,
                          [this, client = m_client, body] { return RTSC_sendUserData(client, body, {&m_cancel}); });
    }

    std::string Request(int cseq, const std::string& body) const
    {
        return "SET_PARAMETER rtsp://127.0.0.1:" + std::to_string(m_listener->LocalPort()) +
               "/ RTSP/1.0\r\nCSeq: " + std::to_string(cseq) +
               "\r\nContent-Type: application/octet-stream\r\nContent-Length: " + std::to_string(body.size()) +
               "\r\n\r\n" + body;
    }

    void PeerSends(const std::string& bytes) { ASSERT_EQ(m_peer->Send(bytes, kLong), os::Io::Done); }

    // Reads exactly as many bytes as expected, in however many pieces they come. Surplus bytes
    // stay in the socket and make the next PeerGets or PeerSeesTheEnd fail. In the message of a
    // failed read, trailing question marks stand for bytes that never came.
    void PeerGets(const std::string& expected)
    {
        std::string bytes(expected.size(), '?');
        for (std::span<char> rest = bytes; !rest.empty();) {
            const auto received = m_peer->Receive(rest, kLong);
            ASSERT_EQ(received.status, os::Io::Done) << bytes;
            rest = rest.subspan(received.bytes.size());
        }
        ASSERT_EQ(bytes, expected);
    }

    // An unread byte would be received as Done, so this also proves that the client sent nothing
    // more.
    void PeerSeesTheEnd()
    {
        char byte = 0;
        EXPECT_EQ(m_peer->Receive({&byte, 1}, kLong).status, os::Io::Closed);
    }

    void TearDown() override
    {
        // The members are destroyed only after TearDown, which would be too late for the check
        // below.
        m_running.reset();
        // Joins the module's threads, as a host does before it unloads the library.
        EXPECT_EQ(com::CanUnloadNow(), S_OK);
    }

    // The order of the members matters: the network is destroyed last, after the sockets, and
    // m_running first, because its callbacks use the events, the status and the bodies declared
    // above it.
    const NetworkUse m_network;
    const std::unique_ptr<os::Socket> m_listener = os::Socket::Tcp();
    std::unique_ptr<os::Socket> m_peer;
    ClientHandle m_client;
    os::Event m_cancel, m_finished, m_inCallback, m_leaveCallback;
    Status m_finalStatus{};
    std::vector<std::string> m_bodies;
    std::unique_ptr<RunningClient> m_running;
};

TEST_F(Rtsc, CarriesRequestsInBothDirections)
{
    auto sent = Send("<A/>\0"s);
    StartLoop([this](std::string_view body) { m_bodies.emplace_back(body); });
    PeerGets(Request(1, "<A/>\0"s));
    // Two requests in one write, the second without a body. Both are answered, but m_bodies shows
    // that the callback runs only for the first.
    PeerSends(Notice(1, "<B/>\0"s) + Notice(2, ""));
    PeerGets(Ok(1) + Ok(2));
    // Answering the peer's requests does not complete the client's own, which still waits for the
    // response to its CSeq.
    EXPECT_EQ(sent.wait_for(0s), std::future_status::timeout);
    PeerSends(Ok(1));
    EXPECT_EQ(sent.get(), Status::Ok);

    // The longest body that is accepted; the next test has 2049 bytes refused.
    sent = Send(std::string(2048, 'x'));
    PeerGets(Request(2, std::string(2048, 'x')));
    // The first response with the right CSeq decides, so the Ok that follows it for the same
    // request changes nothing.
    PeerSends("RTSP/1.0 401 Unauthorized\r\nCSeq: 2\r\n\r\n" + Ok(2));
    EXPECT_EQ(sent.get(), Status::Rejected);

    m_running.reset();
    EXPECT_EQ(FinalStatus(), Status::Ok);
    EXPECT_EQ(m_bodies, std::vector{"<B/>\0"s});
    PeerSeesTheEnd();
}

TEST_F(Rtsc, RefusesWhatItCannotDoWithoutSendingAnything)
{
    EXPECT_EQ(RTSC_sendUserData(nullptr, "a"), Status::NotConnected);
    EXPECT_EQ(RTSC_sendUserData(m_client, {}), Status::InvalidArgument);
    EXPECT_EQ(RTSC_sendUserData(m_client, std::string(2049, 'x')), Status::InvalidArgument);
    EXPECT_TRUE(Failed(RTSC_clientPause(m_client)));
    EXPECT_FALSE(Failed(RTSC_clientUninitializePresentation(m_client)));
    m_cancel.Set();
    EXPECT_EQ(Send("a").get(), Status::Interrupted);

    // Both handles refer to one client. The disconnect empties only the handle it is given, and
    // the copy then finds the client closed.
    const ClientHandle copy = m_client;
    EXPECT_EQ(RTSC_clientDisconnect(m_client), Status::Ok);
    EXPECT_FALSE(m_client);
    EXPECT_EQ(RTSC_sendUserData(copy, "a"), Status::NotConnected);
    // Reading the end at once shows that none of the refused calls above sent a byte.
    PeerSeesTheEnd();
}

TEST_F(Rtsc, ConnectsByNameAndSetsTheHandleOnlyOnSuccess)
{
    Connect("localhost");

    // Bound but not listening: the port stays taken, and connecting to it fails.
    const auto deaf = os::Socket::Tcp();
    ASSERT_TRUE(deaf->Bind({os::kLoopback, 0}));
    ClientHandle client;
    EXPECT_TRUE(Failed(RTSC_clientConnect(client, "127.0.0.1", deaf->LocalPort())));
    EXPECT_EQ(RTSC_clientConnect(client, "", m_listener->LocalPort()), Status::UnknownHost);
    // The host becomes part of the URL in each request, where this one would add a header line of
    // its own.
    EXPECT_EQ(RTSC_clientConnect(client, "127.0.0.1 \r\nA: b", m_listener->LocalPort()), Status::UnknownHost);
    m_cancel.Set();
    EXPECT_EQ(RTSC_clientConnect(client, "localhost", m_listener->LocalPort(), {&m_cancel}), Status::Interrupted);
    EXPECT_FALSE(client);
}

TEST_F(Rtsc, NeverTakesALateResponseForTheNext)
{
    StartLoop();
    const auto start = os::Clock::now();
    EXPECT_EQ(Send("a").get(), Status::TimedOut);
    EXPECT_GE(os::Clock::now() - start, 2000ms);

    auto sent = Send("b");
    // The request that timed out did go out, and its number 1 is not used again.
    PeerGets(Request(1, "a") + Request(2, "b"));
    m_cancel.Set();
    // Resetting the event at once must not hide it from the send, which is already waiting for its
    // response.
    m_cancel.Reset();
    EXPECT_EQ(sent.get(), Status::Interrupted);

    sent = Send("c");
    PeerGets(Request(3, "c"));
    // The responses to the two abandoned requests arrive first. Had either been taken for request
    // 3, the result would be Ok instead of Rejected.
    PeerSends(Ok(1) + Ok(2) + "RTSP/1.0 500 No\r\nCSeq: 3\r\n\r\n");
    EXPECT_EQ(sent.get(), Status::Rejected);
}

TEST_F(Rtsc, SendsNothingDuringACallbackNorForCallersWhoGaveUp)
{
    StartLoop([this](std::string_view) {
        m_inCallback.Set();
        // The callback occupies the network loop, so a send from inside it cannot go out and has
        // to time out rather than block forever.
        EXPECT_EQ(RTSC_sendUserData(m_client, "from inside"), Status::TimedOut);
        m_leaveCallback.Wait(kLong);
    });
    PeerSends(Notice(7, "a"));
    ASSERT_TRUE(m_inCallback.Wait(kLong));
    EXPECT_EQ(Send("from outside").get(), Status::TimedOut);
    m_leaveCallback.Set();
    // The answer to the notice is the next thing the peer reads, so neither of the two sends went
    // out while the callback ran.
    PeerGets(Ok(7));

    auto sent = Send("afterwards");
    MessageParser parser;
    std::optional<Message> request;
    // Reads up to the first whole request, whatever its CSeq, since the test leaves open whether
    // abandoned sends use up numbers. Its body shows that they were dropped and not sent late.
    for (char byte = 0; !request;) {
        auto received = m_peer->Receive({&byte, 1}, kLong);
        ASSERT_EQ(received.status, os::Io::Done);
        request = parser.Next(received.bytes);
    }
    EXPECT_EQ(request->body, "afterwards");
}

// What the peer has read of a run of requests that should all be whole, up to the one whose body is "after".
class RequestReader {
public:
    explicit RequestReader(std::string body) : m_body(std::move(body)) {}

    // A request may be spread over several calls: the parser keeps the unfinished part, and the
    // loop ends when no further message is complete.
    void Take(std::string_view bytes)
    {
        while (const auto message = m_parser.Next(bytes)) {
            // Once false, this stays false. Numbers have to rise but may leave gaps, for callers
            // who gave up before their first byte. A request that was cut short would swallow the
            // start of the next one and show up as a wrong body or a parser failure.
            m_isWhole = m_isWhole && message->IsRequest() && message->cseq && (!m_last || *message->cseq > *m_last) &&
                        (message->body == m_body || message->body == "after");
            m_last = message->cseq;
            if (message->body == "after")
                m_after = m_last;
        }
        m_isWhole = m_isWhole && !m_parser.Failed();
    }

    bool IsWhole() const { return m_isWhole; }
    // Of the request "after".
    std::optional<CSeq> After() const { return m_after; }

private:
    const std::string m_body;
    MessageParser m_parser;
    std::optional<CSeq> m_last;
    std::optional<CSeq> m_after;
    bool m_isWhole = true;
};

// Sends from one thread, whose writes the system may merge, so that a boundary of its buffers can fall inside a
// request. Each call of RTSC_sendUserData from a thread of its own would start a new buffer instead.
class OneSendingThread {
public:
    OneSendingThread(ClientHandle client, const os::Event& cancel)
        : m_thread([this, client = std::move(client), &cancel](std::stop_token stop) {
              // After a stop request the wait still returns true while bodies are queued, so each
              // accepted body is sent and its promise kept before the thread ends.
              for (std::unique_lock lock(m_mutex); m_wake.wait(lock, stop, [&] { return !m_bodies.empty(); });) {
                  const std::string body = std::move(m_bodies.front());
                  m_bodies.pop_front();
                  auto result = std::move(m_results.front());
                  m_results.pop_front();
                  // Unlocked while sending, so that Send can queue more without waiting for the
                  // network.
                  lock.unlock();
                  result.set_value(RTSC_sendUserData(client, body, {&cancel}));
                  lock.lock();
              }
          })
    {
    }

    std::future<Status> Send(std::string body)
    {
        const std::lock_guard lock(m_mutex);
        m_bodies.push_back(std::move(body));
        // The woken thread needs the mutex, which is held until the promise is queued as well. The
        // fronts of both queues therefore belong together.
        m_wake.notify_one();
        return m_results.emplace_back().get_future();
    }

private:
    std::mutex m_mutex;
    std::condition_variable_any m_wake;
    std::deque<std::string> m_bodies;
    std::deque<std::promise<Status>> m_results;
    // Declared last, so that the thread starts when the queues exist and is stopped and joined
    // before they are destroyed.
    std::jthread m_thread;
};

// The peer reads only now and then, so that the connection fills up and now and then a request can go out only in
// part. Its caller gives up; the rest goes out as soon as the peer reads again, and the connection carries on.
TEST_F(Rtsc, ACallerWhoGivesUpHalfwayThroughItsRequestStillSendsItWhole)
{
    constexpr int kMaxAttempts = 10000;
    // For every 20 requests the peer takes at most 4096 bytes, far less than they add, so the
    // buffers fill up.
    constexpr int kAttemptsPerBite = 20;
    RequestReader reader(std::string(kMaxUserDataBytes, 'x'));
    std::array<char, 4096> bite;
    const auto read = [&](os::Deadline deadline) {
        const auto received = m_peer->Receive(bite, deadline);
        if (received.status == os::Io::Done)
            reader.Take(received.bytes);
        return received.status;
    };

    StartLoop();
    OneSendingThread sender(m_client, m_cancel);
    std::future<Status> sent;
    for (int attempt = 0;; ++attempt) {
        if (attempt == kMaxAttempts)
            GTEST_SKIP() << "this system never cut a request short";
        m_cancel.Reset();
        sent = sender.Send(std::string(kMaxUserDataBytes, 'x'));
        std::this_thread::sleep_for(1ms); // Mostly long enough for the request to be written.
        m_cancel.Set();
        // A cancelled send returns promptly unless part of its request is already out. One that is
        // still busy after 100 ms is the case this test is looking for.
        if (sent.wait_for(100ms) == std::future_status::timeout)
            break; // Finishing its request.
        // Before its first byte or after its last, which both leave the connection as it was.
        ASSERT_EQ(sent.get(), Status::Interrupted) << "attempt " << attempt;
        if (attempt % kAttemptsPerBite == 0)
            read(1ms);
    }

    // Reading makes room for the rest of the request. A read that times out is fine here, a closed
    // connection is not.
    while (sent.wait_for(0s) == std::future_status::timeout)
        ASSERT_NE(read(10ms), os::Io::Closed);
    EXPECT_EQ(sent.get(), Status::Interrupted);
    m_cancel.Reset();
    auto after = sender.Send("after");
    while (!reader.After())
        ASSERT_EQ(read(kLong), os::Io::Done);
    EXPECT_TRUE(reader.IsWhole());
    // The number depends on how many attempts it took, so it comes from the request itself.
    PeerSends(Ok(static_cast<int>(*reader.After())));
    EXPECT_EQ(after.get(), Status::Ok);
}

TEST_F(Rtsc, CallersTakeTurns)
{
    StartLoop();
    std::vector<std::future<Status>> sends;
    // The bodies are all the same because the threads may arrive in any order, while the numbers
    // on the wire still run from 1 to 8.
    for (int i = 0; i < 8; ++i)
        sends.push_back(Send("a"));
    for (int cseq = 1; cseq <= 8; ++cseq) {
        PeerGets(Request(cseq, "a"));
        PeerSends(Notice(cseq, "b"));
        // If the next request went out before the response to this one, its bytes would appear
        // here in place of the Ok.
        PeerGets(Ok(cseq));
        PeerSends(Ok(cseq));
    }
    for (auto& sent : sends)
        EXPECT_EQ(sent.get(), Status::Ok);
}

TEST_F(Rtsc, EveryEndOfTheConnectionEndsTheSendsInProgress)
{
    // Each way to end the connection, with the status that the loop reports for it. The last one
    // relies on the callback below, which throws.
    const std::pair<Status, std::function<void()>> endings[] = {
        {Status::Ok, [this] { RTSC_clientDisconnect(m_client); }},
        {Status::ClosedByPeer, [this] { m_peer.reset(); }},
        {Status::ProtocolError, [this] { PeerSends("\x01"); }},
        {Status::Aborted, [this] { PeerSends(Notice(1, "a")); }},
    };
    for (const auto& [status, end] : endings) {
        SCOPED_TRACE(RTSC_statusToString(status));
        StartLoop([](std::string_view) { throw 1; });
        auto first = Send("a");
        // Makes sure that "a" is on the wire and waits for its response before "b" is queued
        // behind it.
        PeerGets(Request(1, "a"));
        auto queued = Send("b");
        end();
        EXPECT_EQ(first.get(), Status::NotConnected);
        EXPECT_EQ(queued.get(), Status::NotConnected);
        EXPECT_EQ(FinalStatus(), status);
        if (m_peer)
            PeerSeesTheEnd();
        m_running.reset();
        Connect("127.0.0.1");
    }
}

TEST_F(Rtsc, ADisconnectWaitsForTheCallback)
{
    StartLoop([this](std::string_view) {
        m_inCallback.Set();
        m_leaveCallback.Wait(kLong);
    });
    PeerSends(Notice(1, "a"));
    ASSERT_TRUE(m_inCallback.Wait(kLong));
    EXPECT_EQ(RTSC_clientNetworkRun(m_client, {}), Status::AlreadyRunning);
    auto disconnected = std::async(std::launch::async, [this] { return RTSC_clientDisconnect(m_client); });
    // The connection closes while the callback is still running, but the call to disconnect
    // returns only after the callback has.
    PeerSeesTheEnd();
    EXPECT_EQ(disconnected.wait_for(50ms), std::future_status::timeout);
    m_leaveCallback.Set();
    EXPECT_EQ(disconnected.get(), Status::Ok);
}

TEST_F(Rtsc, MayBeDroppedBeforeTheLoopStartsOrFromInsideIt)
{
    // Repeated because the drop races with the start of the loop; whichever comes first, the final
    // status is Ok.
    for (int i = 0; i < 50; ++i) {
        StartLoop();
        m_running.reset();
        ASSERT_EQ(FinalStatus(), Status::Ok);
        Connect("127.0.0.1");
    }

    StartLoop([this](std::string_view body) {
        m_bodies.emplace_back(body);
        m_leaveCallback.Wait(kLong);
        m_running.reset();
    });
    // Set only after StartLoop has assigned m_running, so that the reset in the callback cannot
    // overlap with the assignment.
    m_leaveCallback.Set();
    PeerSends(Notice(1, "a") + Notice(2, "b"));
    EXPECT_EQ(FinalStatus(), Status::Ok);
    // The second notice arrived together with the first but is no longer delivered.
    EXPECT_EQ(m_bodies, std::vector{"a"s});
}

TEST_F(Rtsc, APeerThatFloodsAndNeverReadsIsDropped)
{
    StartLoop();
    std::string flood;
    // Each request takes 30 bytes and a 501 response to it 50, so the answers that nobody reads
    // grow faster than the flood itself.
    for (int i = 0; i < 1000; ++i)
        flood += "X * RTSP/1.0\nCSeq:1000000000\n\n";
    auto flooding = std::async(std::launch::async, [&] {
        // Setting m_finished also releases a send that is blocked, so this thread ends together
        // with the loop.
        while (m_peer->Send(flood, os::kNever, {&m_finished}) == os::Io::Done) {
        }
    });
    while (!m_finished.IsSet())
        EXPECT_TRUE(Failed(Send("a").get()));
    EXPECT_TRUE(Failed(m_finalStatus));
}

} // namespace
} // namespace vantorix::rtsc
