#include "adapter/module/Errors.h"

#include "adapter/module/Log.h"

#include <cstdio>

namespace vantorix {
namespace {

// Formatted on the stack: the exception being logged may be the lack of memory.
constexpr std::size_t kMaxLineBytes = 1024;

int LengthOf(std::string_view text) noexcept
{
    return static_cast<int>(text.size());
}

} // namespace

void ReportError(REFCLSID clsid, std::string_view method, Message message) noexcept
{
    com::SetErrorObject(clsid, method, MessageText(message));
}

void LogComError(std::string_view, std::string_view, const com::ComError& error) noexcept
{
    char line[kMaxLineBytes];
    std::snprintf(line, sizeof line, "COM Error: %d - %s\n", static_cast<int>(error.Result()), error.what());
    WriteLog(L_ERROR, line, "");
}

void LogGeneralError(std::string_view className, std::string_view method) noexcept
{
    char line[kMaxLineBytes];
    std::snprintf(line, sizeof line, "General Error in Class: %.*s - Function: %.*s\n", LengthOf(className),
                  className.data(), LengthOf(method), method.data());
    WriteLog(L_ERROR, line, "");
}

Message LogCurrentException(std::string_view className, std::string_view method) noexcept
{
    try {
        throw;
    } catch (const com::ComError& error) {
        LogComError(className, method, error);
        return Message::ComException;
    } catch (...) {
        LogGeneralError(className, method);
        return Message::GeneralException;
    }
}

} // namespace vantorix
