#include "platform/os/Library.h"

#include <atomic>
#include <dlfcn.h>
#include <filesystem>
#include <memory>
#include <thread>
#include <utility>

namespace vantorix::os {
namespace {

// The same for every reference; null in a program, which needs none.
std::atomic<void*> g_handle = nullptr;

const char* LoadedName() noexcept
{
    Dl_info library{};
    return dladdr(&g_handle, &library) ? library.dli_fname : "";
}

} // namespace

std::string LibraryPath()
{
    std::error_code error;
    return std::filesystem::canonical(LoadedName(), error);
}

void RetainLibrary() noexcept
{
    g_handle = dlopen(LoadedName(), RTLD_LAZY | RTLD_NOLOAD);
}

void ReleaseLibrary() noexcept
{
    if (void* const handle = g_handle)
        dlclose(handle);
}

void MakeSystemLibraryResident(const void* code) noexcept
{
    Dl_info library{};
    if (!dladdr(code, &library))
        return;
    if (void* const handle = dlopen(library.dli_fname, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE))
        dlclose(handle);
}

struct LibraryThread::State {
    std::thread thread;
};

bool LibraryThread::Start(Body body) noexcept
{
    try {
        m_state = new State{std::thread(body)};
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool LibraryThread::Join() noexcept
{
    if (const std::unique_ptr<State> state{std::exchange(m_state, nullptr)})
        state->thread.join();
    return true;
}

} // namespace vantorix::os
