/*
 * Takes standard error for the debugger's output and asks the dynamic loader whether a library is
 * loaded.
 */
#include "tests/module/Process.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

namespace vantorix::test {

std::string DebuggerOutputOf(const std::function<void()>& action)
{
    testing::internal::CaptureStderr();
    action();
    return testing::internal::GetCapturedStderr();
}

bool IsLibraryLoaded(const char* path)
{
    // RTLD_NOLOAD loads nothing, but a library that is found gains a reference, which dlclose has
    // to give back.
    void* const library = dlopen(path, RTLD_LAZY | RTLD_NOLOAD);
    if (library)
        dlclose(library);
    return library != nullptr;
}

} // namespace vantorix::test
