/*
 * Checks the exact frame bytes and the duration that six PTZ protocol classes give for their
 * commands, and how those classes treat addresses, speed tables and numbers out of range. Discrete
 * prepares a head, ExpectFrames runs Case rows through BuildCommand, and Hex turns the resulting
 * frame buffer into text that can be compared. Later tests call the named operations and sweep
 * parameters over several protocols through PTZBase. A head keeps state between commands, namely
 * its frame buffer and, for Kelnet_PTZ, the iris mode, so the order of the rows run on one object
 * matters.
 */
#include "adapter/camerahead/ptz/KelnetPTZ.h"
#include "adapter/camerahead/ptz/PelcoPTZ.h"
#include "adapter/camerahead/ptz/TesmarPTZ.h"
#include "adapter/camerahead/ptz/VendroPTZ.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <tuple>

namespace vantorix {
namespace {

using enum PTZCommand;

// One call of BuildCommand and what it must give. For a move, param is the row and column the
// column of the speed table: {MoveUp, 0, 1} on Kelnet_PTZ reads entry [1][0], speed 45 for 8
// units. Presets, tours and characters travel in param. MovePanTilt takes the signed pan in column
// and the signed tilt in param, a positive tilt being down.
struct Case {
    PTZCommand code;
    std::int16_t column;
    std::int16_t param;
    // Upper case hex bytes with single spaces, exactly as Hex prints them, the leading length byte
    // included. An empty string means that the command is refused, since a refused command leaves
    // the length at 0.
    const char* frame;
    // Defaults to 1, the value of the untimed commands. Timed rows state the duration of their
    // table entry, while MovePanTilt and refused commands give 0.
    std::int32_t duration = 1;
};

// Element 0 of a frame is its length and counts itself, so "06 80 41 80 55 3C" is six bytes with
// the 06. The loop therefore starts at 0, and a frame of length 0 gives an empty text. Bytes left
// in the buffer by an earlier, longer frame lie past the length and do not show.
std::string Hex(const PTZFrame& frame)
{
    constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    // The std::string comes first in the sum so that each digit is appended as a character; a bare
    // literal plus a char would be pointer arithmetic. Division and remainder split the byte into
    // its two digits, so 60 becomes 3 and 12, printed as "3C".
    for (int i = 0; i < frame[0]; ++i)
        text += std::string(i ? " " : "") + kDigits[frame[i] / 16] + kDigits[frame[i] % 16];
    return text;
}

// Owns one protocol object that is ready to build frames from the generic speed table in discrete
// mode. Most tests take a new one, so that no iris mode or old frame leaks in from another test.
template <class Protocol>
struct Discrete {
    explicit Discrete(std::int32_t address)
    {
        // Address, mode and table are all in place before the first frame is built. Without
        // discrete mode the same table gives other speeds and durations, as
        // SpeedTableFollowsTheMode shows, so rows that expect table entries depend on this setup.
        head.Configure(3, 4, address);
        head.m_TableMode = PTZBase::TableMode::Discrete;
        head.LoadSpeedTable("", kGenericSpeedTable);
    }
    // Lets a temporary Discrete be passed straight to ExpectFrames as a PTZBase reference. The
    // temporary lives until the end of the full expression, which covers the call; a reference
    // kept beyond that would dangle.
    operator PTZBase&() { return head; }

