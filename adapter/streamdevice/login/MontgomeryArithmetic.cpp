#include "adapter/streamdevice/login/MontgomeryArithmetic.h"

#include <array>
#include <bit>
#include <utility>

namespace vantorix {
namespace {

#if defined(__SIZEOF_INT128__) && !defined(VANTORIX_NARROW_LIMBS)
__extension__ typedef unsigned __int128 WideLimb;
#else
using WideLimb = std::uint64_t;
#endif

constexpr unsigned kDigitBits = sizeof(Digit) * 8;
constexpr unsigned kLimbBits = sizeof(Limb) * 8;

constexpr Limb Low(WideLimb value)
{
    return static_cast<Limb>(value);
}

constexpr Limb High(WideLimb value)
{
    return static_cast<Limb>(value >> kLimbBits);
}

bool IsBitSet(const Digit* a, std::size_t bit)
{
    return (a[bit / kDigitBits] >> bit % kDigitBits & 1) != 0;
}

std::size_t BitLength(const Digit* a, std::size_t n)
{
    const std::size_t count = BigDigitCount(a, n);
    return count == 0 ? 0 : count * kDigitBits - static_cast<std::size_t>(std::countl_zero(a[count - 1]));
}

// The limbs of an x of n digits.
void Pack(Limb* a, const Digit* x, std::size_t n, std::size_t limbs)
{
    for (std::size_t i = 0; i < limbs; ++i) {
        Limb limb = 0;
        for (std::size_t part = 0; part < kDigitsPerLimb; ++part) {
            const std::size_t digit = i * kDigitsPerLimb + part;
            if (digit < n)
                limb |= Limb{x[digit]} << (part * kDigitBits);
        }
        a[i] = limb;
    }
}

// The n digits of a, which has enough limbs for them.
void Unpack(Digit* y, const Limb* a, std::size_t n)
{
    for (std::size_t digit = 0; digit < n; ++digit)
        y[digit] = static_cast<Digit>(a[digit / kDigitsPerLimb] >> (digit % kDigitsPerLimb * kDigitBits));
}

// The kernels of Montgomery's arithmetic, for an m of k limbs. They are made for each k up to that of the login's
// numbers, with K = k, so that the compiler lays their loops out flat; K = 0 serves any k.
constexpr std::size_t kFlatLimbs = 16 / kDigitsPerLimb;

constexpr std::size_t Room(std::size_t K)
{
    return K == 0 ? kMaxLimbs : K;
}

// r = t - m where t, of k limbs and `top` above them, is at least m; else t. t is below 2m.
template <std::size_t K>
void ReduceOnce(Limb* r, const Limb* t, Limb top, const Limb* m, std::size_t k)
{
    if (K != 0)
        k = K;
    bool atLeastM = top != 0;
    if (!atLeastM) {
        std::size_t j = k;
        while (j > 0 && t[j - 1] == m[j - 1])
            --j;
        atLeastM = j == 0 || t[j - 1] > m[j - 1];
    }
    // A loop of its own for the copy: the library's copy would be a call.
    if (!atLeastM) {
#pragma GCC unroll 16
        for (std::size_t j = 0; j < k; ++j)
            r[j] = t[j];
        return;
    }
    Limb borrow = 0;
#pragma GCC unroll 16
    for (std::size_t j = 0; j < k; ++j) {
        const WideLimb difference = WideLimb{t[j]} - m[j] - borrow;
        r[j] = Low(difference);
        borrow = High(difference) & 1;
    }
}

// r = a * b / R mod m. Each limb of b adds its product with a to t, and one multiple of m makes t's lowest limb 0, in
// the same pass. t stays below 2m.
template <std::size_t K>
void MultiplyLimbs(Limb* r, const Limb* a, const Limb* b, const Limb* m, Limb inverse, std::size_t k)
{
    if (K != 0)
        k = K;
    Limb t[Room(K) + 1] = {};
#pragma GCC unroll 16
    for (std::size_t i = 0; i < k; ++i) {
        WideLimb product = WideLimb{a[0]} * b[i] + t[0];
        Limb productCarry = High(product);
        const Limb q = Low(product) * inverse;
        WideLimb reduced = WideLimb{q} * m[0] + Low(product);
        Limb reducedCarry = High(reduced);
#pragma GCC unroll 16
        for (std::size_t j = 1; j < k; ++j) {
            product = WideLimb{a[j]} * b[i] + t[j] + productCarry;
            productCarry = High(product);
            reduced = WideLimb{q} * m[j] + Low(product) + reducedCarry;
            reducedCarry = High(reduced);
            t[j - 1] = Low(reduced);
        }
        const WideLimb sum = WideLimb{t[k]} + productCarry + reducedCarry;
        t[k - 1] = Low(sum);
        t[k] = High(sum);
    }
    ReduceOnce<K>(r, t, t[k], m, k);
    Wipe(t, k + 1);
}

// r = a * a / R mod m, with each product of two different limbs formed once and doubled, then reduced a limb at a
// time.
template <std::size_t K>
void SquareLimbs(Limb* r, const Limb* a, const Limb* m, Limb inverse, std::size_t k)
{
    if (K != 0)
        k = K;
    Limb t[2 * Room(K)] = {};
#pragma GCC unroll 16
    for (std::size_t i = 0; i + 1 < k; ++i) {
        Limb carry = 0;
#pragma GCC unroll 16
        for (std::size_t j = i + 1; j < k; ++j) {
            const WideLimb sum = WideLimb{a[i]} * a[j] + t[i + j] + carry;
            t[i + j] = Low(sum);
            carry = High(sum);
        }
        t[i + k] = carry;
    }
    // They add up to less than half of a^2, so no bit is shifted out.
    Limb shifted = 0;
#pragma GCC unroll 32
    for (std::size_t i = 0; i < 2 * k; ++i) {
        const Limb next = t[i] >> (kLimbBits - 1);
        t[i] = static_cast<Limb>(t[i] << 1) | shifted;
        shifted = next;
    }
    Limb carry = 0;
#pragma GCC unroll 16
    for (std::size_t i = 0; i < k; ++i) {
        WideLimb sum = WideLimb{a[i]} * a[i] + t[2 * i] + carry;
        t[2 * i] = Low(sum);
        sum = WideLimb{t[2 * i + 1]} + High(sum);
        t[2 * i + 1] = Low(sum);
        carry = High(sum);
    }

    Limb top = 0;
#pragma GCC unroll 16
    for (std::size_t i = 0; i < k; ++i) {
        const Limb q = t[i] * inverse;
        carry = 0;
#pragma GCC unroll 16
        for (std::size_t j = 0; j < k; ++j) {
            const WideLimb sum = WideLimb{q} * m[j] + t[i + j] + carry;
            t[i + j] = Low(sum);
            carry = High(sum);
        }
        const WideLimb sum = WideLimb{t[i + k]} + carry + top;
        t[i + k] = Low(sum);
        top = High(sum);
    }
    ReduceOnce<K>(r, t + k, top, m, k);
    Wipe(t, 2 * k);
}

template <std::size_t... K>
constexpr auto MultiplyKernels(std::index_sequence<K...>)
{
    return std::array<Montgomery::MultiplyKernel*, sizeof...(K)>{&MultiplyLimbs<K + 1>...};
}

template <std::size_t... K>
constexpr auto SquareKernels(std::index_sequence<K...>)
{
    return std::array<Montgomery::SquareKernel*, sizeof...(K)>{&SquareLimbs<K + 1>...};
}

constexpr auto kMultiplies = MultiplyKernels(std::make_index_sequence<kFlatLimbs>{});
constexpr auto kSquares = SquareKernels(std::make_index_sequence<kFlatLimbs>{});

// -1 / d modulo 2^(the bits of a limb), for an odd d. Newton's step doubles the bits that are right, and d is its own
// inverse in three bits.
Limb NegatedInverse(Limb d)
{
    Limb inverse = d;
    for (unsigned bits = 3; bits < kLimbBits; bits *= 2)
        inverse *= 2 - d * inverse;
    return 0 - inverse;
}

// The odd powers x, x^3, x^5 ... of a sliding window over an exponent.
constexpr unsigned kWindowBits = 5;
constexpr std::size_t kOddPowers = std::size_t{1} << (kWindowBits - 1);

class OddPowers {
public:
    explicit OddPowers(std::size_t limbs) : m_count(limbs) {}
    OddPowers(const OddPowers&) = delete;
    OddPowers& operator=(const OddPowers&) = delete;
    ~OddPowers() { Wipe(m_limbs, kOddPowers * m_count); }

