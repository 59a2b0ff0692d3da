/*
 * Switches on the adapter's log, takes objects from creation to release and compares the lines
 * they wrote, in order. The log settings must be in place before the objects are created, because
 * construction is logged too. LinesOf then narrows the shared log to the lines a test is about.
 */
#include "tests/media/fixtures/HostPacket.h"
#include "tests/support/LogFixture.h"

namespace vantorix::test {
namespace {

using testing::ElementsAre;

class LogLines : public LogFixture {
protected:
    void LogUpTo(LOG_LEVEL level)
    {
        Set("QORAdapterLog", 1);
        Set("QORAdapterLogLevel", level);
    }

    // Place and message of every line that one of the two classes wrote.
    std::vector<std::string> LinesOf(const std::string& first, const std::string& second) const
    {
        std::vector<std::string> lines;
        std::istringstream log(ContentOf(m_log));
        for (std::string line; std::getline(log, line);) {
            // Drops everything up to the last bar. Without a bar rfind gives npos, and npos + 1
            // wraps to 0, so the line stays whole.
            line.erase(0, line.rfind('|') + 1);
            if (line.starts_with(first) || line.starts_with(second))
                lines.push_back(line);
        }
        return lines;
    }
};

TEST_F(LogLines, ALiveStreamFromCreationToRelease)
{
    LogUpTo(L_PRINT);
    auto stream = Create<ILiveStream>(CLSID_LiveStream);
    stream->StartStreaming();
    stream->StopStreaming();
    stream->CancelBlockingCalls();
    // Gives up the only reference, so the release lines are written before the log is read.
    stream = {};
    TakeError();
    EXPECT_THAT(LinesOf("CLiveStream", "CMyDXSound"),
                ElementsAre("CLiveStream::FinalConstruct()\tEnter", "CLiveStream::FinalConstruct()\tReturn",
                            "CLiveStream::StartStreaming()\tEnter.",
                            "CLiveStream::StartStreaming()\tStream Device has not been initialized",
                            "CLiveStream::StopStreaming\tEnter",
                            "CLiveStream::StopStreaming\tStream Device has not been initialized",
                            "CLiveStream::FinalRelease()\tEnter", "CLiveStream::FinalRelease()\tReturn",
                            "CMyDXSound::Close()\tSocket is NULL"));
}

TEST_F(LogLines, OnlyAPacketWithDataReportsItsDeletion)
{
    LogUpTo(L_LOOP);
    // The temporary dies at the end of this statement, which puts the line of the empty packet
    // first.
    Create<IPacket>(CLSID_Packet);
    // Three bytes go in and the decompressed packet holds six, the size expected in its release
    // line.
    HostPacket host(std::vector<std::uint8_t>{1, 2, 3}, AUDIO_PACKET);
    ComPtr<IPacket> widened;
    ASSERT_EQ(Create<IDecompress>(CLSID_Decompress)->Decompress(&host, widened.Put()), S_OK);
    widened = {};
    // The prefixes reach into the message, so other FinalRelease lines, such as an Enter, are left
    // out, while an unexpected one starting with Video would fail the test.
    EXPECT_THAT(LinesOf("CPacket::FinalRelease()\tP", "CPacket::FinalRelease()\tVideo"),
                ElementsAre("CPacket::FinalRelease()\tPacket Type : 5 , Packet Size : 0",
                            "CPacket::FinalRelease()\tPacket Type : 4 , Packet Size : 6",
                            "CPacket::FinalRelease()\tPacket Deleted",
                            "CPacket::FinalRelease()\tPointer is NULL now."));
}

} // namespace
} // namespace vantorix::test
