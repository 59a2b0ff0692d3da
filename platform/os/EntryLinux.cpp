#include "platform/os/Library.h"

#include <unistd.h>

namespace {

// The process whose dlclose is to detach the library: not a forked child, which has none of our threads, and none at
// all once exit has begun.
pid_t g_attachedProcess = 0;

// The loader calls Detach both for dlclose and for exit. Only exit destroys static objects before that.
struct ExitNotice {
    ~ExitNotice() { g_attachedProcess = 0; }
};

[[gnu::constructor]] void Attach()
{
    static const ExitNotice notice;
    if (vantorix::os::OnLibraryAttach())
        g_attachedProcess = getpid();
}

[[gnu::destructor]] void Detach()
{
    if (g_attachedProcess == getpid())
        vantorix::os::OnLibraryDetach();
}

} // namespace
