#include "platform/os/Library.h"

#include <dlfcn.h>
#include <filesystem>
#include <memory>
#include <thread>
#include <utility>

namespace vantorix::os {

std::string LibraryPath()
{
    Dl_info library{};
    if (!dladdr(reinterpret_cast<void*>(&LibraryPath), &library))
        return {};
    std::error_code error;
    return std::filesystem::canonical(library.dli_fname, error);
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
