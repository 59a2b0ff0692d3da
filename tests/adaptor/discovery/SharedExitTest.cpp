// A discovery and an address assignment on one adaptor end each other.
#include "simulator/AddressResponder.h"
#include "tests/adaptor/discovery/DiscoveringHost.h"

namespace vantorix::test {
namespace {

class SharedExitTest : public HostTest {
protected:
    SharedExitTest() { DiscoveryService::Isolate(); }
};

TEST_F(SharedExitTest, AnAnsweredAssignmentEndsTheDiscoveryAndTheNextMayBeAskedForAtOnce)
{
    const simulator::AddressResponder device("0A1B2C3D4E5F");
    DiscoveryService service;
    service.Announce("LAR");
    const DiscoveringHost host;
    for (std::size_t round = 1; round <= 3; ++round) {
        ASSERT_EQ(host.Discover(), S_OK);
        ASSERT_THAT(host.Reports(round),
                    testing::AllOf(testing::SizeIs(round), testing::Each(HasElement("type", "LAR"))));
        ASSERT_EQ(host.Assign(), S_OK);
    }
}

// An answered assignment ends a discovery, whose pass under way then has 4 s left: if the silence of 15 s comes within
// them, the discovery still ends with its end marker, and otherwise without one.
TEST_F(SharedExitTest, TheDiscoveryThatAnAssignmentEndsGivesItsEndMarkerOnlyIfTheSilenceFollowsSoon)
{
    const simulator::AddressResponder device("0A1B2C3D4E5F");
    const DiscoveryService service;
    for (const bool silenceFollowsSoon : {true, false}) {
        SCOPED_TRACE(silenceFollowsSoon);
        const DiscoveringHost host;
        const auto start = std::chrono::steady_clock::now();
        ASSERT_EQ(host.Discover(), S_OK);
        std::this_thread::sleep_until(start + (silenceFollowsSoon ? kSilence - 2s : kSilence - 10s));
        ASSERT_EQ(host.Assign(), S_OK);
        if (silenceFollowsSoon) {
            EXPECT_THAT(host.Reports(1), testing::ElementsAre(""));
        } else {
            std::this_thread::sleep_until(start + kSilence + 3s);
            EXPECT_THAT(host.Reports(), testing::IsEmpty());
        }
    }
}

TEST_F(SharedExitTest, TheEndOfADiscoveryEndsAnAssignment)
{
    const DiscoveryService service;
    const DiscoveringHost host;
    ASSERT_EQ(host.Discover(), S_OK);
    EXPECT_EQ(host.Assign(), static_cast<HRESULT>(0xFFFFFFFF));
    EXPECT_THAT(host.Reports(), testing::ElementsAre(""));
}

} // namespace
} // namespace vantorix::test
