#include "platform/com/ModuleCount.h"

#include "platform/os/Library.h"
#include "platform/os/NeverDestroyed.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

namespace vantorix::com {
namespace {

std::atomic<LONG> g_locks = 0;

// While anything holds the module, the module holds its library: a host that unloads it regardless would otherwise
// take the code from under our threads. Counted apart, so that g_locks falls to zero only after the library is let go.
std::atomic<LONG> g_libraryHolders = 0;

// Each module thread ends by joining the one before it, so joining the latest joins them all.
// Until then they hold the library too: one of them may destroy the last object after the host has unloaded it, and
// would then unmap the code that it is running.
struct ModuleThreads {
    std::mutex mutex;
    std::shared_ptr<std::thread> latest;
};

ModuleThreads& Threads()
{
    static os::NeverDestroyed<ModuleThreads> threads;
    return *threads;
}

} // namespace

void LockModule() noexcept
{
    ++g_locks;
    if (g_libraryHolders++ == 0)
        os::RetainLibrary();
}

void UnlockModule() noexcept
{
    if (--g_libraryHolders == 0)
        os::ReleaseLibrary();
    --g_locks;
}

HRESULT CanUnloadNow() noexcept
{
    ModuleThreads& threads = Threads();
    const std::lock_guard lock(threads.mutex);
    if (g_locks != 0)
        return S_FALSE;
    if (const auto latest = std::move(threads.latest)) {
        latest->join();
        os::ReleaseLibrary();
    }
    return S_OK;
}

void RunOnModuleThread(std::function<void()> work) noexcept
try {
    ModuleThreads& threads = Threads();
    const std::lock_guard lock(threads.mutex);
    if (!threads.latest)
        os::RetainLibrary();
    auto thread = std::make_shared<std::thread>();
    *thread = std::thread([work = std::move(work), previous = threads.latest] {
        work();
        if (previous)
            previous->join();
    });
    threads.latest = std::move(thread);
} catch (const std::exception&) {
    // Out of threads or memory. Leaking one object does the host less harm than the deadlock this call avoids.
}

} // namespace vantorix::com
