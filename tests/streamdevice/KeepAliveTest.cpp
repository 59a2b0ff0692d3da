#include "tests/streamdevice/DeviceTest.h"

// Each case lasts a few cycles of the keep-alive, so each is short of steps: they run side by side.
namespace vantorix::test {
namespace {

constexpr auto kPingInterval = 5s;
constexpr char kLost[] = "SessionDisconnect";
constexpr char kBack[] = "Connected";

std::string Contacts(const std::string& ok)
{
    const std::string port = "<portID>1</portID><ok>" + ok + "</ok><description></description>";
    return Wrap("input", port) + Wrap("output", port);
}

std::string LostAlarm(const std::string& contacts)
{
    return Wrap("streamDeviceAlarmStatus",
                "<device><IP>127.0.0.1</IP><ok>false</ok><description>SessionDisconnect</description></device>"
                "<video><videoSource>1</videoSource><ok>false</ok><description></description></video>" +
                    contacts);
}

std::string BackAlarm(const std::string& contacts)
{
    return Wrap("streamDeviceAlarmStatus",
                "<device><ok>true</ok><description>Connected</description></device>" + contacts);
}

using KeepAliveTest = HostTest;

TEST_F(KeepAliveTest, PingsEveryFiveSecondsAndNeedsNoMoreThanTheResponseToOneOfThreeTries)
{
    std::atomic<int> pings = 0;
    const auto start = os::Clock::now();
    Session session;
    session.simulated.SetHook([&](const simulator::Message& message, Answer& answer) {
        if (message.text == kPing)
            answer = {.status = ++pings <= 2 ? 500 : 200, .replies = {}};
    });
    ASSERT_TRUE(session.simulated.WaitForMessage(kPing, 4));

    const auto sent = session.simulated.Messages(kPing);
    EXPECT_EQ(sent[0].body, std::string(kPing) + '\0');
    EXPECT_GE(sent[0].time - start, kPingInterval);
    EXPECT_LT(sent[2].time - sent[0].time, kPingInterval);
    EXPECT_GE(sent[3].time - sent[2].time, kPingInterval);
    EXPECT_EQ(session.simulated.Logins(), 1);
    EXPECT_THAT(session.Alarms(), IsEmpty());
}

TEST_F(KeepAliveTest, ADeviceThatGoesAwayIsReportedOnceAndOnceWhenItIsBack)
{
    Session session("KTLB1");
    const std::string configuration = session.Configuration();
    session.Device2()->StartMonitoringInputs(nullptr);
    session.simulated.GoAway();
    ASSERT_TRUE(session.WaitForAlarm(kLost));

    EXPECT_EQ(Outcome(session.device->GetConfiguration(Bstr().Put())),
              Failure("GetConfiguration", Message::NotInitialized));
    EXPECT_EQ(session.device->SetOutputValue(Bstr("1").Get(), 1), E_FAIL);
    std::this_thread::sleep_for(kPingInterval + 1s); // A second attempt fails.
    session.simulated.ComeBack();
    ASSERT_TRUE(session.WaitForAlarm(kBack));
    EXPECT_THAT(session.Alarms(), ElementsAre(LostAlarm(Contacts("false")), BackAlarm(Contacts("true"))));

    EXPECT_EQ(session.Configuration(), configuration);
    ASSERT_TRUE(session.simulated.Deliver(InputReport(1, 1)));
    EXPECT_THAT(session.Events().Events(kOnInputValueChange), SizeIs(1));
    EXPECT_EQ(session.device->PulseOutputValue(Bstr("1").Get(), 1, 0), S_OK);
    EXPECT_TRUE(session.simulated.WaitForMessage(kOutputOff));
    EXPECT_FALSE(session.simulated.WaitForMessage("<AlarmOutput>", 3, kQuietTime));
}

TEST_F(KeepAliveTest, ADeviceThatFallsSilentIsLostAndFoundAgain)
{
    Session session("VORDA");
    session.simulated.SetStall(Stall::Everything);
    ASSERT_TRUE(session.WaitForAlarm(kLost));
    EXPECT_THAT(session.simulated.Messages(kPing), SizeIs(3));
    session.simulated.SetStall(Stall::None);
    ASSERT_TRUE(session.WaitForAlarm(kBack));
    EXPECT_THAT(session.Alarms(), ElementsAre(LostAlarm(""), BackAlarm("")));
    EXPECT_TRUE(session.simulated.WaitForOpenConnections(1));
}

TEST_F(KeepAliveTest, GarbageEndsTheConnectionAndWhatWasCollectedOnIt)
{
    Session session;
    const auto fragments = simulator::Fragments(AlarmsDocument("Afresh"), 20);
    ASSERT_TRUE(session.simulated.Deliver(fragments.at(0)));
    session.simulated.SendRaw("\x01\xff no protocol at all\r\n\r\n");
    EXPECT_EQ(Outcome(session.device->GetCapabilities(Bstr().Put())),
              Failure("GetCapabilities", Message::ConnectionLost));

    // No fragment of the reconnection's own may clear the old one away.
    session.simulated.SetDocument("StreamerCapabilities", Wrap("StreamerCapabilities", Wrap("Productname", "VORDA")));
    ASSERT_TRUE(session.WaitForAlarm(kBack));
    EXPECT_THAT(session.Alarms(), ElementsAre(LostAlarm(Contacts("false")), BackAlarm("")));
    for (const std::string& fragment : fragments)
        ASSERT_TRUE(session.simulated.Deliver(fragment));
    EXPECT_EQ(TakeFailureType(session), "Afresh");
}

TEST_F(KeepAliveTest, AHalfMadeSessionCountsAsConnectedOnlyOnceItIsWhole)
{
    Session session;
    session.simulated.ClearMessages();
    session.simulated.SetHook(Refuse(kCapabilitiesRequest));
    session.simulated.DropConnections();
    ASSERT_TRUE(session.simulated.WaitForMessage(kCapabilitiesRequest, 2));
    std::this_thread::sleep_for(kQuietTime);
    EXPECT_THAT(session.Alarms(), ElementsAre(HasSubstr(kLost)));
    EXPECT_EQ(Outcome(session.device->GetAlarmStatus(Bstr().Put())),
              Failure("GetAlarmStatus", Message::NotInitialized));

    session.simulated.SetHook({});
    ASSERT_TRUE(session.WaitForAlarm(kBack));
    EXPECT_THAT(session.Alarms(), ElementsAre(HasSubstr(kLost), HasSubstr(kBack)));
    EXPECT_THAT(session.Capabilities(), HasSubstr("BRANTON"));
    EXPECT_TRUE(session.simulated.WaitForOpenConnections(1));
}

TEST_F(KeepAliveTest, NoCallOvertakesTheLoginOfAReconnection)
{
    Session session;
    const Bstr one("1");
    const auto switchOn = [&] { return session.device->SetOutputValue(one.Get(), 1) == S_OK; };
    session.simulated.DropConnections();
    ASSERT_TRUE(Eventually([&] { return FAILED(session.device->SetOutputValue(one.Get(), 0)); }));
    session.simulated.ClearMessages();

    const os::Deadline limit(60s);
    while (!switchOn() && !limit.HasPassed())
        std::this_thread::sleep_for(50us);
    EXPECT_TRUE(session.simulated.Output());
    EXPECT_THAT(Received(session.simulated).at(0), HasSubstr("<PluginKey>"));
}

TEST_F(KeepAliveTest, AReconnectionKeepsWhatTheConnectionDocumentDoesNotNameAndDrawsFreshKeys)
{
    simulator::Device simulated({.password = ""});
    const auto device = OpenDevice(Wrap("address", simulated.Address()));
    ASSERT_TRUE(device);
    ASSERT_EQ(device->SetConfiguration(Bstr(Wrap("DeviceConfiguration", Wrap("password", "new"))).Get()), S_OK);
    simulated.SetPassword("new");
    simulated.DropConnections();
    ASSERT_TRUE(simulated.WaitForLogins(2));
    const auto logins = simulated.Messages("<Password>");
    ASSERT_EQ(logins.size(), 2u);
    EXPECT_NE(ValueOf(logins[0].text, "PluginKey"), ValueOf(logins[1].text, "PluginKey"));
}

TEST_F(KeepAliveTest, ACancelDoesNotMakeAReconnectionSucceed)
{
    Session session;
    ASSERT_TRUE(StallReconnection(session));
    session.device->CancelBlockingCalls();
    EXPECT_FALSE(Eventually([&] { return !session.Alarms(kBack).empty(); }, kQuietTime));
}

TEST_F(KeepAliveTest, FailedPingsAreIgnoredDuringAFirmwareUpdate)
{
    Session session;
    ASSERT_TRUE(session.simulated.Deliver(Wrap("streamDeviceAlarmStatus", "FIRMWARE UPDATE STARTED")));
    ASSERT_TRUE(session.simulated.Deliver("DSP FIRMWARE FLASHING COMPLETED, but in no alarm status"));
    session.simulated.SetHook(Refuse(kPing));
    ASSERT_TRUE(session.simulated.WaitForMessage(kPing, 4));
    EXPECT_THAT(session.Alarms(kLost), IsEmpty());

    ASSERT_TRUE(session.simulated.Send(Wrap("streamDeviceAlarmStatus", "DSP FIRMWARE FLASHING COMPLETED")));
    EXPECT_TRUE(session.WaitForAlarm(kLost));
}

TEST_F(KeepAliveTest, HostThreadsCallAtOnceWhileTheDeviceDropsAndReturns)
{
    Session session("KTLB1");
    session.simulated.SetFragmentSize(400);
    const std::string configuration = session.Configuration();
    const auto device = session.Device2();
    const Bstr one("1");
    LONG input = 0;
    LONG output = 0;
    const std::function<void()> calls[] = {
        [&] { session.device->GetCapabilities(Bstr().Put()); },
        [&] { session.device->GetConfiguration(Bstr().Put()); },
        [&] { session.SetConfiguration(configuration); },
        [&] { device->GetAlarmStatus(Bstr().Put()); },
        [&] { device->SetOutputValue(one.Get(), 0); },
        [&] { device->PulseOutputValue(one.Get(), 1, 3); },
        [&] { device->GetInputValue(nullptr, &input); },
        [&] { device->GetOutputValue(nullptr, &output); },
        [&] { device->StartMonitoringInputs(nullptr); },
        [&] { AnalyticsOf(session)->StartAnalytics(); },
        [&] { session.simulated.Send(AlarmsDocument("Loss") + "<analyticsEvent/>"); },
    };
    std::atomic<bool> isOver = false;
    std::vector<std::future<void>> hosts;
    for (const auto& call : calls) {
        hosts.push_back(std::async(std::launch::async, [&] {
            for (; !isOver; std::this_thread::sleep_for(20ms)) {
                call();
                TakeError();
            }
        }));
    }

    for (std::size_t outage = 1; outage <= 2; ++outage) {
        std::this_thread::sleep_for(kQuietTime);
        session.simulated.DropConnections();
        EXPECT_TRUE(session.WaitForAlarm(kBack, outage));
    }
    isOver = true;
    for (auto& host : hosts) {
        while (host.wait_for(10ms) != std::future_status::ready)
            device->CancelBlockingCalls();
    }

    EXPECT_THAT(session.Alarms("<device>"),
                ElementsAre(HasSubstr(kLost), HasSubstr(kBack), HasSubstr(kLost), HasSubstr(kBack)));
    EXPECT_EQ(session.Configuration(), configuration);
}

} // namespace
} // namespace vantorix::test
