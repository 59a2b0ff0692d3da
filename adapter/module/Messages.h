#pragma once

#include <string_view>

namespace vantorix {

// The ids of the texts that a failing method hands to the host. They are also the ids in the DLL's string table.
enum class Message {
#define VANTORIX_MESSAGE(name, id, text) name = id,
#include "adapter/module/Messages.inc"
#undef VANTORIX_MESSAGE
    MasterConnectionFailed = 137, // Reported without a text.
};

// Empty for a message that has no text.
constexpr std::string_view MessageText(Message message)
{
    switch (message) {
#define VANTORIX_MESSAGE(name, id, text)                                                                               \
    case Message::name:                                                                                                \
        return text;
#include "adapter/module/Messages.inc"
#undef VANTORIX_MESSAGE
    default:
        return {};
    }
}

} // namespace vantorix
