#include "adapter/streamdevice/login/Login.h"

#include "simulator/Login.h"

#include <algorithm>
#include <bit>
#include <gtest/gtest.h>
#include <optional>
#include <set>
#include <unordered_map>

namespace vantorix::test {
namespace {

using simulator::DecryptLogin;

// Computed with Python's integers, for the exponent 0xC0000001.
const std::string kKnownLogin = "<Password><EncryptedPassword>"
                                "0000003143694986000000076028184500000037035450120000001896858720"
                                "0000002152112373000000276604503700000022578949540000003087529401"
                                "0000001028608070000000209684536200000017819966570000003223766887"
                                "0000001820405378000000186316053300000026578787940000002301656028"
                                "</EncryptedPassword><PluginKey>"
                                "0000002596491374000000321279539700000006626317560000004135864629"
                                "0000002428325165000000293500948900000020813061560000002839862759"
                                "0000003169839898000000389552750600000030145968480000000804539181"
                                "0000004126151549000000214706448500000000351844840000002334892696"
                                "</PluginKey></Password>";

LoginNumber PluginKeyOf(const std::string& login)
{
    const std::size_t start = login.find("<PluginKey>") + std::string_view("<PluginKey>").size();
    LoginNumber key;
    for (std::size_t index = 0; index < kLoginDigits; ++index)
        key[index] = static_cast<Digit>(std::stoul(login.substr(start + index * kLoginDigitChars, kLoginDigitChars)));
    return key;
}

// What a listener does with a captured login: looks for an exponent e below 2^32 with G^e = the plug-in key, by
// baby steps G^j and giant steps key * G^(-2^16 i), for j and i below 2^16. Then e = 2^16 i + j, and the mask follows.
class SmallExponentSearch {
public:
    SmallExponentSearch()
    {
        LoginNumber power{1};
        for (Digit j = 0; j < kSteps; ++j) {
            m_babySteps.emplace(Key(power), j);
            BigModMult(power.data(), power.data(), kLoginG.data(), kLoginN.data(), kLoginDigits);
        }
        // N is prime, so x^(N - 2) is the inverse of x.
        LoginNumber nMinusTwo;
        BigShortSub(nMinusTwo.data(), kLoginN.data(), 2, kLoginDigits);
        BigModExp(m_giantStep.data(), power.data(), nMinusTwo.data(), kLoginN.data(), kLoginDigits);
    }

    std::optional<std::uint64_t> Find(const LoginNumber& key) const
    {
        LoginNumber step = key;
        for (std::uint64_t i = 0; i < kSteps; ++i) {
            if (const auto found = m_babySteps.find(Key(step)); found != m_babySteps.end()) {
                const std::uint64_t e = i * kSteps + found->second;
                if (PowerOfG(e) == key)
                    return e;
            }
            BigModMult(step.data(), step.data(), m_giantStep.data(), kLoginN.data(), kLoginDigits);
        }
        return std::nullopt;
    }

private:
    static constexpr Digit kSteps = 1 << 16;

    // Two digits tell the baby steps apart, and a match is checked in full.
    static std::uint64_t Key(const LoginNumber& number) { return std::uint64_t{number[1]} << 32 | number[0]; }

    static LoginNumber PowerOfG(std::uint64_t e)
    {
        const LoginNumber exponent{static_cast<Digit>(e), static_cast<Digit>(e >> 32)};
        LoginNumber power;
        BigModExp(power.data(), kLoginG.data(), exponent.data(), kLoginN.data(), kLoginDigits);
        return power;
    }

