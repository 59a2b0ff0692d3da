// A device's messages, in any order, through our side of a firmware upload.

#include "adapter/admin/UploadProtocol.h"
#include "tests/fuzz/Fuzzer.h"

#include <sys/mman.h>
#include <unistd.h>

namespace vantorix::fuzz {
namespace {

// The bits of the choice. Its upper half numbers the send that fails, 0 for none.
constexpr unsigned kReboots = 1;
constexpr unsigned kForces = 2;
constexpr unsigned kFileIsEmpty = 4;
constexpr unsigned kFileIsMissing = 8;
// With choice 0x31 the reboot bit is set and the third send fails.
constexpr unsigned kFailingSendShift = 4;

// Lives in memory until the program ends.
std::string MakeFile(off_t size)
{
    // The descriptor stays open on purpose: the file has no other name than its entry under
    // /proc/self/fd, and closing it would take the path away.
    const int descriptor = memfd_create("firmware", 0);
    Require(ftruncate(descriptor, size) == 0, "the firmware file is made");
    return "/proc/self/fd/" + std::to_string(descriptor);
}

CUploadFirmwareParameters ParametersOf(unsigned choice)
{
    // Static, so that a process makes the two files once and not a new pair of descriptors for
    // each input.
    static const std::string firmware = MakeFile(96);
    static const std::string empty = MakeFile(0);
    CUploadFirmwareParameters parameters;
    parameters.SetPassword("secret");
    parameters.SetReboot(choice & kReboots);
    parameters.SetForceUpgrade(choice & kForces);
    // Without a path the bit for an empty file has no effect.
    if (!(choice & kFileIsMissing))
        parameters.SetPath((choice & kFileIsEmpty ? empty : firmware).c_str());
    return parameters;
}

} // namespace

Texts Words()
{
    return {"CC000000010201",
            "AA0000",
            "BB",
            "HH00010000",
            "VV000100000201",
            "SS0201000000400000",
            "TT0201000000400000",
            "PP02010000",
            "PP02010600",
            "RR0000",
            "00000001",
            "16777217",
            "      48"};
}

Texts Seeds()
{
    const std::string taken = "TT0201000000400000";
    // The first byte is the choice that Run takes away again: reboot, and no failing send, as its
    // upper half is 0.
    return {static_cast<char>(kReboots) + Join({"CC000000010201", "AA0000", "HH00010000", "VV000100000201",
                                                "SS0201000000400000", taken, taken, taken, "PP02010000", "RR0000"})};
}

void Run(std::string_view input)
{
    const unsigned choice = TakeChoice(input);
    unsigned sends = 0;
    bool ended = false;
    const auto send = [&](std::string_view) {
        Require(!ended, "nothing is sent after the final status");
        // The count is raised before it is compared, so the first send is number 1 and an upper
        // half of 0 matches none. The failing send still counts as an answer below.
        return ++sends != choice >> kFailingSendShift;
    };
    const auto report = [&](const UploadStatus& status) {
        Require(!ended, "no status follows the final one");
        const int percentage = status.percentage.value_or(0);
        Require(percentage >= UploadStatus::kFailed && percentage <= UploadStatus::kComplete, "progress is in range");
        ended = status.isFinal;
    };

    UploadProtocol protocol(ParametersOf(choice), send, report);
    // The loop goes on after the final status, so that late messages put the two checks on `ended`
    // to the test.
    for (const std::string& message : Split(input)) {
        // Taken anew for each message, so that whatever the constructor sends is not charged to
        // the first one.
        const unsigned sendsBefore = sends;
        protocol.ProcessData(message);
        Require(sends - sendsBefore <= 1, "a message gets at most one answer");
        // Compared in both directions: HasEnded may neither lag behind the final status nor run
        // ahead of it.
        Require(protocol.HasEnded() == ended, "the host is told of the end");
    }
}

} // namespace vantorix::fuzz
