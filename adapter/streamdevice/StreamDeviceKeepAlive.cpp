// The ping thread: noticing a lost session, and opening it again.

#include "adapter/streamdevice/StreamDevice.h"

namespace vantorix {
namespace {

constexpr std::chrono::seconds kPingInterval{5};
constexpr std::chrono::milliseconds kPingRetryPause{5};
constexpr int kPingTries = 3;

std::string StatusDocument(const std::string& parts, const ModelTraits& model, const std::string& contactsOk)
{
    std::string document = "<streamDeviceAlarmStatus>" + parts;
    if (model.hasAlarmContacts) {
        const std::string port = "<portID>1</portID><ok>" + contactsOk + "</ok><description></description>";
        document += "<input>" + port + "</input><output>" + port + "</output>";
    }
    return document + "</streamDeviceAlarmStatus>";
}

std::string SessionLostDocument(const ModelTraits& model, const std::string& address)
{
    return StatusDocument("<device><IP>" + address +
                              "</IP><ok>false</ok><description>SessionDisconnect</description></device>"
                              "<video><videoSource>1</videoSource><ok>false</ok><description></description></video>",
                          model, "false");
}

std::string ReconnectedDocument(const ModelTraits& model)
{
    return StatusDocument("<device><ok>true</ok><description>Connected</description></device>", model, "true");
}

} // namespace

void CStreamDevice::StartKeepAlive(const Place& place)
{
    if (!m_hPingThread.Start([this] { PingThreadProc(); }))
        place.Log(L_LOG, " Ping thread already created");
}

void CStreamDevice::PingThreadProc() noexcept
{
    const Call call = CallOf("PingThreadProc");
    bool answered = false; // The verdict of the last ping stands while there is no connection to ping on.
    while (!m_hStopEvent.Wait(kPingInterval)) {
        try {
            if (m_connection)
                answered = Ping(call);
            // A device that is being flashed falls silent for a while.
            if (m_hStopEvent.IsSet() || (!answered && m_firmwareUpdate.ExcusesSilence(os::Clock::now())))
                continue;
            if (!answered)
                ReportSessionLoss(call);
            // Also when the ping was answered: on a connection whose login failed.
            if (!m_bConnected)
                Reconnect(call);
        } catch (...) {
            call.Log(L_ERROR, "General Exception");
        }
    }
}

// The device's response to the carrying request is enough; its <PingRsp/> is not waited for.
bool CStreamDevice::Ping(const Place& place)
{
    for (int tries = 0; tries < kPingTries; ++tries) {
        place.Log(L_LOOP, "Ping Request Sending");
        if (!rtsc::Failed(Send("<PingReq/>"))) {
            place.Log(L_LOOP, "Ping Request Sent");
            return true;
        }
        place.Log(L_LOOP, "Ping Request Failed");
        if (m_hStopEvent.Wait(kPingRetryPause))
            break;
    }
    return false;
}

// The host is told once, however many attempts to reconnect fail.
void CStreamDevice::ReportSessionLoss(const Place& place)
{
    place.Log(L_LOG, "Session Disconnect");
    if (!m_bConnected)
        return;
    const std::string document = SessionLostDocument(Model(), ServerAddress());
    m_bInitialized = false;
    m_bConnected = false;
    Fire_OnAlarmStatusChange(document);
    place.Log(L_LOG, "Alarm fired");
}

void CStreamDevice::Reconnect(const Place& place)
{
    if (m_connection) {
        rtsc::RTSC_clientPause(m_connection->Handle());
        rtsc::RTSC_clientUninitializePresentation(m_connection->Handle());
    }
    Cleanup();
    if (Initialize() != S_OK || m_hStopEvent.IsSet()) {
        m_bInitialized = false;
        place.Log(L_LOG, "Initialize failed");
        return;
    }
    const std::string document = ReconnectedDocument(Model());
    m_bConnected = true;
    place.Log(L_LOG, "Initialize success");
    Fire_OnAlarmStatusChange(document);
}

} // namespace vantorix
