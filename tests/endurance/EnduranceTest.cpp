// What months inside a host come to: the same things over and over, after which the process holds what it held before.
#include "tests/camerahead/HeadTest.h"
#include "tests/support/Usage.h"

#include <array>
#include <atomic>
#include <future>

namespace vantorix::test {
namespace {

// Strings and vectors keep the largest capacity that they have needed.
constexpr std::int64_t kHeapNoiseBytes = 8 * 1024;

// This model has alarm contacts and a camera head, so its session starts every kind of thread.
simulator::Settings TirelessDevice()
{
    return {.model = "KTLB1", .fragmentSize = 400, .keepsMessages = false};
}

// A thread is listed for a moment after it has been joined, and the simulator closes its side in its own time.
Usage SettledUsage()
{
    std::this_thread::sleep_for(1s);
    return CurrentUsage();
}

void ExpectBackAt(const Usage& before)
{
    Usage now;
    Eventually([&] {
        now = CurrentUsage();
        return now.threads <= before.threads && now.descriptors <= before.descriptors + kHandlesMadeOnDemand &&
               now.heapBytes <= before.heapBytes + kHeapNoiseBytes;
    });
    ASSERT_TRUE(before.threads > 0 && before.descriptors > 0 && before.heapBytes > 0) << "nothing was measured";
    EXPECT_LE(now.threads, before.threads);
    EXPECT_LE(now.descriptors, before.descriptors + kHandlesMadeOnDemand);
    EXPECT_LE(now.heapBytes, before.heapBytes + kHeapNoiseBytes);
}

// The release comes while the pulse is still running, with a sink connected.
void OpenUseAndRelease(const simulator::Device& simulated)
{
    const auto device = OpenDevice(simulated.ConnectionDocument());
    ASSERT_TRUE(device);
    const EventRecorder sink(device.Get(), DIID__IStreamDeviceEvents);
    ASSERT_EQ(device->GetConfiguration(Bstr().Put()), S_OK);
    ASSERT_EQ(device->PulseOutputValue(Bstr("1").Get(), 1, 1000), S_OK);
    const auto head = NewHead();
    ASSERT_EQ(head->Initialize(nullptr, device.Get(), nullptr), S_OK);
    ASSERT_EQ(head->DiscretePTZ(50, 0, 0), S_OK);
}

using EnduranceTest = HostTest;

TEST_F(EnduranceTest, AThousandSessionsLeaveNothingBehind)
{
    const simulator::Device simulated(TirelessDevice());
    const auto cycle = [&](int times) {
        for (int done = 0; done < times && !HasFailure(); ++done)
            OpenUseAndRelease(simulated);
    };

    cycle(20);
    const Usage before = SettledUsage();
    cycle(1000);
    ExpectBackAt(before);
    EXPECT_EQ(simulated.Logins(), 1020);
}

// A session that lives through outages, one for each cycle of the keep-alive.
class Site {
public:
    Site() { com::ThrowIfFailed(m_head->Initialize(nullptr, m_device.Get(), nullptr)); }

    void EndureOutages(int count)
    {
        std::atomic<int> returns = 0;
        EventRecorder sink(m_device.Get(), DIID__IStreamDeviceEvents, [&](const FiredEvent& event) {
            returns += event.id == kOnAlarmStatusChange && Contains(event.arguments.at(0), ">Connected<");
            return S_OK;
        });

        {
            const std::jthread hosts[] = {
                KeepCalling([this] { ReadAndWriteConfiguration(); }),
                KeepCalling([this] { m_device->GetAlarmStatus(Bstr().Put()); }),
                KeepCalling([this] { m_device->PulseOutputValue(Bstr("1").Get(), 1, 3); }),
                KeepCalling([this] { m_head->DiscretePTZ(50, 0, 0); }),
            };
            for (int outage = 1; outage <= count; ++outage) {
                if (outage % 2)
                    m_simulated.DropConnections();
                else
                    m_simulated.SendRaw("\x01\xff no protocol at all\r\n\r\n");
                EXPECT_TRUE(Eventually([&] { return returns == outage; }, 3 * kPatience)) << "outage " << outage;
            }
        }

        EXPECT_EQ(ReadAndWriteConfiguration(), S_OK);
        sink.Disconnect(m_device.Get());
    }

private:
    static std::jthread KeepCalling(std::function<void()> call)
    {
        return std::jthread([call = std::move(call)](const std::stop_token& stop) {
            for (; !stop.stop_requested(); std::this_thread::sleep_for(20ms)) {
                call();
                TakeError();
            }
        });
    }

    HRESULT ReadAndWriteConfiguration()
    {
        Bstr configuration;
        const HRESULT result = m_device->GetConfiguration(configuration.Put());
        return FAILED(result) ? result : m_device->SetConfiguration(configuration.Get());
    }

    simulator::Device m_simulated{TirelessDevice()};
    const ComPtr<IStreamDevice> m_device = OpenDevice(m_simulated.ConnectionDocument());
    const ComPtr<ICameraHead2> m_head = NewHead();
};

// Measured while the sessions are open: what grows inside one would go unseen after its release.
TEST_F(EnduranceTest, TwentyOutagesUnderCallingHostThreadsLeaveNothingBehind)
{
    if (!kUsageStillWhileBusy)
        GTEST_SKIP() << "this system's counts drift while sessions are at work";
    std::array<Site, 4> sites;
    const auto endureOnEachSite = [&](int outages) {
        std::vector<std::future<void>> running;
        for (Site& site : sites)
            running.push_back(std::async(std::launch::async, &Site::EndureOutages, &site, outages));
        for (auto& site : running)
            site.get();
    };

    endureOnEachSite(2);
    const Usage before = SettledUsage();
    endureOnEachSite(5);
    ExpectBackAt(before);
}

} // namespace
} // namespace vantorix::test
