// What keeps the library loaded: live objects, class factories, enumerators and server locks.
#pragma once

#include "platform/com/Com.h"

#include <functional>

namespace vantorix::com {

void LockModule() noexcept;
void UnlockModule() noexcept;

// S_OK when nothing holds the module and no thread of RunOnModuleThread is left in its code, else S_FALSE.
HRESULT CanUnloadNow() noexcept;

// Runs work that the calling thread must not do itself. The work is dropped when no thread can be started.
void RunOnModuleThread(std::function<void()> work) noexcept;

} // namespace vantorix::com
