#include "adapter/documents/StreamerConfig.h"

#include "adapter/documents/BuildText.h"
#include "tests/documents/Markup.h"

#include <gtest/gtest.h>

namespace vantorix {
namespace {

const std::string kLocal =
    Wrap("LocalDeviceConfiguration",
         Numbered(1, {"IPAddress", "SubnetMask", "DefaultGateway", "MulticastGroupAddress", "AudioDownStream",
                      "AudioUpStream", "NagleAlgorithm", "VMD", "VMT", "HTTPInterface", "DefPasword", "Blind", "Blur",
                      "FOV", "adminPassword", "guestPassword"}) +
             Numbered(17, {"Devname", "OldPassword", "PTZspeed", "CamAddress", "MasterIPAddress", "VideoTermination",
                           "SignalEquilization", "PTZProtocol", "BaudRate", "StopBit", "Parity", "AudioLINEIUpStream",
                           "AudioVRBXUpStream", "IsPTZ", "Deinterlace"}));

bool ParseLocal(CStreamerConfig& config, const std::string& content)
{
    return config.ParseLocalDeviceConfiguration(Wrap("LocalDeviceConfiguration", content).c_str());
}

TEST(StreamerConfig, FreshRecordPrintsUnsetValues)
{
    const CStreamerConfig config;
    EXPECT_EQ(BuildText(config, &CStreamerConfig::BuildGlobalDeviceConfiguration), R"(<GlobalDeviceConfiguration>
    <MACAddress />
    <TriggerIO>-1
    </TriggerIO>
    <SerialDatachannel>-1
    </SerialDatachannel>
    <RelayControl>-1
    </RelayControl>
</GlobalDeviceConfiguration>)");
    EXPECT_EQ(BuildText(config, &CStreamerConfig::BuildGPIOAlarmSettings), R"(<GPIOAlarmSettings>
    <AlarmInput>-1
    </AlarmInput>
    <AlarmOutput>-1
    </AlarmOutput>
</GPIOAlarmSettings>)");

    const std::string local = BuildText(config, &CStreamerConfig::BuildLocalDeviceConfiguration);
    EXPECT_TRUE(local.starts_with("<LocalDeviceConfiguration>\n    <IPAddress />\n"));
    EXPECT_TRUE(local.ends_with("\n    <Deinterlace>-1\n    </Deinterlace>\n</LocalDeviceConfiguration>"));
    EXPECT_EQ(local.find('0'), std::string::npos);
    EXPECT_EQ(BuildText(config, &CStreamerConfig::BuildLocalDeviceConfigurationRequest), "<LocalDeviceConfiguration/>");
}

TEST(StreamerConfig, EachDocumentIsPickedFromOneTextAndRebuiltInOrder)
{
    const std::string global = Wrap("GlobalDeviceConfiguration",
                                    Numbered(40, {"MACAddress", "TriggerIO", "SerialDatachannel", "RelayControl"}));
    const std::string camera =
        Wrap("CameraSettings", Numbered(50, {"AE", "SS", "DC", "AGC", "FL", "BLC", "TDNSDN", "DT", "DTN", "NTD", "NM",
                                             "WB", "RG", "BG", "Push", "Model"}));
    const std::string alarm = Wrap("GPIOAlarmSettings", Numbered(70, {"AlarmInput", "AlarmOutput"}));
    const std::string text = Wrap("All", alarm + camera + global + kLocal);

    CStreamerConfig config;
    ASSERT_TRUE(config.ParseLocalDeviceConfiguration(text.c_str()));
    ASSERT_TRUE(config.ParseGlobalDeviceConfiguration(text.c_str()));
    ASSERT_TRUE(config.ParseCameraSettings(text.c_str()));
    ASSERT_TRUE(config.ParseGPIOAlarmSettings(text.c_str()));

    const CStreamerConfig copy = config;
    EXPECT_EQ(WithoutLayout(BuildText(copy, &CStreamerConfig::BuildLocalDeviceConfiguration)), kLocal);
    EXPECT_EQ(WithoutLayout(BuildText(copy, &CStreamerConfig::BuildGlobalDeviceConfiguration)), global);
    EXPECT_EQ(WithoutLayout(BuildText(copy, &CStreamerConfig::BuildCameraSettings)), camera);
    EXPECT_EQ(WithoutLayout(BuildText(copy, &CStreamerConfig::BuildGPIOAlarmSettings)), alarm);

    // The members that the adapter itself acts on.
    EXPECT_EQ(config.m_strAudioUpStream, "6");
    EXPECT_EQ(config.m_nCamAddress, 20);
    EXPECT_EQ(config.m_strMasterIPAddress, "21");
    EXPECT_EQ(config.m_nPTZProtocol, 24);
    EXPECT_EQ(config.m_strAudioLINEIUpStream, "28");
    EXPECT_EQ(config.m_strAudioVRBXUpStream, "29");
    EXPECT_EQ(config.m_nAlarmOutput, 71);
}

TEST(StreamerConfig, SixteenBitMembersKeepTheLowBits)
{
    const std::pair<const char*, int> cases[] = {
        {"65535", -1}, {"40000", -25536}, {"70000", 4464}, {"65536", 0}, {"-2", -2}};
    for (const auto& [text, expected] : cases) {
        CStreamerConfig config;
        ASSERT_TRUE(ParseLocal(config, Wrap("CamAddress", text) + Wrap("BaudRate", text)));
        EXPECT_EQ(config.m_nCamAddress, expected) << text;
        EXPECT_EQ(config.m_nBaudRate, std::stoi(text));
    }
}

TEST(StreamerConfig, RepliesAccumulateAndARefusedTextOnlyClearsTheFlag)
{
    CStreamerConfig config;
    ASSERT_TRUE(ParseLocal(config, "<Devname>Gate</Devname><VMD>Enable</VMD>"));
    ASSERT_TRUE(ParseLocal(config, "<VMD>Disable</VMD>"));
    EXPECT_TRUE(config.m_bParsed);
    EXPECT_EQ(config.m_strDevname, "Gate");
    EXPECT_EQ(config.m_strVMD, "Disable");

    EXPECT_FALSE(config.ParseGlobalDeviceConfiguration("<Other><TriggerIO>1</TriggerIO></Other>"));
    EXPECT_FALSE(config.m_bParsed);
    EXPECT_EQ(config.m_nTriggerIO, -1);
}

TEST(StreamerConfig, ADeviceNameCannotChangeTheDocument)
{
    CStreamerConfig config;
    config.m_strDevname = "</Devname><OldPassword>x</OldPassword><Devname>";
    config.m_strAdminPassword = std::string(120, '&') + "&lt;'\"";

    CStreamerConfig received;
    ASSERT_TRUE(received.ParseLocalDeviceConfiguration(
        BuildText(config, &CStreamerConfig::BuildLocalDeviceConfiguration).c_str()));
    EXPECT_EQ(received.m_strDevname, config.m_strDevname);
    EXPECT_EQ(received.m_strAdminPassword, config.m_strAdminPassword);
    EXPECT_EQ(received.m_strOldPassword, "");
}

TEST(StreamerConfig, AnOverlongTextReadsAsEmptyAndNeverAsItsNeighbour)
{
    CStreamerConfig config;
    config.m_strGuestPassword = "old";
    ASSERT_TRUE(ParseLocal(config, Wrap("adminPassword", std::string(128, 'a')) +
                                       Wrap("guestPassword", std::string(129, 'g'))));
    EXPECT_EQ(config.m_strAdminPassword, std::string(128, 'a'));
    EXPECT_EQ(config.m_strGuestPassword, "");
}

} // namespace
} // namespace vantorix
