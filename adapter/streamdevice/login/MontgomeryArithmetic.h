#pragma once

#include "adapter/streamdevice/login/BigNumber.h"
#include "adapter/streamdevice/login/Temporary.h"

#include <algorithm>

// The login's powers in Montgomery's form, behind BigMontgomeryModExp and BigIsProbablePrime.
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

} // namespace vantorix
