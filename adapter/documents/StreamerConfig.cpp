#include "adapter/documents/StreamerConfig.h"

#include "adapter/documents/DocumentBuilder.h"
#include "adapter/documents/DocumentReader.h"

namespace vantorix {
namespace {

// The rows stand in the order in which the elements are sent, which is not always that of the members.

constexpr Field<CStreamerConfig> kGlobalFields[] = {
    {StreamerTag::MACAddress, &CStreamerConfig::m_strMACAddress},
    {StreamerTag::TriggerIO, &CStreamerConfig::m_nTriggerIO},
    {StreamerTag::SerialDatachannel, &CStreamerConfig::m_nSerialDatachannel},
    {StreamerTag::RelayControl, &CStreamerConfig::m_nRelayControl},
};

constexpr Field<CStreamerConfig> kLocalFields[] = {
    {StreamerTag::IPAddress, &CStreamerConfig::m_strIPAddress},
    {StreamerTag::SubnetMask, &CStreamerConfig::m_strSubnetMask},
    {StreamerTag::DefaultGateway, &CStreamerConfig::m_strDefaultGateway},
    {StreamerTag::MulticastGroupAddress, &CStreamerConfig::m_strMulticastGroupAddress},
    {StreamerTag::AudioDownStream, &CStreamerConfig::m_strAudioDownStream},
    {StreamerTag::AudioUpStream, &CStreamerConfig::m_strAudioUpStream},
    {StreamerTag::NagleAlgorithm, &CStreamerConfig::m_strNagleAlgorithm},
    {StreamerTag::VMD, &CStreamerConfig::m_strVMD},
    {StreamerTag::VMT, &CStreamerConfig::m_strVMT},
    {StreamerTag::HTTPInterface, &CStreamerConfig::m_strHTTPInterface},
    {StreamerTag::DefPasword, &CStreamerConfig::m_strDefPasword},
    {StreamerTag::Blind, &CStreamerConfig::m_nBlind},
    {StreamerTag::Blur, &CStreamerConfig::m_nBlur},
    {StreamerTag::FOV, &CStreamerConfig::m_nFOV},
    {StreamerTag::adminPassword, &CStreamerConfig::m_strAdminPassword},
    {StreamerTag::guestPassword, &CStreamerConfig::m_strGuestPassword},
    {StreamerTag::Devname, &CStreamerConfig::m_strDevname},
    {StreamerTag::OldPassword, &CStreamerConfig::m_strOldPassword},
    {StreamerTag::PTZspeed, &CStreamerConfig::m_nPTZspeed},
    {StreamerTag::CamAddress, &CStreamerConfig::m_nCamAddress},
    {StreamerTag::MasterIPAddress, &CStreamerConfig::m_strMasterIPAddress},
    {StreamerTag::VideoTermination, &CStreamerConfig::m_nVideoTermination},
    {StreamerTag::SignalEquilization, &CStreamerConfig::m_nSignalEquilization},
    {StreamerTag::PTZProtocol, &CStreamerConfig::m_nPTZProtocol},
    {StreamerTag::BaudRate, &CStreamerConfig::m_nBaudRate},
    {StreamerTag::StopBit, &CStreamerConfig::m_nStopBit},
    {StreamerTag::Parity, &CStreamerConfig::m_nParity},
    {StreamerTag::AudioLINEIUpStream, &CStreamerConfig::m_strAudioLINEIUpStream},
    {StreamerTag::AudioVRBXUpStream, &CStreamerConfig::m_strAudioVRBXUpStream},
    {StreamerTag::IsPTZ, &CStreamerConfig::m_nIsPTZ},
    {StreamerTag::Deinterlace, &CStreamerConfig::m_nDeinterlace},
};

constexpr Field<CStreamerConfig> kCameraFields[] = {
    {StreamerTag::AE, &CStreamerConfig::m_nAE},         {StreamerTag::SS, &CStreamerConfig::m_nSS},
    {StreamerTag::DC, &CStreamerConfig::m_nDC},         {StreamerTag::AGC, &CStreamerConfig::m_nAGC},
    {StreamerTag::FL, &CStreamerConfig::m_nFL},         {StreamerTag::BLC, &CStreamerConfig::m_nBLC},
    {StreamerTag::TDNSDN, &CStreamerConfig::m_nTDNSDN}, {StreamerTag::DT, &CStreamerConfig::m_nDT},
    {StreamerTag::DTN, &CStreamerConfig::m_nDTN},       {StreamerTag::NTD, &CStreamerConfig::m_nNTD},
    {StreamerTag::NM, &CStreamerConfig::m_nNM},         {StreamerTag::WB, &CStreamerConfig::m_nWB},
    {StreamerTag::RG, &CStreamerConfig::m_nRG},         {StreamerTag::BG, &CStreamerConfig::m_nBG},
    {StreamerTag::Push, &CStreamerConfig::m_nPush},     {StreamerTag::Model, &CStreamerConfig::m_nModel},
};

constexpr Field<CStreamerConfig> kAlarmFields[] = {
    {StreamerTag::AlarmInput, &CStreamerConfig::m_nAlarmInput},
    {StreamerTag::AlarmOutput, &CStreamerConfig::m_nAlarmOutput},
};

} // namespace

bool CStreamerConfig::ParseGlobalDeviceConfiguration(const char* text)
{
    return ParseDocument(text, StreamerTag::GlobalDeviceConfiguration, *this,
                         &CStreamerConfig::ReadGlobalDeviceConfiguration);
}

bool CStreamerConfig::ReadGlobalDeviceConfiguration(XMLNode* root)
{
    return ReadFields(root, *this, kGlobalFields);
}

bool CStreamerConfig::BuildGlobalDeviceConfiguration(char** out) const
{
    return BuildDocument(out, StreamerTag::GlobalDeviceConfiguration, *this, kGlobalFields);
}

bool CStreamerConfig::ParseLocalDeviceConfiguration(const char* text)
{
    return ParseDocument(text, StreamerTag::LocalDeviceConfiguration, *this,
                         &CStreamerConfig::ReadLocalDeviceConfiguration);
}

bool CStreamerConfig::ReadLocalDeviceConfiguration(XMLNode* root)
{
    return ReadFields(root, *this, kLocalFields);
}

bool CStreamerConfig::BuildLocalDeviceConfiguration(char** out) const
{
    return BuildDocument(out, StreamerTag::LocalDeviceConfiguration, *this, kLocalFields);
}

bool CStreamerConfig::BuildLocalDeviceConfigurationRequest(char** out) const
{
    return BuildEmptyRequest(out, StreamerTag::LocalDeviceConfiguration);
}

bool CStreamerConfig::ParseCameraSettings(const char* text)
{
    return ParseDocument(text, StreamerTag::CameraSettings, *this, &CStreamerConfig::ReadCameraSettings);
}

bool CStreamerConfig::ReadCameraSettings(XMLNode* root)
{
    return ReadFields(root, *this, kCameraFields);
}

bool CStreamerConfig::BuildCameraSettings(char** out) const
{
    return BuildDocument(out, StreamerTag::CameraSettings, *this, kCameraFields);
}

bool CStreamerConfig::ParseGPIOAlarmSettings(const char* text)
{
    return ParseDocument(text, StreamerTag::GPIOAlarmSettings, *this, &CStreamerConfig::ReadGPIOAlarmSettings);
}

bool CStreamerConfig::ReadGPIOAlarmSettings(XMLNode* root)
{
    return ReadFields(root, *this, kAlarmFields);
}

bool CStreamerConfig::BuildGPIOAlarmSettings(char** out) const
{
    return BuildDocument(out, StreamerTag::GPIOAlarmSettings, *this, kAlarmFields);
}

} // namespace vantorix
