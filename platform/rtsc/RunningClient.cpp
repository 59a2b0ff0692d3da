#include "platform/rtsc/RunningClient.h"

#include "platform/com/ModuleCount.h"

#include <utility>

namespace vantorix::rtsc {
namespace {

void RunLoop(ClientHandle client, const UserDataCallback& onUserData,
             const RunningClient::FinishedCallback& onFinished) noexcept
try {
    const Status status = RTSC_clientNetworkRun(std::move(client), onUserData);
    if (onFinished)
        onFinished(status);
} catch (...) {
    // Leaving the thread, it would end the host's process.
}

// A thread cannot join itself, and a detached one could still be running when the library is unloaded.
void JoinElsewhere(std::thread self) noexcept
{
    // Never freed if the work is dropped, because destroying an unjoined thread ends the process.
    auto* const thread = new (std::nothrow) std::thread;
    if (!thread)
        return self.detach();
    *thread = std::move(self);
    com::RunOnModuleThread([thread] { std::unique_ptr<std::thread>(thread)->join(); });
}

} // namespace

RunningClient::RunningClient(ClientHandle client, UserDataCallback onUserData, FinishedCallback onFinished)
    : m_client(std::move(client)), m_thread(RunLoop, m_client, std::move(onUserData), std::move(onFinished))
{
}

RunningClient::~RunningClient()
{
    ClientHandle client = m_client;
    RTSC_clientDisconnect(client);
    if (m_thread.get_id() == std::this_thread::get_id())
        JoinElsewhere(std::move(m_thread));
    else
        m_thread.join();
}

} // namespace vantorix::rtsc