    std::unordered_map<std::uint64_t, Digit> m_babySteps;
    LoginNumber m_giantStep;
};

TEST(LoginTest, BothSidesAgreeWithAKnownLogin)
{
    EXPECT_EQ(DecryptLogin(kKnownLogin + '\0'), "p\xE4ss");
    LoginNumber a, b;
    DeriveKeys({0xC0000001}, a, b);
    EXPECT_EQ(BuildLoginDocument("p\xE4ss", a, b), kKnownLogin);
}

// The device derives the mask from A alone, so keys from a wrong power of G and of H would still log in: only a
// comparison with the plain powers shows such a fault. These exponents take every group of the tables.
TEST(LoginTest, DerivesTheKeysOfAFullSizedExponentAsThePlainPowersDo)
{
    LoginNumber allOnes{}, sparse{}, drawn;
    std::fill_n(allOnes.begin(), kExponentDigits, 0xFFFFFFFF);
    sparse[0] = 0x10000003;
    sparse[4] = 0x00F00000;
    sparse[kExponentDigits - 1] = 0xC0000000;
    ASSERT_TRUE(DrawExponent(drawn));
    for (const LoginNumber& e : {allOnes, sparse, drawn}) {
        LoginNumber a, b, expectedA, expectedB;
        DeriveKeys(e, a, b);
        BigModExp(expectedA.data(), kLoginG.data(), e.data(), kLoginN.data(), kLoginDigits);
        BigModExp(expectedB.data(), kLoginH.data(), e.data(), kLoginN.data(), kLoginDigits);
        EXPECT_EQ(a, expectedA) << testing::PrintToString(e);
        EXPECT_EQ(b, expectedB) << testing::PrintToString(e);
    }
}

TEST(LoginTest, CarriesTheLastSixteenCharactersUnderFreshKeys)
{
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"x", "x"},
        {"<&\x80\xFF", "<&\x80\xFF"},
        {"0123456789abcdef", "0123456789abcdef"},
        {"WXYZ0123456789abcdef", "0123456789abcdef"},
    };
    std::set<LoginNumber> keys;
    for (const auto& [password, carried] : cases) {
        const std::string login = BuildLoginDocument(password).value();
        ASSERT_EQ(login.size(), 595u);
        EXPECT_EQ(DecryptLogin(login), carried);
        keys.insert(PluginKeyOf(login));
    }
    EXPECT_EQ(keys.size(), std::size(cases));
}

TEST(LoginTest, DrawsADifferentExponentOfAtLeast256BitsForEveryLogin)
{
    std::set<LoginNumber> exponents;
    for (int login = 0; login < 4; ++login) {
        LoginNumber e;
        ASSERT_TRUE(DrawExponent(e));
        const std::size_t digits = BigDigitCount(e.data(), kLoginDigits);
        const std::size_t bits = digits * 32 - static_cast<std::size_t>(std::countl_zero(e[digits - 1]));
        EXPECT_GE(bits, 256u);
        EXPECT_TRUE(BigIsProbablePrime(e.data(), digits, 10));
        exponents.insert(e);
    }
    EXPECT_EQ(exponents.size(), 4u);
}

TEST(LoginTest, APrimeSearchEndsAtTheLastPrimeOrWrapsAround)
{
    const struct {
        Digit start;
        int result;
        Digit end;
    } cases[] = {
        {0xFFFFFFF1, kPrimeFound, 0xFFFFFFFB},
        {0xFFFFFFFD, kPrimeSearchRanOut, 1},
    };
    for (const auto& [start, result, end] : cases) {
        Digit p = start;
        EXPECT_EQ(SearchPrime(&p, 1), result);
        EXPECT_EQ(p, end);
    }
}

TEST(LoginTest, APrimeSearchPassesOverNoPrime)
{
    for (const Digit seed : {1u, 2u, 3u}) {
        std::array<Digit, kExponentDigits> start, p;
        for (std::size_t i = 0; i < start.size(); ++i)
            start[i] = seed * 0x9E3779B9u * static_cast<Digit>(i + 1);
        start.back() |= 0xC0000000;
        start[0] |= 1;
        p = start;
        ASSERT_EQ(SearchPrime(p.data(), p.size()), kPrimeFound);
        EXPECT_TRUE(BigIsProbablePrime(p.data(), p.size(), 10));
        for (auto c = start; BigCompare(c.data(), p.data(), c.size()) < 0; BigShortAdd(c.data(), c.data(), 2, c.size()))
            ASSERT_FALSE(BigIsProbablePrime(c.data(), c.size(), 10)) << seed;
    }
}

TEST(LoginTest, NoExponentBelowTwoTo32ReproducesTheKeyOfALogin)
{
    const SmallExponentSearch search;
    ASSERT_EQ(search.Find(PluginKeyOf(kKnownLogin)), 0xC0000001u);
    for (int login = 0; login < 2; ++login)
        EXPECT_EQ(search.Find(PluginKeyOf(BuildLoginDocument("secret").value())), std::nullopt);
}

TEST(LoginTest, TheDeviceRefusesADamagedLogin)
{
    EXPECT_FALSE(DecryptLogin("<PingReq/>"));
    EXPECT_FALSE(DecryptLogin(kKnownLogin.substr(0, 400)));
    for (const char wrong : {'x', '9'})
        EXPECT_FALSE(DecryptLogin(std::string(kKnownLogin).replace(kKnownLogin.find('0'), 1, 1, wrong)));
    std::string otherKey = kKnownLogin;
    otherKey[otherKey.find("</PluginKey>") - 1] ^= 1;
    EXPECT_FALSE(DecryptLogin(otherKey));
}

} // namespace
} // namespace vantorix::test