    // Of x^(2 index + 1).
    Limb* operator[](std::size_t index) { return m_limbs + index * m_count; }

private:
    Limb m_limbs[kOddPowers * kMaxLimbs];
    const std::size_t m_count;
};

} // namespace

Montgomery::Montgomery(const Digit* m, std::size_t n)
    : m_digits(BigDigitCount(m, n)), m_limbs((m_digits + kDigitsPerLimb - 1) / kDigitsPerLimb)
{
    const bool flat = m_limbs <= kFlatLimbs;
    m_multiply = flat ? kMultiplies[m_limbs - 1] : &MultiplyLimbs<0>;
    m_square = flat ? kSquares[m_limbs - 1] : &SquareLimbs<0>;
    Pack(m_modulus, m, m_digits, m_limbs);
    m_inverse = NegatedInverse(m_modulus[0]);

    // R is 1 followed by the digits of the limbs, and R^2 mod m = (R mod m)^2 mod m.
    const std::size_t rDigits = m_limbs * kDigitsPerLimb;
    Temporary r(rDigits + 1), reduced(m_digits);
    r[rDigits] = 1;
    BigModulo(reduced, r, rDigits + 1, m, m_digits);
    Pack(m_one, reduced, m_digits, m_limbs);
    BigModMult(reduced, reduced, reduced, m, m_digits);
    Pack(m_rSquared, reduced, m_digits, m_limbs);
}

Montgomery::~Montgomery()
{
    Wipe(m_modulus, m_limbs);
    Wipe(m_one, m_limbs);
    Wipe(m_rSquared, m_limbs);
    Wipe(&m_inverse, 1);
}

void Montgomery::MinusOne(Limb* a) const
{
    // m - R mod m, without a borrow: R mod m is below m.
    Limb borrow = 0;
    for (std::size_t j = 0; j < m_limbs; ++j) {
        const WideLimb difference = WideLimb{m_modulus[j]} - m_one[j] - borrow;
        a[j] = Low(difference);
        borrow = High(difference) & 1;
    }
}

void Montgomery::Enter(Limb* a, const Digit* x, std::size_t n) const
{
    Temporary reduced(m_digits), m(m_digits);
    Unpack(m, m_modulus, m_digits);
    BigModulo(reduced, x, n, m, m_digits);
    Pack(a, reduced, m_digits, m_limbs);
    Multiply(a, a, m_rSquared);
}

void Montgomery::Leave(Digit* y, const Limb* a, std::size_t n) const
{
    LimbTemporary one(m_limbs), plain(m_limbs);
    one[0] = 1;
    Multiply(plain, a, one);
    Unpack(y, plain, m_digits);
    BigSetZero(y + m_digits, n - m_digits);
}

void Montgomery::Power(Limb* a, const Limb* x, const Digit* e, std::size_t n) const
{
    std::size_t bits = BitLength(e, n);
    if (bits == 0) {
        std::copy_n(m_one, m_limbs, a);
        return;
    }
    OddPowers powers(m_limbs);
    std::copy_n(x, m_limbs, powers[0]);
    Square(a, x);
    for (std::size_t index = 1; index < kOddPowers; ++index)
        Multiply(powers[index], powers[index - 1], a);

    // Each run of up to kWindowBits bits from a set bit down to a set bit takes one product with an odd power, and the
    // clear bits between runs squares alone. The first run is a power of its own.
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
            std::copy_n(powers[run / 2], m_limbs, a);
            first = false;
        } else {
            for (std::size_t square = low; square < bits; ++square)
                Square(a, a);
            Multiply(a, a, powers[run / 2]);
        }
        bits = low;
    }
}

