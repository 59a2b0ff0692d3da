// The request-and-wait exchange, its cancellation, the capabilities and the alarm status.

#include "adapter/documents/BuildText.h"
#include "adapter/streamdevice/StreamDevice.h"

namespace vantorix {
namespace {

constexpr std::chrono::seconds kReplyTimeout{10};

} // namespace

rtsc::Status CStreamDevice::Send(const std::string& text)
{
    std::unique_lock lock(m_csDeviceLock);
    const auto client = m_pRtscClient;
    lock.unlock();
    return SendOn(client, text);
}

rtsc::Status CStreamDevice::SendOn(const rtsc::ClientHandle& client, const std::string& text)
{
    // The devices expect the terminator.
    return rtsc::RTSC_sendUserData(client, {text.c_str(), text.size() + 1}, {&m_hStopEvent});
}

void CStreamDevice::LogRtscError(const Place& place, rtsc::Status status)
{
    place.Log(L_ERROR, std::string("Error returned by RTSC library is ") + rtsc::RTSC_statusToString(status));
}

void CStreamDevice::LogSendFailure(const Place& place, std::string_view what, rtsc::Status status) const
{
    place.Log(L_ERROR, what);
    place.Log(L_ERROR, "The server being accessed is : " + ServerAddress());
    LogRtscError(place, status);
}

HRESULT CStreamDevice::CheckSession(const Call& call) const
{
    if (!m_bInitialized) {
        call.Log(L_ERROR, "IDS_SD_NOT_INITIALIZED");
        return call.Fail(Message::NotInitialized);
    }
    const std::lock_guard lock(m_csDeviceLock);
    if (m_pRtscClient)
        return S_OK;
    call.Log(L_ERROR, "No connection to streamer");
    call.Log(L_ERROR, "No connection to server " + m_szServerAddress);
    return call.Fail(Message::NoConnection);
}

// A failure has been logged and reported when this returns; what a cancellation means is the caller's business.
CStreamDevice::Outcome CStreamDevice::Request(const Call& call, const Exchange& exchange, const std::string& text,
                                              const os::Event& cancel)
{
    const auto sendFailed = [&](rtsc::Status status) {
        LogSendFailure(call, exchange.sendFailure, status);
        call.Fail(Message::ConnectionLost);
        return Outcome::Failed;
    };

    std::unique_lock lock(m_csDeviceLock);
    const auto client = m_pRtscClient;
    const Signal::Source connection = m_nRtscConnection;
    lock.unlock();
    // Without a connection a write would listen to all of them.
    if (!client)
        return sendFailed(rtsc::Status::NotConnected);

    // Before the send: the reply may overtake the device's response to it, and the connection may end right after it.
    // A connection that has ended already fails the send.
    const Signal::Listener reply(this->*exchange.reply, exchange.isWrite ? connection : Signal::kAnySource);
    const Signal::Listener ended(m_hConnectionEnded, connection);
    if (const rtsc::Status status = SendOn(client, text); rtsc::Failed(status))
        return sendFailed(status);

    const std::string name(exchange.name);
    constexpr std::size_t kEnded = 2;
    const auto woken = exchange.isWrite ? os::WaitAny({&cancel, &reply.Heard(), &ended.Heard()}, kReplyTimeout)
                                        : os::WaitAny({&cancel, &reply.Heard()}, kReplyTimeout);
    if (!woken || *woken == kEnded) {
        m_fragments.OnReplyMissed();
        call.Log(L_LOG, name + (woken ? " lost its connection" : " timed out"));
        call.Log(L_ERROR, exchange.timeoutLine);
        call.Fail(exchange.unanswered);
        return Outcome::Failed;
    }
    if (*woken == 0) {
        call.Log(L_LOG, " CStreamDevice::CancelBlockingCalls() Success, " + name + " call stopped");
        return Outcome::Cancelled;
    }
    call.Log(L_LOG, name + " answered");
    return Outcome::Answered;
}

HRESULT CStreamDevice::CancelBlockingCalls()
{
    return Guarded("CancelBlockingCalls", [&](const Call& call) {
        if (m_hCancelEvent.Raise())
            return S_OK;
        call.Log(L_ERROR, " CStreamDevice::CancelBlockingCalls() Failure, Blocking calls couldnt be stopped");
        return E_FAIL;
    });
}

HRESULT CStreamDevice::GetCapabilities(BSTR* Capabilities)
{
    return Cancellable("GetCapabilities", [&](const Call& call, const os::Event& cancel) {
        if (!Capabilities)
            return call.Fail(Message::InvalidParameters);
        std::string text;
        const HRESULT result = ReadCapabilities(call, cancel, text);
        if (SUCCEEDED(result))
            *Capabilities = com::Bstr(text).Detach();
        return result;
    });
}

// A cancelled call succeeds with what is known so far.
HRESULT CStreamDevice::ReadCapabilities(const Call& call, const os::Event& cancel, std::string& capabilities)
{
    static constexpr Exchange kExchange{"GetCapabilities", &CStreamDevice::m_hCapabilitiesEvent,
                                        "Couldnt get capabilities from the streamer", "IDS_GET_CAP_FAIL",
                                        Message::GetCapabilitiesFailed};

    if (const HRESULT result = CheckSession(call); FAILED(result))
        return result;
    const std::string request = BuildText(CStreamerCapabilities(), &CStreamerCapabilities::BuildRequest);
    if (Request(call, kExchange, request, cancel) == Outcome::Failed)
        return E_FAIL;

    {
        const std::lock_guard lock(m_csDeviceLock);
        m_strModel = m_poStreamerCapabilities.m_strProductname;
        capabilities = m_poStreamerCapabilities.StreamDeviceCapabilities();
    }
    call.Log(L_LOG, capabilities);
    return S_OK;
}

// The device sends its alarms unasked, and the host sees each report once.
HRESULT CStreamDevice::GetAlarmStatus(BSTR* AlarmStatus)
{
    return Guarded("GetAlarmStatus", [&](const Call& call) {
        if (!AlarmStatus)
            return call.Fail(Message::InvalidParameters);
        if (const HRESULT result = CheckSession(call); FAILED(result))
            return result;

        const std::lock_guard lock(m_csDeviceLock);
        if (!m_bAlarmsReceived)
            m_poStreamerAlarms.Reset();
        *AlarmStatus = com::Bstr(BuildText(m_poStreamerAlarms, &CStreamerAlarms::Build)).Detach();
        m_bAlarmsReceived = false;
        return S_OK;
    });
}

} // namespace vantorix
