// A library whose last object is destroyed on a module thread, at a moment that the test chooses.

#include "platform/com/ModuleCount.h"

#pragma GCC visibility push(default)

extern "C" void DestroyBetween(void (*before)(), void (*after)())
{
    vantorix::com::LockModule();
    vantorix::com::RunOnModuleThread([=] {
        before();
        vantorix::com::UnlockModule();
        after();
    });
}

STDAPI DllCanUnloadNow()
{
    return vantorix::com::CanUnloadNow();
}

#pragma GCC visibility pop
