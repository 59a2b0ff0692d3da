/*
 * Changes the log settings in the registry and checks what then reaches the log file and the
 * debugger. Set only writes a value, and ReadLogSettings makes it count; Apply does both, while
 * the last test leaves the reading to the watcher thread. WriteLog then filters by level, hides
 * passwords, chooses the outputs and moves a file that has grown too large to the old log. The
 * settings and the open log are shared by the whole process, so each test has to end with the
 * watcher stopped and the log closed.
 */
#include "adapter/module/Log.h"

#include "adapter/module/Guarded.h"
#include "adapter/module/LogSettingsWatcher.h"
#include "platform/os/System.h"
#include "tests/module/Process.h"
#include "tests/support/LogFixture.h"

#include <algorithm>
#include <gmock/gmock.h>
#include <regex>
#include <thread>

namespace vantorix::test {
namespace {

namespace fs = std::filesystem;
using testing::EndsWith;
using testing::HasSubstr;

// In bytes. A file of exactly this size still takes a line; one byte more, and it is moved away
// before the next line is written.
constexpr std::uintmax_t kLimit = 5'000'000;

class LogTest : public LogFixture {
protected:
    void TearDown() override
    {
        // The watcher goes first, because while running it could open the log again after
        // CloseLog.
        EXPECT_TRUE(StopLogSettingsWatcher());
        CloseLog();
        LogFixture::TearDown();
    }

    static void Apply(const char* name, std::uint32_t number)
    {
        Set(name, number);
        // A failure here leaves only Apply, and the calling test goes on.
        ASSERT_TRUE(ReadLogSettings());
    }

