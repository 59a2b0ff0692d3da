#include "platform/os/SharedLibrary.h"

#include <dlfcn.h>

namespace vantorix::os {

SharedLibrary::SharedLibrary(const char* name) noexcept : m_handle(dlopen(name, RTLD_NOW | RTLD_LOCAL)) {}

SharedLibrary::~SharedLibrary()
{
    if (m_handle)
        dlclose(m_handle);
}

void* SharedLibrary::FindAddress(const char* name) const noexcept
{
    return dlsym(m_handle, name);
}

} // namespace vantorix::os
