#pragma once

#include "adapter/module/Messages.h"
#include "platform/com/ComError.h"

#include <string_view>
#include <type_traits>

namespace vantorix {

// Fills the calling thread's error object; the caller returns its failing HRESULT right after.
void ReportError(REFCLSID clsid, std::string_view method, Message message) noexcept;

void LogComError(std::string_view className, std::string_view method, const com::ComError& error) noexcept;
void LogGeneralError(std::string_view className, std::string_view method) noexcept;

// For a catch (...) handler: logs the exception with whichever of the two fits, and names its message.
Message LogCurrentException(std::string_view className, std::string_view method) noexcept;

// The exception boundary of an operation that is no COM method, such as a thread's. After an exception the result is
// false, null or empty, and the error object is left alone.
template <typename Body>
auto Contained(std::string_view className, std::string_view operation, Body&& body) noexcept
{
    try {
        return body();
    } catch (...) {
        LogCurrentException(className, operation);
        return std::invoke_result_t<Body>();
    }
}

} // namespace vantorix
