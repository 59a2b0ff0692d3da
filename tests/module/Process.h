#pragma once

#include <functional>
#include <string>

// What the tests observe of their own process.
namespace vantorix::test {

// What the debugger is sent while the action runs, with a line end after each message.
std::string DebuggerOutputOf(const std::function<void()>& action);

bool IsLibraryLoaded(const char* path);

} // namespace vantorix::test
