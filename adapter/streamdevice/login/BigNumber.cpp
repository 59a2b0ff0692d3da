#include "adapter/streamdevice/login/BigNumber.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cinttypes>
#include <cstdio>
#include <ctime>
#include <utility>

namespace vantorix {
namespace {

using DoubleDigit = std::uint64_t;

constexpr unsigned kDigitBits = 32;
constexpr Digit kMaxDigit = 0xFFFFFFFF;
constexpr Digit kMaxRandomOutput = 0x7FFF;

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

// A number that starts as zero and leaves no key material on the stack.
class Temporary {
public:
    explicit Temporary(std::size_t n) : m_count(n) { std::fill_n(m_digits, n, 0); }
    Temporary(const Temporary&) = delete;
    Temporary& operator=(const Temporary&) = delete;
    ~Temporary() { BigSetZero(m_digits, m_count); }

    operator Digit*() { return m_digits; }
    operator const Digit*() const { return m_digits; }

private:
    // Only the digits in use are cleared: this is the arithmetic's inner loop.
    Digit m_digits[2 * kMaxDigits];
    const std::size_t m_count;
};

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
    for (; r <= kMaxDigit && QuotientTooBig(q, Low(r), v[n - 2], u[n - 2]); r += v[n - 1])
        --q;
    return q;
}

// Knuth's algorithm D, for a u of n + m and a v of n >= 2 significant digits. q and r come cleared.
void LongDivide(Digit* q, Digit* r, const Digit* u, Digit* v, std::size_t n, std::size_t m)
{
    const auto shift = static_cast<unsigned>(std::countl_zero(v[n - 1]));
    BigShiftLeft(v, v, shift, n);
    Digit top = BigShiftLeft(r, u, shift, n + m);
    for (std::size_t j = m + 1; j-- > 0;) {
        q[j] = EstimateQuotient(top, r + j, v, n);
        if (BigMultSub(top, r + j, v, q[j], n) != 0) {
            --q[j];
            BigAdd(r + j, r + j, v, n);
        }
        top = r[j + n - 1];
    }
    BigSetZero(r + n, m);
    BigShiftRight(r, r, shift, n);
    BigShiftRight(v, v, shift, n);
}

// w = u - v, and the borrow.
Digit Subtract(Digit* w, const Digit* u, const Digit* v, std::size_t n)
{
    Digit borrow = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const DoubleDigit difference = DoubleDigit{u[i]} - v[i] - borrow;
        w[i] = Low(difference);
        borrow = High(difference) != 0;
    }
    return borrow;
}

// The odd powers x, x^3, x^5 ... of a sliding window over an exponent, each of as many digits as the modulus.
constexpr unsigned kWindowBits = 5;
constexpr std::size_t kOddPowers = std::size_t{1} << (kWindowBits - 1);

class OddPowers {
public:
    explicit OddPowers(std::size_t n) : m_count(n) {}
    OddPowers(const OddPowers&) = delete;
    OddPowers& operator=(const OddPowers&) = delete;
    ~OddPowers() { BigSetZero(m_digits, kOddPowers * m_count); }

    // Of x^(2 index + 1).
    Digit* operator[](std::size_t index) { return m_digits + index * m_count; }

private:
    Digit m_digits[kOddPowers * kMaxDigits];
    const std::size_t m_count;
};

// The kernels of Montgomery's arithmetic below, for a modulus m of k significant digits and inverse = -1 / m mod 2^32.
// The inputs are below m, and so is the result, whose array may be an input's. They are made for each k up to that of
// the login's numbers, so that the compiler lays their loops out flat; K = 0 serves any other k.
using MultiplyKernel = void(Digit* r, const Digit* a, const Digit* b, const Digit* m, Digit inverse, std::size_t k);
using SquareKernel = void(Digit* r, const Digit* a, const Digit* m, Digit inverse, std::size_t k);
constexpr std::size_t kLargestKernel = 16;

// r = t - m where t, of k digits and `top` above them, is at least m; else t. t is below 2m.
template <std::size_t K>
void ReduceOnce(Digit* r, const Digit* t, Digit top, const Digit* m, std::size_t k)
{
    if (K != 0)
        k = K;
    if (top == 0 && BigCompare(t, m, k) < 0) {
        BigCopy(r, t, k);
        return;
    }
    Digit borrow = 0;
#pragma GCC unroll 16
    for (std::size_t j = 0; j < k; ++j) {
        const DoubleDigit difference = DoubleDigit{t[j]} - m[j] - borrow;
        r[j] = Low(difference);
        borrow = High(difference) & 1;
    }
}

