/*
 * Does multi-digit arithmetic with the schoolbook methods, carrying between 32-bit digits through
 * a 64-bit intermediate. Division is the centre: BigModulo runs BigDivide on copies, BigModMult
 * reduces a full product with it, and BigModExp repeats that for the bits of the exponent. The
 * primality test sieves by small primes and then hands its powers to the Montgomery class, which
 * in turn calls back here for its setup. The only state kept between calls is the random
 * generator's, a single atomic word; everything else lives in the caller's arrays or in
 * temporaries.
 */
#include "adapter/streamdevice/login/BigNumber.h"

#include "adapter/streamdevice/login/MontgomeryArithmetic.h"
#include "adapter/streamdevice/login/Temporary.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cinttypes>
#include <cstdio>
#include <ctime>

namespace vantorix {
namespace {

using DoubleDigit = std::uint64_t;

constexpr unsigned kDigitBits = 32;
constexpr Digit kMaxDigit = 0xFFFFFFFF;
// Serves both as the mask of an output's 15 bits and as the divisor that scales it to 0..1, so it
// must stay one less than a power of two.
constexpr Digit kMaxRandomOutput = 0x7FFF;

// 2 is absent because BigIsProbablePrime tests the lowest bit instead.
constexpr Digit kSmallPrimes[] = {3,  5,  7,  11, 13, 17, 19, 23, 29, 31, 37,  41,  43, 47,
                                  53, 59, 61, 67, 71, 73, 79, 83, 89, 97, 101, 103, 107};

constexpr DoubleDigit Join(Digit high, Digit low)
{
    return DoubleDigit{high} << kDigitBits | low;
}

constexpr Digit High(DoubleDigit value)
{
    return static_cast<Digit>(value >> kDigitBits);
}

constexpr Digit Low(DoubleDigit value)
{
    return static_cast<Digit>(value);
}

bool IsBitSet(const Digit* a, std::size_t bit)
{
    return (a[bit / kDigitBits] >> bit % kDigitBits & 1) != 0;
}

// The quotient of (top, u) by the normalised v, from their leading digits: exact or one too large.
Digit EstimateQuotient(Digit top, const Digit* u, const Digit* v, std::size_t n)
{
    const Digit leading[] = {u[n - 1], top};
    Digit q, remainder;
    const bool overflow = DigitDivide(q, remainder, leading, v[n - 1]) != 0;
    if (overflow)
        q = kMaxDigit;
    // An overflow means that top equals v[n - 1].
    DoubleDigit r = overflow ? DoubleDigit{u[n - 1]} + v[n - 1] : remainder;
    // r is what the dividend's two leading digits leave after q * v[n - 1], so lowering q by one
    // raises it by v[n - 1]. Once r exceeds a digit, q can no longer be too big, and Low(r) would
    // cut it off.
    for (; r <= kMaxDigit && QuotientTooBig(q, Low(r), v[n - 2], u[n - 2]); r += v[n - 1])
        --q;
    return q;
}

// Knuth's algorithm D, for a u of n + m and a v of n >= 2 significant digits. q and r come cleared.
void LongDivide(Digit* q, Digit* r, const Digit* u, Digit* v, std::size_t n, std::size_t m)
{
    // Setting the top bit of v is what keeps the estimate within one of the truth, and DigitDivide
    // refuses a divisor without it. Shifting u by as much leaves the quotient unchanged and scales
    // the remainder, which is shifted back at the end.
    const auto shift = static_cast<unsigned>(std::countl_zero(v[n - 1]));
    BigShiftLeft(v, v, shift, n);
    Digit top = BigShiftLeft(r, u, shift, n + m);
    for (std::size_t j = m + 1; j-- > 0;) {
        q[j] = EstimateQuotient(top, r + j, v, n);
        // A result other than 0 means that the subtraction went below zero because the estimate
        // was one too large. Adding v back once repairs it, and the carry of that addition cancels
        // the borrow, so it is dropped.
        if (BigMultSub(top, r + j, v, q[j], n) != 0) {
            --q[j];
            BigAdd(r + j, r + j, v, n);
        }
        top = r[j + n - 1];
    }
    // The digits above the remainder are stale: the loop carries them in top and never writes the
    // reduced value back.
    BigSetZero(r + n, m);
    BigShiftRight(r, r, shift, n);
    BigShiftRight(v, v, shift, n);
}

// One round of Rabin-Miller, where w - 1 = m * 2^a with m odd, in w's Montgomery form.
bool PassesRound(const Montgomery& form, const Digit* w, const Limb* minusOne, const Digit* m, unsigned a,
                 std::size_t n)
{
    const std::size_t limbs = form.Limbs();
    Temporary witness(n);
    LimbTemporary z(limbs), power(limbs);
    do
        BigSetDigit(witness, BigRandomDigit(2, kMaxDigit), n);
    while (BigCompare(witness, w, n) >= 0);

    // Both numbers compared below are in Montgomery form too, so no power has to be converted
    // back.
    form.Enter(z, witness, n);
    form.Power(power, z, m, n);
    if (LimbsEqual(power, form.One(), limbs))
        return true;
    for (unsigned j = 0; j < a; ++j) {
        if (LimbsEqual(power, minusOne, limbs))
            return true;
        form.Square(power, power);
    }
    return false;
}

constexpr std::uint32_t NextState(std::uint32_t state)
{
    return state * 214013 + 2531011;
}

constexpr Digit OutputOf(std::uint32_t state)
{
    return state >> 16 & kMaxRandomOutput;
}

std::uint32_t SeededState()
{
    std::uint32_t state = NextState(static_cast<std::uint32_t>(std::time(nullptr)));
    for (Digit discarded = OutputOf(state) & 0xFF; discarded > 0; --discarded)
        state = NextState(state);
    return state;
}

// Not the C library's generator, whose state belongs to the host.
Digit NextRandomOutput()
{
    static std::atomic<std::uint32_t> shared = SeededState();
    // A failed exchange reloads state, so the next try steps from the newest value. Afterwards
    // state still holds the value before the step, and the output is taken from its successor, the
    // one this call stored.
    std::uint32_t state = shared;
    while (!shared.compare_exchange_weak(state, NextState(state))) {
    }
    return OutputOf(NextState(state));
}

} // namespace

void BigSetZero(Digit* a, std::size_t n)
{
    Wipe(a, n);
}

void BigCopy(Digit* a, const Digit* b, std::size_t n)
{
    std::copy_n(b, n, a);
}

void BigSetDigit(Digit* a, Digit d, std::size_t n)
{
    BigSetZero(a, n);
    if (n > 0)
        a[0] = d;
}

int BigIsZero(const Digit* a, std::size_t n)
{
    return n == 0 ? -1 : BigDigitCount(a, n) == 0;
}

std::size_t BigDigitCount(const Digit* a, std::size_t n)
{
    while (n > 0 && a[n - 1] == 0)
        --n;
    return n;
}

int BigCompare(const Digit* a, const Digit* b, std::size_t n)
{
    while (n-- > 0) {
        if (a[n] != b[n])
            return a[n] > b[n] ? 1 : -1;
    }
    return 0;
}

int BigShortCompare(const Digit* a, Digit d, std::size_t n)
{
    if (n == 0)
        return 0;
    return BigDigitCount(a, n) > 1 ? 1 : BigCompare(a, &d, 1);
}

Digit BigAdd(Digit* w, const Digit* u, const Digit* v, std::size_t n)
{
    Digit carry = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const DoubleDigit sum = DoubleDigit{u[i]} + v[i] + carry;
        w[i] = Low(sum);
        carry = High(sum);
    }
    return carry;
}

