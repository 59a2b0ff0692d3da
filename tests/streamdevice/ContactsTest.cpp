/*
 * Checks the device's output and input contacts: setting, reading and pulsing the output, and the
 * events that input reports raise. Most tests script the simulated device with hooks or delivered
 * reports and compare its received messages, its output level or the recorded events. A pulse
 * returns at once and its end is sent later, so tests of pulses wait for that message or for the
 * level, and use a quiet time to show that nothing more follows.
 */
#include "tests/streamdevice/DeviceTest.h"

namespace vantorix::test {
namespace {

class ContactsTest : public HostTest {
protected:
    HRESULT Pulse(const Session& session, LONG level, std::chrono::milliseconds duration) const
    {
        return session.device->PulseOutputValue(m_one.Get(), level, static_cast<ULONG>(duration.count()));
    }

    // These give nothing when the call fails.
    static std::optional<LONG> Output(const Session& session) { return Read(session, &IStreamDevice::GetOutputValue); }
    static std::optional<LONG> Input(const Session& session) { return Read(session, &IStreamDevice::GetInputValue); }

    static std::string MonitoredInputs(const Session& session)
    {
        Bstr list;
        EXPECT_EQ(session.Device2()->GetMonitoredInputs(list.Put()), S_OK);
        return list.Text();
    }

