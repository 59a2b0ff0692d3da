#include "adapter/adaptor/Discovery.h"

#include "adapter/adaptor/ReturnByException.h"
#include "adapter/adaptor/ServiceName.h"
#include "adapter/module/Place.h"
#include "adapter/module/SingletonAdapter.h"
#include "platform/com/ModuleCount.h"
#include "platform/os/System.h"

#include <algorithm>
#include <memory>
#include <system_error>
#include <utility>

namespace vantorix {
namespace {

constexpr char kServiceType[] = "_Gorvanel._tcp";
constexpr char kDomain[] = "local";
constexpr std::chrono::seconds kSilence{15};
// After a pass that failed, the next one follows this much later, unless the discovery has ended meanwhile.
constexpr std::chrono::milliseconds kRetryPause{2000};
// When an address assignment ends the discovery, the pass under way may still find the silence within this time.
constexpr std::chrono::milliseconds kLastPassTime{4000};
constexpr std::size_t kMaxQueuedNames = 5000;

constexpr std::string_view kOwner = "CAdaptor";
constexpr Place kStart{kOwner, "DiscoverStreamDevices2"};
constexpr Place kInitialize{kOwner, "bDiscInitialize"};
constexpr Place kThread{kOwner, "DiscoverThreadProc"};
constexpr Place kEvents{kOwner, "HandleEvents"};
constexpr Place kRun{kOwner, "DiscoverThreadRun"};
constexpr Place kReply{kOwner, "browse_reply"};
constexpr Place kPush{kOwner, "PushDevicetoQueue"};
constexpr Place kReport{kOwner, "DeviceDiscAlarmThread"};

// Ending a browse waits for the service too, and the adaptor's release waits for the discover thread.
struct EndOnModuleThread {
    void operator()(dnssd::Browse* browse) const noexcept
    {
        // Locked, so that a host that asks whether it may unload the module hears "no" and does not wait either.
        com::LockModule();
        com::RunOnModuleThread([browse] {
            delete browse;
            com::UnlockModule();
        });
    }
};

bool bDiscInitialize()
{
    const Trace trace(kInitialize);
    const bool started = CSingletonAdapter::InitWinsock();
    if (!started)
        kInitialize.Log(L_ERROR, "WinSock initialization failed");
    return started;
}

// Traces what a pass of a thread's loop finds.
bool HasEnded(const Place& place, const os::Event& ended) noexcept
{
    const bool hasEnded = ended.IsSet();
    place.Log(L_LOG, "While loop");
    place.Log(L_LOG, hasEnded ? "case2" : "case1");
    return hasEnded;
}

} // namespace

Discovery::Discovery(com::ObjectRoot& owner, os::Event& exitEvent, Report report)
    : m_owner(owner), m_hExitEvent(exitEvent), m_report(std::move(report))
{
}

void Discovery::Start()
{
    const std::lock_guard lock(m_stateMutex);
    if (m_running) {
        if (m_ended.IsSet() && !m_firingEndMarker)
            m_requested = true;
        else
            kStart.Log(L_LOG, "DiscoverThreadProc already created");
        return;
    }

    if (m_hDiscoverThread.joinable())
        m_hDiscoverThread.join(); // It has nothing left to do but return.
    Arm();
    try {
        m_hDiscoverThread = std::thread(&Discovery::DiscoverThreadProc, this);
        m_running = true;
    } catch (const std::system_error&) {
        kStart.Log(L_ERROR, "DiscoverThreadProc thread creation failed");
    }
}

void Discovery::Stop() noexcept
{
    {
        const std::lock_guard lock(m_stateMutex);
        m_stopped = true;
        m_stopping.Set();
        m_ended.Set();
    }
    if (m_hDiscoverThread.joinable())
        m_hDiscoverThread.join();
}

// Under the state's lock, so that it cannot undo a Stop.
void Discovery::Arm() noexcept
{
    m_exitWatch.reset();
    m_ended.Reset();
    m_hExitEvent.Reset();
    m_exitWatch.emplace(os::Events{&m_hExitEvent}, static_cast<Listener&>(*this));
    if (m_exitWatch->FirstSeen())
        m_ended.Set();
}

bool Discovery::TakeNextRequest() noexcept
{
    const std::lock_guard lock(m_stateMutex);
    m_running = std::exchange(m_requested, false) && !m_stopped;
    if (m_running)
        Arm();
    return m_running;
}

void Discovery::DiscoverThreadProc() noexcept
{
    const Trace trace(kThread);
    os::LowerThreadPriority();
    do {
        try {
            DiscoverThreadRun();
        } catch (...) {
            LogReturnByException(kRun, kStart.name);
        }
        m_ended.Set();
        if (m_hDeviceDiscAlarmThread.joinable())
            m_hDeviceDiscAlarmThread.join();
    } while (TakeNextRequest());
}

// A service that hangs blocks its client library, and nothing interrupts that. The pin lets the host's last Release
// return meanwhile. Nothing when the adaptor is going.
template <typename LibraryCall>
std::optional<dnssd::Error> Discovery::CallLibrary(LibraryCall call)
{
    const com::Pin pin(m_owner);
    if (!pin)
        return std::nullopt;
    return call();
}

void Discovery::DiscoverThreadRun()
{
    const Trace trace(kRun);
    if (!bDiscInitialize()) {
        kRun.Log(L_ERROR, "Unable to initialise the discovery protocol");
        return;
    }

    const std::unique_ptr<dnssd::Browse, EndOnModuleThread> browse(
        new dnssd::Browse([this](const char* name, dnssd::Error error) { browse_reply(name, error); }));
    const std::optional<dnssd::Error> opened = CallLibrary([&] { return browse->Open(kServiceType, kDomain); });
    if (!opened)
        return;
    if (*opened != dnssd::kNoError)
        return BreakOff("DNSServiceBrowse", *opened);

    kEvents.Log(L_PRINT, "Enter");
    try {
        HandleEvents(*browse);
    } catch (...) {
        kEvents.Log(L_ERROR, "General Exception");
    }
    kEvents.Log(L_PRINT, "return");
}

os::Io Discovery::AwaitReply(dnssd::Browse& browse, os::Clock::time_point deadline, const os::Event& interrupt) noexcept
{
    kEvents.Log(L_LOG, "Enter1");
    kEvents.Log(L_LOG, m_ended.IsSet() ? "case2" : "case1");
    kEvents.Log(L_LOG, "Enter1 before select");
    const os::Io outcome = browse.Wait(deadline, {&interrupt});
    // The number of sockets that are ready, as select counts them.
    kEvents.Log(L_LOG, outcome == os::Io::Done ? "1" : outcome == os::Io::Failed ? "-1" : "0");
    return outcome;
}

// Passes over the browse's socket until the network has been silent for kSilence. A pass that fails ends only itself:
// the next one follows after a pause. Once the exit event is set, the pass under way has kLastPassTime left to find
// the silence; a Stop ends it at once.
void Discovery::HandleEvents(dnssd::Browse& browse)
{
    // The silence is counted from the last reply: the socket also stirs for the library's own business. A pass that
    // failed does not start it anew, so a library that keeps failing still lets the discovery end, at its first failed
    // pass after the silence. A pass after the pause reads the socket even when the silence has come meanwhile.
    m_lastReply = os::Clock::now();
    std::optional<os::Clock::time_point> lastMoment;
    constexpr std::string_view kBrokenOff = "Discovery broken off by the exit event";
    // At the last moment, or before it: the end marker when the silence has come by then, and otherwise none.
    const auto endLastPass = [&](os::Clock::time_point silence) {
        if (silence <= *lastMoment)
            return EndAfterSilence();
        kRun.Log(L_ERROR, kBrokenOff);
    };
    for (;;) {
        if (!lastMoment && m_ended.IsSet())
            lastMoment = os::Clock::now() + kLastPassTime;
        const os::Clock::time_point silence = m_lastReply + kSilence;
        // A socket that keeps stirring does not stretch the last moment either.
        if (lastMoment && os::Clock::now() >= *lastMoment)
            return endLastPass(silence);
        const os::Io outcome = lastMoment ? AwaitReply(browse, std::min(silence, *lastMoment), m_stopping)
                                          : AwaitReply(browse, silence, m_ended);
        if (outcome == os::Io::Interrupted) {
            if (m_stopping.IsSet())
                return;
            continue;
        }
        if (outcome == os::Io::TimedOut)
            return lastMoment ? endLastPass(silence) : EndAfterSilence();

        if (outcome == os::Io::Done) {
            kEvents.Log(L_ERROR, "Enter3");
            const std::optional<dnssd::Error> error = CallLibrary([&] { return browse.Process(); });
            kEvents.Log(L_ERROR, "Enter4");
            if (!error)
                return;
            if (*error == dnssd::kNoError)
                continue;
            LogFailure("DNSServiceProcessResult", *error);
        } else {
            LogFailure("select", dnssd::kUnknownError);
        }
        if (m_stopping.IsSet())
            return;
        if (!lastMoment && os::Clock::now() >= m_lastReply + kSilence)
            return EndAfterSilence();
        if (lastMoment || m_ended.Wait(kRetryPause)) {
            if (!m_stopping.IsSet())
                kRun.Log(L_ERROR, kBrokenOff);
            return;
        }
    }
}

// Until the end marker's sink has returned, the discovery still runs, also when an address assignment has ended it
// already: a request from inside the sink is not kept for the next one.
void Discovery::EndAfterSilence()
{
    const auto firing = [this](bool value) {
        const std::lock_guard lock(m_stateMutex);
        m_firingEndMarker = value;
    };
    firing(true);
    try {
        m_report("");
    } catch (...) {
        firing(false);
        throw;
    }
    firing(false);
    m_hExitEvent.Set();
}

void Discovery::browse_reply(const char* name, dnssd::Error error) noexcept
{
    kReply.Log(L_PRINT, "Enter");
    m_lastReply = os::Clock::now();
    if (error != dnssd::kNoError)
        kReply.Log(L_ERROR, dnssd::GetDNSServiceErrorText(error));
    if (name)
        PushDevicetoQueue(name);
    kReply.Log(L_PRINT, "return");
}

void Discovery::LogFailure(std::string_view step, dnssd::Error error)
{
    kRun.Log(L_ERROR, std::string(step).append(" failed: ").append(dnssd::GetDNSServiceErrorText(error)));
}

// Leaves the exit event alone: an address assignment that is under way goes on.
void Discovery::BreakOff(std::string_view step, dnssd::Error error)
{
    m_ended.Set();
    LogFailure(step, error);
}

void Discovery::PushDevicetoQueue(const char* name) noexcept
try {
    {
        const std::lock_guard lock(m_csDeviceQueue);
        if (m_vecDeviceQueue.size() < kMaxQueuedNames)
            m_vecDeviceQueue.emplace_back(name);
        m_queueFilled.Set();
    }
    kPush.Log(L_LOG, name);
    StartReportThread();
} catch (...) {
    kPush.Log(L_ERROR, "Return Exception");
}

std::optional<std::string> Discovery::PopDeviceFromQueue()
{
    const std::lock_guard lock(m_csDeviceQueue);
    if (m_vecDeviceQueue.empty()) {
        m_queueFilled.Reset();
        return std::nullopt;
    }
    std::string name = std::move(m_vecDeviceQueue.front());
    m_vecDeviceQueue.pop_front();
    return name;
}

// After a failure the names stay queued, and the next one tries again.
void Discovery::StartReportThread() noexcept
try {
    if (m_hDeviceDiscAlarmThread.joinable())
        kPush.Log(L_LOG, "DeviceDiscAlarmThread thread already created");
    else
        m_hDeviceDiscAlarmThread = std::thread(&Discovery::DeviceDiscAlarmThread, this);
} catch (...) {
    kPush.Log(L_ERROR, "DeviceDiscAlarmThread thread creation failed");
}

void Discovery::DeviceDiscAlarmThread() noexcept
{
    const Trace trace(kReport);
    while (!HasEnded(kReport, m_ended)) {
        try {
            const std::optional<std::string> name = PopDeviceFromQueue();
            if (!name) {
                kReport.Log(L_LOG, "Count==0");
                os::WaitAny({&m_ended, &m_queueFilled});
            } else if (const std::optional<std::string> document = DescribeDevice(*name)) {
                m_report(*document);
                kReport.Log(L_LOG, "Fire_OnDiscoveredStreamDevice Called");
            } else {
                kReport.Log(L_ERROR, "Invalid replyname");
            }
        } catch (...) {
            kReport.Log(L_ERROR, "Invalid replyname catch");
        }
    }
}

} // namespace vantorix
