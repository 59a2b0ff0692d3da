// The session tests take the simulator's word. These check what they would not notice if it were too lenient.
#include "simulator/Device.h"

#include "adapter/streamdevice/login/Login.h"
#include "platform/rtsc/RunningClient.h"
#include "simulator/Monitor.h"

#include <gmock/gmock.h>

#include <utility>

namespace vantorix::simulator {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// A real client with its loop running, which collects the bodies the simulator sends. The tests
// talk to the device through Ask.
class Peer {
public:
    explicit Peer(Device& device) : m_device(device), m_client(Connect(device), Recorder(), [](rtsc::Status) {}) {}

    // A failed connection gives an empty handle, which is how a test sees that the device refused
    // it.
    static rtsc::ClientHandle Connect(const Device& device)
    {
        rtsc::ClientHandle client;
        rtsc::RTSC_clientConnect(client, "127.0.0.1", device.Port());
        return client;
    }

    // The bodies that come in reply, without their NUL.
    std::vector<std::string> Ask(const std::string& text)
    {
        EXPECT_EQ(RTSC_sendUserData(m_client.Handle(), text + '\0'), rtsc::Status::Ok);
        // The device takes one message after the other, so this one's response follows the last reply.
        EXPECT_EQ(RTSC_sendUserData(m_client.Handle(), "<Unknown/>"), rtsc::Status::Ok);
        EXPECT_TRUE(m_device.WaitUntilHandled());
        // Takes the replies out and leaves an empty list, so the next call returns only its own.
        return m_replies.Change([](auto& replies) { return std::exchange(replies, {}); });
    }

    void LogIn(std::string_view password = Settings().password) { Ask(BuildLoginDocument(password).value()); }

private:
    rtsc::UserDataCallback Recorder()
    {
        return [this](std::string_view body) {
            m_replies.Change([&](auto& replies) { replies.emplace_back(body.substr(0, body.size() - 1)); });
        };
    }

    Device& m_device;
    // Declared before m_client, whose loop writes to it through Recorder: it exists before the
    // first body can arrive and outlives the client.
    Monitor<std::vector<std::string>> m_replies{{}};
    rtsc::RunningClient m_client;
};

TEST(Simulator, ServesOnlyTheConnectionThatLoggedInWithTheRightPassword)
{
    Device device({.password = "right"});
    Peer admitted(device), refused(device), anonymous(device);
    admitted.LogIn("right");
    refused.LogIn("wrong");

    EXPECT_THAT(admitted.Ask("<PingReq/>"), ElementsAre("<PingRsp/>"));
    for (Peer* peer : {&refused, &anonymous}) {
        // The sends inside Ask still succeed, since the connection itself works without a login.
        // Only the reply is missing.
        EXPECT_THAT(peer->Ask("<LocalDeviceConfiguration/>"), IsEmpty());
        peer->Ask("<GPIOAlarmSettings><AlarmOutput>1</AlarmOutput></GPIOAlarmSettings>");
    }
    EXPECT_FALSE(device.Output());
    EXPECT_EQ(device.Logins(), 1);
    // Both writes arrived and were recorded, although neither switched the output.
    EXPECT_EQ(device.Messages("AlarmOutput").size(), 2u);
}

TEST(Simulator, MergesAWriteAndAcknowledgesItInFragments)
{
    Device device({.fragmentSize = 40});
    device.SetDocument("CameraSettings", "<CameraSettings><AE>1</AE><SS>2</SS><DC>3</DC></CameraSettings>");
    Peer peer(device);
    peer.LogIn();

    // The line break after the 7 is trimmed, while -1 and an empty element leave the stored 2 and
    // 3 in place. The merged document has 63 characters, so it is split after 40, right behind
    // "<DC>", and 23 remain. Each fragment carries its own size, the total and a number that
    // counts from 1.
    EXPECT_THAT(peer.Ask("<CameraSettings>\n  <AE>7\n  </AE><SS>-1</SS><DC /></CameraSettings>"),
                ElementsAre("<CameraSettings><AE>7</AE><SS>2</SS><DC>"
                            "<Param><PktSize>40</PktSize><TotalSize>63</TotalSize><PktId>1</PktId></Param>",
                            "3</DC></CameraSettings>"
                            "<Param><PktSize>23</PktSize><TotalSize>63</TotalSize><PktId>2</PktId></Param>"));
}

TEST(Simulator, RefusesConnectionsWhileAwayAndForgetsOnlyTheLogins)
{
    Device device;
    Peer before(device);
    before.LogIn();
    before.Ask("<GPIOAlarmSettings><AlarmOutput>1</AlarmOutput></GPIOAlarmSettings>");

    device.GoAway();
    // The first peer is still alive, so it was the device that closed the connection.
    EXPECT_EQ(device.OpenConnections(), 0);
    EXPECT_FALSE(Peer::Connect(device));

    device.ComeBack();
    Peer after(device);
    // The login belonged to the old connection, so the new one gets no answer. The output that was
    // switched on before the absence is still on.
    EXPECT_THAT(after.Ask("<PingReq/>"), IsEmpty());
    EXPECT_TRUE(device.Output());
}

} // namespace
} // namespace vantorix::simulator
