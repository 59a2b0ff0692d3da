#include "adapter/module/LogSettingsWatcher.h"

#include "adapter/module/Log.h"
#include "platform/os/Library.h"
#include "platform/os/Registry.h"
#include "platform/os/System.h"

#include <utility>

namespace vantorix {
namespace {

// The parent of the settings' key, which itself may come and go.
constexpr char kWatchedKey[] = "Software";

constinit os::LibraryThread g_thread;
constinit os::RegistryWatch* g_watch = nullptr; // Owned; a plain pointer because it must outlast the process's exit.

void LogSettingsWatchThread() noexcept
{
    try {
        do {
            // Armed before the read, so that a change made during the read is not missed.
            const bool isArmed = g_watch->Arm();
            ReadLogSettings();
            if (!isArmed)
                return;
        } while (g_watch->Wait());
        os::WriteToDebugger("\nClosing file !!");
    } catch (const std::exception&) {
        // Out of memory: the settings stay as they are.
    }
}

} // namespace

bool StartLogSettingsWatcher() noexcept
{
    try {
        g_watch = new os::RegistryWatch(os::RegistryRoot::LocalMachine, kWatchedKey);
    } catch (const std::exception&) {
        return false;
    }
    // Windows holds the thread back until the library is loaded, which would cost the lines of the host's first calls.
    ReadLogSettings();
    return g_thread.Start(LogSettingsWatchThread);
}

bool StopLogSettingsWatcher() noexcept
{
    if (g_watch)
        g_watch->Stop();
    if (!g_thread.Join()) {
        AbandonLog();
        return false;
    }
    delete std::exchange(g_watch, nullptr);
    return true;
}

} // namespace vantorix
