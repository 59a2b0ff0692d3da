#include "adapter/adaptor/AddressAssignment.h"

#include "adapter/documents/Text.h"
#include "adapter/module/DeviceGroup.h"
#include "adapter/module/SingletonAdapter.h"
#include "platform/com/Bstr.h"
#include "platform/os/HardwareAddress.h"

#include <array>
#include <cstdio>

namespace vantorix {
namespace {

using namespace std::chrono_literals;

constexpr std::size_t kHardwareAddressLength = 12;
constexpr auto kAnswerTime = 25s;

// What hosts get when the wait was ended by something other than an answer or the time.
constexpr auto kBrokenOff = static_cast<HRESULT>(0xFFFFFFFF);

constexpr std::string_view kOutcomePlace = "CAdaptor::AssignAddress";
constexpr Place kReceiver{"CAdaptor", "SocketThreadProc"};

// The first word after the two start tags, cut to the length of an address. Empty when there is none.
std::string TargetOf(std::string_view document)
{
    constexpr std::string_view kHead = "<assignAddressParameters><hardwareAddress>";
    constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";
    if (!document.starts_with(kHead))
        return {};
    document.remove_prefix(std::min(document.find_first_not_of(kWhiteSpace, kHead.size()), document.size()));
    return std::string(document.substr(0, std::min(document.find_first_of(kWhiteSpace), kHardwareAddressLength)));
}

// Empty when this machine's address cannot be read.
std::string GetLocalMacAddress()
{
    const auto address = os::FirstHardwareAddress();
    if (!address)
        return {};
    const auto& [a, b, c, d, e, f] = *address;
    char text[kHardwareAddressLength + 1];
    std::snprintf(text, sizeof text, "%02X%02X%02X%02X%02X%02X", a, b, c, d, e, f);
    return text;
}

void LogSocketError(const char* step)
{
    const int error = os::LastSocketError();
    WriteLog(L_ERROR, std::string("CAdaptor::AssignAddress() ") + step + ", E_FAIL: ",
             "WSAGetLastError: " + std::to_string(error));
}

// Null, and logged, on failure.
std::unique_ptr<os::Socket> OpenGroupSocket(const Call& call)
{
    auto socket = os::Socket::Udp();
    if (!socket)
        call.Log(L_ERROR, "E_FAIL: Couldnt Open the Socket");
    else if (!socket->ReuseAddress())
        LogSocketError("Reuse Address");
    else if (!socket->Bind({os::kAnyAddress, kDeviceGroup.port}))
        LogSocketError("Unable to Bind");
    else if (!socket->JoinGroup(kDeviceGroup.address))
        LogSocketError("Adding member failed");
    else
        return socket;
    return nullptr;
}

// The text of the next datagram: its bytes up to the first zero.
os::Socket::Received receivefrom(os::Socket& socket, std::span<char> buffer, os::Deadline deadline,
                                 os::Events interrupts)
{
    // A busy group always has a datagram ready, so the receive alone would never time out.
    if (deadline.HasPassed())
        return {os::Io::TimedOut, {}};

    kReceiver.Log(L_LOG, "Enter the while loop");
    WriteLog(L_LOG, "CAdaptor::receivefrom()****************************", "Before receive");
    const auto [status, bytes] = socket.Receive(buffer, deadline, interrupts);
    const std::string_view text = bytes.substr(0, bytes.find('\0'));
    if (status == os::Io::Failed)
        WriteLog(L_ERROR, "CAdaptor::receivefrom()", std::to_string(os::LastSocketError()));
    else if (status == os::Io::Done)
        WriteLog(L_LOG, "CAdaptor::receivefrom()~~~~~~~~~~~~~~~~~~~~~~~~~~~~", text);
    return {status, text};
}

HRESULT ResultOf(std::string_view answer)
{
    if (Contains(answer, "<SUCCESS>"))
        return S_OK;
    WriteLog(L_ERROR, kOutcomePlace, "failed");
    return E_FAIL;
}

} // namespace

// An answer names the requester and not the device, so calls that overlapped would take each other's. They queue.
class AddressAssignment::Turn {
public:
    explicit Turn(AddressAssignment& owner) : m_owner(owner)
    {
        std::unique_lock lock(owner.m_mutex);
        const unsigned turn = owner.m_turnsGiven++;
        owner.m_turnEnded.wait(lock, [&] { return owner.m_turnsEnded == turn; });
    }