// r = a * b / R mod m, with the reduction interleaved, a digit of b at a time.
template <std::size_t K>
void MultiplyDigits(Digit* r, const Digit* a, const Digit* b, const Digit* m, Digit inverse, std::size_t k)
{
    if (K != 0)
        k = K;
    Digit t[(K == 0 ? kMaxDigits : K) + 2] = {};
#pragma GCC unroll 16
    for (std::size_t i = 0; i < k; ++i) {
        Digit carry = 0;
#pragma GCC unroll 16
        for (std::size_t j = 0; j < k; ++j) {
            const DoubleDigit sum = DoubleDigit{a[j]} * b[i] + t[j] + carry;
            t[j] = Low(sum);
            carry = High(sum);
        }
        DoubleDigit sum = DoubleDigit{t[k]} + carry;
        t[k] = Low(sum);
        t[k + 1] = High(sum);

        const Digit q = t[0] * inverse;
        sum = DoubleDigit{q} * m[0] + t[0];
        carry = High(sum);
#pragma GCC unroll 16
        for (std::size_t j = 1; j < k; ++j) {
            sum = DoubleDigit{q} * m[j] + t[j] + carry;
            t[j - 1] = Low(sum);
            carry = High(sum);
        }
        sum = DoubleDigit{t[k]} + carry;
        t[k - 1] = Low(sum);
        t[k] = t[k + 1] + High(sum);
    }
    ReduceOnce<K>(r, t, t[k], m, k);
    BigSetZero(t, k + 2);
}

// r = a * a / R mod m, with each product of two different digits formed once and doubled.
template <std::size_t K>
void SquareDigits(Digit* r, const Digit* a, const Digit* m, Digit inverse, std::size_t k)
{
    if (K != 0)
        k = K;
    Digit t[2 * (K == 0 ? kMaxDigits : K)] = {};
#pragma GCC unroll 16
    for (std::size_t i = 0; i + 1 < k; ++i) {
        Digit carry = 0;
#pragma GCC unroll 16
        for (std::size_t j = i + 1; j < k; ++j) {
            const DoubleDigit sum = DoubleDigit{a[i]} * a[j] + t[i + j] + carry;
            t[i + j] = Low(sum);
            carry = High(sum);
        }
        t[i + k] = carry;
    }
    // They add up to less than half of a^2, so no bit is shifted out.
    Digit shifted = 0;
#pragma GCC unroll 32
    for (std::size_t i = 0; i < 2 * k; ++i) {
        const Digit next = t[i] >> (kDigitBits - 1);
        t[i] = t[i] << 1 | shifted;
        shifted = next;
    }
    Digit carry = 0;
#pragma GCC unroll 16
    for (std::size_t i = 0; i < k; ++i) {
        DoubleDigit sum = DoubleDigit{a[i]} * a[i] + t[2 * i] + carry;
        t[2 * i] = Low(sum);
        sum = DoubleDigit{t[2 * i + 1]} + High(sum);
        t[2 * i + 1] = Low(sum);
        carry = High(sum);
    }

    Digit top = 0;
#pragma GCC unroll 16
    for (std::size_t i = 0; i < k; ++i) {
        const Digit q = t[i] * inverse;
        carry = 0;
#pragma GCC unroll 16
        for (std::size_t j = 0; j < k; ++j) {
            const DoubleDigit sum = DoubleDigit{q} * m[j] + t[i + j] + carry;
            t[i + j] = Low(sum);
            carry = High(sum);
        }
        const DoubleDigit sum = DoubleDigit{t[i + k]} + carry + top;
        t[i + k] = Low(sum);
        top = High(sum);
    }
    ReduceOnce<K>(r, t + k, top, m, k);
    BigSetZero(t, 2 * k);
}

template <std::size_t... K>
constexpr auto MultiplyKernels(std::index_sequence<K...>)
{
    return std::array<MultiplyKernel*, sizeof...(K)>{&MultiplyDigits<K>...};
}

template <std::size_t... K>
constexpr auto SquareKernels(std::index_sequence<K...>)
{
    return std::array<SquareKernel*, sizeof...(K)>{&SquareDigits<K>...};
}

// Those for each k, the first for any k.
constexpr auto kMultiplies = MultiplyKernels(std::make_index_sequence<kLargestKernel + 1>{});
constexpr auto kSquares = SquareKernels(std::make_index_sequence<kLargestKernel + 1>{});

