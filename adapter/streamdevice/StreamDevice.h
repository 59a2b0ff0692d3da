#pragma once

#include "adapter/documents/Configuration.h"
#include "adapter/documents/Model.h"
#include "adapter/documents/StreamerAlarms.h"
#include "adapter/documents/StreamerCapabilities.h"
#include "adapter/documents/StreamerConfig.h"
#include "adapter/documents/StreamerParams.h"
#include "adapter/module/Guarded.h"
#include "adapter/streamdevice/CameraHeadLink.h"
#include "adapter/streamdevice/FirmwareUpdate.h"
#include "adapter/streamdevice/FragmentCollector.h"
#include "adapter/streamdevice/LazyThread.h"
#include "adapter/streamdevice/PulseTimer.h"
#include "adapter/streamdevice/Signal.h"
#include "adapter/streamdevice/StreamDeviceAnalytics.h"
#include "adapter/streamdevice/StreamDeviceEvents.h"
#include "platform/com/Bstr.h"
#include "platform/rtsc/RunningClient.h"

#include <atomic>
#include <mutex>
#include <optional>
#include <string>

namespace vantorix {

class DeviceDocuments;

// One control session with one device, which the host keeps through outages.
//
// Threads
// - Host threads call the methods, any number at once.
// - The network-run thread, one per connection, handles all that the device sends and fires the events for it.
// - The ping thread watches the session and opens it again when it is lost.
// - The pulse thread ends pulses, and the protocol-change thread writes the configuration back, which the network-run
//   thread cannot do because it would wait for itself. Most sessions need neither, so they start on first use.
//
// The connection has one owner at a time, who alone opens and closes it: the caller of the first Initialize, then the
// ping thread, then FinalRelease. Everybody else sends on a shared handle to the client, so a call that meets a
// reconnection fails on the old client and disturbs nothing.
//
// m_csDeviceLock is never held while sending, waiting or firing an event, and the helpers call nothing under theirs.
//
// Requests carry no number. A caller listens to the Signal of the kind of reply that it expects, sends, and waits; one
// reply serves all who listen. Cancelling is a Signal too, so it ends the calls in progress and no later one. A write
// is different: only a text on the connection that carried it acknowledges it, and the end of that connection ends its
// wait, for a device that has reset its connection has not taken the write.
//
// Every wait of the object's own threads ends with m_hStopEvent, and a thread that is in a sink has the object pinned.
// So FinalRelease can join them all at any moment.
class CStreamDevice : public AdapterClass<"CStreamDevice", CLSID_StreamDevice, IStreamDevice2, IStreamDevice>,
                      public com::ClassInfo<CLSID_StreamDevice, DIID__IStreamDeviceEvents>,
                      public CProxy_IStreamDeviceEvents {
public:
    HRESULT FinalConstruct();
    void FinalRelease();

    // Connects, logs in and reads the capabilities. After a failure the caller releases the object.
    HRESULT Initialize() noexcept;

    // The content of the host's DeviceConfiguration element. Written once, before Initialize.
    com::Bstr m_bstrConnection;

    // For a camera head, on any thread. None of these waits or fires an event.
    CameraHeadLink LinkToCameraHead() const;
    MasterEndpoint Master() const;
    // Holds until the device next reports its configuration.
    void AssumeCameraHead(std::int32_t protocol, std::int16_t camAddress);
    bool IsConfigFetched() const noexcept { return m_bConfigFetched; }
    bool IsConnected() const noexcept { return m_bConnected; }

    // IStreamDevice
    HRESULT STDMETHODCALLTYPE GetConfiguration(BSTR* Configuration) override;
    HRESULT STDMETHODCALLTYPE SetConfiguration(BSTR Configuration) override;
    HRESULT STDMETHODCALLTYPE GetCapabilities(BSTR* Capabilities) override;
    HRESULT STDMETHODCALLTYPE GetAlarmStatus(BSTR* AlarmStatus) override;
    HRESULT STDMETHODCALLTYPE GetOutputValue(BSTR OutputID, LONG* OutputValue) override;
    HRESULT STDMETHODCALLTYPE SetOutputValue(BSTR OutputID, LONG OutputValue) override;
    HRESULT STDMETHODCALLTYPE PulseOutputValue(BSTR OutputID, LONG OutputValue, ULONG Duration) override;
    HRESULT STDMETHODCALLTYPE GetInputValue(BSTR InputID, LONG* InputValue) override;
    HRESULT STDMETHODCALLTYPE OpenLiveStream(BSTR, ILiveStream**) override;
    HRESULT STDMETHODCALLTYPE OpenRetrievalStream(BSTR, IRetrievalStream**) override;
    HRESULT STDMETHODCALLTYPE OpenCameraHeadComs(BSTR, ICameraHeadComs**) override;
    HRESULT STDMETHODCALLTYPE EnumerateClips(BSTR, BSTR*) override;
    HRESULT STDMETHODCALLTYPE CancelBlockingCalls() override;

    // IStreamDevice2
    HRESULT STDMETHODCALLTYPE GetConfiguration(BSTR Selector, BSTR* Configuration) override;
    HRESULT STDMETHODCALLTYPE SetConfiguration(BSTR, BSTR) override;
    HRESULT STDMETHODCALLTYPE GetStatus(BSTR, BSTR*) override;
    HRESULT STDMETHODCALLTYPE GetTimelineData(BSTR, BSTR*) override;
    HRESULT STDMETHODCALLTYPE StartMonitoringInputs(BSTR InputList) override;
    HRESULT STDMETHODCALLTYPE StopMonitoringInputs(BSTR InputList) override;
    HRESULT STDMETHODCALLTYPE GetMonitoredInputs(BSTR* InputList) override;
    HRESULT STDMETHODCALLTYPE GetPeriodicSnapshots(BSTR, SAFEARRAY**) override;
    HRESULT STDMETHODCALLTYPE GetSnapshots(BSTR, SAFEARRAY**) override;
    HRESULT STDMETHODCALLTYPE GetStreamDeviceAnalytics(IStreamDeviceAnalytics** AnalyticsObject) override;

private:
    // A request and the wait for its reply.
    struct Exchange {
        std::string_view name;
        Signal CStreamDevice::*reply;
        std::string_view sendFailure; // These two are for the log.
        std::string_view timeoutLine;
        Message unanswered;
        bool isWrite = false;
    };
    enum class Outcome { Answered, Cancelled, Failed };

    // Runs `body(call, cancel)` as a host's call that CancelBlockingCalls can end. The object's own threads pass
    // m_hStopEvent for `cancel` instead: the host cannot cancel what it did not start.
    template <typename Body>
    HRESULT Cancellable(std::string_view method, Body&& body) noexcept
    {
        return Guarded(method, [&](const Call& call) {
            const Signal::Listener cancel(m_hCancelEvent);
            return body(call, cancel.Heard());
        });
    }

    // StreamDevice.cpp
    ModelTraits Model() const;
    std::string ServerAddress() const;
    void DeliverAnalyticsReport(const Place& place, std::string_view report);

    // StreamDeviceLogin.cpp
    static std::uint16_t PortOf(const CConfiguration& connection);
    HRESULT OpenSession(const Call& call);
    HRESULT ReadConnectionDocument(const Call& call, CConfiguration& connection);
    HRESULT Connect(const Call& call, const CConfiguration& connection);
    HRESULT LogIn(const Call& call, const CConfiguration& connection);
    void Announce(std::string_view line, std::string_view message, LOG_LEVEL level);
    void Cleanup() noexcept;

    // StreamDeviceRequests.cpp
    rtsc::Status Send(const std::string& text);
    rtsc::Status SendOn(const rtsc::ClientHandle& client, const std::string& text);
    void OnConnectionEnded(Signal::Source connection, rtsc::Status status) noexcept;
    static void LogRtscError(const Place& place, rtsc::Status status);
    void LogSendFailure(const Place& place, std::string_view what, rtsc::Status status) const;
    HRESULT CheckSession(const Call& call) const;
    Outcome Request(const Call& call, const Exchange& exchange, const std::string& text, const os::Event& cancel);
    HRESULT ReadCapabilities(const Call& call, const os::Event& cancel, std::string& capabilities);

    // StreamDeviceConfiguration.cpp
    HRESULT ReadConfiguration(const Call& call, const os::Event& cancel, std::string& configuration);
    HRESULT WriteConfiguration(const Call& call, const os::Event& cancel, const std::string& configuration);
    HRESULT Write(const Call& call, const Exchange& exchange, const std::string& text, const os::Event& cancel);
    std::string CombinedMessage(DeviceDocuments& documents) const;
    void KeepAudioInput(CStreamerConfig& config) const;
    void OnProtocolChange();
    void RewriteConfiguration();

    // StreamDeviceReceive.cpp
    void RTSC_ClientCallback(std::string_view body, Signal::Source connection) noexcept;
    bool ParseStreamerResponse(const std::string& text, Signal::Source connection) noexcept;
    bool ReadReply(DeviceDocuments& documents, Signal::Source connection);
    void DispatchNotice(const Place& place, std::string_view text, bool answersRewrite);

    // StreamDeviceContacts.cpp
    bool SendOutputLevel(const Place& place, bool level);
    bool SendToContacts(const Place& place, const std::string& text);
    bool QueryContact(const Place& place, const std::string& request, Signal& reply, std::string_view timeoutLine);
    void DeactivatePulseOutput() noexcept;
    void OnContactText(const Place& place, const std::string& text);
    void OnInputReport(const Place& place, const std::string& text);
    bool ParseGPIOAlarmStatus(const std::string& text);
    HRESULT MonitorInputs(const Place& place, bool on, LOG_LEVEL refusalLevel) noexcept;

    // StreamDeviceKeepAlive.cpp
    void StartKeepAlive(const Place& place);
    void PingThreadProc() noexcept;
    bool Ping(const Place& place);
    void ReportSessionLoss(const Place& place);
    void Reconnect(const Place& place);

    // Under m_csDeviceLock.
    mutable std::mutex m_csDeviceLock;
    rtsc::ClientHandle m_pRtscClient;                      // Null until a connection has carried its login.
    Signal::Source m_nRtscConnection = Signal::kAnySource; // The number of that connection.
    std::string m_szServerAddress;
    std::string m_strModel;
    CConfiguration m_poConfiguration;
    CStreamerCapabilities m_poStreamerCapabilities;
    CStreamerConfig m_poStreamerConfig;
    CStreamerParams m_poStreamerParams;
    CStreamerAlarms m_poStreamerAlarms;
    bool m_bAlarmsReceived = false;
    std::string m_strLastAudioVRBXUpStream; // An encoder's two audio inputs, as it last reported them.
    std::string m_strLastAudioLINEIUpStream;
    com::WeakRef<CStreamDeviceAnalytics> m_poAnalytics;

    std::atomic<bool> m_bInitialized = false; // Logged in.
    std::atomic<bool> m_bConnected = true;    // False from a loss that the host was told of until the recovery.
    FirmwareUpdate m_firmwareUpdate;
    std::atomic<bool> m_bConfigFetched = false; // m_poStreamerConfig has been read since the last write.
    std::atomic<bool> m_bRewritingConfiguration = false;
    std::atomic<bool> m_bStartMonitoringInputs = false;
    std::atomic<LONG> m_nInputValue = 0;

    // The network-run thread's own.
    FragmentCollector m_fragments;
    std::int32_t m_nGPIOValue = -1;
    std::int32_t m_nGPIOState = -1;
    std::int32_t m_nGPIOAlarmInput = -1;

    Signal m_hCancelEvent;
    Signal m_hCapabilitiesEvent;
    Signal m_hLocalConfigEvent;
    Signal m_hCodecParamsEvent; // Acknowledges a write of the codec parameters too.
    Signal m_hSetConfigAckEvent;
    Signal m_hGPIOAlarmSettings;
    Signal m_hGPIOAlarmStatusEvent;
    Signal m_hConnectionEnded; // From the connection that has ended.

    os::Event m_hStopEvent;
    os::Event m_hProtocolChangeEvent;
    PulseTimer m_pulseTimer;
    std::optional<rtsc::RunningClient> m_connection; // The owner's alone, as is the count.
    Signal::Source m_nConnections = 0;
    LazyThread m_hPingThread;
    LazyThread m_hPulseThread;
    LazyThread m_hProtocolChangeThread;
};

} // namespace vantorix