    // The temporary stream is closed at the end of the statement, so the size is on disk before
    // the log is opened. The filling has no line end and does not disturb the counting of lines.
    void FillLog(std::uintmax_t size) const { std::ofstream(m_log) << std::string(size, 'x'); }
};

TEST_F(LogTest, StaysOffWithoutAFourByteSwitch)
{
    EXPECT_TRUE(ReadLogSettings());
    // With the terminating null these texts take 2 and 8 bytes, one size below and one above the
    // four that the switch needs.
    for (const char* twoOrEightBytes : {"1", "1234567"}) {
        os::WriteRegistryText(kRoot, kKey, "QORAdapterLog", twoOrEightBytes);
        // Mode 2 includes the debugger, so a line that was written after all would be seen there.
        Apply("QORAdapterLogMode", 2);
        EXPECT_EQ(DebuggerOutputOf([] { WriteLog(L_ERROR, "Place()", "Text"); }), "");
    }
    DeleteSettings();
    EXPECT_FALSE(ReadLogSettings());
    EXPECT_FALSE(fs::exists(m_log));
}

TEST_F(LogTest, ALineHoldsUnpaddedTimeThreadGroupPlaceAndMessage)
{
    // Not only 1 but other nonzero values switch the log on. The %s in the message must come out
    // as it is, not be taken for a format.
    Apply("QORAdapterLog", 7);
    WriteLog(L_LOG, "CAdaptor::Open()", "100%s done");

    // Allows no leading zero: 9:5:0:42 fits, 09:05:00:042 does not. As regex_match covers the
    // whole content, the file must hold exactly this one line.
    const std::string number = "(0|[1-9][0-9]{0,2})";
    const std::regex layout(number + "/" + number + "/[0-9]{4}-" + number + "(:" + number + "){3}\\|T" +
                            std::to_string(os::CurrentThreadId()) + "\\|LG0\\|CAdaptor::Open\\(\\)\t100%s done\n");
    EXPECT_TRUE(std::regex_match(ContentOf(m_log), layout)) << ContentOf(m_log);
}

TEST_F(LogTest, NeitherTheFileNorTheDebuggerGetsAPassword)
{
    Set("QORAdapterLogMode", 2);
    Apply("QORAdapterLog", 1);
    EXPECT_THAT(DebuggerOutputOf([] { WriteLog(L_ERROR, "Place()", "<password>secret</password>"); }),
                HasSubstr("\t<password>***</password>"));
    EXPECT_THAT(ContentOf(m_log), EndsWith("\t<password>***</password>\n"));
}

TEST_F(LogTest, AnExceptionIsLoggedAndOnlyAComMethodReportsIt)
{
    struct Thrower : AdapterClass<"CThrower", CLSID_Analyze, IAnalyze> {
        using AdapterClass::Guarded;
    };
    Apply("QORAdapterLog", 1);

    // The caller gets E_FAIL whatever was thrown. The original code is found only in the log,
    // where E_POINTER, 0x80004003, appears as the signed number -2147467261.
    EXPECT_EQ(Thrower::Guarded("Open", [](const Call&) -> HRESULT { throw com::ComError(E_POINTER); }), E_FAIL);
    EXPECT_EQ(TakeError(), Error(CLSID_Analyze, "Open", Message::ComException));
    EXPECT_THAT(ContentOf(m_log), EndsWith("|LG0|COM Error: -2147467261 - \n\t\n"));

    EXPECT_EQ(Thrower::Guarded("Open", [](const Call&) -> HRESULT { throw 1; }), E_FAIL);
    EXPECT_EQ(TakeError(), Error(CLSID_Analyze, "Open", Message::GeneralException));
    EXPECT_THAT(ContentOf(m_log), EndsWith("|LG0|General Error in Class: CThrower - Function: Open\n\t\n"));

    // Contained logs the exception in the same form but leaves no COM error behind, so TakeError
    // finds nothing.
    EXPECT_FALSE(Contained("CThrower", "Run", []() -> bool { throw 1; }));
    EXPECT_EQ(TakeError(), std::nullopt);
    EXPECT_THAT(ContentOf(m_log), EndsWith("Function: Run\n\t\n"));
}

TEST_F(LogTest, WritesLinesUpToTheConfiguredLevel)
{
    const auto written = [&] {
        // Only what is added after this point is counted, since the file keeps the lines of the
        // earlier cases.
        const std::size_t before = ContentOf(m_log).size();
        for (const LOG_LEVEL level : {L_ERROR, L_LOG, L_PRINT, L_LOOP, L_STACKTRACE})
            WriteLog(level, "Place()", "Text");
        return std::ranges::count(ContentOf(m_log).substr(before), '\n');
    };
    Apply("QORAdapterLog", 1);
    // Without a configured level, errors, log and print lines are written.
    EXPECT_EQ(written(), 3);

    // The level is a signed limit and need not be one of the LOG_LEVEL values: 99 lets two of the
    // five lines through and 105 four. Taken as unsigned, -1 would let all of them through.
    const std::pair<std::int32_t, int> cases[] = {{0, 0}, {-1, 0}, {10, 1}, {99, 2}, {105, 4}};
    for (const auto& [level, lines] : cases) {
        Apply("QORAdapterLogLevel", static_cast<std::uint32_t>(level));
        EXPECT_EQ(written(), lines) << level;
    }
}

TEST_F(LogTest, TheModeChoosesFileOrDebuggerOrBoth)
{
    const struct {
        // Mode 1 comes first to show that the file is created even when lines go only to the
        // debugger. The unknown mode 77 acts like 2.
        std::uint32_t mode;
        bool file;
        bool debugger;
    } cases[] = {{1, false, true}, {0, true, false}, {2, true, true}, {77, true, true}};

    Set("QORAdapterLog", 1);
    for (const auto& expected : cases) {
        Apply("QORAdapterLogMode", expected.mode);
        EXPECT_TRUE(fs::exists(m_log));
        // The text differs from case to case, so a line left from an earlier one cannot pass for
        // the new one.
        const std::string message = std::to_string(expected.mode);
        const std::string debugger = DebuggerOutputOf([&] { WriteLog(L_LOG, "Mode", message); });
        EXPECT_EQ(ContentOf(m_log).ends_with("|LG0|Mode\t" + message + "\n"), expected.file) << message;
        EXPECT_EQ(debugger.ends_with("|LG0|Mode\t" + message + "\n"), expected.debugger) << message;
    }

    const std::string longText(20000, 'y');
    // The debugger gets the first 8191 characters, and DebuggerOutputOf adds the line end. The
    // file gets the text uncut.
    EXPECT_EQ(DebuggerOutputOf([&] { WriteLog(L_LOG, "Long", longText); }).size(), 8192u);
    EXPECT_THAT(ContentOf(m_log), HasSubstr(longText));
}

TEST_F(LogTest, RotatesOnlyAboveTheLimitAndReplacesTheOldLog)
{
    FillLog(kLimit);
    std::ofstream(m_oldLog) << "earlier";
    Apply("QORAdapterLog", 1);

    // The size is checked before writing: at exactly the limit this line is still appended and
    // takes the file above it, so the next line causes the rotation.
    WriteLog(L_LOG, "Place()", "last");
    EXPECT_EQ(ContentOf(m_oldLog), "earlier");

    WriteLog(L_LOG, "Place()", "first");
    EXPECT_TRUE(ContentOf(m_oldLog).ends_with("\tlast\n"));
    EXPECT_THAT(ContentOf(m_log), EndsWith("\tfirst\n"));
    EXPECT_LT(fs::file_size(m_log), 100u);
}

TEST_F(LogTest, GrowsOnWhileTheOldLogCannotBeReplaced)
{
    FillLog(kLimit + 1);
    // A directory of that name cannot be replaced by a file, so the rotation fails until it is
    // removed. Lines go on into the current file meanwhile, and the next write tries again.
    fs::create_directory(m_oldLog);
    Apply("QORAdapterLog", 1);

    WriteLog(L_LOG, "Place()", "kept");
    EXPECT_GT(fs::file_size(m_log), kLimit + 1);

    fs::remove(m_oldLog);
    WriteLog(L_LOG, "Place()", "next");
    EXPECT_TRUE(ContentOf(m_oldLog).ends_with("\tkept\n"));
}

TEST_F(LogTest, ThreadsLoseNoLineAndRotateOnce)
{
    constexpr int kThreads = 4;
    constexpr int kLines = 200;
    // Only 1000 bytes remain, so the 800 lines pass the limit early, yet they are far too few to
    // fill a second file.
    FillLog(kLimit - 1000);
    Apply("QORAdapterLog", 1);
    {
        // The threads are joined at the end of the block, before the files are examined.
        std::vector<std::jthread> threads;
        for (int i = 0; i < kThreads; ++i) {
            threads.emplace_back([] {
                for (int line = 0; line < kLines; ++line)
                    WriteLog(L_LOG, "Place()", "Text");
            });
        }
    }
    // A second rotation would have replaced the large old log with a small one.
    EXPECT_GT(fs::file_size(m_oldLog), kLimit);
    EXPECT_EQ(std::ranges::count(ContentOf(m_oldLog) + ContentOf(m_log), '\n'), kThreads * kLines);
}

TEST_F(LogTest, ANewFolderAppliesWhenTheFileIsNextOpened)
{
    const fs::path next = m_folder / "next";
    Apply("QORAdapterLog", 1);
    SetFolder(next);
    // The log is already open, so reading the settings again does not move it.
    Apply("QORAdapterLog", 1);
    WriteLog(L_LOG, "Place()", "old folder");

    // Switching off and on closes the file, and the next opening uses the new folder. While that
    // folder is missing the line is lost, not sent to the old file; once it exists, the next line
    // opens the log there.
    Apply("QORAdapterLog", 0);
    Apply("QORAdapterLog", 1);
    WriteLog(L_LOG, "Place()", "no folder");
    fs::create_directory(next);
    WriteLog(L_LOG, "Place()", "new folder");

    EXPECT_THAT(ContentOf(m_log), EndsWith("\told folder\n"));
    EXPECT_THAT(ContentOf(next / m_log.filename()), EndsWith("\tnew folder\n"));
}

TEST_F(LogTest, TheWatcherFollowsEveryChange)
{
    ASSERT_TRUE(StartLogSettingsWatcher());
    EXPECT_FALSE(IsLogged(L_ERROR));
    Set("QORAdapterLog", 1);
    ASSERT_TRUE(Eventually([] { return IsLogged(L_PRINT); }));

    // The last change of a burst tends to come while the watcher still reads the one before.
    for (int round = 0; round < 50; ++round) {
        for (const LOG_LEVEL level : {L_LOG, L_ERROR, L_LOOP})
            Set("QORAdapterLogLevel", level);
        // Each burst ends with the level that alone meets the condition, so a watcher that missed
        // the last change would stay at the one before and the wait would fail.
        ASSERT_TRUE(Eventually([] { return IsLogged(L_LOOP); }));
        for (const LOG_LEVEL level : {L_LOG, L_PRINT, L_ERROR})
            Set("QORAdapterLogLevel", level);
        ASSERT_TRUE(Eventually([] { return !IsLogged(L_LOG); }));
    }

    DeleteSettings();
    ASSERT_TRUE(Eventually([] { return !IsLogged(L_ERROR); }));
    ASSERT_TRUE(Eventually([&] {
        // With an error code, remove reports a file that is still open instead of throwing, and
        // the attempt can be repeated until the watcher has closed the log.
        std::error_code stillOpen;
        return fs::remove(m_log, stillOpen);
    }));

    // The folder was deleted with the other settings and must be written again. The watcher has to
    // notice this although the settings were gone in between.
    SetFolder(m_folder);
    Set("QORAdapterLog", 1);
    EXPECT_TRUE(Eventually([&] { return fs::exists(m_log); }));
}

} // namespace
} // namespace vantorix::test
