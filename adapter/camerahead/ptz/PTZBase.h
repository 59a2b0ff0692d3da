#pragma once

#include "adapter/camerahead/ptz/PTZCommand.h"
#include "adapter/camerahead/ptz/SpeedTable.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace vantorix {

/// Byte 0 is the length, counting itself, or 0 for no frame. The protocol's bytes follow.
using PTZFrame = std::array<std::uint8_t, 256>;

/// Turns commands into the serial frames of one camera-head protocol. The owner serialises all use.
class PTZBase {
public:
    enum class TableMode : std::uint8_t { Continuous = 0, Discrete = 1 };

    /// The ring whose durations are all 0.
    static constexpr std::int32_t kUntimedRing = 4;

    PTZBase() = default;
    PTZBase(const PTZBase&) = delete;
    PTZBase& operator=(const PTZBase&) = delete;
    virtual ~PTZBase() = default;

    virtual std::int32_t GetProtocolId() const = 0;

    /// Every protocol starts on the untimed ring, whichever is asked for.
    void Configure(std::int32_t level, std::int32_t ring, std::int32_t address);

    /// Discrete mode parses the texts, each up to its first mismatch. Continuous mode ignores them and
    /// gives every entry the speed m_iSpeedSelector and no duration.
    void LoadSpeedTable(std::string_view label, const SpeedTableText& table);

    /// False for a preset or tour number that is out of the protocol's range or has no value in it:
    /// nothing at all may be sent then. Ask before narrowing the number. Other commands take any number.
    virtual bool AcceptsNumber(PTZCommand code, std::int32_t number) const;

    /// Clears `frame`, builds the command in it and returns its duration in units of 50 ms. A code that the
    /// protocol lacks leaves it empty and returns 0. `param` is the command's number or key, or else the
    /// row of the speed table; a row or column beyond that table selects the nearest one.
    /// MovePanTilt takes the signed pan speed in `column` and the signed tilt speed in `param`.
    std::int32_t BuildCommand(PTZFrame& frame, PTZCommand code, std::int16_t column, std::int16_t param);

    std::int32_t m_iSpeedSelector = 0; ///< The speed in continuous mode, the level (1 to 3) in discrete mode.
    std::int32_t m_nRing = kUntimedRing;
    TableMode m_TableMode = TableMode::Continuous;
    PTZFrame m_Frame{};

protected:
    struct Request {
        PTZCommand code;
        std::int16_t column;
        std::int16_t param;
    };

    /// Writes into a cleared frame and returns the duration.
    virtual std::int32_t Build(PTZFrame& frame, const Request& request) = 0;

    SpeedEntry SpeedFor(const Request& request) const;
    std::int32_t Address() const { return m_nAddress; }

private:
    SpeedTable m_SpeedTable{};
    std::int32_t m_nAddress = 0;
};

} // namespace vantorix
