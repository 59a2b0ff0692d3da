/*
 * Lets go of the last reference to a device at awkward moments: inside an event, while another
 * thread is in the host's sink, or while the adapter waits for a reply or a pulse. ReleaseInside
 * hands the reference to an event handler, and ExpectPromptRelease drops it on the test's own
 * thread and takes the time. ExpectEnded then checks that the connection closes and that the
 * address can be opened again. The last test ends a whole process with its session still open.
 */
#include "tests/streamdevice/DeviceTest.h"

#include <cstdlib>

namespace vantorix::test {
namespace {

class ReleaseTest : public HostTest {
protected:
    // Lets go of `last` inside the first event with this id whose first argument contains `part`.
    template <typename Interface>
    static void ReleaseInside(ComPtr<Interface>& last, IUnknown* source, REFIID events, DISPID id,
                              std::string_view part, const std::function<void()>& provoke)
    {
        // Detach leaves the reference count alone, so the handler's Release gives back the very
        // reference that the test held.
        std::atomic<Interface*> held = last.Detach();
        std::atomic<bool> isReleased = false;
        // The sink is declared after the two atomics and so destroyed before them: its destructor
        // waits for running handlers, which use both by reference.
        const EventRecorder sink(source, events, [&](const FiredEvent& event) {
            // The id is compared first, so at(0) is not reached for other events, which may have
            // no arguments. The exchange gives the pointer out once: a second matching event gets
            // null and releases nothing.
            Interface* const object =
                event.id == id && Contains(event.arguments.at(0), part) ? held.exchange({}) : nullptr;
            if (object) {
                object->Release();
                isReleased = true;
            }
            return S_OK;
        });
        provoke();
        EXPECT_TRUE(Eventually([&] { return isReleased.load(); }, 2 * kPatience));
    }

    static void ReleaseInside(Session& session, DISPID id, std::string_view part, const std::function<void()>& provoke)
    {
        ReleaseInside(session.device, session.device.Get(), DIID__IStreamDeviceEvents, id, part, provoke);
        ExpectEnded(session);
    }

    // In less time than the wait that the release has to break off would take.
    static void ExpectPromptRelease(Session& session)
    {
        EXPECT_LT(TimeOf([&] { session.device.Reset(); }), kReplyLimit - 2s);
        ExpectEnded(session);
    }