Digit BigShortAdd(Digit* w, const Digit* u, Digit d, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i) {
        // The sum wrapped exactly when it is less than what was added: 0xFFFFFFFF + 2 gives 1, and
        // 1 < 2 carries 1. The loop runs on without a carry because w may still need the rest of
        // u.
        w[i] = u[i] + d;
        d = w[i] < d;
    }
    return d;
}

Digit BigShortSub(Digit* w, const Digit* u, Digit d, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i) {
        // Taken before w[i] is written, since w may be u.
        const Digit borrow = u[i] < d;
        w[i] = u[i] - d;
        d = borrow;
    }
    return d;
}

Digit BigShiftLeft(Digit* a, const Digit* b, unsigned bits, std::size_t n)
{
    if (bits >= kDigitBits)
        return 0;
    Digit carry = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const DoubleDigit shifted = DoubleDigit{b[i]} << bits;
        a[i] = Low(shifted) | carry;
        carry = High(shifted);
    }
    return carry;
}

Digit BigShiftRight(Digit* a, const Digit* b, unsigned bits, std::size_t n)
{
    if (bits >= kDigitBits)
        return 0;
    Digit carry = 0;
    while (n-- > 0) {
        // The digit enters in the upper half, so the bits shifted out land at the top of the lower
        // half, where the next digit down needs them: 1 shifted by 1 leaves 0 and carries
        // 0x80000000.
        const DoubleDigit shifted = Join(b[n], 0) >> bits;
        a[n] = High(shifted) | carry;
        carry = Low(shifted);
    }
    return carry;
}

