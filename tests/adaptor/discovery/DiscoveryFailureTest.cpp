#include "tests/adaptor/discovery/DiscoveringHost.h"
#include "tests/support/LogFixture.h"

namespace vantorix::test {
namespace {

using testing::ElementsAre;

class DiscoveryFailureTest : public LogFixture {
protected:
    void SetUp() override
    {
        DiscoveryService::Isolate();
        LogFixture::SetUp();
        Set("QORAdapterLog", 1);
        Set("QORAdapterLogLevel", L_ERROR);
    }

    void TearDown() override
    {
        EXPECT_TRUE(Eventually([] { return CanUnloadAdapter() == S_OK; }));
        LogFixture::TearDown();
    }

    bool Logs(const char* text) const
    {
        return Eventually([&] { return ContentOf(m_log).find(text) != std::string::npos; });
    }

    static constexpr char kNoService[] = "Most probably mDNS server is not running!!";
};

// On Windows this is a PC without dnssd.dll.
TEST_F(DiscoveryFailureTest, WithoutAServiceNothingIsReportedUntilThereIsOne)
{
    const DiscoveringHost host;
    EXPECT_EQ(host.Discover(), S_OK);
    ASSERT_TRUE(Logs(kNoService));

    DiscoveryService service;
    service.Announce("LAR");
    EXPECT_EQ(host.Discover(), S_OK);
    EXPECT_THAT(host.Reports(1), ElementsAre(HasElement("type", "LAR")));
}

// The failure ends only that pass over the browse: the next one follows, and the discovery ends as always.
TEST_F(DiscoveryFailureTest, ACallThatFailsAfterItsReplyEndsNeitherTheReportsNorTheDiscovery)
{
    DiscoveryService service;
    service.FailAfterNextReply();
    service.Announce("LAR");
    const DiscoveringHost host;
    ASSERT_EQ(host.Discover(), S_OK);
    EXPECT_THAT(host.Reports(1), ElementsAre(HasElement("type", "LAR")));
    ASSERT_TRUE(Logs("DNSServiceProcessResult failed"));

    service.Announce("BRNS");
    EXPECT_THAT(host.Reports(3), ElementsAre(HasElement("type", "LAR"), HasElement("type", "BRNS"), ""));
}

TEST_F(DiscoveryFailureTest, AServiceThatDiesIsLoggedAndALaterDiscoveryWorks)
{
    std::optional<DiscoveryService> service(std::in_place);
    service->Announce("LAR");
    const DiscoveringHost host;
    EXPECT_EQ(host.Discover(), S_OK);
    ASSERT_EQ(host.Reports(1).size(), 1u);

    service.reset();
    ASSERT_TRUE(Logs(kNoService));

    service.emplace().Announce("BRNS");
    const auto found = testing::Matches(testing::Contains(HasElement("type", "BRNS")));
    EXPECT_TRUE(Eventually([&] { return host.Discover() == S_OK && found(host.Reports()); }, kSilence + kPatience));
}

} // namespace
} // namespace vantorix::test
