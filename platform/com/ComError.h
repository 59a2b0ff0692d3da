#pragma once

#include "platform/com/Com.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace vantorix::com {

// A failed COM call as an exception. what() is the description of its error object, empty when it had none.
class ComError : public std::runtime_error {
public:
    explicit ComError(HRESULT result, const std::string& description = {})
        : runtime_error(description), m_result(result)
    {
    }

    HRESULT Result() const noexcept { return m_result; }

private:
    HRESULT m_result;
};

inline void ThrowIfFailed(HRESULT result)
{
    if (FAILED(result))
        throw ComError(result);
}

// Replaces the calling thread's error object. An empty text is left unset; a failure leaves the old object in place.
void SetErrorObject(REFGUID guid, std::string_view source, std::string_view description) noexcept;

} // namespace vantorix::com
