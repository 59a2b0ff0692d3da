// 500 idle sessions, opened through COM and each with an event sink, against 500 bare connections that have a thread
// each and send a ping at the same interval. A bare one does not log in, so it gets the response to its ping but not
// the device's <PingRsp/>, which the adapter also takes and answers.
// Every session has a device of its own, in another process. Memory is the growth of this process's resident set, which
// leaves out what the kernel keeps for threads and sockets. Time is this process's, in user mode and in the kernel.
#include "benchmarks/BareSocket.h"
#include "benchmarks/DeviceFarm.h"
#include "benchmarks/Measure.h"
#include "benchmarks/OpenDevice.h"
#include "platform/rtsc/Message.h"

#include <array>
#include <condition_variable>
#include <ctime>
#include <deque>
#include <fstream>
#include <malloc.h>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>

namespace vantorix::benchmark {
namespace {

using namespace std::literals;

constexpr int kSessions = 500;
constexpr auto kIdleTime = 60s;
constexpr auto kPingInterval = 5s;
constexpr int kLeastPings = kIdleTime / kPingInterval - 1;
// A session takes two descriptors here, and its device four in the other process, which inherits the limit.
constexpr rlim_t kDescriptors = 5 * kSessions;

class AdapterSession {
public:
    static constexpr int kLogins = 1;

    explicit AdapterSession(std::uint16_t port) : m_device(OpenDevice(port)) {}

    bool WasLost() const { return m_lost; }

private:
    static constexpr DISPID kOnAlarmStatusChange = 1;

    std::atomic<bool> m_lost = false;
    const Owned<IStreamDevice> m_device;
    const Subscription m_alarms{*m_device, DIID__IStreamDeviceEvents, kOnAlarmStatusChange,
                                [this](const std::string& status) {
                                    if (status.find("SessionDisconnect") != std::string::npos)
                                        m_lost = true;
                                    return false;
                                }};
};

class BareSession {
public:
    static constexpr int kLogins = 0;

    explicit BareSession(std::uint16_t port) : m_socket(BareSocket::Connect(port)) {}

    bool WasLost() const { return m_lost; }

private:
    void KeepAlive(const std::stop_token& stop)
    {
        const std::string ping = rtsc::FormatUserData("rtsp://127.0.0.1/", 1, "<PingReq/>\0"sv);
        std::array<char, 256> buffer;
        std::mutex mutex;
        std::unique_lock lock(mutex);
        std::condition_variable_any pause;
        while (!m_lost && !pause.wait_for(lock, stop, kPingInterval, [&] { return stop.stop_requested(); }))
            m_lost = !m_socket.Send(ping) || m_socket.Receive(buffer).empty();
    }

    std::atomic<bool> m_lost = false;
    const BareSocket m_socket;
    std::jthread m_thread{[this](const std::stop_token& stop) { KeepAlive(stop); }};
};

void RaiseDescriptorLimit()
{
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = std::max(limit.rlim_cur, kDescriptors);
    Require(setrlimit(RLIMIT_NOFILE, &limit) == 0, "The sessions need 2500 descriptors, more than ulimit -Hn allows");
}

double ResidentKiB()
{
    std::ifstream counts("/proc/self/statm");
    double mappedPages = 0;
    double residentPages = 0;
    Require(!(counts >> mappedPages >> residentPages).fail(), "Cannot read /proc/self/statm");
    return residentPages * getpagesize() / 1024;
}

struct Usage {
    double lost = 0;
    double kibPerSession = 0;
    double percentOfCore = 0;
};

template <typename Session>
Usage HoldOpen()
{
    const DeviceFarm farm(kSessions);
    // The sessions must not live unseen in what an earlier measure has freed.
    malloc_trim(0);
    const double residentBefore = ResidentKiB();
    std::deque<Session> sessions;
    for (const DeviceFarm::View& view : farm.Views())
        sessions.emplace_back(view.port);

    const std::clock_t start = std::clock();
    std::this_thread::sleep_for(kIdleTime);
    const std::chrono::duration<double> busy(static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC);
    Usage usage{.kibPerSession = (ResidentKiB() - residentBefore) / kSessions, .percentOfCore = 100 * busy / kIdleTime};

    // Also lost: a session that came back without telling the host, and one that saved time by not pinging.
    const std::vector<DeviceFarm::View> views = farm.Views();
    for (int index = 0; index < kSessions; ++index) {
        const DeviceFarm::View& view = views[index];
        usage.lost += sessions[index].WasLost() || view.logins != Session::kLogins || view.openConnections != 1 ||
                      view.pings < kLeastPings;
    }
    return usage;
}

} // namespace

Results MeasureSessions()
{
    RaiseDescriptorLimit();
    const Usage adapter = HoldOpen<AdapterSession>();
    const Usage bare = HoldOpen<BareSession>();
    constexpr auto kAbsolute = Result::Limits::Figure;
    return {{"500 sessions, lost in 60 s", "sessions", adapter.lost, bare.lost, 0, kAbsolute},
            {"500 sessions, resident memory", "KiB each", adapter.kibPerSession, bare.kibPerSession, 256, kAbsolute},
            {"500 sessions, idle", "% of a core", adapter.percentOfCore, bare.percentOfCore, 2, kAbsolute}};
}

} // namespace vantorix::benchmark
