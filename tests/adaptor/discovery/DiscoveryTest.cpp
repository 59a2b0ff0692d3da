#include "platform/os/Event.h"
#include "simulator/AddressResponder.h"
#include "tests/adaptor/discovery/DiscoveringHost.h"

namespace vantorix::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr DISPID kError = 3;
constexpr char kGate[] = "LAR_0A1B2C3D4E5F_10.0.0.5_S_Gate_2.1_3";

class DiscoveryTest : public HostTest {
protected:
    DiscoveryTest() { DiscoveryService::Isolate(); }
};

TEST_F(DiscoveryTest, RefusesBadParameters)
{
    HRESULT answer = S_OK;
    const DiscoveringHost host([&](const FiredEvent&) { return answer; });
    const auto error = [](Message message) { return Error(CLSID_Adaptor, "DiscoverStreamDevices2", message); };

    EXPECT_EQ(host.Discover(""), E_INVALIDARG);
    EXPECT_EQ(TakeError(), error(Message::InvalidParameters));
    EXPECT_THAT(host.events.Events(), IsEmpty());

    EXPECT_EQ(host.adaptor->DiscoverStreamDevices2(nullptr), E_INVALIDARG);
    EXPECT_EQ(TakeError(), error(Message::InvalidParameters));
    EXPECT_THAT(host.events.Events(),
                ElementsAre(FiredEvent{kError, {"CAdaptor::DiscoverStreamDevices2(...) Invalid Arguments."}}));

    for (const char* text : {"<other/>", "<discoveryParameters></other>"}) {
        EXPECT_EQ(host.Discover(text), E_FAIL) << text;
        EXPECT_EQ(TakeError(), error(Message::ParseFailed));
    }
    EXPECT_EQ(host.events.Events(kError).size(), 3u);

    answer = E_NOTIMPL;
    EXPECT_EQ(host.adaptor->DiscoverStreamDevices2(nullptr), E_FAIL);
    EXPECT_EQ(host.Discover("<other/>"), E_FAIL);
    EXPECT_EQ(TakeError(), std::nullopt);
}

TEST_F(DiscoveryTest, ReportsEveryReplyUntilTheSilenceAndCanBeRepeated)
{
    DiscoveryService service;
    service.Announce("___");
    service.Announce(kGate);
    const DiscoveringHost host;
    const auto gate = testing::AllOf(HasElement("name", "Gate"), HasElement("address", "10.0.0.5"));

    // The requests after the first must not start browses of their own.
    std::vector<std::jthread> callers;
    for (int i = 0; i < 4; ++i)
        callers.emplace_back([&] { EXPECT_EQ(host.Discover(), S_OK); });
    callers.clear();
    ASSERT_THAT(host.Reports(1), ElementsAre(gate));

    service.Announce("BRNS");
    const auto other = HasElement("name", "TMS317IP");
    ASSERT_THAT(host.Reports(2), ElementsAre(gate, other));

    std::this_thread::sleep_for(2s); // Sets the last reply well apart from the start.
    const auto beforeLastReply = os::Clock::now();
    service.Withdraw(kGate);
    ASSERT_THAT(host.Reports(4), ElementsAre(gate, other, gate, ""));
    EXPECT_GE(os::Clock::now() - beforeLastReply, kSilence);

    EXPECT_TRUE(Eventually([&] { return host.Discover() == S_OK && host.Reports().size() > 4; }));
    EXPECT_THAT(host.Reports(), ElementsAre(gate, other, gate, "", other));
}

// The end marker comes with the silence, also when an address assignment has ended the discovery shortly before. Until
// its sink returns the discovery runs, so a request from inside the sink starts nothing, neither then nor once the
// discovery has wound up; a request after that starts the next discovery.
TEST_F(DiscoveryTest, ARequestFromInsideEitherEndMarkerStartsNothing)
{
    const simulator::AddressResponder device("0A1B2C3D4E5F");
    for (const bool assigned : {false, true}) {
        SCOPED_TRACE(assigned ? "ended by an assignment" : "ended by the silence");
        DiscoveryService service;
        os::Event asked;
        const DiscoveringHost host([&](const FiredEvent& event) {
            if (event.id == kDiscovered && event.arguments.at(0).empty()) {
                EXPECT_EQ(host.Discover(), S_OK);
                asked.Set();
            }
            return S_OK;
        });
        const auto start = os::Clock::now();
        ASSERT_EQ(host.Discover("<discoveryParameters><timeout>1</timeout></discoveryParameters>"), S_OK);
        if (assigned) {
            std::this_thread::sleep_until(start + kSilence - 2s);
            ASSERT_EQ(host.Assign(), S_OK);
        }
        ASSERT_TRUE(asked.Wait(kSilence + kPatience));

        service.Announce(kGate);
        EXPECT_EQ(host.events.WaitFor(kDiscovered, 2, 3s).size(), 1u);
        EXPECT_TRUE(Eventually([&] { return host.Discover() == S_OK && host.Reports().size() > 1; }));
        EXPECT_THAT(host.Reports(), ElementsAre("", HasElement("name", "Gate")));
    }
}

TEST_F(DiscoveryTest, ReleaseEndsADiscoveryAtAnyStage)
{
    DiscoveryService service;
    service.Announce(kGate);
    for (const std::size_t reportsBefore : {0, 0, 0, 1, 1}) {
        DiscoveringHost host;
        ASSERT_EQ(host.Discover(), S_OK);
        ASSERT_GE(host.Reports(reportsBefore).size(), reportsBefore);
        const auto start = os::Clock::now();
        host.adaptor = {};
        EXPECT_TRUE(Eventually([] { return CanUnloadAdapter() == S_OK; }));
        EXPECT_LT(os::Clock::now() - start, kSilence - 3s) << "the release has waited for the silence";
        EXPECT_THAT(host.Reports(), testing::Not(testing::Contains("")));
    }
}

TEST_F(DiscoveryTest, AServiceThatHangsDoesNotHoldUpTheRelease)
{
    std::optional<DiscoveryService> service(std::in_place);
    service->Announce(kGate);
    DiscoveringHost browsing;
    ASSERT_EQ(browsing.Discover(), S_OK);
    ASSERT_EQ(browsing.Reports(1).size(), 1u);

    service->Hang();
    DiscoveringHost opening;
    ASSERT_EQ(opening.Discover(), S_OK);
    EXPECT_THAT(opening.events.WaitFor(kDiscovered, 1, 1s), IsEmpty());

    const auto start = os::Clock::now();
    browsing.adaptor = {};
    opening.adaptor = {};
    EXPECT_LT(os::Clock::now() - start, kSilence - 3s);
    service.reset();
    EXPECT_TRUE(Eventually([] { return CanUnloadAdapter() == S_OK; }));
}

TEST_F(DiscoveryTest, TheLastReferenceMayGoInsideAReport)
{
    DiscoveryService service;
    service.Announce(kGate);
    service.Announce("BRNS");
    os::Event started;
    DiscoveringHost host([&](const FiredEvent&) {
        started.Wait();
        host.adaptor = {};
        return S_OK;
    });
    EXPECT_EQ(host.Discover(), S_OK);
    started.Set();

    EXPECT_EQ(host.Reports(1).size(), 1u);
    EXPECT_TRUE(Eventually([] { return CanUnloadAdapter() == S_OK; }));
    EXPECT_EQ(host.Reports().size(), 1u);
}

} // namespace
} // namespace vantorix::test
