#pragma once

#include "adapter/streamdevice/login/LoginGroup.h"

#include <optional>
#include <string>
#include <string_view>

namespace vantorix {

// The characters that one digit takes in the login document.
constexpr std::size_t kLoginDigitChars = 16;

// The digits of a login's exponent. Its two top bits and its lowest are fixed, so nine digits leave it 285 bits drawn
// at random: a search for e from A = G^e would take some 2^142 steps.
constexpr std::size_t kExponentDigits = 9;

// What GenerateRsaPrime and SearchPrime return.
constexpr int kPrimeFound = 0;
constexpr int kPrimeSearchRanOut = -1;
constexpr int kNoRandomDigits = -2;

// Fills p with a random probable prime of n >= 1 digits whose two top bits are set. The digits come from the system's
// cryptographic generator, and kNoRandomDigits says that it failed.
int GenerateRsaPrime(Digit* p, std::size_t n);

// The search of GenerateRsaPrime from the odd number p upward: kPrimeSearchRanOut when it ran past the largest number
// of n digits, which leaves p wrapped around to a small number.
int SearchPrime(Digit* p, std::size_t n);

// A fresh exponent in the low kExponentDigits of e, the others 0. False when the system's generator failed.
bool DrawExponent(LoginNumber& e);

// a = G^e and b = H^e modulo N. a is public; b is the mask that only the device can derive from it.
void DeriveKeys(const LoginNumber& e, LoginNumber& a, LoginNumber& b);

// DeriveKeys for a fresh exponent, which is then wiped; a is also printed to standard output. False, with a and b
// untouched, when the system's generator failed.
bool GenerateKeys(LoginNumber& a, LoginNumber& b);

// What a login carries of a password: it has room for 16 characters and is filled from the end.
std::string_view LoginPartOf(std::string_view password);

// The login document under the keys a and b: 595 characters, to be sent with their NUL.
std::string BuildLoginDocument(std::string_view password, const LoginNumber& a, const LoginNumber& b);

// The same under fresh keys. Nothing when the system's generator failed.
std::optional<std::string> BuildLoginDocument(std::string_view password);

} // namespace vantorix
