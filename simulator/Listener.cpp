#include "simulator/Listener.h"

#include <stdexcept>

namespace vantorix::simulator {
namespace {

constexpr std::chrono::milliseconds kPauseAfterFailedAccept{100};

std::runtime_error CannotListen(std::uint16_t port)
{
    const int error = os::LastSocketError();
    return std::runtime_error("Cannot listen on port " + std::to_string(port) + ": error " + std::to_string(error));
}

} // namespace

Listener::Listener(os::Endpoint local, Acceptor acceptor) : m_acceptor(std::move(acceptor)), m_local(local)
{
    if (!Bind())
        throw CannotListen(m_local.port);
    m_local.port = m_socket->LocalPort();
}

Listener::~Listener()
{
    Close();
}

void Listener::Open()
{
    const std::lock_guard lock(m_mutex);
    if (m_thread.joinable())
        return;
    if ((!m_socket && !Bind()) || !m_socket->Listen())
        throw CannotListen(m_local.port);
    m_closing.Reset();
    m_thread = std::thread(&Listener::AcceptUntilClosed, this);
}

void Listener::Close()
{
    const std::lock_guard lock(m_mutex);
    if (!m_thread.joinable())
        return;
    m_closing.Set();
    m_thread.join();
    // A socket that is bound but does not listen refuses connections and keeps the port from being given to another.
    Bind();
}

bool Listener::Bind()
{
    m_socket.reset();
    auto socket = os::Socket::Tcp();
    if (socket && socket->ReuseAddress() && socket->Bind(m_local))
        m_socket = std::move(socket);
    return m_socket != nullptr;
}

void Listener::AcceptUntilClosed()
{
    while (!m_closing.IsSet()) {
        if (auto accepted = m_socket->Accept(os::kNever, {&m_closing}))
            m_acceptor(std::move(accepted));
        else
            m_closing.Wait(kPauseAfterFailedAccept);
    }
}

} // namespace vantorix::simulator
