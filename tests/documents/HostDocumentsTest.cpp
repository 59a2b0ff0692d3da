#include "adapter/documents/BuildText.h"
#include "adapter/documents/Configuration.h"
#include "adapter/documents/DecompressParameters.h"
#include "adapter/documents/DiscoveredDevice.h"
#include "adapter/documents/DiscoveryParameters.h"
#include "adapter/documents/UploadFirmwareParameters.h"
#include "tests/documents/Markup.h"

#include <gmock/gmock.h>

#include <sstream>

namespace vantorix {
namespace {

std::string TooLong(const std::string& name)
{
    return Wrap(name, std::string(129, 'x'));
}

class Connection : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Parse("<x><address>old:1</address><username>user</username><password>secret</password></x>"));
    }

    bool Parse(const std::string& content) { return m_record.Parse(Wrap("DeviceConfiguration", content).c_str()); }

    std::string Values() const
    {
        char address[31], username[129], password[129];
        m_record.CopyAddress(address);
        m_record.CopyUsername(username);
        m_record.CopyPassword(password);
        return std::string(address) + "|" + std::to_string(m_record.GetPort()) + "|" + username + "|" + password;
    }

    CConfiguration m_record;
};

TEST_F(Connection, SplitsTheAddress)
{
    const std::pair<std::string, std::string> cases[] = {
        {"192.0.2.1:8554", "192.0.2.1|8554"},
        {"ab", "ab|1"},
        {"cam:", "cam|1"},
        {"cam:http", "cam|0"},
        {"cam:80:90", "cam|80"},
        {":cam::70000", "cam|70000"},
        {"::", "::|1"},
        {"abcdefghijklmnopqrstuvwxyz:554", "abcdefghijklmnopqrstuvwxyz|554"}};
    for (const auto& [address, expected] : cases) {
        SetUp();
        EXPECT_TRUE(Parse(Wrap("address", address))) << address;
        EXPECT_EQ(Values(), expected + "|user|secret");
    }
}

TEST_F(Connection, NeedsNoAddressAndIgnoresAPortElement)
{
    m_record.SetAddress("set:2");
    EXPECT_TRUE(Parse("<Port>9</Port><username/>" + Wrap("password", std::string(128, 'p'))));
    EXPECT_EQ(Values(), "set:2|1||" + std::string(128, 'p'));
}

TEST_F(Connection, ARefusedDocumentChangesNothing)
{
    for (const std::string& fault : {Wrap("address", ""), Wrap("address", "a"), Wrap("address", std::string(31, 'a')),
                                     TooLong("address"), TooLong("username"), TooLong("password")}) {
        EXPECT_FALSE(Parse(fault + "<address>new:2</address><username>u</username><password>p</password>")) << fault;
        EXPECT_EQ(Values(), "old|1|user|secret") << fault;
    }
    EXPECT_FALSE(m_record.Read(nullptr));
}

TEST(DiscoveryParameters, KeepsWhatALaterDocumentLacks)
{
    CDiscoveryParameters record;
    EXPECT_TRUE(record.Parse("<discoveryParameters><timeout>-5</timeout><mode>all</mode>"
                             "<deviceType>dome</deviceType></discoveryParameters>"));
    EXPECT_TRUE(record.Parse("<discoveryParameters><mode>new</mode></discoveryParameters>"));
    EXPECT_EQ(record.GetTimeout(), -5);
    EXPECT_STREQ(record.GetMode(), "new");
    EXPECT_STREQ(record.GetDeviceType(), "dome");
}

