#include "adapter/camerahead/MasterConnection.h"

#include "adapter/module/Errors.h"

#include <system_error>

namespace vantorix {
namespace {

constexpr std::size_t kMaxAddressLength = 19;

bool CheckAddress(const Place& place, const std::string& address)
{
    if (address.empty()) {
        place.Log(L_ERROR, "Cant able to get Master IP address");
        return false;
    }
    // Cut short, it would name another host.
    if (address.size() > kMaxAddressLength) {
        place.Log(L_ERROR, "Master IP address is longer than " + std::to_string(kMaxAddressLength) + " characters");
        return false;
    }
    return true;
}

void UserDataCallback(std::string_view body)
{
    Place{"CCameraHead", "UserDataCallback"}.Log(L_LOG, body.substr(0, body.find('\0')));
}

} // namespace

bool MasterConnection::Open(const Place& place, const MasterEndpoint& master)
{
    if (!CheckAddress(place, master.address))
        return false;
    Close();

    rtsc::ClientHandle client;
    const rtsc::Status status = rtsc::RTSC_clientConnect(client, master.address, master.port, {&m_stop});
    if (rtsc::Failed(status)) {
        place.Log(L_ERROR, "Cannot connect to streamer");
        place.Log(L_ERROR, std::string("Error returned by RTSC library is ") + rtsc::RTSC_statusToString(status) +
                               "\tip:" + master.address);
        // Hosts see the same source when a reconnection fails in the middle of a command.
        ReportError(CLSID_CameraHead, "Initialize", Message::MasterConnectionFailed);
        return false;
    }

    try {
        m_pMasterRtscClient.emplace(std::move(client), UserDataCallback, nullptr);
    } catch (const std::system_error&) {
        place.Log(L_ERROR, "IDS_SD_RTSC_CO_THRD_CREATE_FAIL.");
    }
    return IsOpen();
}

rtsc::Status MasterConnection::Send(std::string_view message) const noexcept
{
    return rtsc::RTSC_sendUserData(m_pMasterRtscClient ? m_pMasterRtscClient->Handle() : nullptr, message, {&m_stop});
}

} // namespace vantorix
