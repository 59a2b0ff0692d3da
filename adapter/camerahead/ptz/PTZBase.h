#pragma once

#include "adapter/camerahead/ptz/PTZCommand.h"
#include "adapter/camerahead/ptz/SpeedTable.h"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace vantorix {

// Byte 0 is the length, counting itself, or 0 for no frame. The protocol's bytes follow.
using PTZFrame = std::array<std::uint8_t, 256>;

// How a protocol describes itself. No frame depends on it.
struct PTZCapabilities {
    std::array<std::uint8_t, 5> bytes;
    std::array<std::int32_t, 3> values;
};

// Cameras are numbered from one, but most protocols count from zero.
constexpr std::int32_t ZeroBasedAddress(std::int32_t camera)
{
    return camera > 0 ? camera - 1 : 0;
}

// Turns commands into the serial frames of one camera-head protocol. The owner serialises all use.
class PTZBase {
public:
    enum class TableMode : std::uint8_t { Continuous = 0, Discrete = 1 };

    // The ring whose durations are all 0.
    static constexpr std::int32_t kUntimedRing = 4;

    PTZBase(const PTZBase&) = delete;
    PTZBase& operator=(const PTZBase&) = delete;
    virtual ~PTZBase() = default;

    virtual std::int32_t GetProtocolId() const = 0;
    const PTZCapabilities& Capabilities() const { return m_Capabilities; }

    // None of the protocols makes anything of a head's reply.
    virtual std::int32_t ParseReply(std::span<const std::uint8_t> /*reply*/) { return 0; }

    // Every protocol starts on the untimed ring, whichever is asked for.
    virtual void Configure(std::int32_t level, std::int32_t ring, std::int32_t address);

    void SetSpeedLevel(std::int32_t level) { m_iSpeedSelector = level; }
    void SetAddress(std::int32_t address) { m_nAddress = address; }
    // Takes the camera's number, which each protocol turns into its own count.
    virtual void SetAddressIndex(std::int32_t camera) { m_nAddressIndex = camera; }
    void SetStateTableRow(std::int32_t row) { m_nStateRow = row; }
    // Fills a table of its own, which no frame reads.
    void SetUniformSpeed(std::int32_t speed);

    std::int32_t Address() const { return m_nAddress; }
    std::int32_t AddressIndex() const { return m_nAddressIndex; }
    std::int32_t StateTableRow() const { return m_nStateRow; }
    const SpeedTable& UniformSpeedTable() const { return m_UniformSpeedTable; }

    // Discrete mode parses the texts, each up to its first mismatch. Continuous mode ignores them and
    // gives every entry the speed m_iSpeedSelector and no duration.
    void LoadSpeedTable(std::string_view label, const SpeedTableText& table);

    // False for a preset or tour number that is out of the protocol's range or has no value in it:
    // nothing at all may be sent then. Ask before narrowing the number. Other commands take any number.
    virtual bool AcceptsNumber(PTZCommand code, std::int32_t number) const;

    // Clears `frame`, builds the command in it and returns its duration in units of 50 ms. A code that the
    // protocol lacks leaves it empty and returns 0. `param` is the command's number or key, or else the
    // row of the speed table; a row or column beyond that table selects the nearest one.
    // MovePanTilt takes the signed pan speed in `column` and the signed tilt speed in `param`.
    std::int32_t BuildCommand(PTZFrame& frame, PTZCommand code, std::int16_t column, std::int16_t param);

    // These build in m_Frame, and keep the duration as the last result. Getting the frame to the head is the owner's
    // job. Where no column is given, it is that of the speed level.
    std::int32_t SendCommandAtSpeed(PTZCommand code, std::int16_t column, std::int16_t param);
    std::int32_t SendCommand(PTZCommand code, std::int16_t param);
    std::int32_t SendSimpleCommand(PTZCommand code) { return SendCommand(code, 0); }
    std::int32_t LastResult() const { return m_nLastResult; }

    std::int32_t MoveUp(std::int16_t ring) { return SendCommand(PTZCommand::MoveUp, ring); }
    std::int32_t MoveUpRight(std::int16_t ring) { return SendCommand(PTZCommand::MoveUpRight, ring); }
    std::int32_t MoveRight(std::int16_t ring) { return SendCommand(PTZCommand::MoveRight, ring); }
    std::int32_t MoveDownRight(std::int16_t ring) { return SendCommand(PTZCommand::MoveDownRight, ring); }
    std::int32_t MoveDown(std::int16_t ring) { return SendCommand(PTZCommand::MoveDown, ring); }
    std::int32_t MoveDownLeft(std::int16_t ring) { return SendCommand(PTZCommand::MoveDownLeft, ring); }
    std::int32_t MoveLeft(std::int16_t ring) { return SendCommand(PTZCommand::MoveLeft, ring); }
    std::int32_t MoveUpLeft(std::int16_t ring) { return SendCommand(PTZCommand::MoveUpLeft, ring); }
    std::int32_t MovePanTilt(std::int16_t pan, std::int16_t tilt)
    {
        return SendCommandAtSpeed(PTZCommand::MovePanTilt, pan, tilt);
    }
    std::int32_t Stop() { return SendSimpleCommand(PTZCommand::Stop); }
    std::int32_t ResetDome() { return SendSimpleCommand(PTZCommand::ResetDome); }

