#include "platform/os/NativeSocket.h"

namespace vantorix::os {

int LastSocketError() noexcept
{
    return WSAGetLastError();
}

void native::SetLastSocketError(int error) noexcept
{
    WSASetLastError(error);
}

namespace native {
namespace {

NativeSocket Prepared(SOCKET handle) noexcept
{
    if (handle == INVALID_SOCKET)
        return kNoSocket;
    SetHandleInformation(reinterpret_cast<HANDLE>(handle), HANDLE_FLAG_INHERIT, 0);
    u_long on = 1;
    if (ioctlsocket(handle, FIONBIO, &on) == 0)
        return static_cast<NativeSocket>(handle);
    closesocket(handle);
    return kNoSocket;
}

} // namespace

NativeSocket Open(int type) noexcept
{
    return Prepared(socket(AF_INET, type, 0));
}

NativeSocket Accept(NativeSocket listener) noexcept
{
    return Prepared(accept(HandleOf(listener), nullptr, nullptr));
}

void Close(NativeSocket socket) noexcept
{
    closesocket(HandleOf(socket));
}

// A datagram socket on loopback that is connected to itself, since select waits for nothing but sockets.
NativeSocket OpenWakeChannel() noexcept
{
    const NativeSocket channel = Open(SOCK_DGRAM);
    if (channel == kNoSocket)
        return kNoSocket;
    sockaddr_in self{};
    self.sin_family = AF_INET;
    self.sin_addr.s_addr = htonl(kLoopback);
    auto* address = reinterpret_cast<sockaddr*>(&self);
    int size = sizeof self;
    const SOCKET handle = HandleOf(channel);
    if (bind(handle, address, size) == 0 && getsockname(handle, address, &size) == 0 &&
        connect(handle, address, size) == 0)
        return channel;
    Close(channel);
    return kNoSocket;
}

void Signal(NativeSocket channel) noexcept
{
    send(HandleOf(channel), "!", 1, 0);
}

// Not WSAPoll, which misses a failed connect on older Windows. FD_SETSIZE limits only how many sockets one set holds.
Polled Poll(NativeSocket socket, SocketWaiter::Ready ready, NativeSocket channel, int milliseconds) noexcept
{
    fd_set readable{}, writable{}, failed{};
    const auto add = [](fd_set& set, NativeSocket member) { set.fd_array[set.fd_count++] = HandleOf(member); };
    if (ready == SocketWaiter::Ready::ToRead) {
        add(readable, socket);
    } else {
        add(writable, socket);
        add(failed, socket);
    }
    if (channel != kNoSocket)
        add(readable, channel);

    timeval timeout{milliseconds / 1000, milliseconds % 1000 * 1000};
    // Winsock demands at least one socket in every set that it is given.
    const auto used = [](fd_set& set) { return set.fd_count > 0 ? &set : nullptr; };
    int count = select(0, used(readable), used(writable), used(failed), milliseconds < 0 ? nullptr : &timeout);
    if (count == SOCKET_ERROR)
        return Polled::Failed;
    if (channel != kNoSocket && count > 0 && FD_ISSET(HandleOf(channel), &readable)) {
        char signal = 0;
        recv(HandleOf(channel), &signal, 1, 0);
        --count;
    }
    return count > 0 ? Polled::SocketReady : Polled::Nothing;
}

} // namespace native
} // namespace vantorix::os
