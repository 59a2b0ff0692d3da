// The RTSP control client: RTSP 1.0 over one TCP connection, with user data travelling in both directions as the bodies
// of SET_PARAMETER requests. No operation throws.
#pragma once

#include "platform/os/Event.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace vantorix::rtsc {

inline constexpr std::chrono::milliseconds kConnectTimeout{2000};
inline constexpr std::chrono::milliseconds kSendTimeout{2000};
inline constexpr std::size_t kMaxUserDataBytes = 2048;

enum class Status {
    Ok = 0,
    InvalidArgument = -1,
    OutOfResources = -2,
    UnknownHost = -3,
    CannotConnect = -4,
    TimedOut = -5,
    Interrupted = -6,
    NotConnected = -7,
    ClosedByPeer = -8,
    NetworkError = -9,
    ProtocolError = -10,
    Rejected = -11,
    NoPresentation = -12,
    AlreadyRunning = -13,
    Aborted = -14,
};

constexpr bool Failed(Status status) noexcept
{
    return status < Status::Ok;
}

class Client;

// Shared, so that a thread holding a copy never touches a freed client: after a disconnect its sends simply fail.
using ClientHandle = std::shared_ptr<Client>;

// Gets one body of 1 to kMaxBodyBytes bytes, valid during the call. An exception from it ends the connection.
using UserDataCallback = std::function<void(std::string_view body)>;

// Sets the handle only on success. kConnectTimeout covers the lookup of a host name too.
Status RTSC_clientConnect(ClientHandle& client, const std::string& host, std::uint16_t port,
                          os::Events interrupts = {}) noexcept;

// Runs the client's loop on the calling thread until the connection ends, and tells why: Ok for a disconnect, also one
// that came before this call. Nothing is sent or received while the callback runs; the peer gets its answer afterwards.
Status RTSC_clientNetworkRun(ClientHandle client, const UserDataCallback& callback) noexcept;

// Sends 1 to kMaxUserDataBytes bytes; Ok when the peer has answered 200. Calls take turns, and kSendTimeout includes
// the wait for the turn. Only the loop reads the answer, so a call from inside the callback times out, having sent
// nothing. An interrupt or the time limit gives up at once before the first byte; a request that has begun goes out
// whole first, within another kSendTimeout, so that a caller who leaves never costs the others the connection.
Status RTSC_sendUserData(ClientHandle client, std::string_view bytes, os::Events interrupts = {}) noexcept;

// For a call from inside the callback, which cannot wait for an answer: the bytes go out when the callback has
// returned, ahead of any other send, and their answer is ignored. Anywhere else it does nothing and gives false.
bool RTSC_sendAfterCallback(const ClientHandle& client, std::string_view bytes) noexcept;

// A control connection never has a presentation: the pause fails and the tear-down succeeds, both without effect.
Status RTSC_clientPause(const ClientHandle& client) noexcept;
Status RTSC_clientUninitializePresentation(const ClientHandle& client) noexcept;

// Ends the connection and the sends in progress, waits until the loop has returned (unless called from its callback),
// and sets the handle to null.
Status RTSC_clientDisconnect(ClientHandle& client) noexcept;

const char* RTSC_statusToString(Status status) noexcept;

} // namespace vantorix::rtsc
