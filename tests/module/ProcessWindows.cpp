/*
 * Catches debugger messages as the exceptions that carry them, collecting them in one shared
 * string while the action runs, and looks up loaded modules by file name.
 */
#include "tests/module/Process.h"

#include <filesystem>
#include <windows.h>

namespace vantorix::test {
namespace {

std::string g_output;

// OutputDebugStringA offers its message to a debugger as an exception.
LONG WINAPI Collect(EXCEPTION_POINTERS* exception)
{
    const EXCEPTION_RECORD& record = *exception->ExceptionRecord;
    // Other exceptions are passed on to their own handlers.
    if (record.ExceptionCode != static_cast<DWORD>(DBG_PRINTEXCEPTION_C))
        return EXCEPTION_CONTINUE_SEARCH;
    // For this exception the second parameter is the address of the text.
    g_output.append(reinterpret_cast<const char*>(record.ExceptionInformation[1])).push_back('\n');
    return EXCEPTION_CONTINUE_EXECUTION;
}

} // namespace

std::string DebuggerOutputOf(const std::function<void()>& action)
{
    g_output.clear();
    // TRUE puts the handler in front of those already there, so that it sees each message first.
    void* const handler = AddVectoredExceptionHandler(TRUE, Collect);
    action();
    RemoveVectoredExceptionHandler(handler);
    return g_output;
}

bool IsLibraryLoaded(const char* path)
{
    // Adds no reference, so asking does not keep the library loaded.
    return GetModuleHandleW(std::filesystem::path(path).filename().c_str()) != nullptr;
}

} // namespace vantorix::test
