#pragma once

#include "adapter/camerahead/ptz/PTZBase.h"

namespace vantorix {

// A message is a run of command letters, each led by the address and some followed by a data byte.
class VendroPTZ final : public PTZBase {
public:
    VendroPTZ() : PTZBase({{1, 0, 1, 1, 1}, {160, 1, 0}}) {}

    std::int32_t GetProtocolId() const override { return 11; }
    // It has no address index: the camera's number goes straight into the address.
    void SetAddressIndex(std::int32_t camera) override { SetAddress(ZeroBasedAddress(camera)); }
    bool AcceptsNumber(PTZCommand code, std::int32_t number) const override;

private:
    std::int32_t Build(PTZFrame& frame, const Request& request) override;
};

} // namespace vantorix
