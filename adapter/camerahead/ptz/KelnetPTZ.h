#pragma once

#include "adapter/camerahead/ptz/PTZBase.h"

namespace vantorix {

// A frame is its length, the bus address, a zero and then the bus message.
class Kelnet_PTZ final : public PTZBase {
public:
    static constexpr std::size_t kBusMessageOffset = 3;

    Kelnet_PTZ() : PTZBase({{1, 0, 1, 1, 1}, {160, 16, 16}}) {}

    std::int32_t GetProtocolId() const override { return 23; }

    // The bus address is the address index. No frame carries the plain address.
    void Configure(std::int32_t level, std::int32_t ring, std::int32_t address) override;
    void SetAddressIndex(std::int32_t camera) override;

private:
    std::int32_t Build(PTZFrame& frame, const Request& request) override;

    bool m_bIrisManual = false; // Every movement message repeats the iris mode.
};

} // namespace vantorix
