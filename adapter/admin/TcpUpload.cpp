#include "adapter/admin/TcpUpload.h"

#include "adapter/admin/SocketError.h"
#include "adapter/admin/UploadProtocol.h"
#include "adapter/module/Errors.h"
#include "adapter/module/SingletonAdapter.h"

#include <array>
#include <deque>
#include <mutex>
#include <thread>

namespace vantorix {
namespace {

constexpr std::uint16_t kUploadPort = 9999;
constexpr std::size_t kMaxChunkBytes = 100;
constexpr std::size_t kMaxQueuedChunks = 5000;

constexpr Place kSession{"CAdmin", "upload"};
constexpr Place kReceiver{"CAdmin", "SocketThreadProc1"};

constexpr auto kConnectionError = UploadStatus::Failure("Connection Error.");
constexpr UploadStatus kNoSocket{UploadStatus::kFailed, "Failure: Unable to Connect to the Device"};

// The protocol has no framing: what one receive returns is one message. So a thread of its own keeps receiving while a
// sink holds the upload thread, or the messages would run together.
class ChunkReceiver {
public:
    explicit ChunkReceiver(os::Socket& socket) : m_socket(socket), m_thread([this] { SocketThreadProc1(); }) {}

    ~ChunkReceiver()
    {
        m_hExitEvent.Set();
        m_thread.join();
    }

    // The oldest chunk. Nothing when `stop` is set, or when the connection is gone and every chunk has been taken.
    std::optional<std::string> Next(const os::Event& stop)
    {
        os::WaitAny({&stop, &m_hDataEvent, &m_hExitEvent});
        return stop.IsSet() ? std::nullopt : QPopFront();
    }

private:
    void SocketThreadProc1() noexcept
    {
        Contained(kReceiver.className, kReceiver.name, [this] {
            std::array<char, kMaxChunkBytes> buffer;
            os::Socket::Received received;
            while ((received = m_socket.Receive(buffer, os::kNever, {&m_hExitEvent})).status == os::Io::Done)
                QPushBack(received.bytes);
            if (received.status == os::Io::Failed)
                LogLastSocketError(kReceiver);
        });
        m_hExitEvent.Set();
    }

    void QPushBack(std::string_view chunk)
    {
        const std::lock_guard lock(m_csQueue);
        if (m_vecQueue.size() >= kMaxQueuedChunks)
            m_vecQueue.clear();
        m_vecQueue.emplace_back(chunk);
        m_hDataEvent.Set();
    }

    std::optional<std::string> QPopFront()
    {
        const std::lock_guard lock(m_csQueue);
        if (m_vecQueue.empty())
            return std::nullopt;
        std::string chunk = std::move(m_vecQueue.front());
        m_vecQueue.pop_front();
        if (m_vecQueue.empty())
            m_hDataEvent.Reset();
        return chunk;
    }

    os::Socket& m_socket;
    std::mutex m_csQueue;
    std::deque<std::string> m_vecQueue;
    os::Event m_hDataEvent; // Set while the queue holds a chunk.
    os::Event m_hExitEvent; // Receiving has ended, or is to end.
    std::thread m_thread;
};

// Null on failure.
std::unique_ptr<os::Socket> Connect(const char* addressText, const StatusFunction& report, const os::Event& stop)
{
    if (!CSingletonAdapter::InitWinsock())
        return nullptr;
    auto socket = os::Socket::Tcp();
    if (!socket) {
        report(kNoSocket);
        return nullptr;
    }
    const auto address = os::ParseAddress(addressText);
    if (!address) {
        kSession.Log(L_ERROR, "The address is not a dotted IPv4 address");
        return nullptr;
    }
    const os::Io connected = socket->Connect({*address, kUploadPort}, os::kNever, {&stop});
    if (connected == os::Io::Failed)
        LogLastSocketError(kSession);
    return connected == os::Io::Done ? std::move(socket) : nullptr;
}

} // namespace

void UploadOverTcp(const CUploadFirmwareParameters& parameters, const StatusFunction& report, const os::Event& stop)
{
    const auto socket = Connect(parameters.GetAddress(), report, stop);
    if (!socket)
        return report(kConnectionError);

    const auto send = [&](std::string_view message) {
        return socket->Send(message, os::kNever, {&stop}) == os::Io::Done;
    };
    UploadProtocol protocol(parameters, send, report);
    ChunkReceiver receiver(*socket);
    while (!protocol.HasEnded()) {
        if (const auto chunk = receiver.Next(stop))
            protocol.ProcessData(*chunk);
        else
            protocol.End(kConnectionError);
    }
}

} // namespace vantorix
