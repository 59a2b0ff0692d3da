#include "adapter/module/Log.h"

#include "adapter/module/Redaction.h"
#include "platform/os/NeverDestroyed.h"
#include "platform/os/Registry.h"
#include "platform/os/System.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <type_traits>
#include <utility>

namespace vantorix {
namespace {

constexpr char kSettingsKey[] = "Software\\ZelvoAdapter";
constexpr char kDefaultFolder[] = "C:";
constexpr char kLogName[] = "QorAdapterLog.txt";
constexpr char kOldLogName[] = "QorAdapterLog_Old.txt";

constexpr std::size_t kMaxFolderChars = 255;
constexpr long kMaxFileBytes = 5'000'000;
constexpr std::size_t kMaxDebuggerChars = 8191;

// Any other mode means both.
constexpr std::int32_t kModeFileOnly = 0;
constexpr std::int32_t kModeDebuggerOnly = 1;

std::string PathIn(const std::string& folder, const char* name)
{
    return folder + os::kPathSeparator + name;
}

// The log file, opened on demand and moved aside when it is full.
class LogFile {
public:
    // Applies when the file is next opened.
    void SetFolder(std::string folder) { m_nextFolder = std::move(folder); }

    bool Open()
    {
        if (!m_file) {
            m_folder = m_nextFolder;
            m_file = os::OpenForAppending(PathIn(m_folder, kLogName));
        }
        return m_file != nullptr;
    }

    void Close() noexcept { m_file.reset(); }

    bool MakeRoom()
    {
        if (Open() && IsFull())
            Rotate();
        return m_file != nullptr;
    }

    void Append(std::string_view text) noexcept
    {
        std::fwrite(text.data(), 1, text.size(), m_file.get());
        std::fflush(m_file.get());
    }

private:
    // Asked anew each time: other processes append to the same file.
    bool IsFull() const noexcept
    {
        return std::fseek(m_file.get(), 0, SEEK_END) == 0 && std::ftell(m_file.get()) > kMaxFileBytes;
    }

    // Where this fails the log grows on, and the next line tries again.
    void Rotate()
    {
        Close();
        // If another process has rotated first, the full file is already the old log and must stay that.
        if (m_file = os::OpenForAppending(PathIn(m_folder, kLogName)); m_file && IsFull()) {
            Close();
            const std::string oldLog = PathIn(m_folder, kOldLogName);
            if (const bool isWritable = os::OpenForAppending(oldLog) != nullptr; isWritable)
                std::remove(oldLog.c_str());
            std::rename(PathIn(m_folder, kLogName).c_str(), oldLog.c_str());
        }
        Close();
        Open();
    }

    std::string m_nextFolder;
    std::string m_folder;
    os::File m_file;
};

// Nothing here is destroyed when the process ends, since other threads may still be logging.
struct LogState {
    std::atomic<bool> isOn = false;
    std::atomic<std::int32_t> level = 0;
    std::atomic<std::int32_t> mode = kModeFileOnly;

    LogFile* file = nullptr; // Under LogLock; owned, and there while logging is on.
};
static_assert(std::is_trivially_destructible_v<LogState>);

constinit LogState g_log;

std::mutex& LogLock()
{
    static os::NeverDestroyed<std::mutex> lock;
    return *lock;
}

std::string FolderOf(const os::RegistryValues& settings)
{
    const auto folder = settings.Text("LogLocation");
    return folder && folder->size() <= kMaxFolderChars ? *folder : kDefaultFolder;
}

void SwitchOn(const os::RegistryValues& settings)
{
    const std::lock_guard guard(LogLock());
    if (!g_log.file)
        g_log.file = new LogFile;
    g_log.file->SetFolder(FolderOf(settings));
    g_log.level = static_cast<std::int32_t>(settings.Number("QORAdapterLogLevel").value_or(L_PRINT));
    g_log.mode = static_cast<std::int32_t>(settings.Number("QORAdapterLogMode").value_or(kModeFileOnly));
    g_log.isOn = true;
    g_log.file->Open();
}

std::string FormatLine(std::string_view place, std::string_view message)
{
    const os::LocalTime now = os::CurrentLocalTime();
    char head[128];
    std::snprintf(head, sizeof head, "%d/%d/%d-%d:%d:%d:%d|T%d|LG0|", now.day, now.month, now.year, now.hour,
                  now.minute, now.second, now.millisecond, static_cast<int>(os::CurrentThreadId()));
    std::string line = head;
    line.append(place).append(1, '\t').append(message);
    return line;
}

void WriteToFile(std::string_view place, std::string_view message)
{
    const std::lock_guard guard(LogLock());
    // Formatted under the lock, so that the times in the file ascend.
    if (g_log.file && g_log.file->MakeRoom())
        g_log.file->Append(FormatLine(place, message) + '\n');
}

void WriteToDebugger(std::string_view place, std::string_view message)
{
    std::string line = FormatLine(place, message);
    line.resize(std::min(line.size(), kMaxDebuggerChars));
    os::WriteToDebugger(line.c_str());
}

} // namespace

bool IsLogged(LOG_LEVEL level) noexcept
{
    return g_log.isOn && g_log.level >= static_cast<std::int32_t>(level);
}

void WriteLog(LOG_LEVEL level, std::string_view place, std::string_view message) noexcept
{
    if (!IsLogged(level))
        return;
    try {
        const std::string shown = HidePasswords(message);
        const std::int32_t mode = g_log.mode;
        if (mode != kModeDebuggerOnly)
            WriteToFile(place, shown);
        if (mode != kModeFileOnly)
            WriteToDebugger(place, shown);
    } catch (const std::exception&) {
        // Out of memory: the line is lost, and there is nowhere to say so.
    }
}

bool ReadLogSettings() noexcept
{
    std::optional<os::RegistryValues> settings;
    try {
        settings = os::ReadRegistryKey(os::RegistryRoot::LocalMachine, kSettingsKey);
        if (settings && settings->Number("QORAdapterLog").value_or(0) != 0)
            SwitchOn(*settings);
        else
            CloseLog();
    } catch (const std::exception&) {
        os::WriteToDebugger("Exception in file handling 2 !!");
    }
    return settings.has_value();
}

void CloseLog() noexcept
{
    const std::lock_guard guard(LogLock());
    g_log.isOn = false;
    delete std::exchange(g_log.file, nullptr);
}

void AbandonLog() noexcept
{
    g_log.isOn = false;
}

} // namespace vantorix
