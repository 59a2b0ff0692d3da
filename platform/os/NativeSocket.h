// Where the two systems' sockets differ. Only the socket sources include this.
#pragma once

#include "platform/os/Socket.h"

#ifdef _WIN32
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <arpa/inet.h>
#include <cerrno>
#include <netdb.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#endif

namespace vantorix::os::native {

#ifdef _WIN32
using Handle = SOCKET;
inline constexpr int kSendFlags = 0;
inline constexpr int kShutDownBoth = SD_BOTH;
inline constexpr int kWouldBlock = WSAEWOULDBLOCK;
inline constexpr int kConnecting = WSAEWOULDBLOCK;
inline constexpr int kDatagramCut = WSAEMSGSIZE;
#else
using Handle = int;
inline constexpr int kSendFlags = MSG_NOSIGNAL;
inline constexpr int kShutDownBoth = SHUT_RDWR;
inline constexpr int kWouldBlock = EAGAIN;
inline constexpr int kConnecting = EINPROGRESS;
inline constexpr int kDatagramCut = EMSGSIZE; // Never seen: Linux cuts a datagram without a word.
#endif

inline constexpr NativeSocket kNoSocket = -1;

inline Handle HandleOf(NativeSocket socket) noexcept
{
    return static_cast<Handle>(socket);
}

// Sets what LastSocketError gives.
void SetLastSocketError(int error) noexcept;

// Both give a socket that does not block and is not inherited, or kNoSocket.
NativeSocket Open(int type) noexcept;
NativeSocket Accept(NativeSocket listener) noexcept;
void Close(NativeSocket socket) noexcept;

// Something that one thread can make readable to end another's Poll. kNoSocket when it cannot be made.
NativeSocket OpenWakeChannel() noexcept;
void Signal(NativeSocket channel) noexcept;

enum class Polled { SocketReady, Nothing, Failed };

// Takes the signal of `channel`, which may be kNoSocket.
Polled Poll(NativeSocket socket, SocketWaiter::Ready ready, NativeSocket channel, int milliseconds) noexcept;

} // namespace vantorix::os::native
