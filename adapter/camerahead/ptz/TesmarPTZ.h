#pragma once

#include "adapter/camerahead/ptz/PTZBase.h"

namespace vantorix {

// Two dialects of one six-byte message with three parity bits.
class TesmarFamilyPTZ : public PTZBase {
public:
    void SetAddressIndex(std::int32_t camera) override { PTZBase::SetAddressIndex(ZeroBasedAddress(camera)); }

protected:
    enum class Dialect { Tesmar, Brevik };

    explicit TesmarFamilyPTZ(Dialect dialect) : PTZBase({{1, 0, 1, 1, 1}, {160, 3, 3}}), m_dialect(dialect) {}

private:
    std::int32_t Build(PTZFrame& frame, const Request& request) override;

    const Dialect m_dialect;
};

class tesmar_PTZ final : public TesmarFamilyPTZ {
public:
    tesmar_PTZ() : TesmarFamilyPTZ(Dialect::Tesmar) {}
    std::int32_t GetProtocolId() const override { return 25; }
};

class Brevik_PTZ final : public TesmarFamilyPTZ {
public:
    Brevik_PTZ() : TesmarFamilyPTZ(Dialect::Brevik) {}
    std::int32_t GetProtocolId() const override { return 22; }
};

} // namespace vantorix
