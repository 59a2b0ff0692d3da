#pragma once

#include "adapter/module/Errors.h"
#include "adapter/module/Place.h"

namespace vantorix {

// For a catch (...) handler: logs the exception as one of `method`, and then that it has ended `place`.
inline Message LogReturnByException(const Place& place, std::string_view method) noexcept
{
    const Message message = LogCurrentException(place.className, method);
    place.Log(L_ERROR, message == Message::ComException ? "Return: COM Exception" : "Return: General Exception");
    return message;
}

} // namespace vantorix
