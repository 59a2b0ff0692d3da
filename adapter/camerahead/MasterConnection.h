#pragma once

#include "adapter/module/Place.h"
#include "adapter/streamdevice/CameraHeadLink.h"
#include "platform/rtsc/RunningClient.h"

#include <optional>

namespace vantorix {

// A camera head's own connection to the master of its device's rack. It needs no login, and what arrives on it is only
// logged, so its thread touches nothing of the owner's and may be joined under the owner's lock.
class MasterConnection {
public:
    // `stop` ends the waits of Open and Send.
    explicit MasterConnection(const os::Event& stop) noexcept : m_stop(stop) {}

    // Replaces the connection. An unfit address leaves the old one; any other failure leaves none. Every failure is
    // logged, and one to connect is reported too.
    bool Open(const Place& place, const MasterEndpoint& master);
    void Close() noexcept { m_pMasterRtscClient.reset(); }
    bool IsOpen() const noexcept { return m_pMasterRtscClient.has_value(); }

    rtsc::Status Send(std::string_view message) const noexcept;

private:
    const os::Event& m_stop;
    std::optional<rtsc::RunningClient> m_pMasterRtscClient;
};

} // namespace vantorix