// Arithmetic modulo an odd m above 1 in Montgomery's form, where a number of k digits, k being those of m without its
// leading zeros, stands for itself times R = 2^(32 k) modulo m. A product then needs no division. Every number in the
// form is below m, and every function may take its result's array as an input.
class Montgomery {
public:
    Montgomery(const Digit* m, std::size_t n)
        : m_modulus(m), m_count(BigDigitCount(m, n)), m_inverse(NegatedInverse(m[0])),
          m_multiply(kMultiplies[m_count <= kLargestKernel ? m_count : 0]),
          m_square(kSquares[m_count <= kLargestKernel ? m_count : 0]), m_one(m_count), m_rSquared(m_count)
    {
        Temporary r(m_count + 1);
        r[m_count] = 1;
        BigModulo(m_one, r, m_count + 1, m, m_count);
        BigModMult(m_rSquared, m_one, m_one, m, m_count);
    }
    Montgomery(const Montgomery&) = delete;
    Montgomery& operator=(const Montgomery&) = delete;
    // The modulus may be a secret prime, which its inverse and R's powers would tell much of.
    ~Montgomery() { BigSetZero(&m_inverse, 1); }

    std::size_t Digits() const { return m_count; }
    const Digit* One() const { return m_one; }

    // a = x mod m in the form, for any x of n digits.
    void Enter(Digit* a, const Digit* x, std::size_t n) const
    {
        Temporary reduced(m_count);
        BigModulo(reduced, x, n, m_modulus, m_count);
        Multiply(a, reduced, m_rSquared);
    }

    // y of n >= k digits = the number that a stands for.
    void Leave(Digit* y, const Digit* a, std::size_t n) const
    {
        Temporary one(m_count);
        one[0] = 1;
        Multiply(y, a, one);
        BigSetZero(y + m_count, n - m_count);
    }

    void Multiply(Digit* r, const Digit* a, const Digit* b) const
    {
        m_multiply(r, a, b, m_modulus, m_inverse, m_count);
    }
    void Square(Digit* r, const Digit* a) const { m_square(r, a, m_modulus, m_inverse, m_count); }

    // a = x^e, for an x in the form and an e of n digits. a may not be x.
    void Power(Digit* a, const Digit* x, const Digit* e, std::size_t n) const
    {
        const std::size_t count = BigDigitCount(e, n);
        std::size_t bits =
            count == 0 ? 0 : count * kDigitBits - static_cast<std::size_t>(std::countl_zero(e[count - 1]));
        if (bits == 0) {
            BigCopy(a, m_one, m_count);
            return;
        }
        OddPowers powers(m_count);
        BigCopy(powers[0], x, m_count);
        Square(a, x);
        for (std::size_t index = 1; index < kOddPowers; ++index)
            Multiply(powers[index], powers[index - 1], a);

        // Each run of up to kWindowBits bits from a set bit down to a set bit takes one product with an odd power, and
        // the clear bits between runs squares alone. The first run is a power of its own.
        for (bool first = true; bits > 0;) {
            if (!IsBitSet(e, bits - 1)) {
                Square(a, a);
                --bits;
                continue;
            }
            std::size_t low = bits - std::min<std::size_t>(bits, kWindowBits);
            while (!IsBitSet(e, low))
                ++low;
            std::size_t run = 0;
            for (std::size_t bit = bits; bit-- > low;)
                run = run << 1 | static_cast<std::size_t>(IsBitSet(e, bit));
            if (first) {
                BigCopy(a, powers[run / 2], m_count);
                first = false;
            } else {
                for (std::size_t square = low; square < bits; ++square)
                    Square(a, a);
                Multiply(a, a, powers[run / 2]);
            }
            bits = low;
        }
    }

private:
    // -1 / d modulo 2^32, for an odd d. Newton's step doubles the bits that are right, and d is its own inverse in
    // three bits.
    static Digit NegatedInverse(Digit d)
    {
        Digit inverse = d;
        for (unsigned bits = 3; bits < kDigitBits; bits *= 2)
            inverse *= 2 - d * inverse;
        return 0 - inverse;
    }

    const Digit* const m_modulus;
    const std::size_t m_count;
    Digit m_inverse;
    MultiplyKernel* const m_multiply;
    SquareKernel* const m_square;
    Temporary m_one, m_rSquared;
};