    static void ExpectEnded(Session& session)
    {
        // The connection has to close while the device may still be stalled. The stall ends only
        // afterwards, because opening the device again needs its answers.
        EXPECT_TRUE(session.simulated.WaitForOpenConnections(0));
        session.simulated.SetStall(Stall::None);
        EXPECT_TRUE(Eventually([&] { return bool(OpenDevice(session.simulated.ConnectionDocument())); }))
            << "the address is still taken";
    }
};

TEST_F(ReleaseTest, InsideTheEventsOfTheReceivePath)
{
    // The input report is listed twice because it raises two events, and the object goes inside a
    // different one each time.
    const std::pair<std::string, DISPID> notices[] = {
        {"NO VIDEO", kOnAlarmStatusChange},
        {"<ProtocolChange/>", kOnAlarmStatusChange},
        {InputReport(1, 1), kOnAlarmStatusChange},
        {InputReport(1, 1), kOnInputValueChange},
    };
    for (const auto& notice : notices) {
        SCOPED_TRACE(notice.first);
        Session session;
        session.Device2()->StartMonitoringInputs(nullptr);
        ReleaseInside(session, notice.second, "", [&] {
            // More is under way while the object goes.
            for (int i = 0; i < 5; ++i)
                session.simulated.Send(notice.first);
        });
    }
}

TEST_F(ReleaseTest, InsideAnAnalyticsEvent)
{
    Session session;
    const auto report = [&] { session.simulated.Send("<analyticsEvent/>"); };
    auto analytics = AnalyticsOf(session);
    analytics->StartAnalytics();
    ReleaseInside(analytics, analytics.Get(), DIID__IStreamDeviceAnalyticsEvents, 1, "", report);
    ASSERT_TRUE(session.simulated.WaitUntilHandled());

    analytics = AnalyticsOf(session);
    analytics->StartAnalytics();
    // Here the device goes inside an event of another object, the analytics, to which the test
    // keeps its reference.
    ReleaseInside(session.device, analytics.Get(), DIID__IStreamDeviceAnalyticsEvents, 1, "", report);
    ExpectEnded(session);
}

TEST_F(ReleaseTest, InsideTheEventOfALostSession)
{
    Session session;
    ReleaseInside(session, kOnAlarmStatusChange, "SessionDisconnect", [&] { session.simulated.DropConnections(); });
}

TEST_F(ReleaseTest, InsideTheEventOfAReconnection)
{
    Session session;
    // The lost connection raises a SessionDisconnect alarm first. The text \"Connected\" passes
    // over it, so the release happens in the later alarm.
    ReleaseInside(session, kOnAlarmStatusChange, "Connected", [&] { session.simulated.DropConnections(); });
}

TEST_F(ReleaseTest, WhileAnEventRunsOnAnotherThread)
{
    os::Event isInside;
    os::Event mayLeave;
    Session session;
    const EventRecorder sink(session.device.Get(), DIID__IStreamDeviceEvents, [&](const FiredEvent&) {
        isInside.Set();
        EXPECT_TRUE(mayLeave.Wait(kPatience)) << "the release waits for the host's own sink";
        return S_OK;
    });
    session.simulated.Send("NO VIDEO");
    ASSERT_TRUE(isInside.Wait(kPatience));
    // The handler is still waiting for mayLeave, which is set after this line. If the release
    // waited for the handler, neither could go on until the handler's wait ran out.
    session.device.Reset();
    mayLeave.Set();
    ExpectEnded(session);
}

TEST_F(ReleaseTest, DuringAReconnection)
{
    Session session;
    ASSERT_TRUE(StallReconnection(session));
    ExpectPromptRelease(session);
    // The broken-off reconnection must not report anything more, so the alarm of the loss stays
    // the only one.
    EXPECT_THAT(session.Alarms(), ElementsAre(HasSubstr("SessionDisconnect")));
}

TEST_F(ReleaseTest, DuringALongPulse)
{
    Session session;
    ASSERT_EQ(session.device->PulseOutputValue(Bstr("1").Get(), 1, UINT32_MAX), S_OK);
    // The output must still be on: a duration that wrapped round in a calculation would end the
    // pulse early and show here.
    EXPECT_FALSE(session.simulated.WaitForOutput(false, kQuietTime));
    ExpectPromptRelease(session);
}

TEST_F(ReleaseTest, DuringTheReadBackAfterAProtocolChange)
{
    Session session;
    session.simulated.SetStall(Stall::Replies);
    session.simulated.Send("<ProtocolChange/>");
    // Once the request has arrived, the adapter is waiting for a reply that the stalled device
    // holds back.
    ASSERT_TRUE(session.simulated.WaitForMessage(kLocalRequest));
    ExpectPromptRelease(session);
}

TEST(ProcessExitTest, WithASessionOpenAndBusy)
{
    constexpr int kExitCode = 42;
    const auto host = [] {
        Session session;
        session.device->PulseOutputValue(Bstr("1").Get(), 1, 60'000);
        for (int i = 0; i < 100; ++i)
            session.simulated.Send("<ProtocolChange/>");
        session.WaitForAlarm("ProtocolChange");
        // std::exit does not destroy local objects, so the session is still open and its threads
        // are at work while the process shuts down.
        std::exit(kExitCode);
    };
    // This style runs the test program anew for the child process, where a plain fork would copy a
    // process without its other threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // A crash or a hang during the shutdown would not give the code 42.
    EXPECT_EXIT(host(), testing::ExitedWithCode(kExitCode), "");
}

} // namespace
} // namespace vantorix::test