void DigitMultiply(Digit p[2], Digit x, Digit y)
{
    const DoubleDigit product = DoubleDigit{x} * y;
    p[0] = Low(product);
    p[1] = High(product);
}

Digit DigitDivide(Digit& q, Digit& r, const Digit uu[2], Digit v)
{
    if (std::countl_zero(v) != 0) {
        q = r = 0;
        return kMaxDigit;
    }
    const DoubleDigit dividend = Join(uu[1], uu[0]);
    q = Low(dividend / v);
    r = Low(dividend % v);
    // With v at least 2^31 the quotient is below 2^33, so this is 0 or 1 and cannot be confused
    // with the refusal above.
    return High(dividend / v);
}

bool QuotientTooBig(Digit q, Digit r, Digit v, Digit u)
{
    const Digit limit[] = {u, r};
    Digit product[2];
    DigitMultiply(product, q, v);
    return BigCompare(product, limit, 2) > 0;
}

void BigMultiply(Digit* w, const Digit* u, const Digit* v, std::size_t n)
{
    std::fill_n(w, n, 0);
    for (std::size_t i = 0; i < n; ++i) {
        // A witness of Rabin-Miller has a single digit.
        if (v[i] == 0) {
            // The next row reads this digit, and only the low n were cleared at the start.
            w[i + n] = 0;
            continue;
        }
        Digit carry = 0;
        for (std::size_t j = 0; j < n; ++j) {
            // Cannot overflow: (2^32 - 1)^2 + 2 * (2^32 - 1) is exactly 2^64 - 1.
            const DoubleDigit product = DoubleDigit{u[j]} * v[i] + w[i + j] + carry;
            w[i + j] = Low(product);
            carry = High(product);
        }
        w[i + n] = carry;
    }
}

Digit BigMultSub(Digit wn, Digit* w, const Digit* v, Digit q, std::size_t n)
{
    Digit borrow = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const DoubleDigit product = DoubleDigit{q} * v[i] + borrow;
        // The product with its borrow is at most (2^32 - 1) * 2^32, so its high digit leaves room
        // for the extra 1. The comparison needs w[i] as it was before the subtraction.
        borrow = High(product) + (w[i] < Low(product));
        w[i] -= Low(product);
    }
    return wn - borrow;
}

Digit BigShortDiv(Digit* q, const Digit* u, Digit d, std::size_t n)
{
    if (d == 0)
        return 0;
    Digit remainder = 0;
    while (n-- > 0) {
        // The remainder is below d, so each partial quotient fits in one digit.
        const DoubleDigit dividend = Join(remainder, u[n]);
        q[n] = Low(dividend / d);
        remainder = Low(dividend % d);
    }
    return remainder;
}

Digit BigShortMod(const Digit* u, Digit d, std::size_t n)
{
    Temporary quotient(n);
    return BigShortDiv(quotient, u, d, n);
}

int BigDivide(Digit* q, Digit* r, const Digit* u, std::size_t uDigits, Digit* v, std::size_t vDigits)
{
    BigSetZero(q, uDigits);
    BigSetZero(r, uDigits);
    const std::size_t uCount = BigDigitCount(u, uDigits);
    const std::size_t vCount = BigDigitCount(v, vDigits);
    if (vCount == 0)
        return -1;

    // LongDivide needs two significant digits in v, because its estimate reads v[n - 2]; a single
    // digit goes to the short division. A u of 0 always ends in the first case.
    if (uCount < vCount)
        BigCopy(r, u, uDigits);
    else if (vCount == 1)
        r[0] = BigShortDiv(q, u, v[0], uDigits);
    else
        LongDivide(q, r, u, v, vCount, uCount - vCount);
    return 0;
}

