/*
 * Attaches the library when a process loads it, refusing the load on failure, and detaches it on
 * unload but not when the process is ending.
 */
#include "platform/os/Library.h"

#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, void* processIsEnding)
{
    if (reason == DLL_PROCESS_ATTACH) {
        if (!vantorix::os::OnLibraryAttach())
            return FALSE;
        DisableThreadLibraryCalls(instance);
    } else if (reason == DLL_PROCESS_DETACH && !processIsEnding) {
        vantorix::os::OnLibraryDetach();
    }
    return TRUE;
}
