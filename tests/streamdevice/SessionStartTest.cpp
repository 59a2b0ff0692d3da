/*
 * Opens devices on the simulator and checks the start of a session: the first messages, the
 * passwords that are taken, and how an opening fails. ExpectOpenFails expects no device and an
 * error reported by the adaptor's OpenStreamDevice, whatever the cause was. The last tests create
 * the device object directly, without opening it, and check what its calls return in that state.
 */
#include "tests/streamdevice/DeviceTest.h"

namespace vantorix::test {
namespace {

class SessionStartTest : public HostTest {
protected:
    static void ExpectOpenFails(const std::string& connectionDocument)
    {
        EXPECT_FALSE(OpenDevice(connectionDocument));
        EXPECT_EQ(TakeError(), Error(CLSID_Adaptor, "OpenStreamDevice", Message::InitializationFailed));
    }
};

TEST_F(SessionStartTest, LogsInAndThenAsksForTheCapabilities)
{
    const Session session;
    const auto messages = session.simulated.Messages();
    ASSERT_GE(messages.size(), 2u);

    // The digits differ with the key and the password, so each becomes '#' and just the form is
    // compared: \"<PluginKey>1907\" would turn into \"<PluginKey>####\". Both numbers must have
    // exactly 256 digits, leading zeros included.
    std::string login = messages[0].body;
    std::replace_if(
        login.begin(), login.end(), [](char c) { return c >= '0' && c <= '9'; }, '#');
    const std::string number(256, '#');
    EXPECT_EQ(login, Wrap("Password", Wrap("EncryptedPassword", number) + Wrap("PluginKey", number)) + '\0');
    EXPECT_TRUE(messages[0].loggedIn);
    // The closing NUL is part of the body, so it is added to the expected text.
    EXPECT_EQ(messages[1].body, std::string(kCapabilitiesRequest) + '\0');
}

TEST_F(SessionStartTest, LogsInWithPasswordsOfEveryLengthUpToTheLimit)
{
    // The lengths are 0, 1, 16 and 20. A password of 21 characters is refused below before a
    // single message goes out.
    for (const char* password : {"", "x", "sixteen-letters!", "twenty-letters-in-it"})
        EXPECT_EQ(Session(simulator::Settings{.password = password}).simulated.Logins(), 1) << password;

    const simulator::Device simulated({.password = std::string(21, 'x')});
    ExpectOpenFails(simulated.ConnectionDocument());
    EXPECT_THAT(simulated.Messages(), IsEmpty());
}

TEST_F(SessionStartTest, AWrongPasswordFailsWhenNoCapabilitiesCome)
{
    const simulator::Device simulated;
    // Nothing tells the adapter that the password was wrong, so the opening lasts for the whole
    // reply limit, until the capabilities are overdue.
    EXPECT_GE(TimeOf([&] { ExpectOpenFails(simulated.ConnectionDocument("wrong")); }), kReplyLimit);
    EXPECT_EQ(simulated.Logins(), 0);
    EXPECT_TRUE(simulated.WaitForOpenConnections(0));
    // The failed attempt must not keep the address, or this opening with the right password would
    // fail too.
    EXPECT_TRUE(OpenDevice(simulated.ConnectionDocument()));
}

TEST_F(SessionStartTest, FailsWhenTheDeviceIsAbsentSilentOrTalksNonsense)
{
    simulator::Device simulated;
    simulated.GoAway();
    ExpectOpenFails(simulated.ConnectionDocument());
    simulated.ComeBack();

    // The device accepts the connection but takes nothing in, so the opening fails at the send
    // limit and never gets as far as asking for the capabilities.
    simulated.SetStall(Stall::Everything);
    EXPECT_GE(TimeOf([&] { ExpectOpenFails(simulated.ConnectionDocument()); }), kSendLimit);
    EXPECT_THAT(simulated.Messages(kCapabilitiesRequest), IsEmpty());
    simulated.SetStall(Stall::None);

    simulated.SetHook([&](const simulator::Message&, Answer& answer) {
        simulated.SendRaw("\x01\xff no protocol at all\r\n\r\n");
        // With neither a status nor replies in the answer, the raw bytes are all that the adapter
        // gets back.
        answer = {.status = std::nullopt, .replies = {}};
    });
    ExpectOpenFails(simulated.ConnectionDocument());
    EXPECT_TRUE(simulated.WaitForOpenConnections(0));
}

TEST_F(SessionStartTest, TheCapabilitiesFollowTheModel)
{
    // The comparison of names minds the case: the first model in capitals has no camera head
    // support, while the same name in mixed case, the last entry, has it.
    const std::pair<const char*, const char*> models[] = {
        {"VORDA", "false"},      {"BRANTON", "false"}, {"LARCHEN", "false"}, {"DEZEZEZEV", "false"},
        {"VEDUDUDAZO", "false"}, {"KTLB1", "true"},    {"KTLB8", "true"},    {"Vorda", "true"},
    };
    for (const auto& [model, comsSupport] : models) {
        const std::string capabilities = Session(model).Capabilities();
        EXPECT_EQ(ValueOf(capabilities, "Productname"), model);
        EXPECT_THAT(capabilities, testing::StartsWith("<streamDeviceCapabilities><StreamerCapabilities>"));
        EXPECT_THAT(capabilities,
                    testing::EndsWith("<remoteRecordingSupport>false</remoteRecordingSupport>"
                                      "<remotePlaybackSupport>false</remotePlaybackSupport>" +
                                      Wrap("cameraHeadComsSupport", comsSupport) + "</streamDeviceCapabilities>"));
    }
}

TEST_F(SessionStartTest, ADeviceThatWasNeverOpenedRefusesItsCalls)
{
    // Creating the class directly skips OpenStreamDevice, so the object exists without a
    // connection.
    const auto device = Create<IStreamDevice>(CLSID_StreamDevice);
    const Bstr one("1");
    Bstr text;
    LONG value = 0;
    EXPECT_EQ(Outcome(device->GetCapabilities(text.Put())), Failure("GetCapabilities", Message::NotInitialized));
    EXPECT_EQ(Outcome(device->GetConfiguration(text.Put())), Failure("GetConfiguration", Message::NotInitialized));
    EXPECT_EQ(Outcome(device->GetAlarmStatus(text.Put())), Failure("GetAlarmStatus", Message::NotInitialized));
    // The text \"1\" is no configuration at all, so this error also shows that the missing session
    // is noticed before the text is judged.
    EXPECT_EQ(Outcome(device->SetConfiguration(one.Get())), Failure("SetConfiguration", Message::NotInitialized));
    // The output and input calls give a bare E_FAIL, where the four calls above also report the
    // method and a message.
    EXPECT_EQ(Outcome(device->SetOutputValue(one.Get(), 1)), Plain(E_FAIL));
    EXPECT_EQ(Outcome(device->PulseOutputValue(one.Get(), 1, 0)), Plain(E_FAIL));
    EXPECT_EQ(Outcome(device->GetOutputValue(one.Get(), &value)), Plain(E_FAIL));
    EXPECT_EQ(Outcome(device->GetInputValue(one.Get(), &value)), Plain(E_FAIL));
    // Monitoring differs from the other calls: without a session it answers E_NOTIMPL, not E_FAIL.
    EXPECT_EQ(Outcome(Query<IStreamDevice2>(device.Get())->StartMonitoringInputs(nullptr)), Plain(E_NOTIMPL));
}

TEST_F(SessionStartTest, TheUnimplementedOperationsSaySo)
{
    const auto device = Create<IStreamDevice2>(CLSID_StreamDevice);
    // Failure gets E_NOTIMPL as its result here, in place of the default that the test above
    // relies on.
    const auto reported = [](const char* method) { return Failure(method, Message::NotImplemented, E_NOTIMPL); };
    EXPECT_EQ(Outcome(device->OpenLiveStream(nullptr, nullptr)), Plain(E_NOTIMPL));
    EXPECT_EQ(Outcome(device->OpenCameraHeadComs(nullptr, nullptr)), Plain(E_NOTIMPL));
    // From here on the refusal comes with an error report. The two calls above return the same
    // code without one.
    EXPECT_EQ(Outcome(device->OpenRetrievalStream(nullptr, nullptr)), reported("OpenRetrievalStream"));
    EXPECT_EQ(Outcome(device->EnumerateClips(nullptr, nullptr)), reported("EnumerateClips"));
    EXPECT_EQ(Outcome(device->SetConfiguration(nullptr, nullptr)), reported("SetConfiguration"));
    EXPECT_EQ(Outcome(device->GetStatus(nullptr, nullptr)), reported("GetStatus"));
    EXPECT_EQ(Outcome(device->GetTimelineData(nullptr, nullptr)), reported("GetTimelineData"));
    EXPECT_EQ(Outcome(device->GetPeriodicSnapshots(nullptr, nullptr)), reported("GetPeriodicSnapshots"));
    EXPECT_EQ(Outcome(device->GetSnapshots(nullptr, nullptr)), reported("GetSnapshots"));
}

} // namespace
} // namespace vantorix::test
