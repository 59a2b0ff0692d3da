#include "adapter/streamdevice/login/Login.h"

#include "simulator/Login.h"

#include <gtest/gtest.h>
#include <set>
#include <vector>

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

constexpr Digit kMaxOutput = 32767;

std::uint32_t NextState(std::uint32_t state)
{
    return state * 214013 + 2531011;
}

Digit OutputOf(std::uint32_t state)
{
    return state >> 16 & kMaxOutput;
}

Digit DrawOutput()
{
    return BigRandomDigit(0, kMaxOutput * 4 + 3) / 4;
}

// Works out the generator's state from its outputs, then draws until its next output is the wanted one.
void SteerGeneratorTo(Digit wanted)
{
    std::vector<std::uint32_t> states;
    const Digit first = DrawOutput();
    for (std::uint32_t low = 0; low <= 0xFFFF; ++low)
        states.push_back(first << 16 | low);
    while (states.size() > 1 || (!states.empty() && OutputOf(NextState(states[0])) != wanted)) {
        const Digit output = DrawOutput();
        for (std::uint32_t& state : states)
            state = NextState(state);
        std::erase_if(states, [&](std::uint32_t state) { return OutputOf(state) != output; });
    }
    ASSERT_EQ(states.size(), 1u);
}

TEST(LoginTest, BothSidesAgreeWithAKnownLogin)
{
    EXPECT_EQ(DecryptLogin(kKnownLogin + '\0'), "p\xE4ss");
    SteerGeneratorTo(0);
    EXPECT_EQ(BuildLoginDocument("p\xE4ss"), kKnownLogin);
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
    std::set<std::string> keys;
    for (const auto& [password, carried] : cases) {
        const std::string login = BuildLoginDocument(password);
        ASSERT_EQ(login.size(), 595u);
        EXPECT_EQ(DecryptLogin(login), carried);
        keys.insert(login.substr(login.find("<PluginKey>")));
    }
    EXPECT_GT(keys.size(), 1u);
}

TEST(LoginTest, DrawsAgainAfterAFailedPrimeSearch)
{
    Digit prime = 0;
    SteerGeneratorTo(kMaxOutput);
    EXPECT_EQ(GenerateRsaPrime(&prime, 1), -1);

    LoginNumber a, b;
    SteerGeneratorTo(kMaxOutput);
    GenerateKeys(a, b);
    EXPECT_NE(a, kLoginG);
    EXPECT_NE(b, kLoginH);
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
