#pragma once

#include "adapter/camerahead/ptz/PTZBase.h"

namespace vantorix {

/// Two dialects of one six-byte message with three parity bits.
class TesmarFamilyPTZ : public PTZBase {
protected:
    enum class Dialect { Tesmar, Brevik };

    std::int32_t BuildMessage(Dialect dialect, PTZFrame& frame, const Request& request) const;
};

class tesmar_PTZ final : public TesmarFamilyPTZ {
public:
    std::int32_t GetProtocolId() const override { return 25; }

private:
    std::int32_t Build(PTZFrame& frame, const Request& request) override;
};

class Brevik_PTZ final : public TesmarFamilyPTZ {
public:
    std::int32_t GetProtocolId() const override { return 22; }

private:
    std::int32_t Build(PTZFrame& frame, const Request& request) override;
};

} // namespace vantorix