FixedBasePowers::FixedBasePowers(const Digit* x, const Digit* m, std::size_t n, std::size_t bits)
    : m_base(x, x + n), m_modulus(m, m + n), m_groups((std::min(bits, n * kDigitBits) + kGroupBits - 1) / kGroupBits),
      m_form(m, n), m_table(m_groups * kGroupValues * m_form.Limbs())
{
    const std::size_t limbs = m_form.Limbs();
    // Each group's first entry is x^(16^i), and its others are that times the entry before.
    m_form.Enter(m_table.data(), x, n);
    for (std::size_t group = 0; group < m_groups; ++group) {
        Limb* const entries = m_table.data() + group * kGroupValues * limbs;
        for (std::size_t value = 1; value < kGroupValues; ++value)
            m_form.Multiply(entries + value * limbs, entries + (value - 1) * limbs, entries);
        if (group + 1 < m_groups)
            m_form.Multiply(entries + kGroupValues * limbs, entries + (kGroupValues - 1) * limbs, entries);
    }
}

const Limb* FixedBasePowers::Entry(std::size_t group, std::size_t value) const
{
    return m_table.data() + (group * kGroupValues + value - 1) * m_form.Limbs();
}

void FixedBasePowers::Power(Digit* y, const Digit* e) const
{
    const std::size_t n = m_modulus.size();
    // The exponents 0 and 1 take no product, as with BigModExp.
    if (BitLength(e, n) > m_groups * kGroupBits || BigShortCompare(e, 1, n) <= 0) {
        BigMontgomeryModExp(y, m_base.data(), e, m_modulus.data(), n);
        return;
    }
    LimbTemporary power(m_form.Limbs());
    bool first = true;
    for (std::size_t group = 0; group < m_groups; ++group) {
        const std::size_t bit = group * kGroupBits;
        const auto value = static_cast<std::size_t>(e[bit / kDigitBits] >> (bit % kDigitBits) & kGroupValues);
        if (value == 0)
            continue;
        if (first)
            std::copy_n(Entry(group, value), m_form.Limbs(), static_cast<Limb*>(power));
        else
            m_form.Multiply(power, power, Entry(group, value));
        first = false;
    }
    m_form.Leave(y, power, n);
}

int BigMontgomeryModExp(Digit* y, const Digit* x, const Digit* e, const Digit* m, std::size_t n)
{
    // The exponents 0 and 1 take no product, and m = 1 leaves no number in the form.
    if (n == 0 || (m[0] & 1) == 0 || BigShortCompare(m, 1, n) == 0 || BigShortCompare(e, 1, n) <= 0)
        return BigModExp(y, x, e, m, n);

    const Montgomery form(m, n);
    LimbTemporary base(form.Limbs()), power(form.Limbs());
    form.Enter(base, x, n);
    form.Power(power, base, e, n);
    form.Leave(y, power, n);
    return 0;
}

} // namespace vantorix
