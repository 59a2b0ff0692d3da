#pragma once

#include "platform/com/ObjectRoot.h"
#include "platform/dnssd/Browse.h"
#include "platform/os/Event.h"

#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace vantorix {

// An adaptor's search for devices by DNS-SD. The discover thread browses and queues the names that it hears; the report
// thread hands them to the host, so that a slow sink does not hold up the browse.
class Discovery final : private os::EventWatch::Listener {
public:
    // Gets each device's document, and an empty text when the network has fallen silent. Called under no lock.
    using Report = std::function<void(std::string_view document)>;

    // A discovery resets `exitEvent` when it starts, ends when someone sets it, and sets it after its end marker.
    Discovery(com::ObjectRoot& owner, os::Event& exitEvent, Report report);
    ~Discovery() { Stop(); }

    // Does nothing while a discovery runs, and never waits for one. It may be called from inside a report.
    void Start();

    // Ends the threads for good. Not from inside a report.
    void Stop() noexcept;

private:
    void Wake() noexcept override { m_ended.Set(); }

    void Arm() noexcept;
    bool TakeNextRequest() noexcept;
    void DiscoverThreadProc() noexcept;
    void DiscoverThreadRun();
    void HandleEvents(dnssd::Browse& browse);
    os::Io AwaitReply(dnssd::Browse& browse, os::Clock::time_point deadline, const os::Event& interrupt) noexcept;
    void EndAfterSilence();
    template <typename LibraryCall>
    std::optional<dnssd::Error> CallLibrary(LibraryCall call);
    void browse_reply(const char* name, dnssd::Error error) noexcept;
    static void LogFailure(std::string_view step, dnssd::Error error);
    void BreakOff(std::string_view step, dnssd::Error error);

    void PushDevicetoQueue(const char* name) noexcept;
    std::optional<std::string> PopDeviceFromQueue();
    void StartReportThread() noexcept;
    void DeviceDiscAlarmThread() noexcept;

    com::ObjectRoot& m_owner;
    os::Event& m_hExitEvent;
    const Report m_report;

    // What the threads wait for. It follows the exit event, but stays set when an address assignment resets that one.
    os::Event m_ended;
    os::Event m_stopping; // Set by Stop alone, which ends a discovery at once.
    std::optional<os::EventWatch> m_exitWatch;

    std::mutex m_stateMutex;
    bool m_running = false;
    bool m_requested = false; // The next discovery, asked for while the last one's threads were winding up.
    // While it is set, a request belongs to the discovery that is ending.
    bool m_firingEndMarker = false;
    std::atomic<bool> m_stopped = false;
    std::thread m_hDiscoverThread;

    // The discover thread's own.
    os::Clock::time_point m_lastReply;
    std::thread m_hDeviceDiscAlarmThread;

    std::mutex m_csDeviceQueue;
    std::deque<std::string> m_vecDeviceQueue;
    os::Event m_queueFilled;
};

} // namespace vantorix
