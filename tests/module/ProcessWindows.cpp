#include "tests/module/Process.h"

#include <filesystem>
#include <stdexcept>
#include <windows.h>

#include <tlhelp32.h>

namespace vantorix::test {
namespace {

std::string g_output;

// OutputDebugStringA offers its message to a debugger as an exception.
LONG WINAPI Collect(EXCEPTION_POINTERS* exception)
{
    const EXCEPTION_RECORD& record = *exception->ExceptionRecord;
    if (record.ExceptionCode != static_cast<DWORD>(DBG_PRINTEXCEPTION_C))
        return EXCEPTION_CONTINUE_SEARCH;
    g_output.append(reinterpret_cast<const char*>(record.ExceptionInformation[1])).push_back('\n');
    return EXCEPTION_CONTINUE_EXECUTION;
}

} // namespace

std::string DebuggerOutputOf(const std::function<void()>& action)
{
    g_output.clear();
    void* const handler = AddVectoredExceptionHandler(TRUE, Collect);
    action();
    RemoveVectoredExceptionHandler(handler);
    return g_output;
}

bool IsLibraryLoaded(const char* path)
{
    return GetModuleHandleW(std::filesystem::path(path).filename().c_str()) != nullptr;
}

int ThreadCount()
{
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        throw std::runtime_error("Cannot list the process's threads");
    int count = 0;
    THREADENTRY32 entry = {};
    entry.dwSize = sizeof entry;
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry))
        count += entry.th32OwnerProcessID == GetCurrentProcessId();
    CloseHandle(snapshot);
    return count;
}

} // namespace vantorix::test
