/*
 * Checks how the calls that wait for the device's reply come to an end: by a cancel from another
 * thread, at the reply limit, or because the send fails. One fixture puts five waits through the
 * same tests, withholding or refusing the answer by a hook in the simulated device, then lifts the
 * hook to see that the session still works. The tests after it cover several waiters at once, a
 * silent device, a call from inside an event and null result pointers.
 */
#include "tests/streamdevice/DeviceTest.h"

namespace vantorix::test {
namespace {

// One of the five waits for a reply.
struct Wait {
    const char* name;
    const char* method;
    // Reading and writing the configuration wait twice, first for the local part and then for the
    // codec part; this text picks the wait that gets no reply.
    const char* request;
    Message timeOut;
    bool succeedsWhenCancelled;
    const char* leftWhenCancelled; // What the result still holds; null when it is empty.
};

// A cancelled read succeeds with what it has by then: CodecRead is cancelled after the local
// document came and holds it, LocalRead is cancelled one wait earlier and holds nothing. A
// cancelled write fails.
constexpr Wait kWaits[] = {
    {"Capabilities", "GetCapabilities", kCapabilitiesRequest, Message::GetCapabilitiesFailed, true, "BRANTON"},
    {"LocalRead", "GetConfiguration", kLocalRequest, Message::GetConfigurationFailed, true, nullptr},
    {"CodecRead", "GetConfiguration", kCodecRequest, Message::GetCodecParamsFailed, true, kLocalWrite},
    {"LocalWrite", "SetConfiguration", kLocalWrite, Message::SetConfigurationFailed, false, nullptr},
    {"CodecWrite", "SetConfiguration", kCodecWrite, Message::SetCodecParamsFailed, false, nullptr},
};

class BlockingCallTest : public HostTest, public testing::WithParamInterface<Wait> {
protected:
    // Reading m_configuration has already sent both configuration requests. Left in the record,
    // they could satisfy WaitForMessage in CallAndCancel before the tested call has sent its own.
    BlockingCallTest() { m_session.simulated.ClearMessages(); }

    HRESULT Call()
    {
        const std::string_view method = m_wait.method;
        BSTR* const result = m_result.Put();
        if (method == "SetConfiguration")
            return m_session.SetConfiguration(m_configuration);
        return method == "GetCapabilities" ? m_session.device->GetCapabilities(result)
                                           : m_session.device->GetConfiguration(result);
    }

    Outcome CallAndCancel()
    {
        m_session.simulated.SetHook(NoReplyTo(m_wait.request));
        auto call = OnAnotherThread([&] { return Call(); });
        // The cancel must find a call that waits: with none, CancelBlockingCalls gives E_FAIL.
        EXPECT_TRUE(m_session.simulated.WaitForMessage(m_wait.request));
        EXPECT_EQ(m_session.device->CancelBlockingCalls(), S_OK);
        // Ending two seconds before the reply limit shows that the cancel ended the call, not the
        // limit.
        EXPECT_EQ(call.wait_for(kReplyLimit - 2s), std::future_status::ready);
        return call.get();
    }