    const Bstr m_one{"1"};

private:
    // The calling convention is part of the pointer's type and must match that of the interface's
    // methods.
    static std::optional<LONG> Read(const Session& session,
                                    HRESULT (STDMETHODCALLTYPE IStreamDevice::*method)(BSTR, LONG*))
    {
        // 99 is no level that a contact has, so it shows whether the call wrote a value. The check
        // below ties the two together: an untouched value must come with E_FAIL, a written one
        // with S_OK.
        LONG value = 99;
        const HRESULT result = (session.device.Get()->*method)(nullptr, &value);
        EXPECT_EQ(Outcome(result), Plain(value == 99 ? E_FAIL : S_OK));
        return result == S_OK ? std::optional(value) : std::nullopt;
    }
};

TEST_F(ContactsTest, TheOutputIsSetAndReadBack)
{
    for (const char* model : {"BRANTON", "LARCHEN", "DEZEZEZEV", "KTLB1"}) {
        SCOPED_TRACE(model);
        Session session(model);
        session.simulated.ClearMessages();
        // Any level but zero switches the output on: -3 is read back as 1. Both reads send a
        // request, so the value comes from the device and not from what was last set.
        EXPECT_EQ(session.device->SetOutputValue(m_one.Get(), -3), S_OK);
        EXPECT_EQ(Output(session), 1);
        EXPECT_EQ(session.device->SetOutputValue(m_one.Get(), 0), S_OK);
        EXPECT_EQ(Output(session), 0);
        EXPECT_THAT(Received(session.simulated),
                    ElementsAre(kOutputOn, "<GPIOAlarmSettings/>", kOutputOff, "<GPIOAlarmSettings/>"));
    }
}

TEST_F(ContactsTest, OnlyOutputOneExists)
{
    Session session;
    session.simulated.ClearMessages();
    // These are refused before anything is sent. The id is read as a number, so the loop below may
    // use a blank, zeros, a plus sign or trailing letters around the 1, while "11" and "x1" do not
    // give 1.
    for (const Bstr& id : {Bstr(), Bstr(""), Bstr("0"), Bstr("2"), Bstr("-1"), Bstr("11"), Bstr("x1")}) {
        EXPECT_EQ(session.device->SetOutputValue(id.Get(), 1), E_INVALIDARG) << id.Text();
        EXPECT_EQ(session.device->PulseOutputValue(id.Get(), 1, 0), E_INVALIDARG) << id.Text();
    }
    EXPECT_THAT(Received(session.simulated), IsEmpty());
    for (const char* id : {" 1", "001", "+1", "1st"})
        EXPECT_EQ(session.device->SetOutputValue(Bstr(id).Get(), 1), S_OK) << id;
}

TEST_F(ContactsTest, ARefusedSendFailsTheCallAndStartsNoPulse)
{
    Session session;
    session.simulated.SetHook(Refuse("GPIOAlarm"));
    EXPECT_EQ(Outcome(session.device->SetOutputValue(m_one.Get(), 1)), Plain(E_FAIL));
    EXPECT_EQ(Outcome(Pulse(session, 1, 0ms)), Plain(E_FAIL));
    EXPECT_EQ(Output(session), std::nullopt);
    EXPECT_EQ(Input(session), std::nullopt);
    // With a duration of 0 an end would follow at once, so the quiet time suffices to show that
    // the failed pulse left none behind.
    EXPECT_FALSE(session.simulated.WaitForMessage(kOutputOff, 1, kQuietTime));
}

TEST_F(ContactsTest, APulseReturnsToTheOppositeLevelAfterItsDuration)
{
    constexpr auto kDuration = 300ms;
    Session session("KTLB1");
    for (const LONG level : {5, 0}) {
        // A pulse to level 0 works the other way round: it switches the output off and ends by
        // switching it on.
        const char* const start = level ? kOutputOn : kOutputOff;
        const char* const end = level ? kOutputOff : kOutputOn;
        session.simulated.ClearMessages();
        const auto time = TimeOf([&] {
            EXPECT_EQ(Pulse(session, level, kDuration), S_OK);
            EXPECT_TRUE(session.simulated.WaitForMessage(end));
        });
        EXPECT_GE(time, kDuration);
        // Leaves time for a second end, which the exact list below would show.
        std::this_thread::sleep_for(kQuietTime);
        EXPECT_THAT(Received(session.simulated), ElementsAre(start, end));
    }
}

TEST_F(ContactsTest, APulseThatStartsAsThePreviousOneEndsIsEndedToo)
{
    Session session;
    // The message that ends a pulse is on its way for so long that the next pulse starts meanwhile.
    session.simulated.SetHook([](const simulator::Message& message, Answer&) {
        if (message.text == kOutputOff)
            std::this_thread::sleep_for(20ms);
    });
    for (int round = 0; round < 30; ++round) {
        ASSERT_EQ(Pulse(session, 1, 1ms), S_OK);
        // Moves the second start in steps of 0.1 ms from 0 to 2.9 ms, across the end of the first
        // pulse after 1 ms, while the hook holds that end's message for 20 ms.
        std::this_thread::sleep_for(round * 100us);
        ASSERT_EQ(Pulse(session, 1, 1ms), S_OK);
        // Looks at the level and not at the number of messages: what matters is that the output
        // does not stay on.
        ASSERT_TRUE(session.simulated.WaitForOutput(false)) << round;
    }
}

TEST_F(ContactsTest, TheEndOfAPulseIsSentAgainWhenTheDeviceRefusesItButNotWithoutEnd)
{
    constexpr std::size_t kTries = 6;
    constexpr auto kRetryPause = 1s;
    Session session;
    session.simulated.SetHook(Refuse(kOutputOff));
    ASSERT_EQ(Pulse(session, 1, 0ms), S_OK);
    EXPECT_TRUE(session.simulated.WaitForMessage(kOutputOff, kTries));
    // Waits for longer than two pauses between tries, so a seventh try would be seen.
    EXPECT_FALSE(session.simulated.WaitForMessage(kOutputOff, kTries + 1, 2 * kRetryPause + kQuietTime));

    // A pulse after one that was given up is ended as any other.
    session.simulated.SetHook({});
    ASSERT_EQ(Pulse(session, 1, 0ms), S_OK);
    EXPECT_TRUE(session.simulated.WaitForOutput(false));
    // Six refused tries and the single end of the second pulse.
    EXPECT_THAT(session.simulated.Messages(kOutputOff), SizeIs(kTries + 1));
}

TEST_F(ContactsTest, AModelWithoutContactsIsSentTheLevelAndNothingIsReadOrEnded)
{
    Session session("VORDA");
    EXPECT_EQ(Pulse(session, 1, 0ms), S_OK);
    ASSERT_TRUE(session.simulated.Deliver(InputReport(1, 1)));
    EXPECT_GE(TimeOf([&] { EXPECT_EQ(Output(session), std::nullopt); }), 1s);
    EXPECT_GE(TimeOf([&] { EXPECT_EQ(Input(session), std::nullopt); }), 1s);
    // The pulse had no duration and both reads took at least a second, yet the output is still on:
    // no end was sent.
    EXPECT_TRUE(session.simulated.Output());
    EXPECT_THAT(session.Events().Events(), IsEmpty());
}

TEST_F(ContactsTest, TheInputValueFollowsTheAlarmAndTheState)
{
    const std::string withoutState = Wrap("GPIOAlarmStatus", "1");
    // States 2, 4 and 6 follow the alarm, so (1, 4) gives 1 and (0, 4) gives 0, but state 2 fires
    // no input event. States 3 and 5 override it: (1, 3) gives 0 and (0, 5) gives 1. Without a
    // state, AlarmInput decides, 3 for 0 and 4 for 1; before it is known, the value is 0 and no
    // event comes. The steps share one session, so their order matters.
    const struct {
        std::string report;
        LONG value;
        bool isFired = true;
        std::string settings = {};
    } steps[] = {
        {withoutState, 0, false},
        {InputReport(1, 1), 1},
        {InputReport(1, 4), 1},
        {InputReport(1, 6), 1},
        {InputReport(1, 2), 1, false},
        {InputReport(0, 2), 0, false},
        {InputReport(0, 4), 0},
        {InputReport(2, 6), 0},
        {InputReport(1, 0), 0},
        {InputReport(1, 3), 0},
        {InputReport(0, 5), 1},
        {withoutState, 0, true, Wrap("AlarmInput", "3")},
        {withoutState, 1, true, Wrap("AlarmInput", "4")},
    };
    Session session("KTLB1");
    ASSERT_EQ(session.Device2()->StartMonitoringInputs(nullptr), S_OK);
    std::vector<FiredEvent> expected;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.settings + step.report);
        if (!step.settings.empty()) {
            ASSERT_TRUE(session.simulated.Deliver(Wrap("GPIOAlarmSettings", step.settings)));
        }
        session.simulated.SetHook([&](const simulator::Message& message, Answer& answer) {
            if (message.text == "<GPIOAlarmStatus/>")
                answer.replies = {step.report};
        });
        EXPECT_EQ(Input(session), step.value);
        // The input event comes before the alarm event of the same report, and also when the value
        // has not changed, as from (1, 1) to (1, 4).
        if (step.isFired)
            expected.push_back({kOnInputValueChange, {"1", '#' + std::to_string(step.value)}});
        expected.push_back({kOnAlarmStatusChange, {step.report}});
        ASSERT_EQ(session.Events().Events(), expected);
    }
}