// One round of Rabin-Miller, where w - 1 = m * 2^a with m odd, in w's Montgomery form.
bool PassesRound(const Montgomery& form, const Digit* w, const Digit* minusOne, const Digit* m, unsigned a,
                 std::size_t n)
{
    const std::size_t k = form.Digits();
    Temporary witness(n), z(k), power(k);
    do
        BigSetDigit(witness, BigRandomDigit(2, kMaxDigit), n);
    while (BigCompare(witness, w, n) >= 0);

    form.Enter(z, witness, n);
    form.Power(power, z, m, n);
    if (BigCompare(power, form.One(), k) == 0)
        return true;
    for (unsigned j = 0; j < a; ++j) {
        if (BigCompare(power, minusOne, k) == 0)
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
    std::uint32_t state = shared;
    while (!shared.compare_exchange_weak(state, NextState(state))) {
    }
    return OutputOf(NextState(state));
}

} // namespace

void BigSetZero(Digit* a, std::size_t n)
{
    volatile Digit* const digits = a;
    for (std::size_t i = 0; i < n; ++i)
        digits[i] = 0;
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
        w[i] = u[i] + d;
        d = w[i] < d;
    }
    return d;
}

Digit BigShortSub(Digit* w, const Digit* u, Digit d, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i) {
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
            w[i + n] = 0;
            continue;
        }
        Digit carry = 0;
        for (std::size_t j = 0; j < n; ++j) {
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
    BigCopy(divisor, v, vDigits);
    BigDivide(quotient, remainder, u, uDigits, divisor, vDigits);
    BigCopy(r, remainder, vDigits);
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
    if (BigIsZero(e, n)) {
        BigSetDigit(y, 1, n);
        return 0;
    }

    BigCopy(y, x, n);
    const std::size_t count = BigDigitCount(e, n);
    const std::size_t topBit = count * kDigitBits - 1 - static_cast<std::size_t>(std::countl_zero(e[count - 1]));
    for (std::size_t bit = topBit; bit-- > 0;) {
        BigModMult(y, y, y, m, n);
        if (IsBitSet(e, bit))
            BigModMult(y, y, x, m, n);
    }
    return 0;
}

int BigMontgomeryModExp(Digit* y, const Digit* x, const Digit* e, const Digit* m, std::size_t n)
{
    // The exponents 0 and 1 take no product, and m = 1 leaves no number in the form.
    if (n == 0 || !IsBitSet(m, 0) || BigShortCompare(m, 1, n) == 0 || BigShortCompare(e, 1, n) <= 0)
        return BigModExp(y, x, e, m, n);

    const Montgomery form(m, n);
    Temporary base(form.Digits()), power(form.Digits());
    form.Enter(base, x, n);
    form.Power(power, base, e, n);
    form.Leave(y, power, n);
    return 0;
}

bool BigIsProbablePrime(const Digit* w, std::size_t n, unsigned rounds)
{
    const auto divides = [&](Digit prime) { return BigShortMod(w, prime, n) == 0; };
    if (n == 0 || BigShortCompare(w, 1, n) <= 0 || !IsBitSet(w, 0) || std::ranges::any_of(kSmallPrimes, divides))
        return false;

    Temporary m(n);
    BigShortSub(m, w, 1, n);
    unsigned a = 0;
    for (; !IsBitSet(m, 0); ++a)
        BigShiftRight(m, m, 1, n);

    // w - 1 in the form is w less the form's 1.
    const Montgomery form(w, n);
    Temporary minusOne(form.Digits());
    Subtract(minusOne, w, form.One(), form.Digits());
    for (; rounds > 0; --rounds) {
        if (!PassesRound(form, w, minusOne, m, a, n))
            return false;
    }
    return true;
}

Digit BigRandomDigit(Digit lower, Digit upper)
{
    const double fraction = NextRandomOutput() / double{kMaxRandomOutput};
    return lower + Low(static_cast<DoubleDigit>(fraction * upper));
}

void BigPrintHex(const Digit* a, std::size_t n)
{
    constexpr std::size_t kDigitsPerLine = 8;
    const std::size_t count = BigDigitCount(a, n);
    for (std::size_t printed = 0; printed < count; ++printed) {
        const bool startsLine = printed > 0 && printed % kDigitsPerLine == 0;
        std::printf("%s%08" PRIx32 " ", startsLine ? "\n" : "", a[count - 1 - printed]);
    }
    std::printf("\n");
}

} // namespace vantorix
