#pragma once

#include "adapter/camerahead/ptz/PTZBase.h"

namespace vantorix {

/// A frame is its length, the bus address, a zero and then the bus message.
class Kelnet_PTZ final : public PTZBase {
public:
    static constexpr std::size_t kBusMessageOffset = 3;

    std::int32_t GetProtocolId() const override { return 23; }

private:
    std::int32_t Build(PTZFrame& frame, const Request& request) override;

    bool m_bIrisManual = false; ///< Every movement message repeats the iris mode.
};

} // namespace vantorix
