// A discovery and an address assignment on one adaptor end each other.
#include "simulator/AddressResponder.h"
#include "tests/adaptor/discovery/DiscoveringHost.h"

namespace vantorix::test {
namespace {

class SharedExitTest : public HostTest {
protected:
    SharedExitTest() { DiscoveryService::Isolate(); }

    static HRESULT Assign(const DiscoveringHost& host)
    {
        return host.adaptor->AssignAddress(
            Bstr("<assignAddressParameters><hardwareAddress>0A1B2C3D4E5F</hardwareAddress></assignAddressParameters>")
                .Get());
    }
};

TEST_F(SharedExitTest, AnAnsweredAssignmentEndsTheDiscoveryAndTheNextStartsAtOnce)
{
    const simulator::AddressResponder device("0A1B2C3D4E5F");
    DiscoveryService service;
    service.Announce("LAR");
    const DiscoveringHost host;
    for (std::size_t round = 1; round <= 3; ++round) {
        ASSERT_EQ(host.Discover(), S_OK);
        ASSERT_THAT(host.Reports(round),
                    testing::AllOf(testing::SizeIs(round), testing::Each(HasElement("type", "LAR"))));
        ASSERT_EQ(Assign(host), S_OK);
    }
}

TEST_F(SharedExitTest, TheEndOfADiscoveryEndsAnAssignment)
{
    const DiscoveryService service;
    const DiscoveringHost host;
    ASSERT_EQ(host.Discover(), S_OK);
    EXPECT_EQ(Assign(host), static_cast<HRESULT>(0xFFFFFFFF));
    EXPECT_THAT(host.Reports(), testing::ElementsAre(""));
}

} // namespace
} // namespace vantorix::test
