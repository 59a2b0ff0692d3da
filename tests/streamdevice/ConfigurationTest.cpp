/*
 * Checks the configuration's way between host and device: read as two documents in one text,
 * edited, written back in parts and acknowledged. The tests compare what the simulated device
 * received, what it holds afterwards and what the caller gets, and use its hooks and stalls to
 * reorder, withhold or cut off replies. They also cover texts that must not be sent, values that
 * depend on the model, and the write-back that a protocol change starts. Messages are cleared
 * before a step whose traffic is counted, since reading the configuration sends requests too.
 */
#include "tests/streamdevice/DeviceTest.h"

namespace vantorix::test {
namespace {

using ConfigurationTest = HostTest;

TEST_F(ConfigurationTest, IsReadEditedInBothDocumentsWrittenAndReadBack)
{
    Session session;
    session.simulated.ClearMessages();
    const std::string original = session.Configuration();
    EXPECT_THAT(Received(session.simulated), ElementsAre(kLocalRequest, kCodecRequest));
    EXPECT_THAT(WithoutLayout(original), HasSubstr("</LocalDeviceConfiguration><CodecParams>"));

    // Touches one element in each document, Devname in the local one and FPS in the codec
    // parameters, so both writes carry a change.
    const auto edit = [](const std::string& text) {
        return WithValue(WithValue(text, "Devname", "Lobby"), "FPS", "7");
    };
    session.simulated.ClearMessages();
    ASSERT_EQ(session.SetConfiguration(edit(original)), S_OK);
    EXPECT_THAT(Received(session.simulated),
                ElementsAre(testing::StartsWith(kLocalWrite), testing::StartsWith(kCodecWrite)));
    EXPECT_EQ(session.simulated.Value(kLocal, "Devname"), "Lobby");
    EXPECT_EQ(session.simulated.Value(kCodec, "FPS"), "7");

    Bstr readBack;
    ASSERT_EQ(session.Device2()->GetConfiguration(Bstr("any selector").Get(), readBack.Put()), S_OK);
    EXPECT_EQ(ValueOf(readBack.Text(), "Devname"), "Lobby");
    EXPECT_EQ(ValueOf(readBack.Text(), "FPS"), "7");
    // Both sides get the same two values, so a difference here must lie in some other element.
    EXPECT_EQ(edit(readBack.Text()), edit(original)) << "something else has changed";
}

TEST_F(ConfigurationTest, RepliesMayOvertakeTheResponseAndShareOneText)
{
    Session session;
    session.simulated.SetHook([](const simulator::Message& message, Answer& answer) {
        answer.repliesFirst = true;
        // Puts an alarm in front of the codec parameters, so that one text carries two documents
        // and the reader has to take both.
        if (message.text == kCodecRequest)
            answer.replies.at(0).insert(0, AlarmsDocument("Shared"));
    });
    // The argument is evaluated first, so the read as well as the write meets replies that come
    // before the response.
    EXPECT_EQ(session.SetConfiguration(WithValue(session.Configuration(), "FPS", "9")), S_OK);
    EXPECT_EQ(session.simulated.Value(kCodec, "FPS"), "9");
    EXPECT_EQ(TakeFailureType(session), "Shared");
}

TEST_F(ConfigurationTest, SendsTheDocumentsThatTheModelHasInOneMessage)
{
    const std::string alarmSettings = Wrap("GPIOAlarmSettings", Wrap("AlarmInput", "4"));
    const std::string cameraSettings = Wrap("CameraSettings", Wrap("AGC", "2"));
    const std::string global = Wrap("GlobalDeviceConfiguration", Wrap("TriggerIO", "3"));
    const std::string text = alarmSettings + cameraSettings + global + NamedDevice("Gate");

    // The expected strings list name, trigger, AGC and alarm input as sent; an element that was
    // left out reads as empty. So "Gate,3,,4" means that KTLB1 was sent no camera settings, and
    // KTLB8 got neither those nor the alarm settings.
    const std::pair<const char*, const char*> models[] = {
        {"LARCHEN", "Gate,3,2,4"}, {"KTLB1", "Gate,3,,4"}, {"KTLB8", "Gate,3,,"}};
    for (const auto& [model, expected] : models) {
        SCOPED_TRACE(model);
        Session session(model);
        session.simulated.ClearMessages();
        EXPECT_EQ(session.SetConfiguration(text), S_OK);
        const auto sent = Received(session.simulated);
        ASSERT_THAT(sent, SizeIs(1));
        EXPECT_EQ(ValueOf(sent[0], "Devname") + ',' + ValueOf(sent[0], "TriggerIO") + ',' + ValueOf(sent[0], "AGC") +
                      ',' + ValueOf(sent[0], "AlarmInput"),
                  expected);
        // The sent order is fixed, whatever the order in the text, which has the local document
        // last. For a model without AGC, find gives npos, the largest value, and the second
        // comparison holds as well.
        EXPECT_LT(sent[0].find("<Devname>"), sent[0].find("<TriggerIO>"));
        EXPECT_LT(sent[0].find("<TriggerIO>"), sent[0].find("<AGC>"));
    }
}

TEST_F(ConfigurationTest, SendsNothingForATextThatItCannotOrNeedNotWrite)
{
    Session session;
    const std::string whole = session.Configuration();
    // Ten values of 120 characters keep the markup well-formed but make the message too long, so
    // this case gets past the parser and fails at the send.
    std::string tooLong = whole;
    for (const char* element : {"IPAddress", "SubnetMask", "DefaultGateway", "MulticastGroupAddress", "AudioDownStream",
                                "AudioUpStream", "NagleAlgorithm", "VMD", "HTTPInterface", "Devname"})
        tooLong = WithValue(tooLong, element, std::string(120, 'x'));

    const Outcome malformed = Failure("SetConfiguration", Message::ParseFailed);
    // Texts without a known document succeed with nothing to do. The one cut off before "</FPS>"
    // has a complete local document, yet that is not sent either: the whole text is checked before
    // the first message goes out.
    const std::pair<std::string, Outcome> cases[] = {
        {"", Plain(S_OK)},
        {"<Other>1</Other>", Plain(S_OK)},
        {"no markup", malformed},
        {"<LocalDeviceConfiguration><Devname>x</LocalDeviceConfiguration>", malformed},
        {whole.substr(0, whole.find("</FPS>")), malformed},
        {tooLong, Failure("SetConfiguration", Message::ConnectionLost)},
    };
    session.simulated.ClearMessages();
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(Outcome(session.SetConfiguration(text)), expected) << text;
    EXPECT_EQ(Outcome(session.device->SetConfiguration(nullptr)),
              Failure("SetConfiguration", Message::InvalidParameters));
    EXPECT_THAT(Received(session.simulated), IsEmpty());
}

TEST_F(ConfigurationTest, AnEncoderKeepsTheAudioInputThatItLastReported)
{
    const std::string on = "Enable";
    const std::string off = "Disable";
    using Inputs = std::pair<std::string, std::string>; // VRBX, LINEI
    // A value that is neither on nor off, so a sent "Host" shows that the caller's text went out
    // unchanged.
    const Inputs hosts{"Host", "Host"};
    // With "Enable", a single reported input stays the one that is on, and with none on LINEI is
    // chosen: {off, off} becomes {off, on}. With "Disable" both go off. The caller's values stay
    // when both inputs were reported on, nothing was reported, the up stream has another value, or
    // the model is BRANTON.
    const struct {
        const char* model;
        std::optional<Inputs> reported;
        std::string upStream;
        Inputs sent;
    } cases[] = {
        {"KTLB1", Inputs{on, off}, on, {on, off}},  {"KTLB1", Inputs{off, on}, on, {off, on}},
        {"KTLB8", Inputs{off, off}, on, {off, on}}, {"KTLB8", Inputs{on, off}, off, {off, off}},
        {"KTLB8", Inputs{on, on}, on, hosts},       {"KTLB1", Inputs{on, off}, "Other", hosts},
        {"KTLB8", std::nullopt, off, hosts},        {"BRANTON", Inputs{on, off}, off, hosts},
    };
    const auto inputs = [](const Inputs& values) {
        return Wrap("AudioVRBXUpStream", values.first) + Wrap("AudioLINEIUpStream", values.second);
    };
    for (const auto& row : cases) {
        // The trace shows the row's index, which needs row to be a reference into the array and
        // not a copy.
        SCOPED_TRACE(&row - cases);
        Session session(row.model);
        if (row.reported) {
            ASSERT_TRUE(session.simulated.Deliver(Wrap(kLocal, inputs(*row.reported))));
        }
        ASSERT_EQ(session.SetConfiguration(Wrap(kLocal, Wrap("AudioUpStream", row.upStream) + inputs(hosts))), S_OK);
        const std::string sent = session.simulated.Messages(kLocalWrite).at(0).text;
        EXPECT_EQ(Inputs(ValueOf(sent, "AudioVRBXUpStream"), ValueOf(sent, "AudioLINEIUpStream")), row.sent);
    }
}

TEST_F(ConfigurationTest, AnyCompleteTextAcknowledgesAWriteAndAlarmsAreNotLostToIt)
{
    Session session;
    session.simulated.SetStall(Stall::Replies);
    auto write = OnAnotherThread([&] { return session.SetConfiguration(NamedDevice("Gate")); });
    ASSERT_TRUE(session.simulated.WaitForMessage(kLocalWrite));

    const std::string badFragment = simulator::Fragment("abc", -1, 3, 1);
    const auto fragments = simulator::Fragments(AlarmsDocument("DuringWrite"), 60);
    // None of these completes a text that counts: a ping response, a malformed fragment and the
    // first part of an alarm. The write has to go on waiting after them.
    for (const std::string& text : {std::string("<PingRsp/>"), badFragment, fragments.at(0)})
        ASSERT_TRUE(session.simulated.Deliver(text));
    EXPECT_EQ(write.wait_for(kQuietTime), std::future_status::timeout);

    // The rest of the alarm completes a text. That acknowledges the write, though it is no reply
    // to it, and the alarm itself still reaches the caller.
    ASSERT_TRUE(session.simulated.Deliver(fragments.at(1)));
    EXPECT_EQ(write.get(), Plain(S_OK));
    EXPECT_EQ(TakeFailureType(session), "DuringWrite");
}

// The device takes a message of the write and resets the connection before it acknowledges it. The write fails as soon
// as the connection has ended; what the next connection brings, the reconnection's capabilities among it, acknowledges
// nothing, and no part of the write goes out there.
TEST_F(ConfigurationTest, AWriteWhoseConnectionEndsBeforeItsAcknowledgementFailsAndTheSessionGoesOn)
{
    // The simulated device keeps what a write brings before it answers, the codec parameters too.
    const struct {
        const char* hungUpOn;
        Message message;
        bool keepsTheNewFrameRate;
    } cases[] = {
        {kLocalWrite, Message::SetConfigurationFailed, false},
        {kCodecWrite, Message::SetCodecParamsFailed, true},
    };
    for (const auto& [hungUpOn, message, keepsTheNewFrameRate] : cases) {
        SCOPED_TRACE(hungUpOn);
        Session session;
        const std::string original = session.Configuration();
        session.simulated.SetHook([part = hungUpOn](const simulator::Message& received, Answer& answer) {
            // Limited to the first connection, so that the reconnection and the read that follows
            // are answered normally.
            if (received.connection == 1 && Contains(received.text, part)) {
                answer.replies.clear();
                answer.hangsUp = true;
            }
        });
        const std::string edited = WithValue(WithValue(original, "Devname", "Lobby"), "FPS", "7");
        std::optional<Outcome> write;
        // Half the reply limit is enough to tell a write that ended with its connection from one
        // that waited in vain.
        EXPECT_LT(TimeOf([&] { write.emplace(session.SetConfiguration(edited)); }), kReplyLimit / 2);
        EXPECT_EQ(write, Failure("SetConfiguration", message));

        ASSERT_TRUE(session.WaitForAlarm("<description>Connected</description>"));
        const std::string readBack = session.Configuration();
        // The codec parameters go out after the local part. A hang-up on the local write therefore
        // leaves the old frame rate, one on the codec write comes after the device has stored 7.
        EXPECT_EQ(ValueOf(readBack, "FPS"), keepsTheNewFrameRate ? "7" : ValueOf(original, "FPS"));
        for (const simulator::Message& sent : session.simulated.Messages()) {
            if (sent.connection > 1) {
                EXPECT_FALSE(Contains(sent.text, kLocalWrite) || Contains(sent.text, kCodecWrite)) << sent.text;
            }
        }
    }
}

TEST_F(ConfigurationTest, AProtocolChangeIsReportedAndTheConfigurationWrittenBack)
{
    Session session;
    session.simulated.SetValue(kLocal, "PTZProtocol", "5");
    session.simulated.ClearMessages();
    ASSERT_TRUE(session.simulated.Deliver("<ProtocolChange/>"));
    EXPECT_THAT(session.Alarms(), ElementsAre("<ProtocolChange/>"));

    // The codec write is the last of the four messages, so the list taken after it is complete.
    ASSERT_TRUE(session.simulated.WaitForMessage(kCodecWrite));
    const auto sent = Received(session.simulated);
    ASSERT_THAT(sent, ElementsAre(kLocalRequest, kCodecRequest, HasSubstr(kLocalWrite), HasSubstr(kCodecWrite)));
    EXPECT_EQ(ValueOf(sent[2], "PTZProtocol"), "5");

    ASSERT_TRUE(session.simulated.Deliver("<ProtocolChange/>"));
    // The messages were not cleared, so the count of two includes the first round's write.
    EXPECT_TRUE(session.simulated.WaitForMessage(kCodecWrite, 2));
}

TEST_F(ConfigurationTest, ANoticeDuringTheWriteBackAddsARoundButTheWordInTheConfigurationDoesNot)
{
    for (const std::size_t fragmentSize : {1900, 300}) {
        // Declared before the session, whose hook refers to it, and so destroyed after it.
        std::atomic<int> reads = 0;
        Session session({.fragmentSize = fragmentSize});
        // Each read of the configuration now contains the notice's name as a plain value. Were
        // that taken for a notice, every round would start another without end.
        session.simulated.SetValue(kLocal, "Devname", "ProtocolChange");
        session.simulated.SetHook([&](const simulator::Message& message, Answer& answer) {
            // One more notice arrives in the middle of the first round. That makes two rounds, and
            // the check for a third local request below must find none.
            if (message.text == kCodecRequest && ++reads == 1)
                answer.replies.insert(answer.replies.begin(), "<ProtocolChange/>");
        });
        ASSERT_TRUE(session.simulated.Deliver("<ProtocolChange/>"));
        EXPECT_TRUE(session.simulated.WaitForMessage(kCodecWrite, 2));
        EXPECT_FALSE(session.simulated.WaitForMessage(kLocalRequest, 3, kQuietTime)) << fragmentSize;
    }
}

} // namespace
} // namespace vantorix::test
