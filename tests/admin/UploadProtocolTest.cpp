// What a real connection cannot be made to do on cue: a send that fails at a chosen step, and a step that throws.

#include "adapter/admin/UploadProtocol.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <vector>

namespace vantorix::test {
namespace {

using namespace std::string_literals;
using Texts = std::vector<std::string>;

// A whole upload of six bytes in blocks of four, with a reboot.
const Texts kDeviceMessages = {"CC000000010201",
                               "AA0000",
                               "HH00000000",
                               "VV00000000r123 and more",
                               "SSr123000000040000",
                               "TTr123000000040000",
                               "TTr123000000040000",
                               "PPr1230000",
                               "RR0000"};

class ProtocolSteps : public testing::Test {
protected:
    ProtocolSteps()
    {
        std::ofstream(m_path, std::ios::binary) << "abcdef";
        m_parameters.SetPath(m_path.c_str());
        m_parameters.SetReboot(true);
    }

    ~ProtocolSteps() override { std::filesystem::remove(m_path); }

    // Plays the messages to a new upload. `mayGo` decides on each answer, by its number from 1.
    void Play(
        const Texts& messages, const std::function<bool(std::size_t)>& mayGo = [](std::size_t) { return true; })
    {
        m_sent.clear();
        m_statuses.clear();
        const auto send = [&](std::string_view message) {
            m_sent.emplace_back(message);
            return mayGo(m_sent.size());
        };
        UploadProtocol protocol(m_parameters, send, [&](const UploadStatus& status) {
            m_statuses.push_back((status.percentage ? std::to_string(*status.percentage) : "") +
                                 std::string(status.text));
        });
        for (const std::string& message : messages)
            protocol.ProcessData(message);
    }

    const std::string m_path = testing::TempDir() + "steps.bin";
    CUploadFirmwareParameters m_parameters;
    Texts m_sent;
    Texts m_statuses;
};

TEST_F(ProtocolSteps, AFailedSendIsTheLastAndIsReported)
{
    const std::string plain = "-1Failure: Unable to upload";
    const std::string authentication = plain + ", Authentication Error";
    const Texts expected[] = {
        {authentication},
        {plain},
        {plain},
        {plain},
        {plain},
        {plain},
        {"100", "100", plain},
        {"100", "100", "Firmware-Upload-completed", authentication},
    };
    for (std::size_t failing = 1; failing <= std::size(expected); ++failing) {
        SCOPED_TRACE(failing);
        Play(kDeviceMessages, [&](std::size_t number) { return number != failing; });
        EXPECT_EQ(m_sent.size(), failing);
        EXPECT_EQ(m_statuses, expected[failing - 1]);
    }
}

TEST_F(ProtocolSteps, AnExceptionEndsTheUploadWithAFailure)
{
    Play(kDeviceMessages, [](std::size_t number) { return number < 5 ? true : throw std::bad_alloc(); });
    EXPECT_EQ(m_sent.size(), 5u);
    EXPECT_EQ(m_statuses, Texts{"-1Failure: Unable to upload"});
}

TEST_F(ProtocolSteps, AFileThatHasGrownIsNotProgrammed)
{
    Play(kDeviceMessages, [&](std::size_t number) {
        if (number == 4)
            std::ofstream(m_path, std::ios::binary | std::ios::app) << 'g';
        return true;
    });
    EXPECT_EQ(m_sent.back(), "TTr12300000004abcd");
    EXPECT_EQ(m_statuses, Texts{"-1Failure: Unable to upload"});
}

TEST_F(ProtocolSteps, AShortRevisionEndsTheTextsButNotTheHeadOfABlock)
{
    Play({"VV00000000r1\0CC"s, "SSr123000000080000", "TTBB", "TTr123000000080000"});
    EXPECT_EQ(m_sent, (Texts{"SSr1", "TTr1\0\0"s + "00000008abcdef\0\0"s, "PPr1"}));
}

} // namespace
} // namespace vantorix::test
