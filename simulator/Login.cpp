#include "simulator/Login.h"

#include "adapter/streamdevice/login/Login.h"
#include "simulator/LoginSecret.h"

#include <charconv>

namespace vantorix::simulator {
namespace {

bool TakeLiteral(std::string_view& text, std::string_view literal)
{
    if (!text.starts_with(literal))
        return false;
    text.remove_prefix(literal.size());
    return true;
}

bool TakeNumber(std::string_view& text, LoginNumber& number)
{
    if (text.size() < kLoginDigits * kLoginDigitChars)
        return false;
    for (Digit& digit : number) {
        const char* const end = text.data() + kLoginDigitChars;
        const auto result = std::from_chars(text.data(), end, digit);
        if (result.ec != std::errc{} || result.ptr != end)
            return false;
        text.remove_prefix(kLoginDigitChars);
    }
    return true;
}

} // namespace

std::optional<std::string> DecryptLogin(std::string_view text)
{
    text = text.substr(0, text.find('\0'));
    LoginNumber encrypted, pluginKey, mask;
    const bool isLogin = TakeLiteral(text, "<Password><EncryptedPassword>") && TakeNumber(text, encrypted) &&
                         TakeLiteral(text, "</EncryptedPassword><PluginKey>") && TakeNumber(text, pluginKey) &&
                         text == "</PluginKey></Password>";
    if (!isLogin)
        return std::nullopt;

    BigModExp(mask.data(), pluginKey.data(), kLoginSecret.data(), kLoginN.data(), kLoginDigits);
    std::string password;
    for (std::size_t index = 0; index < kLoginDigits; ++index) {
        const auto code = static_cast<std::int32_t>(encrypted[index] ^ mask[index]);
        if (code != static_cast<signed char>(code))
            return std::nullopt;
        if (code != 0 || !password.empty())
            password += static_cast<char>(code);
    }
    return password;
}

} // namespace vantorix::simulator
