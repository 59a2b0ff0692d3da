#pragma once

#include "platform/rtsc/Rtsc.h"

#include <thread>

namespace vantorix::rtsc {

// Owns a connected client together with the thread that runs its loop. A send may follow the construction at once.
class RunningClient {
public:
    // Gets the loop's final status, as the last thing that the thread does.
    using FinishedCallback = std::function<void(Status)>;

    // Throws std::system_error when no thread can be started.
    RunningClient(ClientHandle client, UserDataCallback onUserData, FinishedCallback onFinished);
    RunningClient(const RunningClient&) = delete;
    RunningClient& operator=(const RunningClient&) = delete;

    // Disconnects and joins the thread, so hold no lock that the callbacks take. From inside one of the callbacks it
    // does not wait, and onFinished is still called.
    ~RunningClient();

    // A copy may outlive this object.
    const ClientHandle& Handle() const noexcept { return m_client; }

private:
    const ClientHandle m_client;
    std::thread m_thread;
};

} // namespace vantorix::rtsc
