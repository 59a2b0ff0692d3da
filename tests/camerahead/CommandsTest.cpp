// What reaches the device for each call.
#include "tests/camerahead/HeadTest.h"

#include <limits>

namespace vantorix::test {
namespace {

using CameraHeadCommandsTest = HostTest;

// Has no positive counterpart in a LONG, so code that negates a speed before limiting it would
// overflow.
constexpr LONG kLowest = std::numeric_limits<LONG>::min();
constexpr LONG kHighest = std::numeric_limits<LONG>::max();

// Empty frames mean that the call succeeds and sends nothing. That differs from {""}, which stands
// for one message with an empty frame in it.
struct Step {
    Command command;
    Frames frames = {};
};

// In this order on one camera head: a step finds what the earlier ones left.
void ExpectSteps(Rig&& rig, std::initializer_list<Step> steps)
{
    for (const Step& step : steps) {
        SCOPED_TRACE(step.command.text);
        // S_OK even for steps that send nothing: a bound head does not report a number out of
        // range.
        EXPECT_EQ(step.command.call(*rig.head.Get()), S_OK);
        // Timed moves return before their stop is sent, so the step waits for as many messages as
        // it lists. The result needs no check, because the comparison below shows what is missing.
        // Take also empties the record for the next step.
        if (!step.frames.empty())
            rig.simulated.WaitForMessage(kPtz, step.frames.size());
        EXPECT_EQ(rig.Take(), step.frames);
    }
    // Take has removed what the steps asked for, so whatever arrives now is surplus, such as a
    // timed stop after a continuous move.
    EXPECT_FALSE(rig.simulated.WaitForMessage(kPtz, 1, kQuietTime)) << "a stop that nothing asked for";
}

// Kelnet's message with pan, tilt, zoom and lens.
std::string Kelnet(const std::string& axes)
{
    // "80 80 80 06" is the camera at rest. An axis moves by its distance from 80, in either
    // direction.
    return "04 08 00 3E 18 " + axes + " 1E";
}

TEST_F(CameraHeadCommandsTest, TheModelDecidesWhichBytesOfTheFrameAreSent)
{
    // A VORDA speaks Kelnet whatever protocol is configured, even 6, which is no value of the
    // enum. A KTLB1 follows the configuration and sends nothing for 6 or -1. An unknown model
    // sends an empty message, and "ktlb1" counts as unknown, so case matters. Pelco P sends the
    // address less one, but not below zero: 7 becomes 06 and 0 stays 00. Its last byte is the XOR
    // of the bytes from A0 to AF: A0 ^ 06 ^ AF = 09.
    const struct {
        const char* model;
        int protocol;
        int address;
        Frames stop;
    } cases[] = {
        {"VORDA", kPelcoP, 5, {Kelnet("80 80 80 06")}},
        {"VORDA", 6, 5, {Kelnet("80 80 80 06")}},
        {"KTLB1", kKelnet, 5, {Kelnet("80 80 80 06")}},
        {"KTLB1", kPelcoD, 7, {"08 FF 07 00 00 00 00 07"}},
        {"KTLB1", kPelcoP, 7, {"09 A0 06 00 00 00 00 AF 09"}},
        {"KTLB1", kPelcoP, 0, {"09 A0 00 00 00 00 00 AF 0F"}},
        {"KTLB1", kTesmar, 5, {"07 10 04 80 80 80 E0"}},
        {"KTLB1", kBrevik, 5, {"07 10 04 80 80 80 E0"}},
        {"KTLB1", kVendro, 1, {"19 80 41 80 2A 80 2A 80 2B 80 2C 80 2D 80 2E 80 2F 80 6C 80 6E 80 72 80 75"}},
        {"KTLB1", 6, 1, {}},
        {"KTLB1", -1, 1, {}},
        {"BRANTON", kPelcoD, 1, {""}},
        {"ktlb1", kKelnet, 1, {""}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(std::string(row.model) + " with protocol " + std::to_string(row.protocol));
        Rig rig(row.model, row.protocol, row.address);
        // Suits the table because it sends a single frame and starts no timed stop.
        EXPECT_EQ(rig.head->StopContinuousPanTilt(), S_OK);
        EXPECT_EQ(rig.Take(), row.stop);
        EXPECT_EQ(rig.simulated.OpenConnections(), 1);
    }
}

TEST_F(CameraHeadCommandsTest, ContinuousMovesRunUntilTheHostStopsThem)
{
    // Speeds are percentages of the way from 80 to its limit: 50 adds 64 and gives C0, -30 takes
    // off 38 and gives 5A. Tilt runs the other way, so 100 gives 01 and -1 gives 81. On a diagonal
    // the tilt of 40 sets both axes 51 away from 80, at 4D or B3, and the pan of 30 adds just its
    // direction. Zero is not the same as a stop for the lens: focus 0 sends a message of its own,
    // and iris 0 ends on 06 where StopContinuousIris leaves 00.
    ExpectSteps(Rig("VORDA"), {
                                  {COMMAND(StartContinuousPanTilt(50, 0)), {Kelnet("C0 80 80 06")}},
                                  {COMMAND(StartContinuousPanTilt(-30, 0)), {Kelnet("5A 80 80 06")}},
                                  {COMMAND(StartContinuousPanTilt(0, 100)), {Kelnet("80 01 80 06")}},
                                  {COMMAND(StartContinuousPanTilt(0, -1)), {Kelnet("80 81 80 06")}},
                                  // A diagonal takes its speed from the tilt.
                                  {COMMAND(StartContinuousPanTilt(-30, 40)), {Kelnet("4D 4D 80 06")}},
                                  {COMMAND(StartContinuousPanTilt(30, 40)), {Kelnet("B3 4D 80 06")}},
                                  {COMMAND(StartContinuousPanTilt(-30, -40)), {Kelnet("4D B3 80 06")}},
                                  {COMMAND(StartContinuousPanTilt(30, -40)), {Kelnet("B3 B3 80 06")}},
                                  {COMMAND(StartContinuousPanTilt(0, 0)), {Kelnet("80 80 80 06")}},
                                  {COMMAND(StartContinuousZoom(50)), {Kelnet("80 80 C0 06")}},
                                  {COMMAND(StartContinuousZoom(-50)), {Kelnet("80 80 40 06")}},
                                  {COMMAND(StartContinuousZoom(0)), {Kelnet("80 80 80 06")}},
                                  {COMMAND(StopContinuousZoom()), {Kelnet("80 80 80 06")}},
                                  {COMMAND(StartContinuousFocus(1)), {Kelnet("80 80 80 AE")}},
                                  {COMMAND(StartContinuousFocus(-1)), {Kelnet("80 80 80 76")}},
                                  {COMMAND(StartContinuousFocus(0)), {"04 05 00 40 18 01 1E"}},
                                  {COMMAND(StopContinuousFocus()), {Kelnet("80 80 80 06")}},
                                  {COMMAND(StartContinuousIris(-1)), {Kelnet("80 80 80 C4")}},
                                  {COMMAND(StartContinuousIris(1)), {Kelnet("80 80 80 02")}},
                                  {COMMAND(StopContinuousIris()), {Kelnet("80 80 80 00")}},
                                  {COMMAND(StartContinuousIris(0)), {Kelnet("80 80 80 06")}},
                              });
}

TEST_F(CameraHeadCommandsTest, DiscreteMovesHaveThreeLevelsAndStopByThemselves)
{
    // Speeds up to 33 give 7, those from 34 to 67 give 60, and higher ones 63, with the sign
    // choosing the direction. One axis moves at a time: with a pan of -34 the zoom of 100 is
    // ignored, and a diagonal sends nothing. Three zeros send one stop at once and no timed one
    // after it.
    ExpectSteps(Rig(), {
                           {COMMAND(DiscretePTZ(33, 0, 0)), {PelcoDRight(7), PelcoDStop()}},
                           {COMMAND(DiscretePTZ(-34, 0, 100)), {PelcoDLeft(60), PelcoDStop()}},
                           {COMMAND(DiscretePTZ(0, 67, 0)), {PelcoD(0x08, 60, 60), PelcoDStop()}},
                           {COMMAND(DiscretePTZ(0, -68, 0)), {PelcoD(0x10, 63, 63), PelcoDStop()}},
                           {COMMAND(DiscretePTZ(0, 0, 1)), {PelcoD(0x20, 7, 7), PelcoDStop()}},
                           {COMMAND(DiscretePTZ(0, 0, -1)), {PelcoD(0x40, 7, 7), PelcoDStop()}},
                           {COMMAND(DiscretePTZ(10, 10, 0))},
                           {COMMAND(DiscretePTZ(0, 0, 0)), {PelcoDStop()}},
                       });
}

TEST_F(CameraHeadCommandsTest, TheLensKeepsTheModeOfTheLastMoveAndStartsContinuous)
{
    // AdjustFocus and AdjustIris take their speed scale from the mode the last move left. A new
    // head is in continuous mode, where 50 gives 31. DiscretePTZ switches to the three levels,
    // where 50 gives 60, even when it moves nothing. StartContinuousFocus does not switch back, so
    // it sends 60 as well, but StopContinuousZoom does, and the iris is at 1F, which is 31, again.
    // Reordering the steps changes the expected bytes.
    ExpectSteps(Rig(), {
                           {COMMAND(AdjustFocus(-50)), {PelcoD(0x80, 31, 31), PelcoDStop()}},
                           {COMMAND(DiscretePTZ(0, 0, 0)), {PelcoDStop()}},
                           {COMMAND(AdjustFocus(-50)), {PelcoD(0x80, 60, 60), PelcoDStop()}},
                           {COMMAND(AdjustFocus(0)), {PelcoD(0x2B, 0, 0), PelcoDStop()}},
                           {COMMAND(AdjustIris(0)), {PelcoDPreset(92), PelcoDStop()}},
                           {COMMAND(AdjustIris(-50)), {"08 FF 01 04 00 3C 3C 7D", PelcoDStop()}},
                           {COMMAND(StartContinuousFocus(-50)), {PelcoD(0x80, 60, 60)}},
                           {COMMAND(StopContinuousZoom()), {PelcoDStop()}},
                           {COMMAND(AdjustIris(50)), {"08 FF 01 02 00 1F 1F 41", PelcoDStop()}},
                       });
}

TEST_F(CameraHeadCommandsTest, SpeedsAreClampedAndKeepTheirDirection)
{
    // The large values catch a speed cut to 16 bits before it is limited: 40000 would turn into
    // -25536 and reverse the move, and 65536 would become 0 and stop it. Continuous speeds end at
    // 62 and discrete ones at 63. The last step expects 63 because the DiscretePTZ before it left
    // the lens in discrete mode.
    ExpectSteps(Rig(), {
                           {COMMAND(StartContinuousPanTilt(1, 0)), {PelcoDRight(0)}},
                           {COMMAND(StartContinuousPanTilt(100, 0)), {PelcoDRight(62)}},
                           {COMMAND(StartContinuousPanTilt(500, 0)), {PelcoDRight(62)}},
                           {COMMAND(StartContinuousPanTilt(40000, 0)), {PelcoDRight(62)}},
                           {COMMAND(StartContinuousPanTilt(kLowest, 0)), {PelcoDLeft(62)}},
                           {COMMAND(StartContinuousPanTilt(0, 65536)), {PelcoD(0x08, 62, 62)}},
                           {COMMAND(StartContinuousZoom(kHighest)), {PelcoD(0x20, 62, 62)}},
                           {COMMAND(StartContinuousFocus(kLowest)), {PelcoD(0x80, 62, 62)}},
                           {COMMAND(DiscretePTZ(kLowest, 0, 0)), {PelcoDLeft(63), PelcoDStop()}},
                           {COMMAND(StartContinuousFocus(-102)), {PelcoD(0x80, 63, 63)}},
                       });
}

TEST_F(CameraHeadCommandsTest, PresetsToursAndMenus)
{
    // The steps without frames mark the edges of what is known. ListMenu works from 3 to 6 and
    // sends its first argument less two, so 3 gives 01 and 6 gives 04. SpecialCommand works from
    // 21 to 26. InvokeMenu has codes of its own for 19, 20 and 31, while 5 falls to 08. SendChar
    // passes letters through but translates some other numbers, as 37 to 1D and 46 to 10. 65536 +
    // 'A' must not be cut to 16 bits, or it would pass for an A.
    ExpectSteps(Rig("KTLB1", kKelnet),
                {
                    {COMMAND(SetPresetTour(1)), {"04 05 00 45 18 01 1E"}},
                    {COMMAND(RunPresetTour(1)), {"04 05 00 45 18 03 1E"}},
                    {COMMAND(GoToPreset(7)), {"04 08 00 43 18 07 00 00 00 1E"}},
                    {COMMAND(SetPreset(7)), {"04 06 00 41 18 07 00 1E"}},
                    {COMMAND(RunMimicTour(9)), {"04 07 00 4A 18 09 00 01 1E"}},
                    {COMMAND(SetMimicTour(9)), {"04 07 00 4C 18 09 00 01 1E"}},
                    {COMMAND(StopMimicTour(9)), {"04 04 00 4B 18 1E"}},
                    {COMMAND(DeleteMimicTour(9)), {"04 06 00 55 18 09 00 1E"}},
                    {COMMAND(InvokeMenu(19)), {"04 05 00 45 18 04 1E"}},
                    {COMMAND(InvokeMenu(20)), {"04 05 00 45 18 05 1E"}},
                    {COMMAND(InvokeMenu(31)), {"04 05 00 45 18 06 1E"}},
                    {COMMAND(InvokeMenu(5)), {"04 05 00 45 18 08 1E"}},
                    {COMMAND(CloseMenu()), {"04 06 00 0B 19 01 04 1E"}}, // The ring stands where the key would.
                    {COMMAND(ListMenu(2, 9))},
                    {COMMAND(ListMenu(3, 9)), {"04 07 00 44 18 01 81 00 1E"}},
                    {COMMAND(ListMenu(6, 9)), {"04 07 00 44 18 04 81 09 1E"}},
                    {COMMAND(ListMenu(7, 9))},
                    {COMMAND(SpecialCommand(20))},
                    {COMMAND(SpecialCommand(21)), {"04 04 00 47 18 1E"}},
                    {COMMAND(SpecialCommand(26)), {"04 08 00 52 18 05 00 00 00 1E"}},
                    {COMMAND(SpecialCommand(27))},
                    {COMMAND(SendChar('A')), {"04 06 00 0B 19 01 41 1E"}},
                    {COMMAND(SendChar(105)), {"04 06 00 0B 19 01 69 1E"}},
                    {COMMAND(SendChar(37)), {"04 06 00 0B 19 01 1D 1E"}},
                    {COMMAND(SendChar(38)), {"04 06 00 0B 19 01 1E"}},
                    {COMMAND(SendChar(46)), {"04 06 00 0B 19 01 10 1E"}},
                    {COMMAND(SendChar(44))},
                    {COMMAND(SendChar(106))},
                    {COMMAND(SendChar(65536 + 'A'))},
                });
}

TEST_F(CameraHeadCommandsTest, NumbersAreCheckedOnEveryCall)
{
    // Pelco D takes numbers from 0 to 255. Beyond that nothing is sent, and nothing is wrapped:
    // 300 must not arrive as 44, nor 65536 + 5 as 5. The last byte is the sum of those after FF,
    // so for tour 2 it is 01 + 01 + 07 + 00 + 51 = 5A.
    ExpectSteps(Rig(), {
                           {COMMAND(GoToPreset(0)), {PelcoDPreset(0)}},
                           {COMMAND(GoToPreset(255)), {PelcoDPreset(255)}},
                           {COMMAND(GoToPreset(256))},
                           {COMMAND(GoToPreset(-1))},
                           {COMMAND(SetPreset(300))},
                           {COMMAND(SetPreset(65536 + 5))},
                           {COMMAND(RunMimicTour(2)), {"08 FF 01 01 07 00 51 5A"}},
                           // Only three tours have presets of their own; the others share one that no tour has.
                           {COMMAND(RunMimicTour(4)), {"08 FF 01 01 07 00 80 89"}},
                           {COMMAND(SetMimicTour(0)), {"08 FF 01 02 07 00 80 8A"}},
                           {COMMAND(SetMimicTour(255)), {"08 FF 01 02 07 00 80 8A"}},
                           {COMMAND(RunMimicTour(256))},
                           {COMMAND(SetMimicTour(-1))},
                           // A command that the protocol lacks altogether goes out as an empty message.
                           {COMMAND(SpecialCommand(21)), {""}},
                       });
    // The limits belong to the protocol. Here presets end at 127 and tours at 4, although tour 4
    // has no preset of its own and shares 80 with tour 0.
    ExpectSteps(Rig("KTLB1", kVendro), {
                                           {COMMAND(SetPreset(127)), {"06 80 41 80 47 7F"}},
                                           {COMMAND(SetPreset(128))},
                                           {COMMAND(GoToPreset(128))},
                                           {COMMAND(RunMimicTour(5))},
                                           {COMMAND(RunMimicTour(4)), {"06 80 41 80 42 80"}},
                                           {COMMAND(SetMimicTour(0)), {"06 80 41 80 42 80"}},
                                           {COMMAND(SetMimicTour(3)), {"06 80 41 80 42 55"}},
                                           {COMMAND(SetMimicTour(-1))},
                                       });
    // A VORDA ignores the configured protocol, so Kelnet's limits hold and preset 255 goes out,
    // which the KTLB1 above would drop from 128 on.
    ExpectSteps(Rig("VORDA", kVendro), {
                                           {COMMAND(SetPreset(255)), {"04 06 00 41 18 FF 00 1E"}},
                                           {COMMAND(RunMimicTour(255)), {"04 07 00 4A 18 FF 00 01 1E"}},
                                           {COMMAND(RunMimicTour(256))},
                                           {COMMAND(SetMimicTour(256))},
                                       });
}

TEST_F(CameraHeadCommandsTest, AChangedProtocolOrAddressTakesEffectAtTheNextCommand)
{
    Rig rig;
    rig.head->GoToPreset(2);
    EXPECT_EQ(rig.Take(), Frames{PelcoDPreset(2)});

    // Changes the address through the device itself, while Reconfigure sets it in the simulator
    // and has the host read it again. Neither way binds the head anew, and the next command must
    // follow both.
    ASSERT_EQ(rig.SetConfiguration(WithValue(rig.Configuration(), "CamAddress", "9")), S_OK);
    rig.head->StartContinuousPanTilt(50, 0);
    EXPECT_EQ(rig.Take(), Frames{PelcoD(0x02, 31, 31, 9)});

    // These two differ in few commands.
    rig.Reconfigure(kTesmar, 5);
    // Character 27 is one of the few calls that tell the two apart: Tesmar sends 58 00, Brevik 4A
    // 1B, where 1B is the 27 itself.
    rig.head->SendChar(27);
    rig.Reconfigure(kBrevik, 5);
    rig.head->SendChar(27);
    EXPECT_EQ(rig.Take(), (Frames{"07 B0 04 58 00 00 40", "07 B0 04 4A 1B 00 40"}));

    // An unknown protocol silences the head but does not unbind it. The preset succeeds without a
    // frame, and the next valid protocol works without another Bind.
    rig.Reconfigure(6, 5);
    EXPECT_EQ(rig.head->GoToPreset(2), S_OK);
    rig.Reconfigure(kVendro, 1);
    // Full speed to the left is 7F here. That this frame arrives alone also proves that the preset
    // under protocol 6 was not sent later.
    rig.head->StartContinuousPanTilt(-100, 0);
    EXPECT_EQ(rig.Take(), Frames{"06 80 41 80 4C 7F"});
}

// Kelnet's manual iris shows whether the protocol object is still the same.
TEST_F(CameraHeadCommandsTest, AVordaKeepsItsProtocolUntilItIsBoundAgain)
{
    Rig rig("VORDA");
    // Puts the protocol object into manual iris. While that object lives, StopContinuousIris ends
    // on 00; a fresh one would send 06.
    rig.head->StartContinuousIris(1);
    rig.Reconfigure(kPelcoP, 5);
    rig.head->StopContinuousIris();
    // Binding creates a new protocol object, which has forgotten the manual iris. The same call
    // therefore changes from 00 to 06, while the new configuration alone had changed nothing.
    ASSERT_EQ(rig.Bind(), S_OK);
    rig.head->StopContinuousIris();
    EXPECT_EQ(rig.Take(), (Frames{Kelnet("80 80 80 02"), Kelnet("80 80 80 00"), Kelnet("80 80 80 06")}));
}

} // namespace
} // namespace vantorix::test
