/*
 * Sends notices, fragments and random bodies from the simulated device to an open session and
 * checks what reaches the host. Notices are compared with the alarms that the session has
 * collected, while the tests of fragments put a failure type into an alarms document and read it
 * back through the alarm status. An empty failure type there means that no document was completed.
 */
#include "tests/streamdevice/DeviceTest.h"

#include <random>

namespace vantorix::test {
namespace {

using simulator::Fragment;
using simulator::Fragments;

class ReceiveTest : public HostTest {
protected:
    // A failed ASSERT_TRUE leaves just this function: the test itself goes on, with the remaining
    // texts not delivered.
    void Deliver(const std::vector<std::string>& texts)
    {
        for (const std::string& text : texts)
            ASSERT_TRUE(m_session.simulated.Deliver(text));
    }

    Session m_session;
};

// The tests compare whole alarm texts, so the order of the elements and the lack of white space
// count.
std::string VideoAlarm(const std::string& ok, const std::string& description)
{
    return "<streamDeviceAlarmStatus><device><ok>true</ok><description></description></device><video>"
           "<videoSource>1</videoSource><ok>" +
           ok + "</ok><description>" + description + "</description></video></streamDeviceAlarmStatus>";
}

TEST_F(ReceiveTest, EachNoticeBecomesItsAlarm)
{
    // The content has an unclosed tag, yet the alarm must be this very text: the notice is passed
    // on without being parsed.
    const std::string status = Wrap("streamDeviceAlarmStatus", "anything <unparsed");
    const std::pair<std::string, std::string> notices[] = {
        {"<Video>NO VIDEO</Video>", VideoAlarm("false", "NoVideo")},
        {"VIDEO-PAL", VideoAlarm("true", "VIDEO-PAL")},
        {"VIDEO-NTSC", VideoAlarm("true", "VIDEO-NTSC")},
        {status, status},
        {InputReport(1, 1), InputReport(1, 1)},
        // The first test that matches decides.
        {"ProtocolChange VIDEO-PAL NO VIDEO", VideoAlarm("false", "NoVideo")},
        {Wrap("streamDeviceAlarmStatus", "VIDEO-NTSC"), VideoAlarm("true", "VIDEO-NTSC")},
        {"analyticsEvent ProtocolChange", ""},
        {"no video", ""},
        {AlarmsDocument("Loss"), ""},
    };
    // The list grows over the whole loop, so a notice without an alarm must leave it as it was,
    // and a repeated alarm shows at once.
    std::vector<std::string> expected;
    for (const auto& [notice, alarm] : notices) {
        Deliver({notice});
        if (!alarm.empty())
            expected.push_back(alarm);
        ASSERT_EQ(m_session.Alarms(), expected) << notice;
    }
    // Events of all ids are counted here, so the input report may fire its alarm and nothing
    // besides.
    EXPECT_THAT(m_session.Events().Events(), SizeIs(expected.size()));
    // ProtocolChange stands in two of the notices, but an earlier match decides both, so neither
    // may start a read-back of the configuration.
    EXPECT_FALSE(m_session.simulated.WaitForMessage(kLocalRequest, 1, kQuietTime));
}

TEST_F(ReceiveTest, TheHostSeesAnAlarmsDocumentOnce)
{
    const std::string nothing = m_session.AlarmStatus();
    EXPECT_EQ(ValueOf(nothing, "SlotId"), "-1");
    Deliver({AlarmsDocument("Loss")});
    EXPECT_EQ(TakeFailureType(m_session), "Loss");
    // Reading the status has used the document up, so the answer is again the one from before the
    // delivery.
    EXPECT_EQ(m_session.AlarmStatus(), nothing);
}

TEST_F(ReceiveTest, RepliesInFragmentsGiveTheSameResults)
{
    const std::string capabilities = m_session.Capabilities();
    m_session.simulated.SetFragmentSize(37);
    EXPECT_EQ(m_session.Capabilities(), capabilities);

    const std::string edited = WithValue(m_session.Configuration(), "Devname", "InPieces");
    EXPECT_EQ(m_session.SetConfiguration(edited), S_OK);
    EXPECT_EQ(WithoutLayout(m_session.Configuration()), WithoutLayout(edited));
}

TEST_F(ReceiveTest, AWholeTextBetweenFragmentsLeavesTheCollectionAlone)
{
    // The test needs the document cut in two: fragments.at(1) must be all that is missing after
    // the whole texts.
    const auto fragments = Fragments(AlarmsDocument("Collected"), 60);
    Deliver({fragments.at(0), "<PingRsp/>", AlarmsDocument("Whole")});
    EXPECT_EQ(TakeFailureType(m_session), "Whole");
    Deliver({fragments.at(1)});
    EXPECT_EQ(TakeFailureType(m_session), "Collected");
}

TEST_F(ReceiveTest, ABadFragmentDropsTheCollection)
{
    const std::string document = AlarmsDocument("Afresh");
    const auto total = std::ssize(document);
    const auto fragments = Fragments(document, 20);
    // The cases are an offset below 0, one far past the end, one equal to the total, a negative
    // total, and an offset of INT32_MAX, to which adding the length would overflow 32 bits.
    for (const std::string& bad :
         {Fragment("abc", -3, total, 2), Fragment("abc", 2000, total, 2), Fragment(document, total, total, 2),
          Fragment("abc", 3, -1, 2), Fragment("abc", INT32_MAX, INT32_MAX, 2, "Capability")}) {
        Deliver({fragments.at(0), bad});
        EXPECT_EQ(TakeFailureType(m_session), "") << bad;
        // The full set must now give a complete document, which it would not if the dropped
        // collection had left anything behind.
        Deliver(fragments);
        EXPECT_EQ(TakeFailureType(m_session), "Afresh") << bad;
    }
}

TEST_F(ReceiveTest, ADocumentIsAtMostOneMebibyte)
{
    constexpr std::size_t kLimit = 1 << 20;
    // The document that is one byte too long, 1048577, goes first, so the one of 1048576 also
    // shows that a refusal does not spoil the next collection.
    for (const std::size_t size : {kLimit + 1, kLimit}) {
        std::string document = AlarmsDocument("Large");
        document.insert(document.find("</Alarms>"), size - document.size(), ' ');
        Deliver(Fragments(document, 2000));
        EXPECT_EQ(TakeFailureType(m_session), size == kLimit ? "Large" : "");
    }
}

TEST_F(ReceiveTest, TheSessionOutlivesBodiesOfNonsense)
{
    const std::string configuration = m_session.Configuration();
    const std::string words[] = {
        "<",
        ">",
        "</",
        "/>",
        "&#",
        "<!--",
        "%s%n",
        "\xff\xfe",
        {'\0'},
        "<Param>",
        "</Param>",
        "<Capability>",
        "<PktId>",
        "</PktId>",
        "<Alarms>",
        "<password>",
        "99999999999",
        "<GPIOAlarmStatus>",
        "<PktSize>",
        "<a b=\"c>",
        "<![CDATA[",
        "<CodecParams>",
        "CurrentState",
        "GPIOAlarmSettings",
    };
    // The fixed seed gives the same 200 bodies in each run, so a failure can be repeated.
    std::mt19937 random(1);
    for (int i = 0; i < 200; ++i) {
        std::string body;
        for (auto count = random() % 40 + 1; count > 0; --count)
            body += words[random() % std::size(words)];
        ASSERT_TRUE(m_session.simulated.SendBody(body));
    }
    // Without a closing NUL: the longest body that is taken, and one that is refused.
    for (const std::size_t size : {2560, 2561})
        ASSERT_TRUE(m_session.simulated.SendBody(std::string(size, 'x')));
    ASSERT_TRUE(m_session.simulated.WaitUntilHandled());

    EXPECT_EQ(m_session.Configuration(), configuration);
    // A second login would mean that the session was lost on the way and set up again.
    EXPECT_EQ(m_session.simulated.Logins(), 1);
}

} // namespace
} // namespace vantorix::test
