// What a bound camera head reads and writes.

#include "adapter/streamdevice/StreamDevice.h"

namespace vantorix {

CameraHeadLink CStreamDevice::LinkToCameraHead() const
{
    const std::lock_guard lock(m_csDeviceLock);
    return {TraitsOf(m_strModel).cameraHeadRoute, m_poStreamerConfig.m_nPTZProtocol, m_poStreamerConfig.m_nCamAddress,
            m_pRtscClient};
}

// The master listens on the same port as the device.
MasterEndpoint CStreamDevice::Master() const
{
    const std::lock_guard lock(m_csDeviceLock);
    return {m_poStreamerConfig.m_strMasterIPAddress, PortOf(m_poConfiguration)};
}

void CStreamDevice::AssumeCameraHead(std::int32_t protocol, std::int16_t camAddress)
{
    const std::lock_guard lock(m_csDeviceLock);
    m_poStreamerConfig.m_nPTZProtocol = protocol;
    m_poStreamerConfig.m_nCamAddress = camAddress;
}

} // namespace vantorix
