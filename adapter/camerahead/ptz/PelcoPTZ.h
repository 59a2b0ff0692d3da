#pragma once

#include "adapter/camerahead/ptz/PTZBase.h"

namespace vantorix {

// What Pelco D and Pelco P share: all but the envelope and a few rows of the command table.
class PelcoPTZ : public PTZBase {
protected:
    enum class Dialect { D, P };

    explicit PelcoPTZ(Dialect dialect) : PTZBase({{1, 1, 1, 1, 0}, {160, 16, 16}}), m_dialect(dialect) {}

private:
    std::int32_t Build(PTZFrame& frame, const Request& request) override;

    const Dialect m_dialect;
};

class Pelco_dPTZ final : public PelcoPTZ {
public:
    Pelco_dPTZ() : PelcoPTZ(Dialect::D) {}
    std::int32_t GetProtocolId() const override { return 17; }
};

class Pelco_pPTZ final : public PelcoPTZ {
public:
    Pelco_pPTZ() : PelcoPTZ(Dialect::P) {}
    std::int32_t GetProtocolId() const override { return 18; }
    void SetAddressIndex(std::int32_t camera) override { PTZBase::SetAddressIndex(ZeroBasedAddress(camera)); }
};

} // namespace vantorix
