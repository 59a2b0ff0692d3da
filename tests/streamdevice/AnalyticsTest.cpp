/*
 * Checks how reports from the simulated device become events of the analytics object. Deliver
 * passes a text through the session's simulated device, and an EventRecorder attached to the
 * object lists what it fires. The object reports only between StartAnalytics and StopAnalytics,
 * and only while the host holds it. The other tests cover its lifetime, its use from several
 * threads and the methods it does not implement.
 */
#include "tests/streamdevice/DeviceTest.h"

namespace vantorix::test {
namespace {

constexpr DISPID kDetected = 1;
constexpr DISPID kReturnedToNormal = 2;
constexpr char kReport[] = "<analyticsEvent>Motion, not ok</analyticsEvent>";

class AnalyticsTest : public HostTest {
protected:
    void Deliver(std::string_view text) { ASSERT_TRUE(m_session.simulated.Deliver(text)); }

    Session m_session;
};

TEST_F(AnalyticsTest, ReportsBecomeEventsOnlyWhileItRuns)
{
    // Together with kReport this pins down how the two events are told apart: the capital OK
    // inside "LOOKS" counts as a return to normal, the small "ok" in kReport does not.
    const std::string allClear = "<analyticsEvent>LOOKS fine</analyticsEvent>";
    Deliver(kReport);
    const auto analytics = AnalyticsOf(m_session);
    // Attached first and failing each event, to show that the second sink still gets its own.
    const EventRecorder failing(analytics.Get(), DIID__IStreamDeviceAnalyticsEvents, [](auto&) { return E_FAIL; });
    const EventRecorder sink(analytics.Get(), DIID__IStreamDeviceAnalyticsEvents);
    Deliver(kReport);

    EXPECT_EQ(analytics->StartAnalytics(), S_OK);
    Deliver(kReport);
    Deliver(allClear);
    // The reports go to the analytics object alone and not to the session's events.
    EXPECT_THAT(m_session.Events().Events(), IsEmpty());
    Deliver("analyticsEvent NO VIDEO");
    EXPECT_EQ(analytics->StopAnalytics(), S_OK);
    Deliver(kReport);

    EXPECT_THAT(sink.Events(),
                ElementsAre(FiredEvent{kDetected, {kReport}}, FiredEvent{kReturnedToNormal, {allClear}}));
}

TEST_F(AnalyticsTest, IsOneObjectForAsLongAsTheHostHoldsIt)
{
    auto first = AnalyticsOf(m_session);
    EXPECT_EQ(AnalyticsOf(m_session).Get(), first.Get());
    first->StartAnalytics();
    const EventRecorder oldSink(first.Get(), DIID__IStreamDeviceAnalyticsEvents);
    // Gives up the host's last reference while the object is running. The next report must reach
    // neither the old sink nor a later object.
    first.Reset();
    Deliver(kReport);
    EXPECT_EQ(m_session.Device2()->GetStreamDeviceAnalytics(nullptr), S_OK);

    // A new object that has not been started, so it stays quiet even though the previous one was
    // running.
    const auto second = AnalyticsOf(m_session);
    const EventRecorder newSink(second.Get(), DIID__IStreamDeviceAnalyticsEvents);
    Deliver(kReport);
    EXPECT_THAT(oldSink.Events(), IsEmpty());
    EXPECT_THAT(newSink.Events(), IsEmpty());

    // The connection closes although the host still holds the analytics object, and calls on that
    // object still succeed.
    m_session.device.Reset();
    EXPECT_TRUE(m_session.simulated.WaitForOpenConnections(0));
    EXPECT_EQ(second->StartAnalytics(), S_OK);
}

TEST_F(AnalyticsTest, ComesAndGoesWhileReportsArrive)
{
    const auto host = [&] {
        for (int i = 0; i < 200; ++i) {
            // The object is released at the end of this statement, so the report sent next can
            // meet an object that is going or one the other thread has just obtained.
            AnalyticsOf(m_session)->StartAnalytics();
            m_session.simulated.Send(kReport);
        }
        return S_OK;
    };
    std::future<Outcome> hosts[] = {OnAnotherThread(host), OnAnotherThread(host)};
    for (auto& done : hosts)
        EXPECT_EQ(done.get(), Plain(S_OK));
    EXPECT_TRUE(m_session.simulated.WaitUntilHandled());
}

TEST_F(AnalyticsTest, HasNoCapabilitiesAndNoConfiguration)
{
    const auto analytics = Create<IStreamDeviceAnalytics>(CLSID_StreamDeviceAnalytics);
    // GetCapabilities returns the bare code, while the two configuration methods also leave error
    // information that names the method.
    const auto reported = [](const char* method) {
        return Outcome(E_NOTIMPL, Error(CLSID_StreamDeviceAnalytics, method, Message::NotImplemented));
    };
    EXPECT_EQ(Outcome(analytics->GetCapabilities(nullptr)), Plain(E_NOTIMPL));
    EXPECT_EQ(Outcome(analytics->GetConfiguration(nullptr, nullptr)), reported("GetConfiguration"));
    EXPECT_EQ(Outcome(analytics->SetConfiguration(nullptr, nullptr)), reported("SetConfiguration"));
}

} // namespace
} // namespace vantorix::test