TEST(DiscoveredDevice, IsBuiltInAFixedOrderWithItsValuesEncoded)
{
    CDiscoveredDevice device;
    EXPECT_THAT(BuildText(device, &CDiscoveredDevice::Build),
                testing::HasSubstr("        <addressType />\n        <dhcpEnabled>false\n"));

    device.SetProductVersion("7");
    device.SetMacAddress("00:00:5E:00:53:01");
    device.SetGateway("192.0.2.254");
    device.SetSubNetMask("255.255.255.0");
    device.SetAddress("192.0.2.1");
    device.SetDhcpEnabled(true);
    device.SetAddressType("IPv4");
    device.SetSerialNumber("S1");
    device.SetType("KTLB1");
    device.SetName("Tom's <\"R&D\">");
    device.SetSlotId("2");
    device.SetFirmware("F1");
    EXPECT_EQ(BuildText(device, &CDiscoveredDevice::Build), R"(<streamDevice>
    <firmware>F1
    </firmware>
    <hardware />
    <SlotId>2
    </SlotId>
    <name>Tom&apos;s &lt;&quot;R&amp;D&quot;&gt;
    </name>
    <type>KTLB1
    </type>
    <serialNumber>S1
    </serialNumber>
    <ProductVersion>7
    </ProductVersion>
    <networkParameters>
        <addressType>IPv4
        </addressType>
        <dhcpEnabled>true
        </dhcpEnabled>
        <address>192.0.2.1
        </address>
        <subNetMask>255.255.255.0
        </subNetMask>
        <gateway>192.0.2.254
        </gateway>
        <macAddress>00:00:5E:00:53:01
        </macAddress>
    </networkParameters>
</streamDevice>)");
}

TEST(DecompressParameters, EveryReadFormsTheResolution)
{
    const std::pair<const char*, const char*> steps[] = {
        {"", "0x0"},
        {"<destinationFormat><width>704</width><height>576</height></destinationFormat><width>1</width>", "704x576"},
        {"<height>-288</height>", "704x-288"}};
    CDecompressParameters record;
    for (const auto& [content, resolution] : steps) {
        record.SetResolution("CIF");
        EXPECT_TRUE(record.Parse(Wrap("decompressParameters", content).c_str()));
        EXPECT_STREQ(record.GetResolution(), resolution);
    }
    EXPECT_EQ(record.m_nWidth, 704);
    EXPECT_EQ(record.m_nHeight, -288);
}

class Upload : public testing::Test {
protected:
    static constexpr char kTcpDocument[] =
        "<uploadFirmwareParameters><address>cam</address><username>user</username><password>secret</password>"
        "<path>a.bin</path><reboot>TRUE</reboot><forceUpgrade>1</forceUpgrade></uploadFirmwareParameters>";

    void SetUp() override { ASSERT_TRUE(m_record.ParseUpload(kTcpDocument)); }

    std::string Values() const
    {
        std::ostringstream out;
        out << m_record.GetAddress() << '|' << m_record.GetUsername() << '|' << m_record.GetPassword() << '|'
            << m_record.GetPath() << '|' << m_record.GetReboot() << '|' << m_record.GetForceUpgrade() << '|'
            << m_record.GetProductName() << '|' << m_record.GetProductVersion();
        return out.str();
    }

    CUploadFirmwareParameters m_record;
};

TEST_F(Upload, TheRootTellsTheTwoDocumentsApart)
{
    const std::string multicast = Wrap("uploadMulticastFirmwareParameters",
                                       "<path>b.bin</path><forceUpgrade>true</forceUpgrade><ProductName>VORDA</"
                                       "ProductName><ProductVersion>12b</ProductVersion>");
    EXPECT_FALSE(m_record.ParseMulticastUpload(kTcpDocument));
    EXPECT_FALSE(m_record.ParseUpload(multicast.c_str()));
    EXPECT_EQ(Values(), "cam|user|secret|a.bin|1|0||0");

    EXPECT_TRUE(m_record.ParseMulticastUpload(multicast.c_str()));
    EXPECT_EQ(Values(), "cam|user|secret|b.bin|1|1|VORDA|12");
}

TEST_F(Upload, ATextThatIsTooLongRefusesTheDocument)
{
    for (const char* name : {"password", "path", "reboot", "ProductVersion"}) {
        const std::string content = "<address>other</address>" + TooLong(name);
        EXPECT_FALSE(m_record.ParseUpload(Wrap("uploadFirmwareParameters", content).c_str())) << name;
        EXPECT_FALSE(m_record.ParseMulticastUpload(Wrap("uploadMulticastFirmwareParameters", content).c_str()));
        EXPECT_EQ(Values(), "cam|user|secret|a.bin|1|0||0") << name;
    }
    EXPECT_TRUE(m_record.ParseUpload(Wrap("uploadFirmwareParameters", TooLong("unread")).c_str()));
}

} // namespace
} // namespace vantorix