    const Wait m_wait = GetParam();
    Session m_session;
    // Must stay below m_session, which it reads from: members are initialised in the order of
    // their declaration.
    const std::string m_configuration = m_session.Configuration();
    Bstr m_result;
};

TEST_P(BlockingCallTest, ACancelEndsItAndNoLaterCall)
{
    EXPECT_EQ(CallAndCancel(), m_wait.succeedsWhenCancelled ? Plain(S_OK) : Failure(m_wait.method, m_wait.timeOut));
    EXPECT_THAT(m_result.Text(), Not(HasSubstr(kCodecWrite)));
    if (m_wait.leftWhenCancelled)
        EXPECT_THAT(m_result.Text(), HasSubstr(m_wait.leftWhenCancelled));
    else
        EXPECT_FALSE(m_result) << m_result.Text();

    // With nothing waiting, a cancel fails and must not be kept for the next call, so the read and
    // the write below run to their end.
    EXPECT_EQ(Outcome(m_session.device->CancelBlockingCalls()), Plain(E_FAIL));
    m_session.simulated.SetHook({});
    EXPECT_EQ(m_session.Configuration(), m_configuration);
    EXPECT_EQ(m_session.SetConfiguration(m_configuration), S_OK);
}

TEST_P(BlockingCallTest, FailsWithoutAReplyAlsoAfterAnEarlierCancel)
{
    CallAndCancel();
    // The hook of CallAndCancel is still set. A cancel left over from there would end this call
    // before the limit.
    EXPECT_GE(TimeOf([&] { EXPECT_EQ(Outcome(Call()), Failure(m_wait.method, m_wait.timeOut)); }), kReplyLimit);
    // Unlike a cancel, running out of time discards the local document that CodecRead had
    // received.
    EXPECT_FALSE(m_result);
    EXPECT_THAT(Received(m_session.simulated).back(), HasSubstr(m_wait.request)) << "the call went on";

    m_session.simulated.SetHook({});
    EXPECT_EQ(Call(), S_OK);
}

TEST_P(BlockingCallTest, FailsWhenTheRequestIsRefused)
{
    m_session.simulated.SetHook(Refuse(m_wait.request));
    EXPECT_EQ(Outcome(Call()), Failure(m_wait.method, Message::ConnectionLost));
    m_session.simulated.SetHook({});
    EXPECT_EQ(Call(), S_OK);
}

INSTANTIATE_TEST_SUITE_P(Each, BlockingCallTest, testing::ValuesIn(kWaits),
                         [](const auto& wait) { return wait.param.name; });

using BlockingCallsTest = HostTest;

TEST_F(BlockingCallsTest, OneCancelEndsAllOfThem)
{
    Session session;
    session.simulated.SetStall(Stall::Replies);
    session.simulated.ClearMessages();
    // The temporary Bstr lives until the whole return expression is done, so its pointer stays
    // valid during the wait.
    const auto read = [&] { return session.device->GetCapabilities(Bstr().Put()); };
    std::future<Outcome> calls[] = {OnAnotherThread(read), OnAnotherThread(read), OnAnotherThread(read)};
    ASSERT_TRUE(session.simulated.WaitForMessage(kCapabilitiesRequest, std::size(calls)));
    EXPECT_EQ(session.device->CancelBlockingCalls(), S_OK);
    for (auto& call : calls)
        EXPECT_EQ(call.get(), Plain(S_OK));
}

TEST_F(BlockingCallsTest, ADeviceThatFallsSilentFailsTheSend)
{
    Session session;
    session.simulated.SetStall(Stall::Everything);
    const auto time = TimeOf([&] {
        EXPECT_EQ(Outcome(session.device->GetCapabilities(Bstr().Put())),
                  Failure("GetCapabilities", Message::ConnectionLost));
    });
    // Failing between the two limits shows that the send gave up, not the wait for a reply.
    EXPECT_GE(time, kSendLimit);
    EXPECT_LT(time, kReplyLimit);
}

TEST_F(BlockingCallsTest, ARequestFromInsideAnEventFailsAndSpoilsNothing)
{
    Session session;
    std::promise<Outcome> inside;
    const EventRecorder sink(session.device.Get(), DIID__IStreamDeviceEvents, [&](const FiredEvent&) {
        // A promise takes one value, so a second event would make this throw.
        inside.set_value(Outcome(session.device->GetCapabilities(Bstr().Put())));
        return S_OK;
    });
    ASSERT_TRUE(session.simulated.Deliver("NO VIDEO"));
    EXPECT_EQ(inside.get_future().get(), Failure("GetCapabilities", Message::ConnectionLost));
    EXPECT_THAT(session.Capabilities(), HasSubstr("BRANTON"));
}

TEST_F(BlockingCallsTest, NullResultPointersAreRefused)
{
    const Session session;
    const auto refused = [](const char* method) { return Failure(method, Message::InvalidParameters, E_INVALIDARG); };
    EXPECT_EQ(Outcome(session.device->GetCapabilities(nullptr)), refused("GetCapabilities"));
    EXPECT_EQ(Outcome(session.device->GetConfiguration(nullptr)), refused("GetConfiguration"));
    EXPECT_EQ(Outcome(session.device->GetAlarmStatus(nullptr)), refused("GetAlarmStatus"));
    EXPECT_EQ(Outcome(session.device->GetOutputValue(nullptr, nullptr)), Plain(E_INVALIDARG));
    EXPECT_EQ(Outcome(session.device->GetInputValue(nullptr, nullptr)), Plain(E_INVALIDARG));
    EXPECT_EQ(Outcome(session.Device2()->GetMonitoredInputs(nullptr)), Plain(E_INVALIDARG));
}

} // namespace
} // namespace vantorix::test
