// The camera head's life: binding, timed moves, lost connections and releases.
#include "tests/camerahead/HeadTest.h"

#include <algorithm>
#include <atomic>

namespace vantorix::test {
namespace {

using CameraHeadTest = HostTest;
using CameraHeadMasterTest = HostTest;

// Of a discrete Pelco move at full speed.
constexpr auto kLongMove = 2s;
// Taken off each expected minimum duration, since the clocks that are compared may differ a
// little: a 2 s move passes from 1.95 s on.
constexpr auto kClockSlack = 50ms;

// What a failed attempt to reach the master leaves behind as COM error information. Tests compare
// it with TakeError() to tell whether a connection was tried at all.
Error Unreachable()
{
    return Error(CLSID_CameraHead, "Initialize", Message::MasterConnectionFailed);
}

// An unbound head fails most commands with E_FAIL, but accepts the continuous pan, tilt and zoom
// calls and CancelBlockingCalls with S_OK. Neither group leaves error information. SetPreset(300),
// SendChar(44) and SpecialCommand(20) are in the first list on purpose: a bound head takes them
// with S_OK and sends nothing, so E_FAIL here shows that the binding is checked before the
// arguments.
void ExpectUnbound(ICameraHead2& unbound)
{
    // Clears what earlier calls left, so that the check at the end speaks for the commands below
    // alone.
    TakeError();
    for (const Command& command :
         {COMMAND(DiscretePTZ(1, 0, 0)), COMMAND(GoToPreset(1)), COMMAND(SetPreset(300)), COMMAND(AdjustIris(1)),
          COMMAND(AdjustFocus(1)), COMMAND(StartContinuousFocus(1)), COMMAND(StopContinuousIris()),
          COMMAND(InvokeMenu(1)), COMMAND(SendChar(44)), COMMAND(CloseMenu()), COMMAND(RunMimicTour(1)),
          COMMAND(SetPresetTour(1)), COMMAND(ListMenu(7, 1)), COMMAND(SpecialCommand(20))})
        EXPECT_EQ(command.call(unbound), E_FAIL) << command.text;
    for (const Command& command :
         {COMMAND(StartContinuousPanTilt(1, 0)), COMMAND(StartContinuousZoom(1)), COMMAND(StopContinuousPanTilt()),
          COMMAND(StopContinuousZoom()), COMMAND(CancelBlockingCalls())})
        EXPECT_EQ(command.call(unbound), S_OK) << command.text;
    EXPECT_EQ(TakeError(), std::nullopt);
}

// Steers from a thread of its own for as long as it lives.
class Joystick {
public:
    // Results are ignored because the head may lose its device while the thread runs. The head is
    // held by reference and must outlive this object.
    explicit Joystick(ICameraHead2& head)
        : m_thread([this, &head](std::stop_token stop) {
              for (; !stop.stop_requested(); ++m_rounds) {
                  head.DiscretePTZ(1, 0, 0);
                  head.GoToPreset(2);
                  std::this_thread::sleep_for(1ms);
              }
          })
    {
    }