    Protocol head;
};

// In this order on one object.
void ExpectFrames(PTZBase& head, std::span<const Case> cases)
{
    for (const Case& c : cases) {
        // All cases fail at the same two source lines, so the trace carries the inputs that tell
        // them apart. It is scoped to the loop body and therefore replaced for each case.
        SCOPED_TRACE("code " + std::to_string(static_cast<int>(c.code)) + ", column " + std::to_string(c.column) +
                     ", param " + std::to_string(c.param));
        // Builds into the head's own buffer, which the next check reads, so this call has to come
        // first. EXPECT rather than ASSERT lets the remaining rows run after a mismatch, though on
        // Kelnet_PTZ one wrong iris row can upset the rows after it.
        EXPECT_EQ(head.BuildCommand(head.m_Frame, c.code, c.column, c.param), c.duration);
        EXPECT_EQ(Hex(head.m_Frame), c.frame);
    }
}

// A braced list cannot be deduced as a span, so this overload accepts it and passes on a view of
// its elements. The array behind the list outlives the call, which is as long as the view is used.
// Named Case arrays convert to a span directly and go to the other overload.
void ExpectFrames(PTZBase& head, std::initializer_list<Case> cases)
{
    ExpectFrames(head, std::span(cases.begin(), cases.size()));
}

TEST(PTZProtocols, PelcoD)
{
    // In the eight-byte frames the last byte is the sum, modulo 256, of the bytes after FF: 01 +
    // 02 + 3C + 3C = 7B for MoveRight. Column 9 gives the same frame as column 2, so a column past
    // the end falls back to the last one. Preset 300 does not fit the byte that carries it and is
    // refused with an empty frame and duration 0.
    ExpectFrames(Discrete<Pelco_dPTZ>(1), {
                                              {MoveRight, 1, 2, "08 FF 01 00 02 3C 3C 7B"},
                                              {MoveUpLeft, 2, 3, "08 FF 01 00 0C 3F 3F 8B", 40},
                                              {MoveUpLeft, 9, 3, "08 FF 01 00 0C 3F 3F 8B", 40},
                                              {FocusAuto, 2, 3, "08 FF 01 00 2B 00 00 2C"},
                                              {FocusFar, 0, 0, "08 FF 01 00 80 03 03 87", 2},
                                              {GoToPreset, 3, 2, "08 FF 01 00 07 00 02 0A"},
                                              {SetPreset, 3, 300, "", 0},
                                              {IrisAuto, 1, 4, "08 FF 01 00 07 00 5C 64"},
                                              {RunMimicTour, 3, 2, "08 FF 01 01 07 00 51 5A"},
                                              {MovePanTilt, 50, 30, "08 FF 01 00 12 20 12 45", 0},
                                              {MovePanTilt, -100, -100, "08 FF 01 00 0C 40 3F 8C", 0},
                                              {MovePanTilt, 0, 0, "08 FF 01 00 00 01 00 02", 0},
                                              {SetPresetTour, 3, 1, "08 FF 01 00 00 00 00 01"},
                                              {ListMenu3, 3, 0, "06 FF 01 09 01 0A"},
                                          });
}

TEST(PTZProtocols, PelcoP)
{
    // In the nine-byte frames the last byte is the exclusive or of the bytes after the length: A0
    // ^ 02 ^ 3C ^ 3C ^ AF = 0D for MoveRight at address 0. Here the address byte is 00, so it adds
    // nothing to that result.
    ExpectFrames(Discrete<Pelco_pPTZ>(0), {
                                              {MoveRight, 1, 2, "09 A0 00 00 02 3C 3C AF 0D"},
                                              {FocusFar, 0, 0, "09 A0 00 01 00 03 03 AF 0E", 2},
                                              {SetMimicTour, 3, 3, "09 A0 00 02 07 00 55 AF 5F"},
                                              {SetPresetTour, 3, 0, "0D A0 00 00 07 00 05 00 45 18 01 AF 56"},
                                              {ListMenu3, 3, 0, "07 A0 00 09 01 AF A7"},
                                          });
    // A second address shows what depends on it. Stop carries 06 in its address byte and its last
    // byte becomes A0 ^ 06 ^ AF = 09, while the longer SetPresetTour frame ends in the same 56 as
    // at address 0.
    ExpectFrames(Discrete<Pelco_pPTZ>(6), {
                                              {Stop, 1, 4, "09 A0 06 00 00 00 00 AF 09"},
                                              {SetPresetTour, 3, 0, "0D A0 06 00 07 00 05 00 45 18 01 AF 56"},
                                          });
}

TEST(PTZProtocols, TesmarAndBrevik)
{
    // Rows on which both classes agree. Pan, tilt and zoom are offsets from 80: MoveUp at speed 60
    // gives 80 - 3C = 44, and MovePanTilt with 50 and 30 gives B2 and 9E. The low five bits of the
    // last byte hold lens flags, as 08 in the A8 of FocusNear; the upper three vary with the rest
    // of the frame.
    const std::initializer_list<Case> shared = {
        {Stop, 1, 4, "07 10 04 80 80 80 E0"},       {MoveUp, 1, 2, "07 10 04 80 44 80 00"},
        {MoveLeft, 0, 1, "07 10 04 79 80 80 80"},   {FocusNear, 2, 3, "07 10 04 80 80 80 A8", 40},
        {GoToPreset, 3, 7, "07 B0 04 50 07 00 E0"}, {MovePanTilt, 50, 30, "07 10 04 B2 9E 80 60", 0},
        {SendChar, 3, 65, "07 B0 04 4A 41 00 40"},
    };
    ExpectFrames(Discrete<tesmar_PTZ>(4), shared);
    ExpectFrames(Discrete<Brevik_PTZ>(4), shared);
    // Where tesmar_PTZ differs: character 27 becomes the separate command 58 instead of being sent
    // as a character, and IrisAuto sets lens flags 06 in a motion frame and takes the duration of
    // its table entry, here 40.
    ExpectFrames(Discrete<tesmar_PTZ>(4), {
                                              {SendChar, 3, 27, "07 B0 04 58 00 00 40"},
                                              {IrisAuto, 2, 3, "07 10 04 80 80 80 46", 40},
                                          });
    // Brevik_PTZ expresses the same commands through presets. IrisAuto calls preset 5C (92) and
    // tour 1 calls preset 50 (80), while tour 7 falls outside 1 to 3 and gives 80 (128). Character
    // 27 is sent like any other, and ListMenu6 yields the frame of Stop.
    ExpectFrames(Discrete<Brevik_PTZ>(4), {
                                              {IrisAuto, 2, 3, "07 B0 04 50 5C 00 C0"},
                                              {RunMimicTour, 3, 1, "07 B0 04 50 50 00 60"},
                                              {RunMimicTour, 3, 7, "07 B0 04 50 80 00 40"},
                                              {SendChar, 3, 27, "07 B0 04 4A 1B 00 40"},
                                              {ListMenu6, 3, 9, "07 10 04 80 80 80 E0"},
                                          });
}

TEST(PTZProtocols, Kelnet)
{
    // Byte 4 is the length less 5, so a frame of 0D carries 08 and one of 0A carries 05, and each
    // frame ends in 1E. Speeds come from another table than in the tests above: MoveRight reads
    // entry [2][1], speed 75, giving 80 + 4B = CB. Character 30 equals the end byte 1E, so its
    // frame is one byte shorter and the closing 1E serves for both.
    ExpectFrames(Discrete<Kelnet_PTZ>(1), {
                                              {Stop, 1, 2, "0D 01 00 04 08 00 3E 18 80 80 80 06 1E"},
                                              {MoveRight, 1, 2, "0D 01 00 04 08 00 3E 18 CB 80 80 06 1E", 12},
                                              {MoveUp, 0, 1, "0D 01 00 04 08 00 3E 18 80 53 80 06 1E", 8},
                                              // The iris mode carries over from one frame to the next.
                                              {IrisClose, 1, 2, "0D 01 00 04 08 00 3E 18 80 80 80 C4 1E", 12},
                                              {ZoomWide, 1, 2, "0D 01 00 04 08 00 3E 18 80 80 35 00 1E", 12},
                                              {FocusNear, 1, 2, "0D 01 00 04 08 00 3E 18 80 80 80 A8 1E", 12},
                                              {IrisAuto, 1, 2, "0D 01 00 04 08 00 3E 18 80 80 80 06 1E"},
                                              {FocusNear, 1, 2, "0D 01 00 04 08 00 3E 18 80 80 80 AE 1E", 12},
                                              {GoToPreset, 3, 7, "0D 01 00 04 08 00 43 18 07 00 00 00 1E"},
                                              {SetPreset, 3, 7, "0B 01 00 04 06 00 41 18 07 00 1E"},
                                              {SendChar, 3, 65, "0B 01 00 04 06 00 0B 19 01 41 1E"},
                                              {SendChar, 3, 30, "0A 01 00 04 06 00 0B 19 01 1E"},
                                              {MovePanTilt, 50, 30, "0D 01 00 04 08 00 3E 18 B2 9E 80 06 1E", 0},
                                              {ListMenu6, 3, 9, "0C 01 00 04 07 00 44 18 04 81 09 1E"},
                                          });
    // An address wider than a byte: 300 is 12C in hex, and the frame carries its low byte 2C
    // followed by the usual 00.
    ExpectFrames(Discrete<Kelnet_PTZ>(300), {{ResetDome, 3, 0, "09 2C 00 04 04 00 73 17 1E"}});
}

TEST(PTZProtocols, Vendro)
{
    // The longest frame in these tests, 25 bytes (19 in hex). It strings many short commands
    // together, each led by the address byte again. Commands that VendroPTZ has no frame for, such
    // as SendChar, give it too, so they act as a stop.
    constexpr const char* kStop = "19 80 41 80 2A 80 2A 80 2B 80 2C 80 2D 80 2E 80 2F 80 6C 80 6E 80 72 80 75";
    // Each part of a frame starts with the address plus 80, and a diagonal move is two parts, tilt
    // first. MovePanTilt sends pan first and scales by 11/10: 50 becomes 55 (37 in hex) and -30
    // becomes 33 (21 in hex) with the code for up. The 3C after 61 in FocusNear is not a speed,
    // since it stays the same at other table entries.
    ExpectFrames(Discrete<VendroPTZ>(0), {
                                             {MoveUp, 1, 2, "06 80 41 80 55 3C"},
                                             {MoveUpRight, 1, 2, "09 80 41 80 55 3C 80 52 3C"},
                                             {Stop, 1, 4, kStop},
                                             {SendChar, 3, 65, kStop},
                                             {FocusNear, 2, 3, "07 80 41 80 61 80 3C", 40},
                                             {IrisClose, 1, 2, "05 80 41 80 3F"},
                                             {GoToPreset, 3, 7, "06 80 41 80 42 07"},
                                             {SetPreset, 3, 7, "06 80 41 80 47 07"},
                                             {IrisAuto, 1, 4, "07 80 41 80 42 5C 04"},
                                             {FocusAuto, 1, 4, "08 80 41 80 41 80 41 04"},
                                             {ResetDome, 3, 0, "06 80 41 80 42 62"},
                                             {RunMimicTour, 3, 1, "06 80 41 80 42 50"},
                                             {SetMimicTour, 3, 2, "06 80 41 80 42 54"},
                                             {StopMimicTour, 3, 0, "06 80 41 80 42 56"},
                                             {DeleteMimicTour, 3, 0, "07 80 41 80 44 80 7E"},
                                             {MovePanTilt, 50, -30, "09 80 41 80 52 37 80 55 21", 0},
                                             {MovePanTilt, -100, 100, "09 80 41 80 4C 6E 80 4E 6E", 0},
                                             {ListMenu3, 3, 0, "05 80 41 80 09"},
                                         });
    // The address byte wraps: 200 + 128 = 328, less 256 is 72, which is 48 in hex. It therefore
    // loses its high bit, unlike the address bytes in the rows above.
    ExpectFrames(Discrete<VendroPTZ>(200), {{IrisOpen, 1, 2, "05 48 41 48 3E"}});
}

// Every row of each command table, in discrete mode. The speed and duration of a move or a lens command come from
// entry [0][1] of the generic table (20, 6 units), or for Kelnet of its own table's entry [2][1] (75, 12 units).
TEST(PTZProtocols, EveryRowOfEachCommandTable)
{
    // Directions are bits, 02 right, 04 left, 08 up and 10 down, and diagonals combine them: up
    // and left give 0C. The MovePanTilt rows fit a size of value * 63 / 100 rounded down, with 1
    // added for pan: 50 gives 31 + 1 = 32 (20 in hex) and 30 gives 18 (12 in hex). Zero therefore
    // still sends pan speed 01, but without a direction bit. Tours other than 1 to 3 send 80.
    const Case pelcoD[] = {
        {MoveUp, 1, 0, "08 FF 0A 00 08 14 14 3A", 6},
        {MoveUpRight, 1, 0, "08 FF 0A 00 0A 14 14 3C", 6},
        {MoveRight, 1, 0, "08 FF 0A 00 02 14 14 34", 6},
        {MoveDownRight, 1, 0, "08 FF 0A 00 12 14 14 44", 6},
        {MoveDown, 1, 0, "08 FF 0A 00 10 14 14 42", 6},
        {MoveDownLeft, 1, 0, "08 FF 0A 00 14 14 14 46", 6},
        {MoveLeft, 1, 0, "08 FF 0A 00 04 14 14 36", 6},
        {MoveUpLeft, 1, 0, "08 FF 0A 00 0C 14 14 3E", 6},
        {Stop, 1, 0, "08 FF 0A 00 00 00 00 0A", 1},
        {FocusAuto, 1, 0, "08 FF 0A 00 2B 00 00 35", 1},
        {FocusNear, 1, 0, "08 FF 0A 01 00 14 14 33", 6},
        {FocusFar, 1, 0, "08 FF 0A 00 80 14 14 B2", 6},
        {IrisClose, 1, 0, "08 FF 0A 04 00 14 14 36", 6},
        {IrisOpen, 1, 0, "08 FF 0A 02 00 14 14 34", 6},
        {ZoomWide, 1, 0, "08 FF 0A 00 40 14 14 72", 6},
        {ZoomTele, 1, 0, "08 FF 0A 00 20 14 14 52", 6},
        {GoToPreset, 1, 42, "08 FF 0A 00 07 00 2A 3B", 1},
        {SetPreset, 1, 200, "08 FF 0A 00 03 00 C8 D5", 1},
        {IrisAuto, 1, 0, "08 FF 0A 00 07 00 5C 6D", 1}, // Preset 92.
        {ResetDome, 1, 0, "08 FF 0A 00 0F 00 00 19", 1},
        {RunMimicTour, 1, 1, "08 FF 0A 01 07 00 50 62", 1},
        {RunMimicTour, 1, 2, "08 FF 0A 01 07 00 51 63", 1},
        {RunMimicTour, 1, 3, "08 FF 0A 01 07 00 52 64", 1},
        {RunMimicTour, 1, 0, "08 FF 0A 01 07 00 80 92", 1},
        {RunMimicTour, 1, 4, "08 FF 0A 01 07 00 80 92", 1},
        {RunMimicTour, 1, 255, "08 FF 0A 01 07 00 80 92", 1},
        {SendChar, 1, 65, "08 FF 0A 00 00 00 00 0A", 1},
        {SetMimicTour, 1, 1, "08 FF 0A 02 07 00 53 66", 1},
        {SetMimicTour, 1, 2, "08 FF 0A 02 07 00 54 67", 1},
        {SetMimicTour, 1, 3, "08 FF 0A 02 07 00 55 68", 1},
        {SetMimicTour, 1, 0, "08 FF 0A 02 07 00 80 93", 1},
        {SetMimicTour, 1, 9, "08 FF 0A 02 07 00 80 93", 1},
        {StopMimicTour, 1, 2, "08 FF 0A 03 07 00 56 6A", 1},
        {DeleteMimicTour, 1, 2, "08 FF 0A 00 00 00 00 0A", 1},
        {RunPresetTour, 1, 2, "08 FF 0A 00 00 00 00 0A", 1},
        {InvokeMenuType31, 1, 2, "08 FF 0A 00 00 00 00 0A", 1},
        {ReservedCommand27, 1, 2, "08 FF 0A 00 00 00 00 0A", 1},
        {InvokeMenu, 1, 2, "08 FF 0A 00 00 00 00 0A", 1},
        {MovePanTilt, 50, 30, "08 FF 0A 00 12 20 12 4E", 0},
        {MovePanTilt, -100, -100, "08 FF 0A 00 0C 40 3F 95", 0},
        {MovePanTilt, 0, 0, "08 FF 0A 00 00 01 00 0B", 0},
        {MovePanTilt, -1, 0, "08 FF 0A 00 04 01 00 0F", 0},
        {MovePanTilt, 100, -30, "08 FF 0A 00 0A 40 12 66", 0},
        {ReservedCommand30, 1, 2, "08 FF 0A 00 00 00 00 0A", 1},
        {ReservedCommand31, 1, 2, "08 FF 0A 00 00 00 00 0A", 1},
        {SetPresetTour, 1, 2, "08 FF 0A 00 00 00 00 0A", 1},
        {ReservedCommand33, 1, 2, "08 FF 0A 00 00 00 00 0A", 1},
        {ReservedCommand34, 1, 2, "08 FF 0A 00 00 00 00 0A", 1},
        {ListMenu3, 1, 9, "06 FF 0A 09 01 13", 1},
        {ListMenu4, 1, 9, "06 FF 0A 09 02 14", 1},
        {ListMenu5, 1, 9, "06 FF 0A 09 03 15", 1},
        {ListMenu6, 1, 9, "06 FF 0A 09 04 16", 1},
        {InvokeMenuType19, 1, 2, "", 0},
        {InvokeMenuType20, 1, 2, "", 0},
        {SpecialCommand26, 1, 2, "", 0},
    };
    // The direction and zoom bits match Pelco_dPTZ, but the focus and iris bits sit elsewhere:
    // FocusFar is 01 00 here and 00 80 there, and FocusNear is 02 00 here and 01 00 there. Those
    // bits cannot be shared between the two tables. SetPresetTour also has a frame of its own
    // here, while there it gives the frame of Stop.
    const Case pelcoP[] = {
        {MoveUp, 1, 0, "09 A0 03 00 08 14 14 AF 04", 6},
        {MoveUpRight, 1, 0, "09 A0 03 00 0A 14 14 AF 06", 6},
        {MoveRight, 1, 0, "09 A0 03 00 02 14 14 AF 0E", 6},
        {MoveDownRight, 1, 0, "09 A0 03 00 12 14 14 AF 1E", 6},
        {MoveDown, 1, 0, "09 A0 03 00 10 14 14 AF 1C", 6},
        {MoveDownLeft, 1, 0, "09 A0 03 00 14 14 14 AF 18", 6},
        {MoveLeft, 1, 0, "09 A0 03 00 04 14 14 AF 08", 6},
        {MoveUpLeft, 1, 0, "09 A0 03 00 0C 14 14 AF 00", 6},
        {Stop, 1, 0, "09 A0 03 00 00 00 00 AF 0C", 1},
        {FocusAuto, 1, 0, "09 A0 03 00 2B 00 00 AF 27", 1},
        {FocusNear, 1, 0, "09 A0 03 02 00 14 14 AF 0E", 6},
        {FocusFar, 1, 0, "09 A0 03 01 00 14 14 AF 0D", 6},
        {IrisClose, 1, 0, "09 A0 03 08 00 14 14 AF 04", 6},
        {IrisOpen, 1, 0, "09 A0 03 04 00 14 14 AF 08", 6},
        {ZoomWide, 1, 0, "09 A0 03 00 40 14 14 AF 4C", 6},
        {ZoomTele, 1, 0, "09 A0 03 00 20 14 14 AF 2C", 6},
        {GoToPreset, 1, 42, "09 A0 03 00 07 00 2A AF 21", 1},
        {SetPreset, 1, 200, "09 A0 03 00 03 00 C8 AF C7", 1},
        {IrisAuto, 1, 0, "09 A0 03 00 07 00 5C AF 57", 1}, // Preset 92.
        {ResetDome, 1, 0, "09 A0 03 00 0F 00 00 AF 03", 1},
        {RunMimicTour, 1, 1, "09 A0 03 01 07 00 50 AF 5A", 1},
        {RunMimicTour, 1, 2, "09 A0 03 01 07 00 51 AF 5B", 1},
        {RunMimicTour, 1, 3, "09 A0 03 01 07 00 52 AF 58", 1},
        {RunMimicTour, 1, 0, "09 A0 03 01 07 00 80 AF 8A", 1},
        {RunMimicTour, 1, 4, "09 A0 03 01 07 00 80 AF 8A", 1},
        {RunMimicTour, 1, 255, "09 A0 03 01 07 00 80 AF 8A", 1},
        {SendChar, 1, 65, "09 A0 03 00 00 00 00 AF 0C", 1},
        {SetMimicTour, 1, 1, "09 A0 03 02 07 00 53 AF 5A", 1},
        {SetMimicTour, 1, 2, "09 A0 03 02 07 00 54 AF 5D", 1},
        {SetMimicTour, 1, 3, "09 A0 03 02 07 00 55 AF 5C", 1},
        {SetMimicTour, 1, 0, "09 A0 03 02 07 00 80 AF 89", 1},
        {SetMimicTour, 1, 9, "09 A0 03 02 07 00 80 AF 89", 1},
        {StopMimicTour, 1, 2, "09 A0 03 03 07 00 56 AF 5E", 1},
        {DeleteMimicTour, 1, 2, "09 A0 03 00 00 00 00 AF 0C", 1},
        {RunPresetTour, 1, 2, "09 A0 03 00 00 00 00 AF 0C", 1},
        {InvokeMenuType31, 1, 2, "09 A0 03 00 00 00 00 AF 0C", 1},
        {ReservedCommand27, 1, 2, "09 A0 03 00 00 00 00 AF 0C", 1},
        {InvokeMenu, 1, 2, "09 A0 03 00 00 00 00 AF 0C", 1},
        {MovePanTilt, 50, 30, "09 A0 03 00 12 20 12 AF 2C", 0},
        {MovePanTilt, -100, -100, "09 A0 03 00 0C 40 3F AF 7F", 0},
        {MovePanTilt, 0, 0, "09 A0 03 00 00 01 00 AF 0D", 0},
        {MovePanTilt, -1, 0, "09 A0 03 00 04 01 00 AF 09", 0},
        {MovePanTilt, 100, -30, "09 A0 03 00 0A 40 12 AF 54", 0},
        {ReservedCommand30, 1, 2, "09 A0 03 00 00 00 00 AF 0C", 1},
        {ReservedCommand31, 1, 2, "09 A0 03 00 00 00 00 AF 0C", 1},
        {SetPresetTour, 1, 2, "0D A0 03 00 07 00 05 00 45 18 01 AF 56", 1},
        {ReservedCommand33, 1, 2, "09 A0 03 00 00 00 00 AF 0C", 1},
        {ReservedCommand34, 1, 2, "09 A0 03 00 00 00 00 AF 0C", 1},
        {ListMenu3, 1, 9, "07 A0 03 09 01 AF A4", 1},
        {ListMenu4, 1, 9, "07 A0 03 09 02 AF A7", 1},
        {ListMenu5, 1, 9, "07 A0 03 09 03 AF A6", 1},
        {ListMenu6, 1, 9, "07 A0 03 09 04 AF A1", 1},
        {InvokeMenuType19, 1, 2, "", 0},
        {InvokeMenuType20, 1, 2, "", 0},
        {SpecialCommand26, 1, 2, "", 0},
    };
    // Tours travel as numbers after 5C, with 00 to run, 01 to set and 02 to delete, so tours 0 and
    // 7 pass unchanged. Zoom moves a fixed 40 from the centre 80 and ignores the table speed,
    // although its duration still comes from the table. MovePanTilt adds 128 and keeps the low
    // byte: 127 gives FF, and 128 wraps to 00. StopMimicTour and character 27 share command 58.
    const Case tesmar[] = {
        {MoveUp, 1, 0, "07 10 17 80 6C 80 20", 6},
        {MoveUpRight, 1, 0, "07 10 17 94 6C 80 80", 6},
        {MoveRight, 1, 0, "07 10 17 94 80 80 C0", 6},
        {MoveDownRight, 1, 0, "07 10 17 94 94 80 00", 6},
        {MoveDown, 1, 0, "07 10 17 80 94 80 A0", 6},
        {MoveDownLeft, 1, 0, "07 10 17 6C 94 80 20", 6},
        {MoveLeft, 1, 0, "07 10 17 6C 80 80 E0", 6},
        {MoveUpLeft, 1, 0, "07 10 17 6C 6C 80 A0", 6},
        {Stop, 1, 0, "07 10 17 80 80 80 60", 1},
        {FocusAuto, 1, 0, "07 10 17 80 80 80 60", 6}, // No lens flags, but timed.
        {FocusNear, 1, 0, "07 10 17 80 80 80 28", 6},
        {FocusFar, 1, 0, "07 10 17 80 80 80 F0", 6},
        {IrisClose, 1, 0, "07 10 17 80 80 80 44", 6},
        {IrisOpen, 1, 0, "07 10 17 80 80 80 E2", 6},
        {ZoomWide, 1, 0, "07 10 17 80 80 40 C0", 6},
        {ZoomTele, 1, 0, "07 10 17 80 80 C0 E0", 6},
        {GoToPreset, 1, 42, "07 B0 17 50 2A 00 60", 1},
        {SetPreset, 1, 200, "07 B0 17 5B C8 00 40", 1},
        {IrisAuto, 1, 0, "07 10 17 80 80 80 C6", 6},
        {ResetDome, 1, 0, "07 B0 17 50 62 00 60", 1},
        {RunMimicTour, 1, 1, "07 B0 17 5C 00 01 60", 1},
        {RunMimicTour, 1, 2, "07 B0 17 5C 00 02 C0", 1},
        {RunMimicTour, 1, 3, "07 B0 17 5C 00 03 40", 1},
        {RunMimicTour, 1, 0, "07 B0 17 5C 00 00 E0", 1},
        {RunMimicTour, 1, 7, "07 B0 17 5C 00 07 00", 1},
        {SendChar, 1, 65, "07 B0 17 4A 41 00 C0", 1},
        {SendChar, 1, 27, "07 B0 17 58 00 00 C0", 1},
        {SetMimicTour, 1, 1, "07 B0 17 5C 01 01 40", 1},
        {SetMimicTour, 1, 3, "07 B0 17 5C 01 03 60", 1},
        {SetMimicTour, 1, 9, "07 B0 17 5C 01 09 C0", 1},
        {StopMimicTour, 1, 2, "07 B0 17 58 00 00 C0", 1},
        {DeleteMimicTour, 1, 9, "07 B0 17 5C 02 09 A0", 1},
        {RunPresetTour, 1, 9, "07 B0 17 4E 09 00 E0", 1},
        {InvokeMenuType31, 1, 2, "07 10 17 80 80 80 60", 1},
        {ReservedCommand27, 1, 2, "07 10 17 80 80 80 60", 1},
        {InvokeMenu, 1, 2, "07 B0 17 70 00 00 A0", 1},
        {MovePanTilt, 50, 30, "07 10 17 B2 9E 80 E0", 0},
        {MovePanTilt, -50, -30, "07 10 17 4E 62 80 E0", 0},
        {MovePanTilt, 127, 128, "07 10 17 FF 00 80 60", 0},
        {ReservedCommand30, 1, 2, "07 10 17 80 80 80 60", 1},
        {ReservedCommand31, 1, 2, "07 10 17 80 80 80 60", 1},
        {SetPresetTour, 1, 2, "07 B0 17 4B 00 00 80", 1},
        {ReservedCommand33, 1, 2, "07 10 17 80 80 80 60", 1},
        {ReservedCommand34, 1, 2, "07 10 17 80 80 80 60", 1},
        {ListMenu3, 1, 9, "07 B0 17 4C 00 00 60", 1},
        {ListMenu4, 1, 9, "07 B0 17 46 00 00 A0", 1},
        {ListMenu5, 1, 9, "07 B0 17 57 00 00 60", 1},
        {ListMenu6, 1, 9, "07 B0 17 47 09 00 E0", 1},
        {InvokeMenuType19, 1, 2, "07 B0 17 51 00 00 C0", 1},
        {InvokeMenuType20, 1, 2, "07 B0 17 54 00 00 A0", 1},
        {SpecialCommand21, 1, 2, "", 0},
        {SpecialCommand26, 1, 2, "", 0},
    };
    // Motion and lens rows equal those of tesmar_PTZ, apart from IrisAuto. Running, setting and
    // stopping a tour go through presets: 1 to 3 run as 50 to 52 and are set as 53 to 55, other
    // numbers give 80, and stopping is 56. InvokeMenu and the ListMenu commands give the frame of
    // Stop, whereas InvokeMenuType19 and 20 are refused here but built by tesmar_PTZ.
    const Case brevik[] = {
        {MoveUp, 1, 0, "07 10 17 80 6C 80 20", 6},
        {MoveUpRight, 1, 0, "07 10 17 94 6C 80 80", 6},
        {MoveRight, 1, 0, "07 10 17 94 80 80 C0", 6},
        {MoveDownRight, 1, 0, "07 10 17 94 94 80 00", 6},
        {MoveDown, 1, 0, "07 10 17 80 94 80 A0", 6},
        {MoveDownLeft, 1, 0, "07 10 17 6C 94 80 20", 6},
        {MoveLeft, 1, 0, "07 10 17 6C 80 80 E0", 6},
        {MoveUpLeft, 1, 0, "07 10 17 6C 6C 80 A0", 6},
        {Stop, 1, 0, "07 10 17 80 80 80 60", 1},
        {FocusAuto, 1, 0, "07 10 17 80 80 80 60", 6}, // No lens flags, but timed.
        {FocusNear, 1, 0, "07 10 17 80 80 80 28", 6},
        {FocusFar, 1, 0, "07 10 17 80 80 80 F0", 6},
        {IrisClose, 1, 0, "07 10 17 80 80 80 44", 6},
        {IrisOpen, 1, 0, "07 10 17 80 80 80 E2", 6},
        {ZoomWide, 1, 0, "07 10 17 80 80 40 C0", 6},
        {ZoomTele, 1, 0, "07 10 17 80 80 C0 E0", 6},
        {GoToPreset, 1, 42, "07 B0 17 50 2A 00 60", 1},
        {SetPreset, 1, 200, "07 B0 17 5B C8 00 40", 1},
        {IrisAuto, 1, 0, "07 B0 17 50 5C 00 40", 1},
        {ResetDome, 1, 0, "07 B0 17 50 62 00 60", 1},
        {RunMimicTour, 1, 1, "07 B0 17 50 50 00 E0", 1},
        {RunMimicTour, 1, 2, "07 B0 17 50 51 00 C0", 1},
        {RunMimicTour, 1, 3, "07 B0 17 50 52 00 A0", 1},
        {RunMimicTour, 1, 0, "07 B0 17 50 80 00 C0", 1},
        {RunMimicTour, 1, 7, "07 B0 17 50 80 00 C0", 1},
        {SendChar, 1, 65, "07 B0 17 4A 41 00 C0", 1},
        {SendChar, 1, 27, "07 B0 17 4A 1B 00 C0", 1},
        {SetMimicTour, 1, 1, "07 B0 17 50 53 00 80", 1},
        {SetMimicTour, 1, 3, "07 B0 17 50 55 00 40", 1},
        {SetMimicTour, 1, 9, "07 B0 17 50 80 00 C0", 1},
        {StopMimicTour, 1, 2, "07 B0 17 50 56 00 20", 1},
        {DeleteMimicTour, 1, 9, "07 B0 17 5C 02 09 A0", 1},
        {RunPresetTour, 1, 9, "07 B0 17 53 09 00 40", 1},
        {InvokeMenuType31, 1, 2, "07 10 17 80 80 80 60", 1},
        {ReservedCommand27, 1, 2, "07 10 17 80 80 80 60", 1},
        {InvokeMenu, 1, 2, "07 10 17 80 80 80 60", 1},
        {MovePanTilt, 50, 30, "07 10 17 B2 9E 80 E0", 0},
        {MovePanTilt, -50, -30, "07 10 17 4E 62 80 E0", 0},
        {MovePanTilt, 127, 128, "07 10 17 FF 00 80 60", 0},
        {ReservedCommand30, 1, 2, "07 10 17 80 80 80 60", 1},
        {ReservedCommand31, 1, 2, "07 10 17 80 80 80 60", 1},
        {SetPresetTour, 1, 2, "07 B0 17 4B 00 00 80", 1},
        {ReservedCommand33, 1, 2, "07 10 17 80 80 80 60", 1},
        {ReservedCommand34, 1, 2, "07 10 17 80 80 80 60", 1},
        {ListMenu3, 1, 9, "07 10 17 80 80 80 60", 1},
        {ListMenu4, 1, 9, "07 10 17 80 80 80 60", 1},
        {ListMenu5, 1, 9, "07 10 17 80 80 80 60", 1},
        {ListMenu6, 1, 9, "07 10 17 80 80 80 60", 1},
        {InvokeMenuType19, 1, 2, "", 0},
        {InvokeMenuType20, 1, 2, "", 0},
        {SpecialCommand21, 1, 2, "", 0},
        {SpecialCommand26, 1, 2, "", 0},
    };
    // These rows must keep their order. While the iris is automatic, 06 is added to the lens byte,
    // so FocusNear gives AE; IrisClose or IrisOpen turns it manual and the same command gives A8,
    // until IrisAuto restores 06. ReservedCommand27 right after IrisOpen shows this, as its stop
    // frame ends in 00 1E. The rows from the second IrisAuto onwards rely on that automatic state.
    const Case kelnet[] = {
        {MoveUp, 1, 2, "0D 02 00 04 08 00 3E 18 80 35 80 06 1E", 12},
        {MoveUpRight, 1, 2, "0D 02 00 04 08 00 3E 18 CB 35 80 06 1E", 12},
        {MoveRight, 1, 2, "0D 02 00 04 08 00 3E 18 CB 80 80 06 1E", 12},
        {MoveDownRight, 1, 2, "0D 02 00 04 08 00 3E 18 CB CB 80 06 1E", 12},
        {MoveDown, 1, 2, "0D 02 00 04 08 00 3E 18 80 CB 80 06 1E", 12},
        {MoveDownLeft, 1, 2, "0D 02 00 04 08 00 3E 18 35 CB 80 06 1E", 12},
        {MoveLeft, 1, 2, "0D 02 00 04 08 00 3E 18 35 80 80 06 1E", 12},
        {MoveUpLeft, 1, 2, "0D 02 00 04 08 00 3E 18 35 35 80 06 1E", 12},
        {Stop, 1, 2, "0D 02 00 04 08 00 3E 18 80 80 80 06 1E", 1},
        {FocusAuto, 1, 2, "0A 02 00 04 05 00 40 18 01 1E", 12},
        {FocusNear, 1, 2, "0D 02 00 04 08 00 3E 18 80 80 80 AE 1E", 12}, // The iris is automatic.
        {FocusFar, 1, 2, "0D 02 00 04 08 00 3E 18 80 80 80 76 1E", 12},
        {ZoomWide, 1, 2, "0D 02 00 04 08 00 3E 18 80 80 35 06 1E", 12},
        {IrisClose, 1, 2, "0D 02 00 04 08 00 3E 18 80 80 80 C4 1E", 12}, // From here on it is manual.
        {FocusNear, 1, 2, "0D 02 00 04 08 00 3E 18 80 80 80 A8 1E", 12},
        {FocusFar, 1, 2, "0D 02 00 04 08 00 3E 18 80 80 80 70 1E", 12},
        {ZoomTele, 1, 2, "0D 02 00 04 08 00 3E 18 80 80 CB 00 1E", 12},
        {Stop, 1, 2, "0D 02 00 04 08 00 3E 18 80 80 80 00 1E", 1},
        {IrisAuto, 1, 2, "0D 02 00 04 08 00 3E 18 80 80 80 06 1E", 1}, // Automatic again.
        {IrisOpen, 1, 2, "0D 02 00 04 08 00 3E 18 80 80 80 02 1E", 12},
        {ReservedCommand27, 1, 2, "0D 02 00 04 08 00 3E 18 80 80 80 00 1E", 1},
        {IrisAuto, 1, 2, "0D 02 00 04 08 00 3E 18 80 80 80 06 1E", 1},
        {GoToPreset, 1, 200, "0D 02 00 04 08 00 43 18 C8 00 00 00 1E", 1},
        {SetPreset, 1, 7, "0B 02 00 04 06 00 41 18 07 00 1E", 1},
        {ResetDome, 1, 0, "09 02 00 04 04 00 73 17 1E", 1},
        {RunMimicTour, 1, 9, "0C 02 00 04 07 00 4A 18 09 00 01 1E", 1},
        {SendChar, 1, 65, "0B 02 00 04 06 00 0B 19 01 41 1E", 1},
        {SendChar, 1, 30, "0A 02 00 04 06 00 0B 19 01 1E", 1}, // The key stands for the end byte.
        {SetMimicTour, 1, 9, "0C 02 00 04 07 00 4C 18 09 00 01 1E", 1},
        {StopMimicTour, 1, 9, "09 02 00 04 04 00 4B 18 1E", 1},
        {DeleteMimicTour, 1, 9, "0B 02 00 04 06 00 55 18 09 00 1E", 1},
        {RunPresetTour, 1, 9, "0A 02 00 04 05 00 45 18 03 1E", 1},
        {InvokeMenuType31, 1, 2, "0A 02 00 04 05 00 45 18 06 1E", 1},
        {InvokeMenu, 1, 2, "0A 02 00 04 05 00 45 18 08 1E", 1},
        {MovePanTilt, 50, 30, "0D 02 00 04 08 00 3E 18 B2 9E 80 06 1E", 0},
        {MovePanTilt, -50, -128, "0D 02 00 04 08 00 3E 18 4E 00 80 06 1E", 0},
        {ReservedCommand30, 1, 2, "0D 02 00 04 08 00 3E 18 80 80 80 06 1E", 1},
        {ReservedCommand31, 1, 2, "0D 02 00 04 08 00 3E 18 80 80 80 06 1E", 1},
        {ReservedCommand33, 1, 2, "0D 02 00 04 08 00 3E 18 80 80 80 06 1E", 1},
        {ReservedCommand34, 1, 2, "0D 02 00 04 08 00 3E 18 80 80 80 06 1E", 1},
        {SetPresetTour, 1, 2, "0A 02 00 04 05 00 45 18 01 1E", 1},
        {ListMenu3, 1, 9, "0C 02 00 04 07 00 44 18 01 81 00 1E", 1},
        {ListMenu4, 1, 9, "0C 02 00 04 07 00 44 18 02 81 00 1E", 1},
        {ListMenu5, 1, 9, "0C 02 00 04 07 00 44 18 03 81 00 1E", 1},
        {ListMenu6, 1, 9, "0C 02 00 04 07 00 44 18 04 81 09 1E", 1},
        {InvokeMenuType19, 1, 2, "0A 02 00 04 05 00 45 18 04 1E", 1},
        {InvokeMenuType20, 1, 2, "0A 02 00 04 05 00 45 18 05 1E", 1},
        {SpecialCommand21, 1, 21, "09 02 00 04 04 00 47 18 1E", 1},
        {SpecialCommand22, 1, 22, "0D 02 00 04 08 00 52 18 0B 00 01 00 1E", 1},
        {SpecialCommand23, 1, 23, "0D 02 00 04 08 00 52 18 05 00 01 00 1E", 1},
        {SpecialCommand24, 1, 24, "09 02 00 04 04 00 46 18 1E", 1},
        {SpecialCommand25, 1, 25, "0D 02 00 04 08 00 52 18 0B 00 00 00 1E", 1},
        {SpecialCommand26, 1, 26, "0D 02 00 04 08 00 52 18 05 00 00 00 1E", 1},
    };
    // Zoom, focus and iris carry no speed byte, so the table entry shows in their duration alone.
    // Preset 127 is the highest accepted, which is why the 200 of the other tables is not used
    // here. Tour 4 is accepted but gives 80, as tour 0 does. Most codes without a frame of their
    // own give the long Stop frame; codes past the end of the table, such as InvokeMenuType19, are
    // refused.
    const Case vendro[] = {
        {MoveUp, 1, 0, "06 85 41 85 55 14", 6},
        {MoveUpRight, 1, 0, "09 85 41 85 55 14 85 52 14", 6},
        {MoveRight, 1, 0, "06 85 41 85 52 14", 6},
        {MoveDownRight, 1, 0, "09 85 41 85 4E 14 85 52 14", 6},
        {MoveDown, 1, 0, "06 85 41 85 4E 14", 6},
        {MoveDownLeft, 1, 0, "09 85 41 85 4E 14 85 4C 14", 6},
        {MoveLeft, 1, 0, "06 85 41 85 4C 14", 6},
        {MoveUpLeft, 1, 0, "09 85 41 85 55 14 85 4C 14", 6},
        {Stop, 1, 0, "19 85 41 85 2A 85 2A 85 2B 85 2C 85 2D 85 2E 85 2F 85 6C 85 6E 85 72 85 75", 1},
        {FocusAuto, 1, 4, "08 85 41 85 41 85 41 04", 1},
        {FocusNear, 1, 0, "07 85 41 85 61 85 3C", 6},
        {FocusFar, 1, 0, "07 85 41 85 61 85 3D", 6},
        {IrisClose, 1, 0, "05 85 41 85 3F", 6},
        {IrisOpen, 1, 0, "05 85 41 85 3E", 6},
        {ZoomWide, 1, 0, "05 85 41 85 3B", 6},
        {ZoomTele, 1, 0, "05 85 41 85 3A", 6},
        {GoToPreset, 1, 42, "06 85 41 85 42 2A", 1},
        {SetPreset, 1, 127, "06 85 41 85 47 7F", 1},
        {IrisAuto, 1, 4, "07 85 41 85 42 5C 04", 1}, // Preset 92, then the number.
        {ResetDome, 1, 0, "06 85 41 85 42 62", 1},
        {RunMimicTour, 1, 1, "06 85 41 85 42 50", 1},
        {RunMimicTour, 1, 2, "06 85 41 85 42 51", 1},
        {RunMimicTour, 1, 3, "06 85 41 85 42 52", 1},
        {RunMimicTour, 1, 0, "06 85 41 85 42 80", 1},
        {RunMimicTour, 1, 4, "06 85 41 85 42 80", 1},
        {SendChar, 1, 65, "19 85 41 85 2A 85 2A 85 2B 85 2C 85 2D 85 2E 85 2F 85 6C 85 6E 85 72 85 75", 1},
        {SetMimicTour, 1, 1, "06 85 41 85 42 53", 1},
        {SetMimicTour, 1, 2, "06 85 41 85 42 54", 1},
        {SetMimicTour, 1, 3, "06 85 41 85 42 55", 1},
        {SetMimicTour, 1, 0, "06 85 41 85 42 80", 1},
        {SetMimicTour, 1, 4, "06 85 41 85 42 80", 1},
        {StopMimicTour, 1, 2, "06 85 41 85 42 56", 1},
        {DeleteMimicTour, 1, 2, "07 85 41 85 44 85 7E", 1},
        {RunPresetTour, 1, 2, "19 85 41 85 2A 85 2A 85 2B 85 2C 85 2D 85 2E 85 2F 85 6C 85 6E 85 72 85 75", 1},
        {InvokeMenuType31, 1, 2, "19 85 41 85 2A 85 2A 85 2B 85 2C 85 2D 85 2E 85 2F 85 6C 85 6E 85 72 85 75", 1},
        {ReservedCommand27, 1, 2, "19 85 41 85 2A 85 2A 85 2B 85 2C 85 2D 85 2E 85 2F 85 6C 85 6E 85 72 85 75", 1},
        {InvokeMenu, 1, 2, "19 85 41 85 2A 85 2A 85 2B 85 2C 85 2D 85 2E 85 2F 85 6C 85 6E 85 72 85 75", 1},
        {MovePanTilt, 50, -30, "09 85 41 85 52 37 85 55 21", 0},
        {MovePanTilt, -100, 100, "09 85 41 85 4C 6E 85 4E 6E", 0},
        {MovePanTilt, 0, 0, "09 85 41 85 52 00 85 4E 00", 0},
        {ReservedCommand30, 1, 2, "19 85 41 85 2A 85 2A 85 2B 85 2C 85 2D 85 2E 85 2F 85 6C 85 6E 85 72 85 75", 1},
        {ReservedCommand31, 1, 2, "19 85 41 85 2A 85 2A 85 2B 85 2C 85 2D 85 2E 85 2F 85 6C 85 6E 85 72 85 75", 1},
        {SetPresetTour, 1, 2, "19 85 41 85 2A 85 2A 85 2B 85 2C 85 2D 85 2E 85 2F 85 6C 85 6E 85 72 85 75", 1},
        {ReservedCommand33, 1, 9, "06 85 41 85 2A 09", 1},
        {ReservedCommand34, 1, 2, "19 85 41 85 2A 85 2A 85 2B 85 2C 85 2D 85 2E 85 2F 85 6C 85 6E 85 72 85 75", 1},
        {ListMenu3, 1, 9, "05 85 41 85 09", 1},
        {ListMenu4, 1, 9, "05 85 41 85 09", 1},
        {ListMenu5, 1, 9, "05 85 41 85 09", 1},
        {ListMenu6, 1, 9, "05 85 41 85 09", 1},
        {InvokeMenuType19, 1, 2, "", 0},
        {SpecialCommand26, 1, 2, "", 0},
    };

    // Each table runs on a new object at the address written into its rows: 0A, 03, 17, 17, 02,
    // and 5 shown as 85. Changing an address here means changing the address bytes in the table,
    // and in many rows the last byte as well.
    ExpectFrames(Discrete<Pelco_dPTZ>(0x0A), pelcoD);
    ExpectFrames(Discrete<Pelco_pPTZ>(0x03), pelcoP);
    ExpectFrames(Discrete<tesmar_PTZ>(0x17), tesmar);
    ExpectFrames(Discrete<Brevik_PTZ>(0x17), brevik);
    ExpectFrames(Discrete<Kelnet_PTZ>(2), kelnet);
    ExpectFrames(Discrete<VendroPTZ>(5), vendro);
}

TEST(PTZProtocols, SpeedTableFollowsTheMode)
{
    VendroPTZ head;
    // Configure does not keep the values as given: m_nRing reads 4 although 127 and 9 went in.
    head.Configure(127, 9, 0);
    EXPECT_EQ(head.m_nRing, 4);
    head.LoadSpeedTable("", kGenericSpeedTable);
    // The table is loaded but the mode is still the initial one, so the move gets 7F and duration
    // 0 in place of the table entry. In discrete mode entry [3][2] has duration 40, as FocusNear
    // shows in the Vendro test.
    ExpectFrames(head, {{MoveLeft, 2, 3, "06 80 41 80 4C 7F", 0}});

    SpeedTableText cutShort = kGenericSpeedTable;
    // Row 3 now holds a single pair, so column 0 still reads speed 5 and duration 1, while column
    // 2 has no entry. The move then falls back to 7F and duration 0, the same result as without
    // discrete mode. The shortened table is loaded after the mode is switched.
    cutShort[3].text = "(5, 1)";
    head.m_TableMode = PTZBase::TableMode::Discrete;
    head.LoadSpeedTable("", cutShort);
    ExpectFrames(head, {{MoveLeft, 0, 3, "06 80 41 80 4C 05"}, {MoveLeft, 2, 3, "06 80 41 80 4C 7F", 0}});
}

// One named operation and the BuildCommand arguments it must be equal to. The codes are plain
// numbers rather than enumerators, so the table also fixes the numeric values of the enumeration.
// Here param comes before column, the reverse of Case: MovePanTilt(50, -30) is written as -30, 50.
struct Operation {
    std::int32_t (*call)(PTZBase&);
    int code;
    std::int16_t param = 0;
    std::int16_t column = 1; // That of speed level 2.
};

// Pastes a member call after the head, which a function argument could not do. The commas in
// MovePanTilt(50, -30) sit inside parentheses, so it remains one macro argument. The lambda
// captures nothing and therefore converts to the function pointer in Operation.
#define OPERATION(call) [](PTZBase& head) { return head.call; }

// No one protocol gives every code a frame of its own, but these three between them tell most apart.
TEST(PTZProtocols, EachOperationBuildsItsCommandAtTheSpeedLevel)
{
    const Operation operations[] = {
        {OPERATION(MoveUp(2)), 0, 2},
        {OPERATION(MoveUpRight(2)), 1, 2},
        {OPERATION(MoveRight(2)), 2, 2},
        {OPERATION(MoveDownRight(2)), 3, 2},
        {OPERATION(MoveDown(2)), 4, 2},
        {OPERATION(MoveDownLeft(2)), 5, 2},
        {OPERATION(MoveLeft(2)), 6, 2},
        {OPERATION(MoveUpLeft(3)), 7, 3},
        {OPERATION(Stop()), 8},
        {OPERATION(FocusAuto()), 9},
        {OPERATION(FocusNear(3)), 10, 3},
        {OPERATION(FocusFar(3)), 11, 3},
        {OPERATION(IrisClose(3)), 12, 3},
        {OPERATION(IrisOpen(3)), 13, 3},
        {OPERATION(ZoomWide(3)), 14, 3},
        {OPERATION(ZoomTele(3)), 15, 3},
        {OPERATION(GoToPreset(7)), 16, 7},
        {OPERATION(SetPreset(7)), 17, 7},
        {OPERATION(IrisAuto()), 18},
        {OPERATION(ResetDome()), 19},
        {OPERATION(RunMimicTour(2)), 20, 2},
        {OPERATION(SendChar(65)), 21, 65},
        {OPERATION(SetMimicTour(2)), 22, 2},
        {OPERATION(StopMimicTour()), 23},
        {OPERATION(DeleteMimicTour(2)), 24, 2},
        {OPERATION(RunPresetTour(2)), 25, 2},
        {OPERATION(InvokeMenuType31(2)), 26, 2},
        {OPERATION(ReservedCommand27()), 27},
        {OPERATION(InvokeMenu()), 28},
        {OPERATION(MovePanTilt(50, -30)), 29, -30, 50},
        {OPERATION(ReservedCommand30(2)), 30, 2},
        {OPERATION(ReservedCommand31(2)), 31, 2},
        {OPERATION(SetPresetTour(2)), 32, 2},
        {OPERATION(ReservedCommand33()), 33},
        {OPERATION(ReservedCommand34(5, 6)), 34, 6, 5},
    };
    Discrete<Kelnet_PTZ> kelnet(1);
    Discrete<tesmar_PTZ> tesmar(1);
    Discrete<VendroPTZ> vendro(1);
    for (PTZBase* head : std::initializer_list<PTZBase*>{&kelnet.head, &tesmar.head, &vendro.head}) {
        // Speed level 2 selects column 1, the default in Operation. The uniform speed of 99 is set
        // as well, to prove that it reaches its own table without changing the frames.
        head->SetSpeedLevel(2);
        head->SetUniformSpeed(99);
        for (const Operation& op : operations) {
            SCOPED_TRACE("protocol " + std::to_string(head->GetProtocolId()) + ", code " + std::to_string(op.code));
            // The expected frame goes into a buffer of its own, because the operation afterwards
            // writes to the head's. Each command is thus built twice on one object, so building it
            // must give the same bytes the second time. This holds for the Kelnet_PTZ iris mode
            // too: the first build may change it, and the second must meet the mode that the
            // command itself sets.
            PTZFrame expected;
            const auto duration = head->BuildCommand(expected, static_cast<PTZCommand>(op.code), op.column, op.param);
            EXPECT_EQ(op.call(*head), duration);
            EXPECT_EQ(head->LastResult(), duration);
            EXPECT_EQ(Hex(head->m_Frame), Hex(expected));
        }
        EXPECT_EQ(head->UniformSpeedTable()[4][2].speed, 99);
    }
    vendro.head.MoveUp(2);
    // The speed byte is 3C, the 60 of table entry [2][1], even though the uniform speed is 99. The
    // address byte is 81, address 1 plus 80.
    EXPECT_EQ(Hex(vendro.head.m_Frame), "06 81 41 81 55 3C") << "the uniform speed is not for frames";
}

// The address, the address index and the address byte of a frame, after a start at address 9.
template <class Protocol>
std::tuple<int, int, int> AddressesFor(std::int32_t camera, std::size_t addressByte)
{
    // Starting at 9 makes it visible whether SetAddressIndex replaces the address or leaves it
    // alone.
    Discrete<Protocol> protocol(9);
    PTZBase& head = protocol;
    head.SetAddressIndex(camera);
    // The frame buffer changes only when a command is built, so Stop is sent before the address
    // byte is read.
    head.Stop();
    return {head.Address(), head.AddressIndex(), head.m_Frame[addressByte]};
}

TEST(PTZProtocols, EachCountsCamerasInItsOwnWay)
{
    // The last argument is the position of the address byte: 2 where a fixed lead byte such as FF
    // comes first, 1 for Kelnet_PTZ and VendroPTZ. The first four classes keep address 9 and
    // change the index alone; 5 becomes 4, and Brevik_PTZ raises -5 to 0 while Pelco_dPTZ keeps
    // it. Kelnet_PTZ clears the address and sends the index. VendroPTZ moves the number into the
    // address, 5 becoming 4 and then 84 in the frame.
    EXPECT_EQ(AddressesFor<Pelco_dPTZ>(-5, 2), std::tuple(9, -5, 9));
    EXPECT_EQ(AddressesFor<Pelco_pPTZ>(5, 2), std::tuple(9, 4, 9));
    EXPECT_EQ(AddressesFor<tesmar_PTZ>(5, 2), std::tuple(9, 4, 9));
    EXPECT_EQ(AddressesFor<Brevik_PTZ>(-5, 2), std::tuple(9, 0, 9));
    EXPECT_EQ(AddressesFor<Kelnet_PTZ>(5, 1), std::tuple(0, 5, 5));
    EXPECT_EQ(AddressesFor<Kelnet_PTZ>(-5, 1), std::tuple(0, 0, 0));
    EXPECT_EQ(AddressesFor<VendroPTZ>(5, 1), std::tuple(4, 0, 0x84));
}

// What one protocol accepts. Here codes is a count, so the last code that builds is codes - 1,
// whereas the preset and tour limits are themselves accepted. The head is a reference and must
// outlive the entry.
struct Limits {
    PTZBase& head;
    int codes;
    int lastPreset;
    int firstTour;
    int lastTour;
};

// Gives every test one head of each protocol, newly made for that test. The addresses are the
// extremes of a 32-bit integer, so the sweep below also covers addresses that no frame byte can
// hold.
class EveryPTZProtocol : public testing::Test {
    Discrete<Pelco_dPTZ> m_pelcoD{INT32_MAX};
    Discrete<Pelco_pPTZ> m_pelcoP{INT32_MIN};
    Discrete<tesmar_PTZ> m_tesmar{INT32_MAX};
    Discrete<Brevik_PTZ> m_brevik{INT32_MIN};
    Discrete<Kelnet_PTZ> m_kelnet{INT32_MAX};
    Discrete<VendroPTZ> m_vendro{INT32_MAX};

protected:
    // Declared after the heads because it binds references to them, and members are initialised in
    // the order of declaration. It is protected since the test bodies are members of derived
    // classes, which could not reach private ones.
    const Limits m_all[6] = {
        {m_pelcoD, 39, 255, 0, 255}, {m_pelcoP, 39, 255, 0, 255}, {m_tesmar, 41, 255, 0, 255},
        {m_brevik, 39, 255, 0, 255}, {m_kelnet, 47, 255, 0, 255}, {m_vendro, 39, 127, 0, 4},
    };
};

TEST_F(EveryPTZProtocol, RefusesPresetsAndToursOutOfRange)
{
    for (const Limits& limits : m_all) {
        // The values lie on both sides of the limits 4, 127 and 255. The large ones catch
        // narrowing before the check: 65537 cut to 16 bits is 1, and 256 cut to 8 bits is 0, and
        // either would then pass as valid.
        for (const int n : {INT32_MIN, -1, 0, 1, 3, 4, 127, 128, 255, 256, 300, 65537}) {
            SCOPED_TRACE("protocol " + std::to_string(limits.head.GetProtocolId()) + ", number " + std::to_string(n));
            for (const PTZCommand code : {GoToPreset, SetPreset})
                EXPECT_EQ(limits.head.AcceptsNumber(code, n), n >= 0 && n <= limits.lastPreset);
            for (const PTZCommand code : {RunMimicTour, SetMimicTour})
                EXPECT_EQ(limits.head.AcceptsNumber(code, n), n >= limits.firstTour && n <= limits.lastTour);
            // StopMimicTour does not have its number checked, so even negative and huge values are
            // accepted. This guards against a range check that is applied to every code.
            EXPECT_TRUE(limits.head.AcceptsNumber(StopMimicTour, n));
        }
    }
}

TEST_F(EveryPTZProtocol, BuildsEachOfItsCodesWhateverTheParameters)
{
    // Covers both ends of the 16-bit range, negative values, and numbers just inside and outside
    // the table and tour limits. The sweep pairs each value as column with each as param, which
    // would read outside the speed table if an index were not limited first.
    constexpr std::int16_t kValues[] = {INT16_MIN, -1, 0, 2, 3, 5, 256, INT16_MAX};
    for (const Limits& limits : m_all) {
        PTZBase& head = limits.head;
        // Runs from just below the first code to beyond the largest table, which has 47 codes, so
        // refusal is tested at both ends for each protocol.
        for (int row = -1; row <= 48; ++row) {
            SCOPED_TRACE("protocol " + std::to_string(head.GetProtocolId()) + ", code " + std::to_string(row));
            const auto code = static_cast<PTZCommand>(row);
            for (const std::int16_t column : kValues) {
                for (const std::int16_t param : kValues) {
                    // The code range is tested first, so AcceptsNumber is not asked about codes
                    // that the protocol lacks. Preset 256 is refused by this rule for all six
                    // heads, while the column never decides whether a frame is built.
                    const bool builds = row >= 0 && row < limits.codes && head.AcceptsNumber(code, param);
                    const std::int32_t duration = head.BuildCommand(head.m_Frame, code, column, param);
                    // ASSERT ends the test at the first mismatch; the sweep makes thousands of
                    // builds, and one fault could otherwise report on most of them. A length of 0
                    // is the sign of refusal here as well.
                    ASSERT_EQ(head.m_Frame[0] != 0, builds);
                    // 25 is the length of the VendroPTZ stop frame, the longest one expected
                    // above. A longer command would need this limit raised.
                    ASSERT_LE(head.m_Frame[0], 25);
                    // 40 is the longest duration that the rows above expect from a table entry,
                    // and a refused command must return exactly 0. A table with longer durations
                    // would need a new bound here.
                    ASSERT_TRUE(duration >= 0 && duration <= (builds ? 40 : 0));
                }
            }
        }
    }
}

} // namespace
} // namespace vantorix
