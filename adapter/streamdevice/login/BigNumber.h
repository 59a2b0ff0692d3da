#pragma once

#include <cstddef>
#include <cstdint>

// Unsigned arithmetic on arrays of n 32-bit digits, least significant first. The arrays belong to the caller.
namespace vantorix {

using Digit = std::uint32_t;

// The limit of n where temporaries are needed: BigShortMod, BigModMult, BigModExp and BigIsProbablePrime.
// BigModulo takes twice as many.
constexpr std::size_t kMaxDigits = 51;

// Never optimised away, so it also serves to wipe a secret.
void BigSetZero(Digit* a, std::size_t n);
void BigCopy(Digit* a, const Digit* b, std::size_t n);
void BigSetDigit(Digit* a, Digit d, std::size_t n);

// 1 or 0; -1 when n is 0.
int BigIsZero(const Digit* a, std::size_t n);
// The number of digits without the leading zeros.
std::size_t BigDigitCount(const Digit* a, std::size_t n);
// 1, 0 or -1 as a is greater, equal or less.
int BigCompare(const Digit* a, const Digit* b, std::size_t n);
int BigShortCompare(const Digit* a, Digit d, std::size_t n);

// These return the carry or the borrow; w may be an input.
Digit BigAdd(Digit* w, const Digit* u, const Digit* v, std::size_t n);
Digit BigShortAdd(Digit* w, const Digit* u, Digit d, std::size_t n);
Digit BigShortSub(Digit* w, const Digit* u, Digit d, std::size_t n);

// These return the bits shifted out, as the next digit would hold them; a may be b. 32 bits or more do nothing.
Digit BigShiftLeft(Digit* a, const Digit* b, unsigned bits, std::size_t n);
Digit BigShiftRight(Digit* a, const Digit* b, unsigned bits, std::size_t n);

// A double digit is a number of two digits.
void DigitMultiply(Digit p[2], Digit x, Digit y);
// Returns the quotient's bit above q. The top bit of v must be set: otherwise q and r are 0 and it returns 0xFFFFFFFF.
Digit DigitDivide(Digit& q, Digit& r, const Digit uu[2], Digit v);
// Whether q * v > r * 2^32 + u.
bool QuotientTooBig(Digit q, Digit r, Digit v, Digit u);

// w is an array of its own with 2n digits.
void BigMultiply(Digit* w, const Digit* u, const Digit* v, std::size_t n);
// w -= q * v. Returns wn, the digit above w, less the borrow.
Digit BigMultSub(Digit wn, Digit* w, const Digit* v, Digit q, std::size_t n);

// These return the remainder. A divisor of 0 gives 0 and leaves q alone.
Digit BigShortDiv(Digit* q, const Digit* u, Digit d, std::size_t n);
Digit BigShortMod(const Digit* u, Digit d, std::size_t n);

// q and r have uDigits each. v is changed and restored, and no two arrays overlap. -1 when v is 0, else 0.
int BigDivide(Digit* q, Digit* r, const Digit* u, std::size_t uDigits, Digit* v, std::size_t vDigits);
// r has vDigits.
void BigModulo(Digit* r, const Digit* u, std::size_t uDigits, const Digit* v, std::size_t vDigits);
// a = x * y mod m; a may be x or y.
void BigModMult(Digit* a, const Digit* x, const Digit* y, const Digit* m, std::size_t n);
// y = x^e mod m, in an array of its own. The exponent 1 gives x unreduced. -1 when n is 0, else 0.
int BigModExp(Digit* y, const Digit* x, const Digit* e, const Digit* m, std::size_t n);
// What BigModExp gives for every input, by Montgomery's multiplication and a sliding window over e where m is odd.
// BigModExp itself keeps a division after every product: it is the simulated device's too, whose check of a login is
// what the login's own cost is measured against.
int BigMontgomeryModExp(Digit* y, const Digit* x, const Digit* e, const Digit* m, std::size_t n);

// Trial division, then that many rounds of Rabin-Miller. Meant for large numbers: the primes up to 107 are refused.
bool BigIsProbablePrime(const Digit* w, std::size_t n, unsigned rounds);

// One of 32768 values from lower to lower + upper, modulo 2^32. Any thread may call it.
Digit BigRandomDigit(Digit lower, Digit upper);

// Writes the significant digits to standard output, eight to a line.
void BigPrintHex(const Digit* a, std::size_t n);

} // namespace vantorix
