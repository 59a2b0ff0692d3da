// Binding and release, and the operations that no camera head offers.

#include "adapter/camerahead/CameraHead.h"

#include "adapter/module/SingletonAdapter.h"
#include "adapter/streamdevice/StreamDevice.h"

namespace vantorix {
namespace {

constexpr std::chrono::milliseconds kMasterStartPause{1000};

} // namespace

// A move that is still under way gets no stop. A stop that the stop thread is sending just then goes out first: the
// head would otherwise keep moving, so only once it is through does the release end the waits of that thread.
void CCameraHead::FinalRelease()
{
    const Trace trace(CallOf("FinalRelease"));
    {
        const std::lock_guard lock(m_csPTZ);
        m_pStreamDevice = {};
    }
    m_hStopEvent.Set();
    m_hDiscretePTZThread.Join();
    m_master.Close();
}

HRESULT CCameraHead::Initialize(BSTR CameraHeadParam, IStreamDevice* StreamDevice, ICameraHeadComs*)
{
    const Call call = CallOf("Initialize");
    const Trace trace(call);
    if (!StreamDevice) {
        call.Log(L_ERROR, "IDS_SD_NOT_INITIALIZE");
        return E_FAIL;
    }
    try {
        const auto found = CSingletonAdapter::GetStreamDevice(StreamDevice);
        Bind(found);
        // This pin prolongs nothing: the caller holds the device throughout the call.
        const auto device = found.Lock();
        if (!device) {
            call.Log(L_ERROR, "Streamdivice not initialized");
            return E_FAIL;
        }
        StartStopThread();
        if (device->LinkToCameraHead().route != CameraHeadRoute::Master)
            return S_OK;
        call.Log(L_LOG, com::ToText(CameraHeadParam));
        return ConnectToMaster(call, *device);
    } catch (...) {
        call.Log(L_ERROR, "Exception");
        return E_FAIL;
    }
}

void CCameraHead::Bind(const com::WeakRef<CStreamDevice>& device)
{
    const std::lock_guard lock(m_csPTZ);
    m_pStreamDevice = device;
    DeletePTZInstance();
    m_nPTZProtocol = kNotBuilt;
    m_nCamAddress = kNotBuilt;
}

HRESULT CCameraHead::ConnectToMaster(const Place& place, CStreamDevice& device)
{
    // The master's address comes with the configuration. The device's error report is the one that the host gets.
    if (com::Bstr unread; !device.IsConfigFetched() && FAILED(device.GetConfiguration(unread.Put()))) {
        place.Log(L_ERROR, "GetConfiguration Failed");
        return E_FAIL;
    }

    const MasterEndpoint master = device.Master();
    if (const std::lock_guard lock(m_csPTZ); !m_master.Open(place, master))
        return E_FAIL;

    // The pause and these two lines belong to every good start, whatever they say.
    m_hStopEvent.Wait(kMasterStartPause);
    place.Log(L_ERROR, "Couldnt start the network thread to talk to the streamer");
    place.Log(L_ERROR, "The server being accessed is : " + master.address);
    return S_OK;
}

std::optional<CameraHeadLink> CCameraHead::ReadLink() const
{
    const auto device = m_pStreamDevice.Lock();
    return device ? std::optional(device->LinkToCameraHead()) : std::nullopt;
}

// Nothing while the device's session is down: the master is then likely to be out of reach too.
std::optional<MasterEndpoint> CCameraHead::ReadMaster() const
{
    const auto device = m_pStreamDevice.Lock();
    return device && device->IsConnected() ? std::optional(device->Master()) : std::nullopt;
}

void CCameraHead::RTSC_ClientReinitialize() noexcept
{
    const Call call = CallOf("RTSC_ClientReinitialize");
    try {
        if (const auto master = ReadMaster()) {
            m_master.Close();
            m_master.Open(call, *master);
        }
    } catch (...) {
        call.Log(L_ERROR, "General Exception");
    }
}

HRESULT CCameraHead::CancelBlockingCalls()
{
    return S_OK;
}

// Unlike the other unimplemented operations, this one leaves the error object alone.
HRESULT CCameraHead::GoToPosition(LONG)
{
    return E_NOTIMPL;
}

HRESULT CCameraHead::ClearPreset(LONG)
{
    return NotImplemented("ClearPreset");
}

HRESULT CCameraHead::GetAlarmStatus(BSTR*)
{
    return NotImplemented("GetAlarmStatus");
}

HRESULT CCameraHead::GetOutputValue(BSTR, LONG*)
{
    return NotImplemented("GetOutputValue");
}

HRESULT CCameraHead::SetOutputValue(BSTR, LONG)
{
    return NotImplemented("SetOutputValue");
}

HRESULT CCameraHead::PulseOutputValue(BSTR, LONG, ULONG)
{
    return NotImplemented("PulseOutputValue");
}

HRESULT CCameraHead::GetInputValue(BSTR, LONG*)
{
    return NotImplemented("GetInputValue");
}

HRESULT CCameraHead::ResetDome()
{
    return NotImplemented("ResetDome");
}

} // namespace vantorix
