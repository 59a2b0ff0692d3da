#include "adapter/streamdevice/login/Login.h"

#include "adapter/module/Log.h"
#include "adapter/streamdevice/login/MontgomeryArithmetic.h"
#include "adapter/streamdevice/login/Temporary.h"
#include "platform/os/Random.h"

#include <algorithm>
#include <array>
#include <limits>
#include <span>

namespace vantorix {
namespace {

constexpr unsigned kPrimalityRounds = 10;
constexpr Digit kTopBit = 0x80000000;
constexpr Digit kTopTwoBits = 0xC0000000;

// A candidate of the prime search that one of the odd primes below this divides is passed over without the rounds of
// Rabin-Miller, which are what a search costs. None of the primes is a candidate itself: those have their top bit set.
constexpr Digit kSieveLimit = 4096;
// The candidates that the sieve marks at a time. A search passes some 100 on average, and more than 2048 about once in
// 10^9.
constexpr std::size_t kSieveSpan = 2048;

constexpr bool IsSmallPrime(Digit value)
{
    for (Digit divisor = 3; divisor * divisor <= value; divisor += 2) {
        if (value % divisor == 0)
            return false;
    }
    return true;
}

constexpr std::size_t CountSievePrimes()
{
    std::size_t count = 0;
    for (Digit value = 3; value < kSieveLimit; value += 2)
        count += IsSmallPrime(value);
    return count;
}

constexpr auto kSievePrimes = [] {
    std::array<Digit, CountSievePrimes()> primes{};
    std::size_t count = 0;
    for (Digit value = 3; value < kSieveLimit; value += 2) {
        if (IsSmallPrime(value))
            primes[count++] = value;
    }
    return primes;
}();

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
    if (!os::FillRandom(std::as_writable_bytes(std::span(p, n))))
        return kNoRandomDigits;
    p[n - 1] |= kTopTwoBits;
    p[0] |= 1;
    return SearchPrime(p, n);
}

int SearchPrime(Digit* p, std::size_t n)
{
    // Marks the candidates p, p + 2, ... that one of the sieve's primes divides, kSieveSpan at a time. The marks tell
    // much of p, which may become the secret exponent.
    std::array<bool, kSieveSpan> divisible;
    for (;;) {
        divisible.fill(false);
        Digit pair = 0;
        for (std::size_t index = 0; index < kSievePrimes.size(); ++index) {
            const Digit prime = kSievePrimes[index];
            // Two primes at a time take one division of p: their product fits in a digit.
            if (index % 2 == 0) {
                const Digit next = index + 1 < kSievePrimes.size() ? kSievePrimes[index + 1] : 1;
                pair = BigShortMod(p, prime * next, n);
            }
            // p + 2i is a multiple of the prime where i = -p / 2, and 1 / 2 = (prime + 1) / 2 modulo the prime.
            const Digit remainder = pair % prime;
            for (Digit i = (prime - remainder) % prime * ((prime + 1) / 2) % prime; i < kSieveSpan; i += prime)
                divisible[i] = true;
        }
        for (std::size_t i = 0; i < kSieveSpan; ++i, BigShortAdd(p, p, 2, n)) {
            const bool ranOut = (p[n - 1] & kTopBit) == 0;
            if (ranOut || (!divisible[i] && BigIsProbablePrime(p, n, kPrimalityRounds))) {
                Wipe(divisible.data(), divisible.size());
                return ranOut ? kPrimeSearchRanOut : kPrimeFound;
            }
        }
    }
}

bool DrawExponent(LoginNumber& e)
{
    BigSetZero(e.data(), kLoginDigits);
    for (;;) {
        const int result = GenerateRsaPrime(e.data(), kExponentDigits);
        if (result != kPrimeSearchRanOut)
            return result == kPrimeFound;
        // What the search leaves is a small number, with which the mask would be all but public.
        WriteLog(L_LOG, " StreamDevice::GenerateKeys", "Couldnt generate RSA Prime");
    }
}

void DeriveKeys(const LoginNumber& e, LoginNumber& a, LoginNumber& b)
{
    // Made on the first login, by whichever thread comes first.
    constexpr std::size_t kExponentBits = kExponentDigits * std::numeric_limits<Digit>::digits;
    static const FixedBasePowers powersOfG(kLoginG.data(), kLoginN.data(), kLoginDigits, kExponentBits);
    static const FixedBasePowers powersOfH(kLoginH.data(), kLoginN.data(), kLoginDigits, kExponentBits);
    powersOfG.Power(a.data(), e.data());
    powersOfH.Power(b.data(), e.data());
}

bool GenerateKeys(LoginNumber& a, LoginNumber& b)
{
    LoginNumber e;
    const bool drawn = DrawExponent(e);
    if (drawn) {
        DeriveKeys(e, a, b);
        BigPrintHex(a.data(), kLoginDigits);
    }
    BigSetZero(e.data(), kLoginDigits);
    return drawn;
}

std::string_view LoginPartOf(std::string_view password)
{
    return password.substr(password.size() - std::min(password.size(), kLoginDigits));
}

std::string BuildLoginDocument(std::string_view password, const LoginNumber& a, const LoginNumber& b)
{
    LoginNumber encrypted = b;
    MixIn(encrypted, LoginPartOf(password));
    return "<Password><EncryptedPassword>" + Format(encrypted) + "</EncryptedPassword><PluginKey>" + Format(a) +
           "</PluginKey></Password>";
}

std::optional<std::string> BuildLoginDocument(std::string_view password)
{
    LoginNumber pluginKey, mask;
    if (!GenerateKeys(pluginKey, mask))
        return std::nullopt;
    std::string login = BuildLoginDocument(password, pluginKey, mask);
    BigSetZero(mask.data(), kLoginDigits);
    return login;
}

} // namespace vantorix
