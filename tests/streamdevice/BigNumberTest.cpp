#include "adapter/streamdevice/login/BigNumber.h"
#include "adapter/streamdevice/login/LoginGroup.h"
#include "adapter/streamdevice/login/MontgomeryArithmetic.h"

#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace vantorix::test {
namespace {

constexpr std::size_t n = 16;
using Number = std::array<Digit, n>;

Number Hex(const std::string& text)
{
    const std::string padded = std::string(8 * n - text.size(), '0') + text;
    Number number;
    for (std::size_t i = 0; i < n; ++i)
        number[n - 1 - i] = static_cast<Digit>(std::stoul(padded.substr(8 * i, 8), nullptr, 16));
    return number;
}

// Leaves what a number that reads digits that it never wrote would find: not zeros, as a fresh stack might hold.
[[gnu::noinline]] void DirtyTheStack()
{
    volatile Digit dirt[16 * kMaxDigits];
    for (volatile Digit& digit : dirt)
        digit = 0xA5A5A5A5;
}

// The expected values in this file were computed with Python's integers.
TEST(BigNumberTest, DividesAlsoWhereTheEstimateOverflowsOrIsTooLarge)
{
    // Every u and v of the table fits in this many digits.
    constexpr std::size_t kFewDigits = 4;
    const struct {
        const char *u, *v, *q, *r;
    } cases[] = {
        {"5", "9", "0", "5"},
        {"500000007", "100000000", "5", "7"},
        {"ffffffffffffffff", "a", "1999999999999999", "5"},
        {"123456789abcdef0", "123456789abcdef0", "1", "0"},
        {"100000001", "100000002", "0", "100000001"},
        {"7fffffff800000000000000000000000", "800000000000000000000001", "fffffffe", "7fffffffffffffff00000002"},
        {"800000000000000000000003", "200000000000000000000001", "3", "200000000000000000000000"},
        {"80000000fffffffe00000000", "80000000ffffffff", "ffffffff", "7fffffffffffffff"},
        {"8000000000000000fffffffe00000000", "8000000000000000ffffffff", "ffffffff", "7fffffffffffffffffffffff"},
        {"ffffffffffffffffffffffffffffffff", "1ffffffff", "800000004000000020000000", "1fffffff"},
    };
    Number q, r;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.u) + " / " + c.v);
        Number v = Hex(c.v);
        EXPECT_EQ(BigDivide(q.data(), r.data(), Hex(c.u).data(), n, v.data(), n), 0);
        EXPECT_EQ(q, Hex(c.q));
        EXPECT_EQ(r, Hex(c.r));
        EXPECT_EQ(v, Hex(c.v));

        // The remainder in as many digits as v has, whether u has fewer or more.
        for (const auto& [uDigits, vDigits] : {std::pair{kFewDigits, n}, std::pair{n, kFewDigits}}) {
            SCOPED_TRACE(std::to_string(uDigits) + " digits modulo " + std::to_string(vDigits));
            const Number u = Hex(c.u);
            Number remainder;
            remainder.fill(0x5A5A5A5A);
            DirtyTheStack();
            BigModulo(remainder.data(), u.data(), uDigits, v.data(), vDigits);
            EXPECT_TRUE(std::equal(remainder.begin(), remainder.begin() + vDigits, Hex(c.r).begin()));
            EXPECT_TRUE(std::all_of(remainder.begin() + vDigits, remainder.end(), [](Digit d) {
                return d == 0x5A5A5A5A;
            })) << "a digit beyond v's was written";
        }
    }
    EXPECT_EQ(BigDivide(q.data(), r.data(), Hex("5").data(), n, Hex("0").data(), n), -1);
    EXPECT_EQ(BigIsZero(q.data(), n), 1);
}

TEST(BigNumberTest, ADoubleDigitsQuotientMayOverflowAndItsDivisorMustBeNormalised)
{
    const auto divide = [](const char* uu, Digit v) {
        Digit q = 7, r = 7;
        const Digit overflow = DigitDivide(q, r, Hex(uu).data(), v);
        return std::array{overflow, q, r};
    };
    EXPECT_EQ(divide("7fffffffffffffff", 0x80000000), (std::array<Digit, 3>{0, 0xFFFFFFFF, 0x7FFFFFFF}));
    EXPECT_EQ(divide("8000000180000005", 0x80000000), (std::array<Digit, 3>{1, 3, 5}));
    EXPECT_EQ(divide("100000000", 0x7FFFFFFF), (std::array<Digit, 3>{0xFFFFFFFF, 0, 0}));
}

