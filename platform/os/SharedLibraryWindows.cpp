#include "platform/os/SharedLibrary.h"

#include <windows.h>

namespace vantorix::os {

SharedLibrary::SharedLibrary(const char* name) noexcept
    : m_handle(LoadLibraryExA(name, nullptr, LOAD_LIBRARY_SEARCH_DEFAULT_DIRS))
{
}

SharedLibrary::~SharedLibrary()
{
    if (m_handle)
        FreeLibrary(static_cast<HMODULE>(m_handle));
}

void* SharedLibrary::FindAddress(const char* name) const noexcept
{
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(m_handle), name));
}

} // namespace vantorix::os
