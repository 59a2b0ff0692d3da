/*
 * Checks the sockets with real connections and datagrams on the loopback address. SetUp starts the
 * network and builds a connected pair, m_client and m_server; the listener is gone by the time a
 * test starts. The tests then cover a large transfer, calls that block until a deadline or an
 * event, a peer that disappears, and datagrams of unusual length.
 */
#include "platform/os/Socket.h"

#include "platform/os/Network.h"

#include <gtest/gtest.h>

#include <future>
#include <thread>

namespace vantorix::os {
namespace {

using namespace std::chrono_literals;

class Sockets : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(StartNetwork());
        const auto listener = Socket::Tcp();
        ASSERT_TRUE(listener->Bind({kLoopback, 0}) && listener->Listen());
        m_client = Socket::Tcp();
        ASSERT_EQ(m_client->Connect({*ParseAddress("127.0.0.1"), listener->LocalPort()}, 20s), Io::Done);
        m_server = listener->Accept(20s);
        ASSERT_TRUE(m_server);
    }

    std::unique_ptr<Socket> m_client, m_server;
    char m_buffer[65536];
};

TEST_F(Sockets, ALargeSendArrivesWholeAndIsFollowedByTheClose)
{
    std::string sent(16 << 20, '\0');
    // The pattern repeats every 251 bytes, which no power of two is a multiple of. A lost block of
    // 4096 bytes, for example, would shift it by 80 and be noticed.
    for (std::size_t i = 0; i < sent.size(); ++i)
        sent[i] = static_cast<char>(i % 251);
    auto sender = std::async(std::launch::async, [&] {
        const Io result = m_client->Send(sent, 60s);
        // Closes as soon as Send returns, while much of the data may still be on its way.
        m_client.reset();
        return result;
    });

    std::string arrived;
    Socket::Received part{};
    while ((part = m_server->Receive(m_buffer, 60s)).status == Io::Done)
        arrived += part.bytes;
    EXPECT_EQ(part.status, Io::Closed);
    EXPECT_EQ(sender.get(), Io::Done);
    // Compared inside EXPECT_TRUE so that a failure does not print two strings of 16 MiB.
    EXPECT_TRUE(arrived == sent);
}

TEST_F(Sockets, BlockedCallsEndByDeadlineOrEventAndTheSocketWorksOn)
{
    Event stop;
    EXPECT_EQ(m_client->Receive(m_buffer, 20ms, {&stop}).status, Io::TimedOut);
    auto receiver = std::async(std::launch::async, [&] { return m_client->Receive(m_buffer, kNever, {&stop}).status; });
    // Nobody reads at the other end, so the sends fill the buffers and block. One event has to end
    // both this thread and the receiving one, which use the same socket.
    auto sender = std::async(std::launch::async, [&] {
        Io result = Io::Done;
        while (result == Io::Done)
            result = m_client->Send(std::string(1 << 20, 'x'), kNever, {&stop});
        return result;
    });
    std::this_thread::sleep_for(200ms);
    stop.Set();
    EXPECT_EQ(receiver.get(), Io::Interrupted);
    EXPECT_EQ(sender.get(), Io::Interrupted);

    stop.Reset();
    ASSERT_EQ(m_server->Send("on", 20s), Io::Done);
    EXPECT_EQ(m_client->Receive(m_buffer, 20s, {&stop}).bytes, "on");
}

TEST_F(Sockets, AGonePeerFailsSendsAndConnectsWithoutASignal)
{
    m_server.reset();
    const Deadline deadline = 20s;
    Io result = Io::Done;
    // The first sends may still succeed, until the system has learned that the peer is gone.
    while (result == Io::Done && !deadline.HasPassed())
        result = m_client->Send("x", deadline);
    EXPECT_EQ(result, Io::Failed);

    const auto notListening = Socket::Tcp();
    ASSERT_TRUE(notListening->Bind({kLoopback, 0}));
    EXPECT_EQ(Socket::Tcp()->Connect({kLoopback, notListening->LocalPort()}, 20s), Io::Failed);
}

TEST_F(Sockets, DatagramsMayBeEmptyOrTooLong)
{
    const auto socket = Socket::Udp();
    ASSERT_TRUE(socket->Bind({kLoopback, 0}));
    char room[4];
    // An empty datagram is Done with no bytes, not Closed. Of "too long" only "too " fits into the
    // room, and that is Done as well.
    for (const std::string_view datagram : {"", "too long"}) {
        ASSERT_EQ(socket->SendTo({kLoopback, socket->LocalPort()}, datagram, 20s), Io::Done);
        const auto received = socket->Receive(room, 20s);
        EXPECT_EQ(received.status, Io::Done);
        EXPECT_EQ(received.bytes, datagram.substr(0, sizeof room));
    }
}

} // namespace
} // namespace vantorix::os
