#include "adapter/admin/MulticastUpload.h"

#include "adapter/admin/FirmwareFile.h"
#include "adapter/admin/SocketError.h"
#include "adapter/module/DeviceGroup.h"
#include "adapter/module/SingletonAdapter.h"

#include <algorithm>
#include <utility>

namespace vantorix {
namespace {

using namespace std::chrono_literals;

constexpr Place kUpload{"CAdmin", "MulticastFirmwareUploadThreadProc"};

constexpr std::size_t kTagBytes = 9;
constexpr std::size_t kMaxHeaderLength = 31;

constexpr auto kLeadTime = 10ms;
constexpr unsigned kSlowDatagrams = 29;
constexpr auto kSlowPause = 2000ms;
constexpr auto kFastPause = 100ms;

constexpr std::pair<std::string_view, std::string_view> kFamilyTags[] = {
    {"VORDA IP", "FRM_VORDA"}, {"PX4DIP", "FRM_PX4IP"}, {"TMS317IP", "FRM_TMSIP"},
    {"TMD317IP", "FRM_TMDIP"}, {"KTLB1", "FRM_KTLB1"},
};

std::string FamilyTagOf(std::string_view productName)
{
    for (const auto& [name, tag] : kFamilyTags) {
        if (name == productName)
            return std::string(tag);
    }
    return std::string(kTagBytes, '\0');
}

// How one file is cut into datagrams.
class Layout {
public:
    Layout(const CUploadFirmwareParameters& parameters, std::size_t fileSize)
        : m_tag(FamilyTagOf(parameters.GetProductName())),
          m_numbers('_' + std::to_string(static_cast<std::uint32_t>(parameters.GetProductVersion())) + '_' +
                    std::to_string(fileSize) + '_'),
          m_fileSize(fileSize)
    {
    }

    // What stands before the file's bytes: the family tag and the header.
    std::string Head(unsigned sequence, std::size_t bytesLeft) const
    {
        constexpr std::size_t kKindLength = 3;
        const std::string rest = m_numbers + std::to_string(sequence) + "_#_";
        const bool isLast = bytesLeft <= kDatagramBytes - kTagBytes - kKindLength - rest.size();
        return m_tag + (sequence == 1 ? "STR" : isLast ? "END" : "CNT") + rest;
    }

    // Headers grow with the sequence number, so it may be a late one that a device has no room for.
    bool AllHeadersFit() const
    {
        std::size_t bytesLeft = m_fileSize;
        for (unsigned sequence = 1; bytesLeft != 0; ++sequence) {
            const std::size_t headBytes = Head(sequence, bytesLeft).size();
            if (headBytes > kTagBytes + kMaxHeaderLength)
                return false;
            bytesLeft -= std::min(bytesLeft, kDatagramBytes - headBytes);
        }
        return true;
    }

private:
    const std::string m_tag;
    const std::string m_numbers;
    const std::size_t m_fileSize;
};

// Null on failure.
std::unique_ptr<os::Socket> OpenGroupSocket()
{
    if (!CSingletonAdapter::InitWinsock())
        return nullptr;
    auto socket = os::Socket::Udp();
    if (socket && socket->ReuseAddress() && socket->Bind({os::kAnyAddress, kDeviceGroup.port}) &&
        socket->JoinGroup(kDeviceGroup.address))
        return socket;
    LogLastSocketError(kUpload);
    return nullptr;
}

bool SendDatagram(os::Socket& socket, const std::string& head, FirmwareFile& file, const os::Event& stop)
{
    std::string datagram = head;
    datagram.resize(kDatagramBytes, '\0');
    if (!file.Read(std::span(datagram).subspan(head.size())))
        return false;
    const os::Io sent = socket.SendTo(kDeviceGroup, datagram, os::kNever, {&stop});
    if (sent == os::Io::Failed)
        LogLastSocketError(kUpload);
    return sent == os::Io::Done;
}

std::chrono::milliseconds PauseAfter(unsigned sequence)
{
    return sequence <= kSlowDatagrams ? kSlowPause : kFastPause;
}

// The number of datagrams, once the last has gone out; nothing after a failure or a stop.
std::optional<unsigned> SendFile(const CUploadFirmwareParameters& parameters, const StatusFunction& report,
                                 const os::Event& stop)
{
    const auto socket = OpenGroupSocket();
    FirmwareFile file(parameters.GetPath());
    const Layout layout(parameters, file.Size());
    if (!socket || !file.IsUsable() || file.Size() == 0 || !layout.AllHeadersFit())
        return std::nullopt;

    for (unsigned sequence = 1;; ++sequence) {
        if (stop.Wait(kLeadTime) || !SendDatagram(*socket, layout.Head(sequence, file.BytesLeft()), file, stop))
            return std::nullopt;
        if (file.BytesLeft() == 0)
            return sequence;
        const std::uint64_t bytesSent = file.BytesRead();
        report(UploadStatus::Progress(static_cast<int>(bytesSent * UploadStatus::kComplete / file.Size())));
        stop.Wait(PauseAfter(sequence));
    }
}

} // namespace

void UploadByMulticast(const CUploadFirmwareParameters& parameters, const StatusFunction& report, const os::Event& stop,
                       os::Clock::time_point& quietUntil)
{
    const auto datagrams = SendFile(parameters, report, stop);
    if (!datagrams)
        return report(kUnableToUpload);
    // The last datagram has its pause too. The object's next upload keeps it on the wire, though the host may start
    // that upload at once.
    quietUntil = os::Clock::now() + PauseAfter(*datagrams);
    report({.percentage = UploadStatus::kComplete, .isFinal = true});
}

} // namespace vantorix
