// From a command code to a message on the wire.

#include "adapter/camerahead/CameraHead.h"
#include "adapter/camerahead/ptz/KelnetPTZ.h"
#include "adapter/camerahead/ptz/PelcoPTZ.h"
#include "adapter/camerahead/ptz/TesmarPTZ.h"
#include "adapter/camerahead/ptz/VendroPTZ.h"
#include "adapter/streamdevice/StreamDevice.h"

#include <algorithm>
#include <cstdlib>

namespace vantorix {
namespace {

template <typename Class>
std::unique_ptr<PTZBase> Make()
{
    return std::make_unique<Class>();
}

struct Protocol {
    std::unique_ptr<PTZBase> (*make)();
    bool countsFromZero; // The device's CamAddress counts from one.
    std::string_view label;
    std::int32_t maxSpeed;
};

// By the device's PTZProtocol.
constexpr Protocol kProtocols[] = {
    {Make<Pelco_pPTZ>, true, "Pelco P", 63}, {Make<Pelco_dPTZ>, false, "Pelco D", 63},
    {Make<tesmar_PTZ>, true, "TQ 7", 128},   {Make<Kelnet_PTZ>, false, "KELNET", 128},
    {Make<VendroPTZ>, true, "Vendro", 128},  {Make<Brevik_PTZ>, true, "TQ 7", 128},
};

constexpr std::int32_t kKelnetProtocol = 3;
constexpr std::int16_t kBuiltInAddress = 1;
constexpr std::int32_t kFirstLevel = 3;
constexpr LONG kFullSpeed = 100;
constexpr std::int32_t kPercentPerLevel = 34;
constexpr std::int32_t kContinuousColumn = 1; // Any would do: they all hold the same speed.

struct CommandName {
    PTZCommand code;
    std::string_view name;
};

constexpr CommandName kLoggedCommands[] = {
    {PTZCommand::MoveUp, "PTZ_MOVE_UP"},       {PTZCommand::MoveUpRight, "PTZ_MOVE_UPRIGHT"},
    {PTZCommand::MoveRight, "PTZ_MOVE_RIGHT"}, {PTZCommand::MoveDownRight, "PTZ_MOVE_DOWNRIGHT"},
    {PTZCommand::MoveDown, "PTZ_MOVE_DOWN"},   {PTZCommand::MoveDownLeft, "PTZ_MOVE_DOWNLEFT"},
    {PTZCommand::MoveLeft, "PTZ_MOVE_LEFT"},   {PTZCommand::MoveUpLeft, "PTZ_MOVE_UPLEFT"},
    {PTZCommand::FocusAuto, "FOCUSAUTO"},      {PTZCommand::FocusNear, "FOCUSNEAR"},
    {PTZCommand::FocusFar, "FOCUSFAR"},        {PTZCommand::IrisClose, "IRISCLOSE"},
    {PTZCommand::IrisOpen, "IRISOPEN"},        {PTZCommand::IrisAuto, "IRIS_ON"},
};

void LogCommand(const Place& place, PTZCommand code)
{
    for (const CommandName& row : kLoggedCommands) {
        if (row.code == code)
            place.Log(L_LOG, row.name);
    }
}

// The part of the frame that the device expects. Kelnet is the devices' own bus, whose messages they take bare.
std::string_view PayloadOf(const PTZFrame& frame, CameraHeadRoute route, std::int32_t protocol)
{
    if (route == CameraHeadRoute::None)
        return {};
    const std::string_view whole(reinterpret_cast<const char*>(frame.data()), frame[0]);
    const bool bare =
        route == CameraHeadRoute::BuiltIn || (route == CameraHeadRoute::SerialPort && protocol == kKelnetProtocol);
    return bare ? whole.substr(std::min(Kelnet_PTZ::kBusMessageOffset, whole.size())) : whole;
}

// The devices expect the terminator.
std::string MessageOf(std::string_view payload)
{
    std::string message = "<PTZ>";
    message.append(payload).append("</PTZ>").push_back('\0');
    return message;
}

} // namespace

// A built-in head cannot change, so it keeps its protocol object whatever the device reports.
void CCameraHead::RefreshProtocol(CameraHeadLink& link)
{
    if (link.route != CameraHeadRoute::BuiltIn)
        FollowRecord(link);
    else if (!m_poPTZProtocol)
        InitializePTZInstance(link);
}

void CCameraHead::FollowRecord(CameraHeadLink& link)
{
    const bool builtInIsMissing = link.route == CameraHeadRoute::BuiltIn && !m_poPTZProtocol;
    if (!builtInIsMissing && link.protocol == m_nPTZProtocol && link.camAddress == m_nCamAddress)
        return;
    InitializePTZInstance(link);
    m_nPTZProtocol = link.protocol;
    m_nCamAddress = link.camAddress;
}

// Leaves no protocol object when the device names a protocol that does not exist.
void CCameraHead::InitializePTZInstance(CameraHeadLink& link)
{
    DeletePTZInstance();
    if (link.route == CameraHeadRoute::BuiltIn) {
        link.protocol = kKelnetProtocol;
        link.camAddress = kBuiltInAddress;
        if (const auto device = m_pStreamDevice.Lock())
            device->AssumeCameraHead(kKelnetProtocol, kBuiltInAddress);
    }
    if (link.protocol < 0 || link.protocol >= std::ssize(kProtocols))
        return;

    const Protocol& protocol = kProtocols[link.protocol];
    const std::int32_t address = protocol.countsFromZero ? ZeroBasedAddress(link.camAddress) : link.camAddress;
    m_poPTZProtocol = protocol.make();
    m_poPTZProtocol->Configure(kFirstLevel, PTZBase::kUntimedRing, address);
    m_poPTZProtocol->LoadSpeedTable(protocol.label, kGenericSpeedTable);
    m_nMaxSpeed = protocol.maxSpeed;
}

// The direction is in the code, so only the size of the percentage counts.
void CCameraHead::SendPTZCommand(CameraHeadLink& link, PTZCommand code, LONG lPercentSpeed)
{
    LogCommand(CallOf("SendPTZCommand"), code);
    RefreshProtocol(link);
    if (m_poPTZProtocol) {
        const LONG percent = std::abs(std::clamp<LONG>(lPercentSpeed, -kFullSpeed, kFullSpeed));
        m_poPTZProtocol->m_iSpeedSelector = m_bDiscretePTZ
                                                ? percent / kPercentPerLevel + 1
                                                : std::min<LONG>(percent * m_nMaxSpeed / kFullSpeed, m_nMaxSpeed - 1);
        GetBytes(code);
    }
    PTZBytesSendToCamera(link);
}

void CCameraHead::SendNumberedCommand(const CameraHeadLink& link, PTZCommand code, LONG number)
{
    if (PTZBase* const protocol = m_poPTZProtocol.get()) {
        if (!protocol->AcceptsNumber(code, number)) {
            if (IsLogged(L_ERROR))
                CallOf("SendNumberedCommand").Log(L_ERROR, "Invalid preset or tour number " + std::to_string(number));
            return;
        }
        protocol->BuildCommand(protocol->m_Frame, code, static_cast<std::int16_t>(protocol->m_iSpeedSelector),
                               static_cast<std::int16_t>(number));
    }
    PTZBytesSendToCamera(link);
}

// Builds the frame in the protocol object's buffer. A continuous command keeps the ring of the last discrete one.
void CCameraHead::GetBytes(PTZCommand code)
{
    PTZBase& protocol = *m_poPTZProtocol;
    protocol.m_TableMode = m_bDiscretePTZ ? PTZBase::TableMode::Discrete : PTZBase::TableMode::Continuous;
    if (m_bDiscretePTZ)
        protocol.m_nRing = protocol.m_iSpeedSelector;
    const std::int32_t column = m_bDiscretePTZ ? protocol.m_iSpeedSelector - 1 : kContinuousColumn;
    protocol.LoadSpeedTable("Generic Protocol", kGenericSpeedTable);
    m_nPTZDuration = protocol.BuildCommand(protocol.m_Frame, code, static_cast<std::int16_t>(column),
                                           static_cast<std::int16_t>(protocol.m_nRing));
}

void CCameraHead::PTZBytesSendToCamera(const CameraHeadLink& link)
{
    const Call call = CallOf("PTZBytesSendToCamera");
    if (!m_poPTZProtocol)
        return call.Log(L_ERROR, "No PTZ protocol is selected");
    // Without a connection to the master nothing is tried until the host initializes again: a master that is away
    // would otherwise hold every command up for a connection attempt.
    if (link.route == CameraHeadRoute::Master && !m_master.IsOpen())
        return;

    const std::string message = MessageOf(PayloadOf(m_poPTZProtocol->m_Frame, link.route, m_nPTZProtocol));
    if (SendOnce(link, message))
        return;
    call.Log(L_ERROR, "CCameraHead::PTZBytesSendToCamera RTSC_sendUserData Failed");
    // Meanwhile the device may have opened a new session, or have been released.
    if (const auto current = ReadLink(); current && SendOnce(*current, message))
        call.Log(L_LOG, "CCameraHead::PTZBytesSendToCamera RTSC_sendUserData Retry Success");
    else
        call.Log(L_ERROR, "CCameraHead::PTZBytesSendToCamera RTSC_sendUserData Retry Failed");
}

// The device looks after its session, but only a failed send shows that the master's connection is lost.
bool CCameraHead::SendOnce(const CameraHeadLink& link, std::string_view message)
{
    if (link.route != CameraHeadRoute::Master) {
        return rtsc::RTSC_sendAfterCallback(link.client, message) ||
               !rtsc::Failed(rtsc::RTSC_sendUserData(link.client, message, {&m_hStopEvent}));
    }
    if (!m_master.IsOpen())
        return false;
    const bool sent = !rtsc::Failed(m_master.Send(message));
    if (!sent && !m_hStopEvent.IsSet())
        RTSC_ClientReinitialize();
    return sent;
}

} // namespace vantorix
