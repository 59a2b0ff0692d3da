#include "platform/os/Library.h"

#include "platform/os/HandleWindows.h"

#include <new>
#include <utility>

namespace vantorix::os {
namespace {

constexpr DWORD kJoinTimeoutMs = 1000;
constexpr DWORD kMaxPathChars = 32768;

HMODULE OwnModule(DWORD flags) noexcept
{
    static const char anchor = 0;
    HMODULE module = nullptr;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | flags, &anchor, &module);
    return module;
}

HMODULE BorrowOwnModule() noexcept
{
    return OwnModule(GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT);
}

DWORD WINAPI ReleaseLibraryAfter(void* event)
{
    WaitForSingleObject(event, INFINITE);
    FreeLibraryAndExitThread(BorrowOwnModule(), 0);
}

// A new thread first queues for the loader's lock. Were the library unloaded at that moment, the thread could neither
// be waited for nor safely be ended, so a reference keeps the library loaded until the thread is under way.
void KeepLibraryUntil(HANDLE event) noexcept
{
    RetainLibrary();
    const Handle thread(CreateThread(nullptr, 0, ReleaseLibraryAfter, event, 0, nullptr));
}

} // namespace

std::string LibraryPath()
{
    std::string path(kMaxPathChars, '\0');
    path.resize(GetModuleFileNameA(BorrowOwnModule(), path.data(), kMaxPathChars));
    return path;
}

void RetainLibrary() noexcept
{
    OwnModule(0);
}

void ReleaseLibrary() noexcept
{
    FreeLibrary(BorrowOwnModule());
}

void MakeSystemLibraryResident(const void*) noexcept {}

struct LibraryThread::State {
    Body body;
    Handle started = CreateManualResetEvent();
    Handle done = CreateManualResetEvent();
    Handle thread = nullptr;

    static DWORD WINAPI Run(void* argument)
    {
        const State& state = *static_cast<State*>(argument);
        SetEvent(state.started.get());
        state.body();
        // A thread cannot finish while DllMain runs. This one reports and, in the same step, parks where it holds
        // no lock, so that Join can end it.
        return SignalObjectAndWait(state.done.get(), GetCurrentThread(), INFINITE, FALSE);
    }
};

bool LibraryThread::Start(Body body) noexcept
{
    std::unique_ptr<State> state(new (std::nothrow) State{body});
    if (!state || !state->started || !state->done)
        return false;
    state->thread.reset(CreateThread(nullptr, 0, State::Run, state.get(), 0, nullptr));
    if (!state->thread)
        return false;
    KeepLibraryUntil(state->started.get());
    m_state = state.release();
    return true;
}

bool LibraryThread::Join() noexcept
{
    const std::unique_ptr<State> state(std::exchange(m_state, nullptr));
    if (!state)
        return true;
    const bool done = WaitForSingleObject(state->done.get(), kJoinTimeoutMs) == WAIT_OBJECT_0;
    TerminateThread(state->thread.get(), 0);
    WaitForSingleObject(state->thread.get(), kJoinTimeoutMs);
    return done;
}

} // namespace vantorix::os
