#include "adapter/documents/DiscoveredDevice.h"

#include "adapter/documents/DocumentBuilder.h"

namespace vantorix {

bool CDiscoveredDevice::Build(char** out) const
{
    static constexpr Field<CDiscoveredDevice> kIdentityFields[] = {
        {XmlTag::firmware, &CDiscoveredDevice::m_strFirmware},
        {XmlTag::hardware, &CDiscoveredDevice::m_strHardware},
        {XmlTag::SlotId, &CDiscoveredDevice::m_strSlotId},
        {XmlTag::name, &CDiscoveredDevice::m_strName},
        {XmlTag::type, &CDiscoveredDevice::m_strType},
        {XmlTag::serialNumber, &CDiscoveredDevice::m_strSerialNumber},
        {XmlTag::ProductVersion, &CDiscoveredDevice::m_strProductVersion},
    };
    static constexpr Field<CDiscoveredDevice> kNetworkFields[] = {
        {XmlTag::addressType, &CDiscoveredDevice::m_strAddressType},
        {XmlTag::dhcpEnabled, &CDiscoveredDevice::m_bDhcpEnabled},
        {XmlTag::address, &CDiscoveredDevice::m_strAddress},
        {XmlTag::subNetMask, &CDiscoveredDevice::m_strSubNetMask},
        {XmlTag::gateway, &CDiscoveredDevice::m_strGateway},
        {XmlTag::macAddress, &CDiscoveredDevice::m_strMacAddress},
    };

    DocumentBuilder builder(XmlTag::streamDevice);
    builder.AddFields(*this, kIdentityFields);
    builder.AddBlock(XmlTag::networkParameters, *this, kNetworkFields);
    return builder.Finish(out);
}

} // namespace vantorix
