#include "adapter/streamdevice/StreamDeviceAnalytics.h"

namespace vantorix {

HRESULT CStreamDeviceAnalytics::FinalConstruct()
{
    CallOf("FinalConstruct").Log(L_PRINT, "Enter");
    return S_OK;
}

void CStreamDeviceAnalytics::FinalRelease()
{
    CallOf("FinalRelease").Log(L_PRINT, "Enter");
}

bool CStreamDeviceAnalytics::SetStreamDevice(const CStreamDevice* device) noexcept
{
    if (!m_pOwnerDevice)
        m_pOwnerDevice = device;
    return true;
}

HRESULT CStreamDeviceAnalytics::StartAnalytics()
{
    WriteLog(L_PRINT, "CStreamDeviceAnalytics::StartAnalytics() ", "Enter");
    m_bAnalyticsRunning = true;
    return S_OK;
}

HRESULT CStreamDeviceAnalytics::StopAnalytics()
{
    WriteLog(L_PRINT, "CStreamDeviceAnalytics::StopAnalytics() ", "Enter");
    m_bAnalyticsRunning = false;
    return S_OK;
}

} // namespace vantorix
