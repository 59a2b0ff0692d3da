// Opening and closing the session.

#include "adapter/streamdevice/StreamDevice.h"
#include "adapter/streamdevice/login/Login.h"

#include <cstring>
#include <system_error>

namespace vantorix {
namespace {

constexpr std::size_t kMaxAddressOrPasswordLength = 20;
constexpr std::uint16_t kDefaultPort = 554;

} // namespace

HRESULT CStreamDevice::Initialize() noexcept
{
    const Call call = CallOf("Initialize");
    const Trace trace(call);
    try {
        return OpenSession(call);
    } catch (...) {
        const Message message = LogCurrentException(kClassName, call.name);
        call.Log(L_ERROR, message == Message::ComException ? "COM Exception" : "General Exception");
        Cleanup();
        return call.Fail(message);
    }
}

HRESULT CStreamDevice::OpenSession(const Call& call)
{
    if (m_bInitialized) {
        constexpr std::string_view kText = "StreamDevice is already connected and initialized.";
        Announce("1901", kText, L_LOG);
        call.Log(L_LOG, kText);
        return S_OK;
    }

    // What the document does not name stays as it was, which SetConfiguration may have changed.
    std::unique_lock lock(m_csDeviceLock);
    CConfiguration connection = m_poConfiguration;
    lock.unlock();
    HRESULT result = ReadConnectionDocument(call, connection);
    if (SUCCEEDED(result))
        result = Connect(call, connection);
    if (SUCCEEDED(result))
        result = LogIn(call, connection);
    if (FAILED(result))
        return result;

    // The device does not answer a login. That it took the password shows when it answers this.
    m_bInitialized = true;
    std::string capabilities;
    result = Guarded("GetCapabilities",
                     [&](const Call& inner) { return ReadCapabilities(inner, m_hStopEvent, capabilities); });
    call.Log(L_LOG, "after getting capabilities of the streamer");
    // Last, because the ping thread takes the connection over.
    if (SUCCEEDED(result))
        Contained(kClassName, call.name, [&] { StartKeepAlive(call); });
    return result;
}

HRESULT CStreamDevice::ReadConnectionDocument(const Call& call, CConfiguration& connection)
{
    if (!m_bstrConnection) {
        Announce("1914", "Invalid input parameters.", L_ERROR);
        call.Log(L_ERROR, "Input Parameters are empty.");
        return call.Fail(Message::InvalidParameters);
    }
    if (!connection.Parse(("<DeviceConfiguration>" + m_bstrConnection.Text() + "</DeviceConfiguration>").c_str())) {
        call.Log(L_ERROR, "IDS_PARSE_ERROR.");
        return call.Fail(Message::ParseFailed);
    }
    if (std::strlen(connection.GetAddress()) > kMaxAddressOrPasswordLength ||
        std::strlen(connection.GetPassword()) > kMaxAddressOrPasswordLength) {
        call.Log(L_ERROR, "Password or IP address is greater than set limit");
        call.Log(L_ERROR, "Limit of password/ip address size is " + std::to_string(kMaxAddressOrPasswordLength));
        return E_FAIL;
    }

    const std::lock_guard lock(m_csDeviceLock);
    m_poConfiguration = connection;
    m_szServerAddress = connection.GetAddress();
    return S_OK;
}

std::uint16_t CStreamDevice::PortOf(const CConfiguration& connection)
{
    return connection.GetPort() == 0 ? kDefaultPort : static_cast<std::uint16_t>(connection.GetPort());
}

HRESULT CStreamDevice::Connect(const Call& call, const CConfiguration& connection)
{
    const std::string address = connection.GetAddress();
    rtsc::ClientHandle client;
    const rtsc::Status status = rtsc::RTSC_clientConnect(client, address, PortOf(connection), {&m_hStopEvent});
    if (rtsc::Failed(status)) {
        call.Log(L_ERROR, "Cannot connect to streamer");
        call.Log(L_ERROR, "Cannot connect to server with address : " + address);
        LogRtscError(call, status);
        return E_FAIL;
    }

    try {
        // The object outlives the thread: whoever ends the connection joins it, and the last release never runs on it.
        const Signal::Source number = ++m_nConnections;
        m_connection.emplace(
            std::move(client), [this, number](std::string_view body) { RTSC_ClientCallback(body, number); },
            [this, number](rtsc::Status end) { OnConnectionEnded(number, end); });
    } catch (const std::system_error&) {
        Announce("2056", "Unable to create Stream Device connection thread.", L_ERROR);
        call.Log(L_ERROR, "IDS_SD_RTSC_CO_THRD_CREATE_FAIL.");
        return call.Fail(Message::NetworkThreadFailed);
    }
    // A send may follow at once, so the thread's start is not waited for. The log tells a reconnection by this line.
    call.Log(L_LOG, m_bConnected ? "Network thread to the streamer started" : "Initialize default");
    return S_OK;
}

HRESULT CStreamDevice::LogIn(const Call& call, const CConfiguration& connection)
{
    const std::optional<std::string> login = BuildLoginDocument(connection.GetPassword());
    if (!login) {
        // A key from a weaker source would give the password away, so there is no login without the system's.
        call.Log(L_ERROR, "Couldnt draw the plugin key from the system's random number generator");
        return call.Fail(Message::InitializationFailed);
    }
    const rtsc::Status status = SendOn(m_connection->Handle(), *login);
    {
        // Only now may others send: the device would acknowledge a message that overtook the login, and not obey it.
        const std::lock_guard lock(m_csDeviceLock);
        m_pRtscClient = m_connection->Handle();
        m_nRtscConnection = m_nConnections;
    }
    if (!rtsc::Failed(status))
        return S_OK;
    LogSendFailure(call, "Couldnt send the plugin key to the streamer", status);
    return call.Fail(Message::NoConnection);
}

// On the connection's own thread, as the last thing that it does.
void CStreamDevice::OnConnectionEnded(Signal::Source connection, rtsc::Status status) noexcept
{
    const Call call = CallOf("RTSC_clientNetworkRun");
    Contained(kClassName, call.name, [&] {
        call.Log(L_LOG, std::to_string(static_cast<int>(status)));
        call.Log(L_LOG, std::string("RTSC_clientNetworkRun done, client has disconnected : status is ") +
                            rtsc::RTSC_statusToString(status));
    });
    m_hConnectionEnded.Raise(connection);
}

// Hosts know these messages by `line`, so it is a fixed number and not a place in this file.
void CStreamDevice::Announce(std::string_view line, std::string_view message, LOG_LEVEL level)
{
    com::ThrowIfFailed(Fire_OnLogMessage("CStreamDevice::Initialize", line, message, level));
}

// Ends the session, and waits for the network-run thread. The records stay, for the next session to go on with.
void CStreamDevice::Cleanup() noexcept
{
    m_bInitialized = false;
    {
        const std::lock_guard lock(m_csDeviceLock);
        m_pRtscClient.reset();
        m_nRtscConnection = Signal::kAnySource;
    }
    m_connection.reset();
    m_fragments.Reset();
}

} // namespace vantorix