TEST(BigNumberTest, RaisesToAPower)
{
    const auto power = [](const char* x, const char* e, const char* m) {
        Number y;
        BigModExp(y.data(), Hex(x).data(), Hex(e).data(), Hex(m).data(), n);
        return y;
    };
    EXPECT_EQ(power("3", "5", "7"), Hex("5"));
    EXPECT_EQ(power("9", "1", "7"), Hex("9"));
    EXPECT_EQ(power("9", "0", "7"), Hex("1"));

    const char* const x = "2c70d192ff4fcd7c3f089cdfbccee029c2009d5efd1d8c935fc85d130c3e51fd"
                          "e5671ccc1b3b8c52af4889eb0671eb0eafa8087fb9c1c3d387136b005a143";
    const char* const m = "15c4b17120cfa9f85d9ed2d1cfd7d3ac777ac29b8cb58026920404420876e177"
                          "c6978c6e479e8cb88323e39c63ffa359dfc9a646d8a061f5318d4957fe67e6b4";
    EXPECT_EQ(power(x, "fffffffb", m), Hex("5ce1b7a69b40ddc6e250b2ce9bc2ed7c3b7f9d379b9e0783827f0a32856a0735"
                                           "8b82c553512f9b884b2a1e0749d6f1882354d07e003d1dd2ba1fce904df4797"));
    EXPECT_EQ(power(x, "100000000", m), Hex("8b7cc16731990fe4127c27a15efe4f4917639b03933cc6dbbd45a3a418928a6e"
                                            "e84e76e5d08e28214c58239a466e0ce4fae572cd1b7d3a43aae89f3ad84adbd"));
    EXPECT_EQ(power(x, "e8e30481e5caf511108535f8f13ac149c00008c8c8e6ec1bb", m),
              Hex("8e312abbd4ba866c44659c8929b17e78c26d47740bcf89bc1a22c2611ad57cf9"
                  "fbd7abb4a5975b69d0110d1f202ff1bd101ffbdd7b6a267c69b5b62026ad6cb"));
}

// Montgomery's form works on m's significant digits, so some of these moduli have leading zeros within n, and some
// are all ones or have a top digit of all ones, where a reduction's carry or its last subtraction is most often needed.
TEST(BigNumberTest, RaisesToAPowerModuloAnOddNumberAsWithADivisionAfterEachProduct)
{
    std::mt19937 random(2024);
    const auto draw = [&](std::size_t digits) {
        Number number{};
        for (std::size_t i = 0; i < digits; ++i)
            number[i] = static_cast<Digit>(random());
        return number;
    };
    // 9 and 0xfffffffb^2 divide a power of 3 and of 0xfffffffb, where a product's reduction may come out as m.
    std::vector<Number> moduli = {Hex("1"),
                                  Hex("3"),
                                  Hex("ffffffff"),
                                  Hex("100000001"),
                                  Hex("ffffffff00000001"),
                                  Hex("9"),
                                  Hex("fffffff600000019")};
    for (const std::size_t digits : {1, 2, 9, 15, 16}) {
        Number allOnes{}, topAllOnes = draw(digits), drawn = draw(digits);
        std::fill_n(allOnes.begin(), digits, 0xFFFFFFFF);
        topAllOnes[digits - 1] = 0xFFFFFFFF;
        for (Number* m : {&allOnes, &topAllOnes, &drawn}) {
            (*m)[0] |= 1;
            moduli.push_back(*m);
        }
    }
    Number ones;
    ones.fill(0xFFFFFFFF);

    for (const Number& m : moduli) {
        Number mMinusOne;
        BigShortSub(mMinusOne.data(), m.data(), 1, n);
        // Above m too, up to n digits of ones.
        const std::vector<Number> bases = {Hex("0"),
                                           Hex("1"),
                                           Hex("2"),
                                           Hex("3"),
                                           Hex("fffffffb"),
                                           mMinusOne,
                                           m,
                                           ones,
                                           draw(BigDigitCount(m.data(), n)),
                                           draw(n)};
        const std::vector<Number> exponents = {Hex("0"),        Hex("1"), Hex("2"), Hex("1f"),
                                               Hex("ffffffff"), ones,     draw(9),  draw(16)};
        for (const Number& x : bases) {
            for (const Number& e : exponents) {
                Number expected, power = ones;
                BigModExp(expected.data(), x.data(), e.data(), m.data(), n);
                BigMontgomeryModExp(power.data(), x.data(), e.data(), m.data(), n);
                ASSERT_EQ(power, expected) << "m " << testing::PrintToString(m) << " x " << testing::PrintToString(x)
                                           << " e " << testing::PrintToString(e);
            }
        }
    }
    // Other counts of digits: up to the most, beyond those with a product of their own, and an even modulus, which
    // takes the division.
    for (const std::size_t digits : {std::size_t{1}, std::size_t{5}, kMaxDigits, std::size_t{2}}) {
        std::vector<Digit> m(digits), x(digits), e(digits), expected(digits), power(digits, 0xFFFFFFFF);
        for (std::size_t i = 0; i < digits; ++i) {
            m[i] = static_cast<Digit>(random());
            x[i] = static_cast<Digit>(random());
            e[i] = i < 4 ? static_cast<Digit>(random()) : 0;
        }
        m[0] = digits == 2 ? m[0] & ~1u : m[0] | 1;
        m[digits - 1] = 0xFFFFFFFF;
        BigModExp(expected.data(), x.data(), e.data(), m.data(), digits);
        BigMontgomeryModExp(power.data(), x.data(), e.data(), m.data(), digits);
        EXPECT_EQ(power, expected) << digits;
    }
    Number y;
    EXPECT_EQ(BigMontgomeryModExp(y.data(), ones.data(), ones.data(), moduli.back().data(), 0), -1);
}

