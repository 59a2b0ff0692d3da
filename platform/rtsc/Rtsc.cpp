/*
 * The public functions, as a thin layer over Client. They check the handle and the size of the
 * data, turn a time limit and the caller's interrupts into a Patience, and pass the work on.
 * Exceptions that connecting or sending may throw become a status or false here, because the
 * functions are noexcept.
 */
#include "platform/rtsc/Rtsc.h"

#include "platform/rtsc/Client.h"

#include <utility>

namespace vantorix::rtsc {
namespace {

struct StatusText {
    Status status;
    const char* text;
};

constexpr StatusText kStatusTexts[] = {
    {Status::Ok, "OK"},
    {Status::InvalidArgument, "Invalid argument"},
    {Status::OutOfResources, "Out of system resources"},
    {Status::UnknownHost, "Unknown host"},
    {Status::CannotConnect, "Connection refused or host unreachable"},
    {Status::TimedOut, "Timed out"},
    {Status::Interrupted, "Interrupted"},
    {Status::NotConnected, "Not connected"},
    {Status::ClosedByPeer, "Connection closed by the peer"},
    {Status::NetworkError, "Network error"},
    {Status::ProtocolError, "Malformed RTSP message"},
    {Status::Rejected, "Request rejected by the peer"},
    {Status::NoPresentation, "No presentation"},
    {Status::AlreadyRunning, "Network loop already running"},
    {Status::Aborted, "Network loop aborted by an exception"},
};

bool IsValidUserData(std::string_view bytes) noexcept
{
    // The limit of 2048 lies below the 2560 bytes that our own parser accepts as a body.
    return !bytes.empty() && bytes.size() <= kMaxUserDataBytes;
}

} // namespace

Status RTSC_clientConnect(ClientHandle& client, const std::string& host, std::uint16_t port,
                          os::Events interrupts) noexcept
try {
    // Connected under a handle of its own, so a failure drops the new client and leaves the
    // caller's handle as it was.
    auto fresh = std::make_shared<Client>();
    const Status status = fresh->Connect(host, port, Patience(kConnectTimeout, interrupts));
    if (!Failed(status))
        client = std::move(fresh);
    return status;
} catch (const std::exception&) {
    return Status::OutOfResources;
}

Status RTSC_clientNetworkRun(ClientHandle client, const UserDataCallback& callback) noexcept
{
    // The handle is taken by value, which keeps the client alive while the loop runs, even if the
    // other copies are reset.
    return client ? client->Run(callback) : Status::NotConnected;
}

Status RTSC_sendUserData(ClientHandle client, std::string_view bytes, os::Events interrupts) noexcept
try {
    // Tested before the data, so a null handle gives NotConnected even with invalid bytes.
    if (!client)
        return Status::NotConnected;
    if (!IsValidUserData(bytes))
        return Status::InvalidArgument;
    return client->Send(bytes, Patience(kSendTimeout, interrupts));
} catch (const std::exception&) {
    return Status::OutOfResources;
}

bool RTSC_sendAfterCallback(const ClientHandle& client, std::string_view bytes) noexcept
try {
    return client && IsValidUserData(bytes) && client->SendAfterCallback(bytes);
} catch (const std::exception&) {
    return false;
}

Status RTSC_clientPause(const ClientHandle& client) noexcept
{
    return client ? Status::NoPresentation : Status::NotConnected;
}

Status RTSC_clientUninitializePresentation(const ClientHandle& client) noexcept
{
    return client ? Status::Ok : Status::NotConnected;
}

Status RTSC_clientDisconnect(ClientHandle& client) noexcept
{
    if (!client)
        return Status::NotConnected;
    // Resetting the handle alone would not do, as other copies keep the client alive. A second
    // call with the same handle finds null and gives NotConnected.
    client->Disconnect();
    client.reset();
    return Status::Ok;
}

const char* RTSC_statusToString(Status status) noexcept
{
    // Searched by value, so the order of the rows does not matter.
    for (const StatusText& row : kStatusTexts) {
        if (row.status == status)
            return row.text;
    }
    return "Unknown status";
}

} // namespace vantorix::rtsc
