#pragma once

#include <string>

namespace vantorix {

// One device that answered a discovery, as the host is told of it.
class CDiscoveredDevice {
public:
    virtual ~CDiscoveredDevice() = default;

    virtual void SetFirmware(const char* text) { m_strFirmware = text; }
    virtual const char* GetFirmware() const { return m_strFirmware.c_str(); }
    virtual void SetSlotId(const char* text) { m_strSlotId = text; }
    virtual const char* GetSlotId() const { return m_strSlotId.c_str(); }
    virtual void SetHardware(const char* text) { m_strHardware = text; }
    virtual const char* GetHardware() const { return m_strHardware.c_str(); }
    virtual void SetName(const char* text) { m_strName = text; }
    virtual const char* GetName() const { return m_strName.c_str(); }
    virtual void SetType(const char* text) { m_strType = text; }
    virtual const char* GetType() const { return m_strType.c_str(); }
    virtual void SetSerialNumber(const char* text) { m_strSerialNumber = text; }
    virtual const char* GetSerialNumber() const { return m_strSerialNumber.c_str(); }
    virtual void SetAddressType(const char* text) { m_strAddressType = text; }
    virtual const char* GetAddressType() const { return m_strAddressType.c_str(); }
    virtual void SetDhcpEnabled(bool value) { m_bDhcpEnabled = value; }
    virtual bool GetDhcpEnabled() const { return m_bDhcpEnabled; }
    virtual void SetAddress(const char* text) { m_strAddress = text; }
    virtual const char* GetAddress() const { return m_strAddress.c_str(); }
    virtual void SetSubNetMask(const char* text) { m_strSubNetMask = text; }
    virtual const char* GetSubNetMask() const { return m_strSubNetMask.c_str(); }
    virtual void SetGateway(const char* text) { m_strGateway = text; }
    virtual const char* GetGateway() const { return m_strGateway.c_str(); }
    virtual void SetMacAddress(const char* text) { m_strMacAddress = text; }
    virtual const char* GetMacAddress() const { return m_strMacAddress.c_str(); }
    virtual void SetProductVersion(const char* text) { m_strProductVersion = text; }
    virtual const char* GetProductVersion() const { return m_strProductVersion.c_str(); }

    // The "streamDevice" document; see BuildText.
    bool Build(char** out) const;

private:
    std::string m_strFirmware;
    std::string m_strHardware;
    std::string m_strSlotId;
    std::string m_strName;
    std::string m_strType;
    std::string m_strSerialNumber;
    std::string m_strAddressType;
    bool m_bDhcpEnabled = false;
    std::string m_strAddress;
    std::string m_strSubNetMask;
    std::string m_strGateway;
    std::string m_strMacAddress;
    std::string m_strProductVersion;
};

} // namespace vantorix