TEST_F(ContactsTest, InputEventsComeOnlyWhileMonitoring)
{
    const std::string none = Wrap("streamDeviceInputList", "");
    Session session("LARCHEN");
    EXPECT_EQ(MonitoredInputs(session), none);
    ASSERT_TRUE(session.simulated.Deliver(InputReport(0, 1)));

    EXPECT_EQ(session.Device2()->StartMonitoringInputs(nullptr), S_OK);
    EXPECT_EQ(MonitoredInputs(session), Wrap("streamDeviceInputList", "<InputPort><PortID>1</PortID></InputPort>"));
    ASSERT_TRUE(session.simulated.Deliver(InputReport(1, 1)));

    EXPECT_EQ(session.Device2()->StopMonitoringInputs(nullptr), S_OK);
    EXPECT_EQ(MonitoredInputs(session), none);
    ASSERT_TRUE(session.simulated.Deliver(InputReport(0, 1)));

    // Of the three reports, just the one delivered while monitoring raises an input event; the
    // alarm status is reported for all three.
    EXPECT_THAT(session.Events().Events(kOnInputValueChange),
                ElementsAre(FiredEvent{kOnInputValueChange, {"1", "#1"}}));
    EXPECT_THAT(session.Alarms(), SizeIs(3));
}

TEST_F(ContactsTest, OneModelHasAnInputThatCannotBeMonitored)
{
    Session session("DEZEZEZEV");
    EXPECT_EQ(Outcome(session.Device2()->StartMonitoringInputs(nullptr)), Plain(E_NOTIMPL));
    session.simulated.SetValue("GPIOAlarmSettings", "AlarmInput", "1");
    session.simulated.SetInput(true);
    // The input can still be read on request, but that read raises no input event.
    EXPECT_EQ(Input(session), 1);
    EXPECT_THAT(session.Events().Events(kOnInputValueChange), IsEmpty());
    EXPECT_EQ(Outcome(session.Device2()->StopMonitoringInputs(nullptr)), Plain(E_NOTIMPL));
    EXPECT_EQ(Outcome(session.Device2()->GetMonitoredInputs(Bstr().Put())), Plain(E_NOTIMPL));
}

} // namespace
} // namespace vantorix::test
