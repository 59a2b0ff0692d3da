#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vantorix::simulator {

// The password in a login document (given with or without its NUL); nothing when the text is no login or does not
// decrypt to characters. A login holds at most 16 of them: compare the result with LoginPartOf(the device's password).
std::optional<std::string> DecryptLogin(std::string_view text);

} // namespace vantorix::simulator