    // Waits for three more increments. The first may belong to a round that was already under way,
    // but the next two rounds began after the call: from 5 it waits for 8. So neither command
    // hangs in the state the test has just set up.
    bool GoesOn() const
    {
        const int before = m_rounds;
        return Eventually([&] { return m_rounds > before + 2; });
    }

private:
    // Must stay declared before the thread: it is then initialized before the thread starts
    // counting, and destroyed after the jthread has been stopped and joined.
    std::atomic<int> m_rounds = 0;
    std::jthread m_thread;
};

TEST_F(CameraHeadTest, WhatIsNotImplementedSaysSo)
{
    // Not bound to anything, so E_NOTIMPL does not depend on a device.
    const auto camera = NewHead();
    for (const Command& command :
         {COMMAND(ClearPreset(1)), COMMAND(GetAlarmStatus(nullptr)), COMMAND(GetOutputValue(nullptr, nullptr)),
          COMMAND(SetOutputValue(nullptr, 1)), COMMAND(PulseOutputValue(nullptr, 1, 1)),
          COMMAND(GetInputValue(nullptr, nullptr)), COMMAND(ResetDome())}) {
        const std::string text = command.text;
        EXPECT_EQ(command.call(*camera.Get()), E_NOTIMPL) << text;
        // The error names the method without its arguments: "ClearPreset(1)" is cut at the
        // parenthesis to "ClearPreset".
        EXPECT_EQ(TakeError(), Error(CLSID_CameraHead, text.substr(0, text.find('(')), Message::NotImplemented));
    }
    // Kept out of the list above because it returns the same code without leaving error
    // information.
    EXPECT_EQ(camera->GoToPosition(1), E_NOTIMPL);
    EXPECT_EQ(TakeError(), std::nullopt);
}

TEST_F(CameraHeadTest, NoDeviceKeepsTheBindingAndAnUnknownOneEndsIt)
{
    UnboundRig rig("KTLB1");
    ExpectUnbound(*rig.head.Get());

    ASSERT_EQ(rig.Bind(), S_OK);
    // A null device is refused before the existing binding is touched, so the preset below still
    // goes out.
    EXPECT_EQ(rig.head->Initialize(nullptr, nullptr, nullptr), E_FAIL);
    EXPECT_EQ(TakeError(), std::nullopt);
    EXPECT_EQ(rig.head->GoToPreset(2), S_OK);

    // A stream device that was just created and never opened is refused as well, but this time the
    // old binding is gone afterwards.
    EXPECT_EQ(rig.head->Initialize(nullptr, Create<IStreamDevice>(CLSID_StreamDevice).Get(), nullptr), E_FAIL);
    ExpectUnbound(*rig.head.Get());
    // The single frame dates from the time when the binding still held. Nothing from the second
    // ExpectUnbound got through.
    EXPECT_EQ(rig.Take(), Frames{PelcoDPreset(2)});
}

TEST_F(CameraHeadTest, ItDoesNotKeepTheDeviceOpenAndMayBeBoundToAnother)
{
    Rig rig;
    // Leaves a stop pending for two seconds, which outlasts the device released next.
    rig.head->DiscretePTZ(100, 0, 0);
    rig.device.Reset();
    EXPECT_TRUE(rig.simulated.WaitForOpenConnections(0));
    ExpectUnbound(*rig.head.Get());
    std::this_thread::sleep_for(kLongMove + kQuietTime); // The pending stop finds no device either.

    // The different camera address shows whose configuration is used: the frame must carry 3, as
    // the second device says, and not the 1 of the first.
    UnboundRig other("KTLB1", kPelcoD, 3);
    ASSERT_EQ(rig.head->Initialize(nullptr, other.device.Get(), nullptr), S_OK);
    rig.head->GoToPreset(2);
    EXPECT_EQ(other.Take(), Frames{PelcoDPreset(2, 3)});
}

TEST_F(CameraHeadTest, TheDeviceMayChangeAndGoWhileCommandsRun)
{
    for (int round = 0; round < 5; ++round) {
        Rig rig;
        // Declared after the rig, so both threads are joined before the head they steer is
        // released.
        const Joystick first(*rig.head.Get());
        const Joystick second(*rig.head.Get());
        // Runs through the six values of the enum, from 0 to 5, while two threads send. Bind
        // replaces the binding under their hands, and the round number serves as camera address.
        for (int protocol = kPelcoP; protocol <= kBrevik; ++protocol) {
            rig.Reconfigure(protocol, round);
            EXPECT_EQ(rig.Bind(), S_OK);
            ASSERT_TRUE(first.GoesOn());
        }
        rig.device.Reset();
        EXPECT_TRUE(rig.simulated.WaitForOpenConnections(0));
        // The commands fail from here on, but they must still return.
        EXPECT_TRUE(second.GoesOn());
    }
}

TEST_F(CameraHeadTest, CommandsFromInsideAnEventOfTheDeviceArriveInOrder)
{
    Rig rig;
    // The sink calls back into the head while the device is still firing its event, so a command
    // that waited for that event to end would deadlock here.
    const EventRecorder sink(rig.device.Get(), DIID__IStreamDeviceEvents, [&](const FiredEvent&) {
        rig.head->GoToPreset(1);
        return rig.head->GoToPreset(2);
    });
    ASSERT_TRUE(rig.simulated.Deliver("NO VIDEO"));
    rig.head->GoToPreset(3);
    EXPECT_EQ(rig.Take(), (Frames{PelcoDPreset(1), PelcoDPreset(2), PelcoDPreset(3)}));
}

TEST_F(CameraHeadTest, TheStopOfADiscreteMoveComesOnceAndNotEarly)
{
    Rig rig;
    ASSERT_EQ(rig.Bind(), S_OK);
    rig.head->DiscretePTZ(100, 0, 0);
    // The first message is the move, the second its stop.
    const auto stop = rig.simulated.WaitForMessage(kPtz, 2);
    ASSERT_TRUE(stop);
    EXPECT_TRUE(stop->time - rig.simulated.Messages(kPtz).at(0).time >= kLongMove - kClockSlack);
    // Long enough for a second stop to show up, if one were sent.
    std::this_thread::sleep_for(kQuietTime);
    EXPECT_EQ(rig.Take(), (Frames{PelcoDRight(63), PelcoDStop()}));
}

TEST_F(CameraHeadTest, AMoveDuringAnotherGetsAStopOfItsOwn)
{
    Rig rig;
    rig.head->DiscretePTZ(100, 0, 0);
    // Puts the second move well inside the two seconds of the first.
    std::this_thread::sleep_for(kQuietTime);
    rig.head->DiscretePTZ(-100, 0, 0);
    const auto stop = rig.simulated.WaitForMessage(kPtz, 4);
    ASSERT_TRUE(stop);
    // Index 2 is the first stop, not the second move. The stops are expected a full move apart, so
    // the second wait counts from the first stop: they come at about 2 s and 4 s, not at 2 s and
    // 2.5 s.
    EXPECT_TRUE(stop->time - rig.simulated.Messages(kPtz).at(2).time >= kLongMove - kClockSlack);
    EXPECT_EQ(rig.Take(), (Frames{PelcoDRight(63), PelcoDLeft(63), PelcoDStop(), PelcoDStop()}));
}

TEST_F(CameraHeadTest, NoStopFollowsARelease)
{
    Rig rig;
    rig.head->DiscretePTZ(100, 0, 0);
    rig.head.Reset();
    // Waits past the moment when the stop would have been due, so its absence means that the
    // release cancelled it.
    std::this_thread::sleep_for(kLongMove + kQuietTime);
    EXPECT_EQ(rig.Take(), Frames{PelcoDRight(63)});
}

// A host's sink holds the device's loop when the stop falls due, so the stop waits for its turn on the wire.
TEST_F(CameraHeadTest, AStopThatIsBeingSentAtTheReleaseArrivesAndTheSessionLivesOn)
{
    Rig rig;
    // Lets the first event alone steer and block; later ones return at once.
    std::atomic<bool> first = true;
    os::Event moved;
    const EventRecorder sink(rig.device.Get(), DIID__IStreamDeviceEvents, [&](const FiredEvent&) {
        if (first.exchange(false)) {
            rig.head->DiscretePTZ(1, 0, 0); // Its frame leaves when the sink has returned, its stop 50 ms later.
            moved.Set();
            // Holds the loop for 1 s. The stop is due after 50 ms and the test releases the head
            // after about 500 ms, so the release falls while the stop is still waiting.
            std::this_thread::sleep_for(2 * kQuietTime);
        }
        return S_OK;
    });
    // The test has to go on while the sink is blocked, so it does not wait for the event to be
    // handled here, but further down.
    ASSERT_TRUE(rig.simulated.Send("NO VIDEO"));
    ASSERT_TRUE(moved.Wait(kPatience));
    std::this_thread::sleep_for(kQuietTime); // The stop is due, and waits.
    rig.head.Reset();

    ASSERT_TRUE(rig.simulated.WaitUntilHandled());
    EXPECT_EQ(rig.Take(), (Frames{PelcoDRight(7), PelcoDStop()}));
    EXPECT_NO_THROW(rig.Configuration());
    // Still the first login: the release did not cost the device its session.
    EXPECT_EQ(rig.simulated.Logins(), 1);
}

TEST_F(CameraHeadTest, ARefusedFrameIsSentOnceMoreAndTheCommandSucceeds)
{
    Rig rig;
    // The hook refuses the repetition too. The command therefore reports S_OK although neither of
    // the two frames was accepted.
    rig.simulated.SetHook(RefuseFrames);
    EXPECT_EQ(rig.head->GoToPreset(2), S_OK);
    EXPECT_EQ(rig.Take(), Frames(2, PelcoDPreset(2)));
}

TEST_F(CameraHeadTest, CommandsWorkAgainAfterTheDeviceDroppedTheConnection)
{
    Rig rig;
    {
        const Joystick joystick(*rig.head.Get());
        rig.simulated.DropConnections();
        // Succeeds whether or not its frame gets through, so the end of the test counts preset 3
        // and not this one.
        EXPECT_EQ(rig.head->GoToPreset(1), S_OK);
        ASSERT_TRUE(rig.simulated.WaitForLogins(2, 3 * kPatience));
        ASSERT_TRUE(rig.WaitForAlarm("", 2)); // The loss and the return.
    }
    EXPECT_EQ(rig.head->GoToPreset(3), S_OK);
    for (const simulator::Message& message : rig.simulated.Messages(kPtz))
        ASSERT_TRUE(message.loggedIn) << "a frame overtook the login";
    const Frames frames = rig.Take();
    // Looks for one frame among the joystick's many. Exactly one means that it was neither lost
    // nor sent twice after the reconnection.
    EXPECT_EQ(std::count(frames.begin(), frames.end(), PelcoDPreset(3)), 1);
}

TEST_F(CameraHeadMasterTest, WholeFramesGoToTheMasterOverOneConnection)
{
    MasterRig rig(kKelnet);
    // Drops the reads that the rig made itself, so that the check below sees just what Bind asks
    // for.
    rig.simulated.ClearMessages();
    // The first Bind has to connect to the master and takes about a second; the second one must
    // not leave another connection open.
    EXPECT_TRUE(TimeOf([&] { EXPECT_EQ(rig.Bind(), S_OK); }) >= 1s - kClockSlack);
    EXPECT_EQ(rig.Bind(), S_OK);
    EXPECT_TRUE(rig.master.WaitForOpenConnections(1));
    EXPECT_TRUE(rig.simulated.Messages(kLocal).empty()) << "the configuration was known";

    rig.head->DiscretePTZ(50, 0, 0);
    rig.master.WaitForMessage(kPtz, 2);
    EXPECT_EQ(rig.master.Messages().size(), 2u) << "the master needs no login";
    // The same Kelnet messages that a KTLB1 gets, with 0D 01 00 in front.
    EXPECT_EQ(TakeFrames(rig.master),
              (Frames{"0D 01 00 04 08 00 3E 18 CB 80 80 06 1E", "0D 01 00 04 08 00 3E 18 80 80 80 06 1E"}));
    EXPECT_EQ(rig.Take(), Frames{});

    rig.head.Reset();
    EXPECT_TRUE(rig.master.WaitForOpenConnections(0));
}

TEST_F(CameraHeadMasterTest, InitializeReadsTheConfigurationWhenTheHostHasNot)
{
    // A plain Session, because the rigs read the configuration in their constructors and would
    // hide whether Initialize does it.
    Session session("KTLB8");
    simulator::Device master({.address = os::kLoopback + 2, .port = session.simulated.Port()});
    session.simulated.SetValue(kLocal, "MasterIPAddress", "127.0.0.3");
    const auto head = NewHead();
    // The text holds printf conversions and must not be used as a format.
    ASSERT_EQ(head->Initialize(Bstr("%s%n").Get(), session.device.Get(), nullptr), S_OK);
    head->GoToPreset(2);
    EXPECT_EQ(TakeFrames(master), Frames{PelcoDPreset(2)});
}

TEST_F(CameraHeadMasterTest, WithoutAUsableAddressItIsBoundButSendsNothing)
{
    // Cut to 19 characters, the second would be the master's.
    for (const char* address : {"", "127.0.0.000000000020"}) {
        SCOPED_TRACE(address);
        MasterRig rig;
        // Replaces the usable address that the constructor set, before the first Bind.
        rig.NameMaster(address);
        EXPECT_EQ(rig.Bind(), E_FAIL);
        // S_OK, where an unbound head would answer E_FAIL: the failed Bind has bound the head all
        // the same.
        EXPECT_EQ(rig.head->GoToPreset(2), S_OK);
        EXPECT_EQ(TakeError(), std::nullopt);
        EXPECT_EQ(TakeFrames(rig.master), Frames{});
        EXPECT_EQ(rig.Take(), Frames{});
    }
}

TEST_F(CameraHeadMasterTest, TheCommandThatFindsTheConnectionDroppedStillArrives)
{
    MasterRig rig;
    ASSERT_EQ(rig.Bind(), S_OK);
    for (int preset = 1; preset <= 3; ++preset) {
        rig.master.DropConnections();
        // Makes sure that the command meets a connection that is already closed.
        ASSERT_TRUE(rig.master.WaitForOpenConnections(0));
        EXPECT_EQ(rig.head->GoToPreset(preset), S_OK);
        EXPECT_EQ(TakeFrames(rig.master), Frames{PelcoDPreset(preset)});
    }

    // The stop thread reconnects too.
    rig.head->DiscretePTZ(100, 0, 0);
    // The move has gone out and its stop is two seconds away, so it is the stop that finds the
    // connection closed.
    rig.master.DropConnections();
    rig.master.WaitForMessage(kPtz, 2);
    EXPECT_EQ(TakeFrames(rig.master), (Frames{PelcoDRight(63), PelcoDStop()}));
}

TEST_F(CameraHeadMasterTest, AMasterThatWasNeverReachedNeedsAnotherInitialize)
{
    MasterRig rig;
    rig.master.GoAway();
    EXPECT_EQ(rig.Bind(), E_FAIL);
    EXPECT_EQ(TakeError(), Unreachable());

    rig.master.ComeBack();
    // Accepted but dropped: the last check finds preset 2 alone.
    EXPECT_EQ(rig.head->GoToPreset(1), S_OK);
    EXPECT_EQ(TakeError(), std::nullopt);
    ASSERT_EQ(rig.Bind(), S_OK);
    EXPECT_EQ(rig.head->GoToPreset(2), S_OK);
    EXPECT_EQ(TakeFrames(rig.master), Frames{PelcoDPreset(2)});
}

// A command whose send fails tries to connect once. After that, or after an Initialize that could not connect, the
// commands try nothing, even once the master is back, until the host initializes again.
TEST_F(CameraHeadMasterTest, ALostMasterIsTriedOnceAndThenLeftAloneUntilTheNextInitialize)
{
    MasterRig rig;
    ASSERT_EQ(rig.Bind(), S_OK);
    // Both ways end in the same state but report it differently. The command returns S_OK and
    // leaves just the error information, while Initialize also returns E_FAIL.
    const struct {
        const char* way;
        std::function<HRESULT()> lose;
        HRESULT result;
    } losses[] = {
        {"a command", [&] { return rig.head->GoToPreset(1); }, S_OK},
        {"an Initialize", [&] { return rig.Bind(); }, E_FAIL},
    };
    for (const auto& loss : losses) {
        SCOPED_TRACE(loss.way);
        rig.master.GoAway();
        EXPECT_EQ(loss.lose(), loss.result);
        EXPECT_EQ(TakeError(), Unreachable());

        EXPECT_EQ(rig.head->GoToPreset(2), S_OK);
        // The master is still away, so another attempt would have left Unreachable() again.
        EXPECT_EQ(TakeError(), std::nullopt) << "a command tried to connect";
        rig.master.ComeBack();
        EXPECT_EQ(rig.head->GoToPreset(3), S_OK);
        EXPECT_EQ(TakeError(), std::nullopt);
        EXPECT_EQ(TakeFrames(rig.master), Frames{}) << "a command connected";
        EXPECT_EQ(rig.master.OpenConnections(), 0);

        // Also restores the connection that the next row starts from.
        ASSERT_EQ(rig.Bind(), S_OK);
        EXPECT_EQ(rig.head->GoToPreset(4), S_OK);
        EXPECT_EQ(TakeFrames(rig.master), Frames{PelcoDPreset(4)});
    }
}

TEST_F(CameraHeadMasterTest, AReleaseEndsWhileTheMasterLeavesAStopUnanswered)
{
    MasterRig rig;
    ASSERT_EQ(rig.Bind(), S_OK);
    // Without a status no answer is sent, so the thread that sends the stop is left waiting for a
    // reply when the head is released.
    rig.master.SetHook([](const simulator::Message& message, simulator::Answer& answer) {
        if (simulator::FrameIn(message.body) == PelcoDStop())
            answer.status.reset();
    });
    rig.head->DiscretePTZ(1, 0, 0);
    ASSERT_TRUE(rig.master.WaitForMessage(kPtz, 2));
    rig.head.Reset();
    EXPECT_TRUE(rig.master.WaitForOpenConnections(0));
}

} // namespace
} // namespace vantorix::test
