#pragma once

#include <string>

// The shared library, or the program, that this code is linked into.
namespace vantorix::os {

// The full path of its file; empty when the system does not tell.
std::string LibraryPath();

// Adds and drops a reference of the loader's, so that the library stays in memory even if the host unloads it.
// Whoever drops it must not be the last to hold one.
void RetainLibrary() noexcept;
void ReleaseLibrary() noexcept;

// Linux only: keeps the system's library that holds this code, and all that it needs, loaded for the life of the
// process.
void MakeSystemLibraryResident(const void* code) noexcept;

// A library that links platform_os_entry defines these two. Both run under the loader's lock.
// False from the first refuses the load on Windows; Linux knows no way to refuse it.
bool OnLibraryAttach() noexcept;
// Not called when the process ends: the other threads are then stopped at any point, or still at work, so it is safe
// neither to wait for them nor to take anything away.
void OnLibraryDetach() noexcept;

// The one kind of thread that may be started in OnLibraryAttach and joined in OnLibraryDetach.
// It has no destructor, so that it can be a global.
class LibraryThread {
public:
    using Body = void (*)() noexcept;

    bool Start(Body body) noexcept;

    // Call it after asking the body to return. False when the body had to be cut short, perhaps with a lock held:
    // Windows allows it a second.
    bool Join() noexcept;

private:
    struct State;
    State* m_state = nullptr;
};

} // namespace vantorix::os
