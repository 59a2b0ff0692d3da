// One camera-head command through COM, from the call until the device's response has let it return, against one send
// and one receive of the same bytes on a blocking socket. Each side talks to a thread that runs the same few lines, so
// the simulator's own cost is in neither.
#include "benchmarks/BareSocket.h"
#include "benchmarks/Measure.h"
#include "benchmarks/OpenDevice.h"

#include <array>
#include <mutex>

namespace vantorix::benchmark {
namespace {

using namespace std::string_view_literals;

// Whether two threads share a core decides much of a round trip, so a step is long enough to meet both cases.
constexpr int kCommandsPerStep = 500;
constexpr int kSteps = 10;
constexpr int kRounds = 8;

using Buffer = std::array<char, 4096>;

// Takes one connection and answers its camera-head commands at once. Everything else, such as the login and the pings,
// is relayed to a simulated device. On loopback a request that is sent in one piece arrives in one piece.
class Peer {
public:
    explicit Peer(const simulator::Device& device) : m_device(BareSocket::Connect(device.Port())) {}

    ~Peer()
    {
        m_listener.Shutdown();
        m_device.Shutdown();
    }

    std::uint16_t Port() const { return m_listener.Port(); }
    int Commands() const { return m_commands; }

    std::string LastRequest() const
    {
        const std::lock_guard lock(m_mutex);
        return m_lastRequest;
    }

private:
    void Serve()
    {
        const BareSocket client = m_listener.Accept();
        const auto relay = std::async(std::launch::async, [&] {
            Buffer buffer;
            for (std::string_view bytes; !(bytes = m_device.Receive(buffer)).empty();)
                client.Send(bytes);
            client.Shutdown();
        });

        constexpr auto kEnd = "</PTZ>\0"sv;
        Buffer buffer;
        for (std::string_view bytes; !(bytes = client.Receive(buffer)).empty();) {
            if (const std::size_t end = bytes.rfind(kEnd); end != bytes.npos) {
                const std::size_t start = bytes.rfind("SET_PARAMETER", end);
                m_device.Send(bytes.substr(0, start));
                Answer(client, bytes.substr(start, end + kEnd.size() - start));
                bytes.remove_prefix(end + kEnd.size());
            }
            m_device.Send(bytes);
        }
    }

    void Answer(const BareSocket& client, std::string_view request)
    {
        const std::string_view rest = request.substr(request.find("CSeq:"));
        m_response.assign("RTSP/1.0 200 OK\r\n").append(rest.substr(0, rest.find('\n') + 1)).append("\r\n");
        {
            const std::lock_guard lock(m_mutex);
            m_lastRequest = request;
        }
        ++m_commands;
        client.Send(m_response);
    }

    const BareSocket m_listener = BareSocket::Listen();
    const BareSocket m_device;
    std::string m_response;
    std::atomic<int> m_commands = 0;
    mutable std::mutex m_mutex;
    std::string m_lastRequest;
    const std::future<void> m_thread = std::async(std::launch::async, &Peer::Serve, this);
};

} // namespace

Results MeasureCameraHead()
{
    const simulator::Device device({.model = "KTLB1", .keepsMessages = false});
    Peer adapterPeer(device);
    Peer barePeer(device);

    const Owned<IStreamDevice> session = OpenDevice(adapterPeer.Port());
    // The session learns the head's protocol from the configuration.
    Owned<OLECHAR> configuration;
    Check(session->GetConfiguration(Out(configuration)), "GetConfiguration");
    Owned<ICameraHead> head;
    CreateObject(CLSID_CameraHead, IID_ICameraHead, Out(head));
    Check(head->Initialize(nullptr, session.get(), nullptr), "Initialize");
    const auto steer = [&](int) {
        for (int command = 0; command < kCommandsPerStep; ++command)
            head->StartContinuousPanTilt(command % 2 ? 50 : -50, 0);
    };
    const int before = adapterPeer.Commands();
    steer(0);
    Require(adapterPeer.Commands() > before, "The camera head sends nothing");

    const BareSocket bare = BareSocket::Connect(barePeer.Port());
    const auto exchange = [&](int) {
        const std::string request = adapterPeer.LastRequest();
        Buffer buffer;
        for (int command = 0; command < kCommandsPerStep; ++command)
            Require(bare.Send(request) && !bare.Receive(buffer).empty(), "The bare connection is lost");
    };
    exchange(0);

    const Costs costs = Compare(steer, exchange, kSteps, kRounds);
    // A bound head succeeds even when it has sent nothing.
    Require(adapterPeer.Commands() - before == barePeer.Commands(), "The two sides sent different numbers of commands");
    return {{"One PTZ command", "us", costs.figure / kCommandsPerStep, costs.baseline / kCommandsPerStep, 3}};
}

} // namespace vantorix::benchmark