    std::int32_t FocusAuto() { return SendSimpleCommand(PTZCommand::FocusAuto); }
    std::int32_t FocusNear(std::int16_t ring) { return SendCommand(PTZCommand::FocusNear, ring); }
    std::int32_t FocusFar(std::int16_t ring) { return SendCommand(PTZCommand::FocusFar, ring); }
    std::int32_t IrisAuto() { return SendSimpleCommand(PTZCommand::IrisAuto); }
    std::int32_t IrisClose(std::int16_t ring) { return SendCommand(PTZCommand::IrisClose, ring); }
    std::int32_t IrisOpen(std::int16_t ring) { return SendCommand(PTZCommand::IrisOpen, ring); }
    std::int32_t ZoomWide(std::int16_t ring) { return SendCommand(PTZCommand::ZoomWide, ring); }
    std::int32_t ZoomTele(std::int16_t ring) { return SendCommand(PTZCommand::ZoomTele, ring); }

    std::int32_t GoToPreset(std::int16_t preset) { return SendCommand(PTZCommand::GoToPreset, preset); }
    std::int32_t SetPreset(std::int16_t preset) { return SendCommand(PTZCommand::SetPreset, preset); }
    std::int32_t RunMimicTour(std::int16_t tour) { return SendCommand(PTZCommand::RunMimicTour, tour); }
    std::int32_t SetMimicTour(std::int16_t tour) { return SendCommand(PTZCommand::SetMimicTour, tour); }
    std::int32_t StopMimicTour() { return SendSimpleCommand(PTZCommand::StopMimicTour); }
    std::int32_t DeleteMimicTour(std::int16_t tour) { return SendCommand(PTZCommand::DeleteMimicTour, tour); }
    std::int32_t RunPresetTour(std::int16_t tour) { return SendCommand(PTZCommand::RunPresetTour, tour); }
    std::int32_t SetPresetTour(std::int16_t tour) { return SendCommand(PTZCommand::SetPresetTour, tour); }

    std::int32_t InvokeMenu() { return SendSimpleCommand(PTZCommand::InvokeMenu); }
    std::int32_t InvokeMenuType31(std::int16_t param) { return SendCommand(PTZCommand::InvokeMenuType31, param); }
    std::int32_t SendChar(std::int16_t key) { return SendCommand(PTZCommand::SendChar, key); }

    std::int32_t ReservedCommand27() { return SendSimpleCommand(PTZCommand::ReservedCommand27); }
    std::int32_t ReservedCommand30(std::int16_t param) { return SendCommand(PTZCommand::ReservedCommand30, param); }
    std::int32_t ReservedCommand31(std::int16_t param) { return SendCommand(PTZCommand::ReservedCommand31, param); }
    std::int32_t ReservedCommand33() { return SendSimpleCommand(PTZCommand::ReservedCommand33); }
    std::int32_t ReservedCommand34(std::int16_t column, std::int16_t param)
    {
        return SendCommandAtSpeed(PTZCommand::ReservedCommand34, column, param);
    }

    std::int32_t m_iSpeedSelector = 0; // The speed in continuous mode, the level (1 to 3) in discrete mode.
    std::int32_t m_nRing = kUntimedRing;
    TableMode m_TableMode = TableMode::Continuous;
    PTZFrame m_Frame{};

protected:
    struct Request {
        PTZCommand code;
        std::int16_t column;
        std::int16_t param;
    };

    explicit PTZBase(const PTZCapabilities& capabilities) : m_Capabilities(capabilities) {}

    // Writes into a cleared frame and returns the duration.
    virtual std::int32_t Build(PTZFrame& frame, const Request& request) = 0;

    SpeedEntry SpeedFor(const Request& request) const;

private:
    const PTZCapabilities m_Capabilities;
    SpeedTable m_SpeedTable{};
    SpeedTable m_UniformSpeedTable{};
    std::int32_t m_nAddress = 0;
    std::int32_t m_nAddressIndex = 0;
    std::int32_t m_nStateRow = 0;
    std::int32_t m_nLastResult = 0;
};

} // namespace vantorix
