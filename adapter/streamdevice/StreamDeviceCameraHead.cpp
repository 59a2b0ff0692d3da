// What a bound camera head reads and writes.

#include "adapter/streamdevice/StreamDevice.h"

namespace vantorix {

CameraHeadLink CStreamDevice::LinkToCameraHead() const
{
    const std::lock_guard lock(m_csDeviceLock);
    return {TraitsOf(m_strModel).cameraHeadRoute, m_streamerConfig.m_nPTZProtocol, m_streamerConfig.m_nCamAddress,
            m_pRtscClient};
}

// The master listens on the same port as the device.
MasterEndpoint CStreamDevice::Master() const
{
    const std::lock_guard lock(m_csDeviceLock);
    return {m_streamerConfig.m_strMasterIPAddress, PortOf(m_configuration)};
}

void CStreamDevice::AssumeCameraHead(std::int32_t protocol, std::int16_t camAddress)
{
    const std::lock_guard lock(m_csDeviceLock);
    m_streamerConfig.m_nPTZProtocol = protocol;
    m_streamerConfig.m_nCamAddress = camAddress;
}

} // namespace vantorix
