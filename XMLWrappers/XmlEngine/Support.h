#pragma once

#include <new>
#include <string_view>

namespace vantorix::xml {

constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";

constexpr const char* OrEmpty(const char* text)
{
    return text ? text : "";
}

constexpr bool IsEmpty(const char* text)
{
    return !text || !*text;
}

constexpr bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The operation's result, or false or null when memory runs out.
template <typename Operation>
auto UnlessOutOfMemory(Operation operation) -> decltype(operation())
{
    try {
        return operation();
    } catch (const std::bad_alloc&) {
        return {};
    }
}

} // namespace vantorix::xml
