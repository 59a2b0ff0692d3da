#include "adapter/adaptor/ServiceName.h"

#include <gtest/gtest.h>

namespace vantorix {
namespace {

// The texts of the elements, joined by '|'.
std::string TextsOf(const std::string& document, std::initializer_list<std::string> tags)
{
    std::string texts;
    for (const std::string& tag : tags) {
        if (const std::size_t found = document.find('<' + tag + '>'); found != std::string::npos) {
            const std::size_t start = found + tag.size() + 2;
            texts += document.substr(start, document.find('\n', start) - start);
        }
        texts += '|';
    }
    return texts;
}

TEST(ServiceName, FieldsAndTheirDefaults)
{
    const std::pair<const char*, const char*> cases[] = {
        {"LAR_0A1B_10.0.0.5_S_Gate_2.1_3", "LAR|0A1B|10.0.0.5|false|Gate|2.1|3|"},
        {"__LAR__m___a_d_n__v__3_4_", "LAR|m|a|true|n|v|_3_4_|"},
        {"LAR_m_a_DHCP_n_v_", "LAR|m|a|false|n|v|9|"},
        {"LAR2_m_a_D___", "LAR2|m|a|true|PX3MDIP||9|"},
        {"LAR", "LAR|||true|PX4DIP||9|"},
        {"lar", "lar|||true|ZELVODOME||9|"},
        {"X_m_a_D_</name>&", "X|m|a|true|&lt;/name&gt;&amp;||9|"},
    };
    for (const auto& [name, texts] : cases) {
        EXPECT_EQ(TextsOf(DescribeDevice(name).value(),
                          {"type", "macAddress", "address", "dhcpEnabled", "name", "ProductVersion", "SlotId"}),
                  texts);
    }
    EXPECT_EQ(TextsOf(DescribeDevice("X").value(), {"subNetMask", "gateway", "addressType", "firmware"}),
              "255.255.255.0|0.0.0.0|TCP/IP||");
    EXPECT_FALSE(DescribeDevice(""));
    EXPECT_FALSE(DescribeDevice("___"));
}

TEST(ServiceName, TheTypeCodeNamesTheModelWhenTheNameSaysNothing)
{
    const std::pair<const char*, const char*> models[] = {
        {"VORDA", "VORDA"},
        {"KTLB8", "KTLB8"},
        {"BRNS", "TMS317IP"},
        {"BRNT", "TMD317IP"},
        {"LAR", "PX4DIP"},
        {"KTLB1", "KTLB1"},
        {"LAR2", "PX3MDIP"},
        {"LARVG", "PX3DIP"},
        {"WQRA", "VORDA IPS(X)"},
        {"WQRF", "TMD317IPS(X)"},
        {"WQRD", "PX4DIPS(X)"},
        // Only the whole code, as it is written, finds its row.
        {"vorda", "ZELVODOME"},
        {"LA", "ZELVODOME"},
        {"LARV", "ZELVODOME"},
        {"KTLB", "ZELVODOME"},
        {"WQRAX", "ZELVODOME"},
    };
    for (const auto& [type, model] : models)
        EXPECT_EQ(TextsOf(DescribeDevice(std::string(type) + "_m_a_D").value(), {"type", "name"}),
                  std::string(type) + '|' + model + '|');
}

} // namespace
} // namespace vantorix
