#pragma once

#include "adapter/camerahead/MasterConnection.h"
#include "adapter/camerahead/ptz/PTZBase.h"
#include "adapter/module/Guarded.h"
#include "adapter/streamdevice/CameraHeadLink.h"
#include "adapter/streamdevice/LazyThread.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>

namespace vantorix {

class CStreamDevice;

// Steers the camera head behind one stream device. It fires no event.
//
// Host threads call the methods, any number at once, and the stop thread ends timed moves. Each holds m_csPTZ for a
// whole command, from the choice of the protocol to the end of the send and of a reconnection to the master.
//
// The device is pinned only while a CameraHeadLink is copied out of it, never during a send. So a device that the host
// releases closes at once, the command in progress fails on its client, and the head is unbound from then on.
//
// A host may give a command from one of the device's events, a preset upon an alarm for instance. The session carries
// nothing while its network-run thread is in a sink, so that frame leaves when the sink has returned. Should another
// thread be sending just then, the sink waits for m_csPTZ until that send has timed out.
class CCameraHead : public AdapterClass<"CCameraHead", CLSID_CameraHead, ICameraHead2, ICameraHead>,
                    public com::ClassInfo<CLSID_CameraHead, DIID__ICameraHeadEvents>,
                    public com::EventSource {
public:
    CCameraHead() : EventSource(DIID__ICameraHeadEvents) {}
    void FinalRelease();

    // ICameraHead
    HRESULT STDMETHODCALLTYPE Initialize(BSTR CameraHeadParam, IStreamDevice* StreamDevice, ICameraHeadComs*) override;
    HRESULT STDMETHODCALLTYPE DiscretePTZ(LONG PanBy, LONG TiltBy, LONG ZoomBy) override;
    HRESULT STDMETHODCALLTYPE StartContinuousPanTilt(LONG PanSpeed, LONG TiltSpeed) override;
    HRESULT STDMETHODCALLTYPE StartContinuousZoom(LONG ZoomSpeed) override;
    HRESULT STDMETHODCALLTYPE StopContinuousPanTilt() override;
    HRESULT STDMETHODCALLTYPE StopContinuousZoom() override;
    HRESULT STDMETHODCALLTYPE GoToPreset(LONG PresetID) override;
    HRESULT STDMETHODCALLTYPE SetPreset(LONG PresetID) override;
    HRESULT STDMETHODCALLTYPE ClearPreset(LONG) override;
    HRESULT STDMETHODCALLTYPE AdjustIris(LONG AdjustBy) override;
    HRESULT STDMETHODCALLTYPE AdjustFocus(LONG AdjustBy) override;
    HRESULT STDMETHODCALLTYPE GetAlarmStatus(BSTR*) override;
    HRESULT STDMETHODCALLTYPE GetOutputValue(BSTR, LONG*) override;
    HRESULT STDMETHODCALLTYPE SetOutputValue(BSTR, LONG) override;
    HRESULT STDMETHODCALLTYPE PulseOutputValue(BSTR, LONG, ULONG) override;
    HRESULT STDMETHODCALLTYPE GetInputValue(BSTR, LONG*) override;
    HRESULT STDMETHODCALLTYPE ResetDome() override;
    HRESULT STDMETHODCALLTYPE CancelBlockingCalls() override;

    // ICameraHead2
    HRESULT STDMETHODCALLTYPE StartContinuousFocus(LONG AdjustBy) override;
    HRESULT STDMETHODCALLTYPE StartContinuousIris(LONG AdjustBy) override;
    HRESULT STDMETHODCALLTYPE StopContinuousFocus() override;
    HRESULT STDMETHODCALLTYPE StopContinuousIris() override;
    HRESULT STDMETHODCALLTYPE InvokeMenu(LONG Menu_Type) override;
    HRESULT STDMETHODCALLTYPE SendChar(ULONG ch) override;
    HRESULT STDMETHODCALLTYPE CloseMenu() override;
    HRESULT STDMETHODCALLTYPE RunMimicTour(LONG Tour_No) override;
    HRESULT STDMETHODCALLTYPE SetMimicTour(LONG Tour_No) override;
    HRESULT STDMETHODCALLTYPE StopMimicTour(LONG Tour_No) override;
    HRESULT STDMETHODCALLTYPE DeleteMimicTour(LONG Tour_No) override;
    HRESULT STDMETHODCALLTYPE SetPresetTour(LONG Tour_No) override;
    HRESULT STDMETHODCALLTYPE RunPresetTour(LONG Tour_No) override;
    HRESULT STDMETHODCALLTYPE GoToPosition(LONG) override;
    HRESULT STDMETHODCALLTYPE ListMenu(LONG id, LONG PresetNum) override;
    HRESULT STDMETHODCALLTYPE SpecialCommand(LONG id) override;

private:
    static constexpr std::int32_t kNotBuilt = -1;

    // Whether the stop thread ends what a command starts.
    enum class Timed { No, Yes };

    // CameraHead.cpp
    void Bind(const com::WeakRef<CStreamDevice>& device);
    HRESULT ConnectToMaster(const Place& place, CStreamDevice& device);
    // These three under m_csPTZ.
    std::optional<CameraHeadLink> ReadLink() const;
    std::optional<MasterEndpoint> ReadMaster() const;
    void RTSC_ClientReinitialize() noexcept;

    // CameraHeadCommands.cpp
    template <typename Body>
    HRESULT Command(std::string_view method, Body&& body) noexcept;
    HRESULT ContinuousPTZ(std::string_view method, LONG lPDir, LONG lTDir, LONG lZoom) noexcept;
    HRESULT Scaled(std::string_view method, PTZCommand code, LONG percent = 0, Timed timed = Timed::No) noexcept;
    HRESULT Numbered(std::string_view method, std::optional<PTZCommand> code, LONG number) noexcept;

    // CameraHeadSend.cpp, all under m_csPTZ.
    void RefreshProtocol(CameraHeadLink& link);
    void FollowRecord(CameraHeadLink& link);
    void InitializePTZInstance(CameraHeadLink& link);
    void DeletePTZInstance() noexcept { m_poPTZProtocol.reset(); }
    void SendPTZCommand(CameraHeadLink& link, PTZCommand code, LONG lPercentSpeed);
    void SendNumberedCommand(const CameraHeadLink& link, PTZCommand code, LONG number);
    void GetBytes(PTZCommand code);
    void PTZBytesSendToCamera(const CameraHeadLink& link);
    bool SendOnce(const CameraHeadLink& link, std::string_view message);

    // CameraHeadStop.cpp
    void StartStopThread() noexcept;
    void ScheduleStop(); // Under m_csPTZ.
    void DiscretePTZStopCmd() noexcept;

    os::Event m_hStopEvent;                     // Ends every wait of the stop thread, once no send can be under way.
    os::Event m_hDiscretePTZEvent;              // A timed move has started.
    std::atomic<std::int32_t> m_nStopDelay = 0; // The duration of the last timed move.
    LazyThread m_hDiscretePTZThread;

    // Under m_csPTZ.
    std::mutex m_csPTZ;
    com::WeakRef<CStreamDevice> m_pStreamDevice;
    std::unique_ptr<PTZBase> m_poPTZProtocol;
    std::int32_t m_nPTZProtocol = kNotBuilt; // These two are what m_poPTZProtocol was built for.
    std::int32_t m_nCamAddress = kNotBuilt;
    std::int32_t m_nMaxSpeed = 0;
    std::int32_t m_nPTZDuration = 0; // Of the last frame that GetBytes built.
    bool m_bDiscretePTZ = false;
    MasterConnection m_master{m_hStopEvent};
};

} // namespace vantorix
