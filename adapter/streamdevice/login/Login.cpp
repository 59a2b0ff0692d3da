#include "adapter/streamdevice/login/Login.h"

#include "adapter/module/Log.h"

#include <algorithm>

namespace vantorix {
namespace {

constexpr unsigned kPrimalityRounds = 10;
constexpr Digit kTopBit = 0x80000000;
constexpr Digit kTopTwoBits = 0xC0000000;

std::string Format(const LoginNumber& number)
{
    std::string text;
    for (const Digit digit : number) {
        const std::string decimal = std::to_string(digit);
        text.append(kLoginDigitChars - decimal.size(), '0').append(decimal);
    }
    return text;
}

// One character to a digit, right-aligned. The devices expect it sign-extended.
void MixIn(LoginNumber& mask, std::string_view password)
{
    std::size_t index = kLoginDigits - password.size();
    for (const char character : password)
        mask[index++] ^= static_cast<Digit>(static_cast<signed char>(character));
}

} // namespace

int GenerateRsaPrime(Digit* p, std::size_t n)
{
    std::generate_n(p, n, [] { return BigRandomDigit(0, 0xFFFFFFFF); });
    p[n - 1] |= kTopTwoBits;
    p[0] |= 1;
    for (; (p[n - 1] & kTopBit) != 0; BigShortAdd(p, p, 2, n)) {
        if (BigIsProbablePrime(p, n, kPrimalityRounds))
            return 0;
    }
    return -1;
}

void GenerateKeys(LoginNumber& a, LoginNumber& b)
{
    LoginNumber e{};
    // A failed search leaves the exponent 1, with which the mask would be the public H.
    while (GenerateRsaPrime(e.data(), 1) != 0)
        WriteLog(L_LOG, " StreamDevice::GenerateKeys", "Couldnt generate RSA Prime");

    BigModExp(a.data(), kLoginG.data(), e.data(), kLoginN.data(), kLoginDigits);
    BigPrintHex(a.data(), kLoginDigits);
    BigModExp(b.data(), kLoginH.data(), e.data(), kLoginN.data(), kLoginDigits);
    BigSetZero(e.data(), kLoginDigits);
}

std::string_view LoginPartOf(std::string_view password)
{
    return password.substr(password.size() - std::min(password.size(), kLoginDigits));
}

std::string BuildLoginDocument(std::string_view password)
{
    LoginNumber pluginKey, encrypted;
    GenerateKeys(pluginKey, encrypted);
    MixIn(encrypted, LoginPartOf(password));
    return "<Password><EncryptedPassword>" + Format(encrypted) + "</EncryptedPassword><PluginKey>" + Format(pluginKey) +
           "</PluginKey></Password>";
}

} // namespace vantorix
