#include "platform/os/NativeSocket.h"

#include <iterator>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace vantorix::os {

int LastSocketError() noexcept
{
    return errno;
}

void native::SetLastSocketError(int error) noexcept
{
    errno = error;
}

namespace native {

NativeSocket Open(int type) noexcept
{
    return socket(AF_INET, type | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
}

NativeSocket Accept(NativeSocket listener) noexcept
{
    return accept4(HandleOf(listener), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
}

void Close(NativeSocket socket) noexcept
{
    close(HandleOf(socket));
}

NativeSocket OpenWakeChannel() noexcept
{
    return eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
}

void Signal(NativeSocket channel) noexcept
{
    eventfd_write(HandleOf(channel), 1);
}

Polled Poll(NativeSocket socket, SocketWaiter::Ready ready, NativeSocket channel, int milliseconds) noexcept
{
    const short wanted = ready == SocketWaiter::Ready::ToRead ? POLLIN : POLLOUT;
    pollfd watched[] = {{HandleOf(socket), wanted, 0}, {HandleOf(channel), POLLIN, 0}};
    if (poll(watched, std::size(watched), milliseconds) < 0)
        return errno == EINTR ? Polled::Nothing : Polled::Failed;
    eventfd_t signals = 0;
    if (watched[1].revents)
        eventfd_read(HandleOf(channel), &signals);
    if (watched[0].revents & POLLNVAL)
        return Polled::Failed;
    return watched[0].revents ? Polled::SocketReady : Polled::Nothing;
}

} // namespace native
} // namespace vantorix::os