    Turn(const Turn&) = delete;
    Turn& operator=(const Turn&) = delete;

    ~Turn()
    {
        const std::lock_guard lock(m_owner.m_mutex);
        ++m_owner.m_turnsEnded;
        m_owner.m_turnEnded.notify_all();
    }

private:
    AddressAssignment& m_owner;
};

HRESULT AddressAssignment::Assign(const Call& call, BSTR parameters)
{
    if (!CSingletonAdapter::InitWinsock()) {
        call.Log(L_ERROR, "E_FAIL: Failed to do WSAStartup");
        return E_FAIL;
    }
    if (!parameters) {
        call.Log(L_ERROR, "Return: Empty parameters");
        return call.Fail(Message::InvalidParameters);
    }
    const std::string document = com::ToText(parameters);
    const std::string target = TargetOf(document);
    if (target.empty())
        return call.Fail(Message::ParseFailed);

    const Turn turn(*this);
    return m_stopped.IsSet() ? kBrokenOff : Exchange(call, target, document);
}

void AddressAssignment::Stop()
{
    m_stopped.Set();
    const Turn last(*this);
}

HRESULT AddressAssignment::Exchange(const Call& call, const std::string& target, const std::string& document)
{
    const std::string requester = GetLocalMacAddress();
    if (requester.empty()) {
        call.Log(L_ERROR, "E_FAIL: Unable to read the local hardware address");
        return E_FAIL;
    }
    const std::string request = "SET_" + target + '_' + requester + '_' + document;
    // The device reads up to the first zero byte, so there has to be room for one.
    if (request.size() >= kDatagramBytes) {
        call.Log(L_ERROR, "E_FAIL: The parameters do not fit into the request");
        return E_FAIL;
    }

    m_hExitEvent.Reset();
    const auto socket = OpenGroupSocket(call);
    if (!socket)
        return E_FAIL;
    const std::string datagram = request + std::string(kDatagramBytes - request.size(), '\0');
    if (socket->SendTo(kDeviceGroup, datagram, kAnswerTime, {&m_stopped}) != os::Io::Done) {
        LogSocketError("Unable to Send");
        return E_FAIL;
    }

    const HRESULT result = AwaitAnswer(call, *socket, request, requester);
    if (result != kBrokenOff)
        m_hExitEvent.Set();
    return result;
}

HRESULT AddressAssignment::AwaitAnswer(const Call& call, os::Socket& socket, std::string_view request,
                                       std::string_view requester)
{
    kReceiver.Log(L_PRINT, "Entered1");
    kReceiver.Log(L_PRINT, "Entered2");
    const os::Deadline deadline = kAnswerTime;
    std::array<char, kDatagramBytes> buffer;
    for (;;) {
        const auto [status, text] = receivefrom(socket, buffer, deadline, {&m_hExitEvent, &m_stopped});
        if (status == os::Io::TimedOut) {
            WriteLog(L_ERROR, kOutcomePlace, "Timeout Couldnt receive any reply message");
            return E_FAIL;
        }
        if (status != os::Io::Done) {
            const bool interrupted = status == os::Io::Interrupted;
            kReceiver.Log(L_LOG, interrupted ? "Exit Event Triggered" : "Set m_hAssignExitEvent");
            call.Log(L_ERROR, interrupted ? "Exit Event triggered" : "Assign Exit Event triggered");
            return kBrokenOff;
        }
        // The group returns our own request, which would pass for an answer if its document held the marker.
        if (text != request && Contains(text, "STATUS_") && Contains(text, requester))
            return ResultOf(text);
    }
}

} // namespace vantorix
