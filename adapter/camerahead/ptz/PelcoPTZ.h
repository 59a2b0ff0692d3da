#pragma once

#include "adapter/camerahead/ptz/PTZBase.h"

namespace vantorix {

/// What Pelco D and Pelco P share: all but the envelope and a few rows of the command table.
class PelcoPTZ : public PTZBase {
public:
    bool AcceptsNumber(PTZCommand code, std::int32_t number) const override;

protected:
    enum class Dialect { D, P };

    std::int32_t BuildMessage(Dialect dialect, PTZFrame& frame, const Request& request) const;
};

class Pelco_dPTZ final : public PelcoPTZ {
public:
    std::int32_t GetProtocolId() const override { return 17; }

private:
    std::int32_t Build(PTZFrame& frame, const Request& request) override;
};

class Pelco_pPTZ final : public PelcoPTZ {
public:
    std::int32_t GetProtocolId() const override { return 18; }

private:
    std::int32_t Build(PTZFrame& frame, const Request& request) override;
};

} // namespace vantorix
