#pragma once

#include <cstdint>
#include <string>

class XMLNode;

namespace vantorix {

// A device's configuration, which travels as four documents. Reading one overwrites the members whose elements it
// holds and leaves the rest; -1 and the empty text mean "never reported". Each member is named after its element.
class CStreamerConfig {
public:
    CStreamerConfig() = default;
    CStreamerConfig(const CStreamerConfig&) = default;
    CStreamerConfig& operator=(const CStreamerConfig&) = default;
    virtual ~CStreamerConfig() = default;

    bool ParseGlobalDeviceConfiguration(const char* text);
    bool ReadGlobalDeviceConfiguration(XMLNode* root);
    bool BuildGlobalDeviceConfiguration(char** out) const;

    bool ParseLocalDeviceConfiguration(const char* text);
    bool ReadLocalDeviceConfiguration(XMLNode* root);
    bool BuildLocalDeviceConfiguration(char** out) const;
    bool BuildLocalDeviceConfigurationRequest(char** out) const;

    bool ParseCameraSettings(const char* text);
    bool ReadCameraSettings(XMLNode* root);
    bool BuildCameraSettings(char** out) const;

    bool ParseGPIOAlarmSettings(const char* text);
    bool ReadGPIOAlarmSettings(XMLNode* root);
    bool BuildGPIOAlarmSettings(char** out) const;

    // The result of the last Parse, whichever document it looked for.
    bool m_bParsed = false;

    // GlobalDeviceConfiguration
    std::string m_strMACAddress;
    std::int32_t m_nTriggerIO = -1;
    std::int32_t m_nSerialDatachannel = -1;
    std::int32_t m_nRelayControl = -1;

    // LocalDeviceConfiguration
    std::string m_strIPAddress;
    std::string m_strSubnetMask;
    std::string m_strDefaultGateway;
    std::string m_strMulticastGroupAddress;
    std::string m_strAudioDownStream;
    std::string m_strAudioUpStream;
    std::string m_strAudioLINEIUpStream;
    std::string m_strAudioVRBXUpStream;
    std::string m_strNagleAlgorithm;
    std::string m_strVMD;
    std::string m_strVMT;
    std::string m_strHTTPInterface;
    std::string m_strDefPasword; // The devices spell it with one s.
    std::string m_strAdminPassword;
    std::string m_strGuestPassword;
    std::string m_strDevname;
    std::string m_strOldPassword;
    std::int32_t m_nIsPTZ = -1;
    std::int16_t m_nDeinterlace = -1;
    std::int16_t m_nBlur = -1;
    std::int16_t m_nBlind = -1;
    std::int16_t m_nFOV = -1;
    std::int16_t m_nPTZspeed = -1;
    std::int16_t m_nCamAddress = -1;
    std::string m_strMasterIPAddress;
    std::int32_t m_nPTZProtocol = -1;
    std::int32_t m_nBaudRate = -1;
    std::int32_t m_nStopBit = -1;
    std::int32_t m_nParity = -1;
    std::int16_t m_nVideoTermination = -1;
    std::int16_t m_nSignalEquilization = -1;

    // CameraSettings
    std::int16_t m_nAE = -1;
    std::int16_t m_nSS = -1;
    std::int16_t m_nDC = -1;
    std::int16_t m_nAGC = -1;
    std::int16_t m_nFL = -1;
    std::int16_t m_nBLC = -1;
    std::int16_t m_nTDNSDN = -1;
    std::int16_t m_nDT = -1;
    std::int16_t m_nDTN = -1;
    std::int16_t m_nNTD = -1;
    std::int16_t m_nNM = -1;
    std::int16_t m_nWB = -1;
    std::int16_t m_nRG = -1;
    std::int16_t m_nBG = -1;
    std::int16_t m_nModel = -1; // A camera setting, not the device model.
    std::int16_t m_nPush = -1;

    // GPIOAlarmSettings
    std::int16_t m_nAlarmInput = -1;
    std::int16_t m_nAlarmOutput = -1;
};

} // namespace vantorix