TEST(BigNumberTest, RaisesAFixedBaseToAPowerAsWithADivisionAfterEachProduct)
{
    std::mt19937 random(2025);
    const auto draw = [&](std::size_t digits) {
        Number number{};
        for (std::size_t i = 0; i < digits; ++i)
            number[i] = static_cast<Digit>(random());
        return number;
    };
    // The table covers 64 bits: an exponent with every group of four bits set, with clear groups, and beyond.
    const FixedBasePowers powers(kLoginG.data(), kLoginN.data(), n, 64);
    for (const Number& e : {Hex("0"), Hex("1"), Hex("2"), Hex("ffffffffffffffff"), Hex("8000000000000001"),
                            Hex("10000000000000000"), draw(2), draw(9), draw(16)}) {
        Number expected, power;
        power.fill(0xFFFFFFFF);
        BigModExp(expected.data(), kLoginG.data(), e.data(), kLoginN.data(), n);
        powers.Power(power.data(), e.data());
        EXPECT_EQ(power, expected) << testing::PrintToString(e);
    }
    // A table asked for more bits than two digits hold reads no digit of the exponent beyond them.
    const std::array<Digit, 2> x{3, 0}, m{0x00000019, 0xFFFFFFF6}, e{0xFFFFFFFF, 0xFFFFFFFF};
    std::array<Digit, 2> expected, power;
    BigModExp(expected.data(), x.data(), e.data(), m.data(), 2);
    FixedBasePowers(x.data(), m.data(), 2, 128).Power(power.data(), e.data());
    EXPECT_EQ(power, expected);
}

TEST(BigNumberTest, CarriesAndShiftsAcrossDigits)
{
    Number a = Hex("ffffffffffffffff");
    EXPECT_EQ(BigShortAdd(a.data(), a.data(), 2, 2), 1u);
    EXPECT_EQ(a, Hex("1"));
    EXPECT_EQ(BigShortSub(a.data(), a.data(), 2, 2), 1u);
    EXPECT_EQ(BigShiftLeft(a.data(), a.data(), 0, 2), 0u);
    EXPECT_EQ(BigShiftLeft(a.data(), a.data(), 32, 2), 0u);
    EXPECT_EQ(BigShiftLeft(a.data(), a.data(), 4, 2), 0xFu);
    EXPECT_EQ(BigShiftRight(a.data(), a.data(), 8, 2), 0xF0000000u);
    EXPECT_EQ(a, Hex("ffffffffffffff"));
}

TEST(BigNumberTest, TellsPrimesFromComposites)
{
    for (const char* prime : {"6d", "10001", "7fffffff", "fffffffb", "1fffffffffffffff"})
        EXPECT_TRUE(BigIsProbablePrime(Hex(prime).data(), 2, 10)) << prime;
    // The last two are 2^32 + 1 and the Carmichael number 211 * 421 * 631, which trial division lets through.
    for (const char* refused : {"0", "1", "2", "3", "9", "6b", "fffffffe", "100000001", "3574a89"})
        EXPECT_FALSE(BigIsProbablePrime(Hex(refused).data(), 2, 20)) << refused;
    // As large as the login's exponents, with w - 1 = m * 2^a for a = 1 and 40; then a Carmichael number and the
    // product of two primes of 144 bits.
    for (const char* prime : {"c8199946df80c7f57be56be38074514c7cb7316126a391d7fe968f7757a56e3f06568c83",
                              "f7a10d5cdc9edb6442a535467feb2913930b68c0ac79dc6966b28cabacc3c40000000001"})
        EXPECT_TRUE(BigIsProbablePrime(Hex(prime).data(), 10, 10)) << prime;
    for (const char* refused : {"14400000000000000000375456c000000000000032647eacf500000000000f4c792cfc9f99",
                                "80000000000000000000000000000000005c80000000000000000000000000000000036b"})
        EXPECT_FALSE(BigIsProbablePrime(Hex(refused).data(), 10, 20)) << refused;
}

TEST(BigNumberTest, PrintsEightSignificantDigitsToALine)
{
    testing::internal::CaptureStdout();
    BigPrintHex(Hex("1" + std::string(58, '0') + "abcdef").data(), n);
    BigPrintHex(Hex("0").data(), n);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "00000001 00000000 00000000 00000000 00000000 00000000 00000000 00000000 \n00abcdef \n\n");
}

} // namespace
} // namespace vantorix::test
