#pragma once

#include "adapter/streamdevice/login/BigNumber.h"
#include "adapter/streamdevice/login/Temporary.h"

#include <algorithm>
#include <vector>

// The login's powers in Montgomery's form, behind BigMontgomeryModExp, BigIsProbablePrime and the login's keys.
namespace vantorix {

// A limb is two digits where the compiler has a product of 128 bits, which quarters the products that the inner loops
// form, and one digit elsewhere, as in a 32-bit build. VANTORIX_NARROW_LIMBS makes it one digit everywhere, so that the
// tests try that too.
#if defined(__SIZEOF_INT128__) && !defined(VANTORIX_NARROW_LIMBS)
using Limb = std::uint64_t;
#else
using Limb = Digit;
#endif
constexpr std::size_t kDigitsPerLimb = sizeof(Limb) / sizeof(Digit);
constexpr std::size_t kMaxLimbs = (kMaxDigits + kDigitsPerLimb - 1) / kDigitsPerLimb;

inline bool LimbsEqual(const Limb* a, const Limb* b, std::size_t n)
{
    return std::equal(a, a + n, b);
}

using LimbTemporary = BasicTemporary<Limb, kMaxLimbs>;

// Arithmetic modulo an odd m above 1 in Montgomery's form, where a number of just enough limbs for m stands for itself
// times R = 2^(the bits of those limbs) modulo m. A product then needs no division. Every number in the form is below
// m, and each function but Power may take its result's array as an input.
class Montgomery {
public:
    // m has n digits.
    Montgomery(const Digit* m, std::size_t n);
    Montgomery(const Montgomery&) = delete;
    Montgomery& operator=(const Montgomery&) = delete;
    // The modulus may be a secret prime.
    ~Montgomery();

    std::size_t Limbs() const { return m_limbs; }
    const Limb* One() const { return m_one; }
    void MinusOne(Limb* a) const;

    // a = x mod m in the form, for any x of n digits.
    void Enter(Limb* a, const Digit* x, std::size_t n) const;
    // y = the number that a stands for, in n digits, as many as m's or more.
    void Leave(Digit* y, const Limb* a, std::size_t n) const;

    void Multiply(Limb* r, const Limb* a, const Limb* b) const { m_multiply(r, a, b, m_modulus, m_inverse, m_limbs); }
    void Square(Limb* r, const Limb* a) const { m_square(r, a, m_modulus, m_inverse, m_limbs); }
    // a = x^e with a sliding window over the e of n digits.
    void Power(Limb* a, const Limb* x, const Digit* e, std::size_t n) const;

    // For an m of k limbs.
    using MultiplyKernel = void(Limb* r, const Limb* a, const Limb* b, const Limb* m, Limb inverse, std::size_t k);
    using SquareKernel = void(Limb* r, const Limb* a, const Limb* m, Limb inverse, std::size_t k);

private:
    Limb m_modulus[kMaxLimbs] = {};
    Limb m_one[kMaxLimbs] = {};
    Limb m_rSquared[kMaxLimbs] = {};
    Limb m_inverse; // -1 / m modulo 2^(the bits of a limb).
    std::size_t m_digits;
    std::size_t m_limbs;
    MultiplyKernel* m_multiply;
    SquareKernel* m_square;
};

// x^e mod m for a fixed x and an odd m above 1, both of n digits, from a table of x^(j 16^i) made once: what BigModExp
// gives, with one product for each nonzero group of four bits of e. The table holds nothing secret, and any thread may
// use it.
class FixedBasePowers {
public:
    // The table covers the exponents of up to `bits` bits, and at most the n digits; longer ones take the sliding
    // window.
    FixedBasePowers(const Digit* x, const Digit* m, std::size_t n, std::size_t bits);
    FixedBasePowers(const FixedBasePowers&) = delete;
    FixedBasePowers& operator=(const FixedBasePowers&) = delete;

    // y = x^e mod m, for an e of n digits.
    void Power(Digit* y, const Digit* e) const;

private:
    static constexpr unsigned kGroupBits = 4;
    static constexpr std::size_t kGroupValues = (std::size_t{1} << kGroupBits) - 1;

    const Limb* Entry(std::size_t group, std::size_t value) const;

    std::vector<Digit> m_base, m_modulus;
    std::size_t m_groups;
    Montgomery m_form;
    std::vector<Limb> m_table;
};

} // namespace vantorix
