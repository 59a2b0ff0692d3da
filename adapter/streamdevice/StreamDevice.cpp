// Construction and release, the analytics object, and the operations that no device offers.

#include "adapter/streamdevice/StreamDevice.h"

#include "adapter/documents/Text.h"
#include "adapter/module/SingletonAdapter.h"

namespace vantorix {

HRESULT CStreamDevice::FinalConstruct()
{
    const Trace trace(CallOf("FinalConstruct"));
    return S_OK;
}

void CStreamDevice::FinalRelease()
{
    const Call call = CallOf("FinalRelease");
    const Trace trace(call);

    m_hStopEvent.Set();
    // First, because it may be about to open a new connection.
    m_hPingThread.Join();
    Cleanup();
    m_hProtocolChangeThread.Join();
    m_hPulseThread.Join();

    CSingletonAdapter::CamListRemoveEntry(this);
    call.Log(L_LOG, m_poConfiguration.GetAddress() + (':' + std::to_string(m_poConfiguration.GetPort())));
}

ModelTraits CStreamDevice::Model() const
{
    const std::lock_guard lock(m_csDeviceLock);
    return TraitsOf(m_strModel);
}

std::string CStreamDevice::ServerAddress() const
{
    const std::lock_guard lock(m_csDeviceLock);
    return m_szServerAddress;
}

HRESULT CStreamDevice::GetStreamDeviceAnalytics(IStreamDeviceAnalytics** AnalyticsObject)
try {
    const Call call = CallOf("GetStreamDeviceAnalytics");
    call.Log(L_PRINT, "Enter");

    com::ComPtr<IStreamDeviceAnalytics> analytics; // Released after the lock: that may release the host's sinks.
    const std::lock_guard lock(m_csDeviceLock);
    analytics = m_poAnalytics.Query<IStreamDeviceAnalytics>();
    if (analytics) {
        call.Log(L_LOG, "StreamDeviceAnalytics obj Already Exist");
    } else {
        const auto created = com::Create<CStreamDeviceAnalytics>();
        m_poAnalytics = com::WeakRef(*created.object);
        created->SetStreamDevice(this);
        analytics = created.reference;
    }
    if (AnalyticsObject)
        *AnalyticsObject = analytics.Detach();
    return S_OK;
} catch (...) {
    return E_FAIL;
}

void CStreamDevice::DeliverAnalyticsReport(const Place& place, std::string_view report)
{
    // The sink is another object's, but it may just as well release this one.
    const com::Pin self(*this);
    std::unique_lock lock(m_csDeviceLock);
    const auto analytics = m_poAnalytics.Lock();
    lock.unlock();
    if (!self || !analytics || !analytics->IsRunning())
        return;

    place.Log(L_LOG, "CSD Called");
    if (Contains(report, "OK"))
        analytics->Fire_OnAnalyticsReturnedToNormal(report);
    else
        analytics->Fire_OnAnalyticsDetected(report);
}

// Unlike the other unimplemented operations, this one and OpenCameraHeadComs leave the error object alone.
HRESULT CStreamDevice::OpenLiveStream(BSTR, ILiveStream**)
{
    CallOf("OpenLiveStream").Log(L_PRINT, "Enter");
    return E_NOTIMPL;
}

HRESULT CStreamDevice::OpenCameraHeadComs(BSTR, ICameraHeadComs**)
{
    CallOf("OpenCameraHeadComs").Log(L_PRINT, "Enter");
    return E_NOTIMPL;
}

HRESULT CStreamDevice::OpenRetrievalStream(BSTR, IRetrievalStream**)
{
    return NotImplemented("OpenRetrievalStream");
}

HRESULT CStreamDevice::EnumerateClips(BSTR, BSTR*)
{
    return NotImplemented("EnumerateClips");
}

HRESULT CStreamDevice::SetConfiguration(BSTR, BSTR)
{
    return NotImplemented("SetConfiguration");
}

HRESULT CStreamDevice::GetStatus(BSTR, BSTR*)
{
    return NotImplemented("GetStatus");
}

HRESULT CStreamDevice::GetTimelineData(BSTR, BSTR*)
{
    return NotImplemented("GetTimelineData");
}

HRESULT CStreamDevice::GetPeriodicSnapshots(BSTR, SAFEARRAY**)
{
    return NotImplemented("GetPeriodicSnapshots");
}

HRESULT CStreamDevice::GetSnapshots(BSTR, SAFEARRAY**)
{
    return NotImplemented("GetSnapshots");
}

} // namespace vantorix
