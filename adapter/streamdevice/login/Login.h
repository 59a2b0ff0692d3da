#pragma once

#include "adapter/streamdevice/login/LoginGroup.h"

#include <string>
#include <string_view>

namespace vantorix {

// The characters that one digit takes in the login document.
constexpr std::size_t kLoginDigitChars = 16;

// Fills p with a random probable prime of n >= 1 digits whose two top bits are set. -1 when the search ran past the
// largest number of n digits, else 0.
int GenerateRsaPrime(Digit* p, std::size_t n);

// a = G^e and b = H^e modulo N for a fresh exponent e. a is public, and is also printed to standard output; b is the
// mask that only the device can derive from it.
void GenerateKeys(LoginNumber& a, LoginNumber& b);

// What a login carries of a password: it has room for 16 characters and is filled from the end.
std::string_view LoginPartOf(std::string_view password);

// The login document under fresh keys: 595 characters, to be sent with their NUL.
std::string BuildLoginDocument(std::string_view password);

} // namespace vantorix