void BigModulo(Digit* r, const Digit* u, std::size_t uDigits, const Digit* v, std::size_t vDigits)
{
    Temporary quotient(uDigits), remainder(uDigits), divisor(vDigits);
    // BigDivide shifts its divisor in place, and v is const here. As r is written only after the
    // division, it may be u; a v of 0 leaves it 0.
    BigCopy(divisor, v, vDigits);
    BigDivide(quotient, remainder, u, uDigits, divisor, vDigits);
    // The remainder has no more digits than u.
    const std::size_t digits = std::min(uDigits, vDigits);
    BigCopy(r, remainder, digits);
    BigSetZero(r + digits, vDigits - digits);
}

void BigModMult(Digit* a, const Digit* x, const Digit* y, const Digit* m, std::size_t n)
{
    Temporary product(2 * n);
    BigMultiply(product, x, y, n);
    BigModulo(a, product, 2 * n, m, n);
}

int BigModExp(Digit* y, const Digit* x, const Digit* e, const Digit* m, std::size_t n)
{
    if (n == 0)
        return -1;
    // n is not 0 here, so BigIsZero cannot return its -1, which would count as true.
    if (BigIsZero(e, n)) {
        BigSetDigit(y, 1, n);
        return 0;
    }

    BigCopy(y, x, n);
    const std::size_t count = BigDigitCount(e, n);
    const std::size_t topBit = count * kDigitBits - 1 - static_cast<std::size_t>(std::countl_zero(e[count - 1]));
    // The copy of x accounts for the top bit. Each lower bit squares, and a set one also
    // multiplies by x: for e = 5, binary 101, y goes x, x^2, x^4, x^5. x is read throughout, hence
    // y must not share its array.
    for (std::size_t bit = topBit; bit-- > 0;) {
        BigModMult(y, y, y, m, n);
        if (IsBitSet(e, bit))
            BigModMult(y, y, x, m, n);
    }
    return 0;
}

bool BigIsProbablePrime(const Digit* w, std::size_t n, unsigned rounds)
{
    const auto divides = [&](Digit prime) { return BigShortMod(w, prime, n) == 0; };
    // The order matters: n is checked before digit 0 is read, and even numbers stop here, as
    // Montgomery's form needs an odd modulus.
    if (n == 0 || BigShortCompare(w, 1, n) <= 0 || !IsBitSet(w, 0) || std::ranges::any_of(kSmallPrimes, divides))
        return false;

    Temporary m(n);
    BigShortSub(m, w, 1, n);
    unsigned a = 0;
    // Ends because w is odd and above 1, so m starts even and not 0. For w = 113, 112 is halved
    // four times to m = 7, with a = 4.
    for (; !IsBitSet(m, 0); ++a)
        BigShiftRight(m, m, 1, n);

    const Montgomery form(w, n);
    LimbTemporary minusOne(form.Limbs());
    form.MinusOne(minusOne);
    for (; rounds > 0; --rounds) {
        if (!PassesRound(form, w, minusOne, m, a, n))
            return false;
    }
    return true;
}

Digit BigRandomDigit(Digit lower, Digit upper)
{
    // Both ends are reached: output 0 gives 0 and 0x7FFF gives 1. With lower 2 and upper 10,
    // output 16384 gives a little over 5, cut to 5, and so 7.
    const double fraction = NextRandomOutput() / double{kMaxRandomOutput};
    return lower + Low(static_cast<DoubleDigit>(fraction * upper));
}

void BigPrintHex(const Digit* a, std::size_t n)
{
    constexpr std::size_t kDigitsPerLine = 8;
    const std::size_t count = BigDigitCount(a, n);
    for (std::size_t printed = 0; printed < count; ++printed) {
        // The break comes before the ninth digit rather than after the eighth, so a full last line
        // is not followed by an empty one. A number of 0 prints just the newline.
        const bool startsLine = printed > 0 && printed % kDigitsPerLine == 0;
        std::printf("%s%08" PRIx32 " ", startsLine ? "\n" : "", a[count - 1 - printed]);
    }
    std::printf("\n");
}

} // namespace vantorix
