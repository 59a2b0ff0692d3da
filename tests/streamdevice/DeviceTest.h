// What the tests of the stream device share.
#pragma once

#include "tests/documents/Markup.h"
#include "tests/support/Session.h"

#include <future>

namespace vantorix::test {

using simulator::Answer;
using simulator::Stall;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;

inline constexpr auto kSendLimit = 2s;
inline constexpr auto kReplyLimit = 10s;

// For "this does not happen", where nothing marks the moment after which it no longer could.
inline constexpr auto kQuietTime = 400ms;

inline constexpr char kLocal[] = "LocalDeviceConfiguration";
inline constexpr char kCodec[] = "CodecParams";
inline constexpr char kCapabilitiesRequest[] = "<StreamerCapabilities/>";
inline constexpr char kLocalRequest[] = "<LocalDeviceConfiguration/>";
inline constexpr char kCodecRequest[] = "<CodecParams/>";
inline constexpr char kLocalWrite[] = "<LocalDeviceConfiguration>";
inline constexpr char kCodecWrite[] = "<CodecParams>";
inline constexpr char kPing[] = "<PingReq/>";
inline constexpr char kOutputOn[] = "<GPIOAlarmSettings><AlarmOutput>1</AlarmOutput></GPIOAlarmSettings>";
inline constexpr char kOutputOff[] = "<GPIOAlarmSettings><AlarmOutput>0</AlarmOutput></GPIOAlarmSettings>";

// A call's result together with the error object that it left on its thread.
struct Outcome {
    explicit Outcome(HRESULT answer) : result(answer), error(TakeError()) {}
    Outcome(HRESULT answer, std::optional<Error> report) : result(answer), error(std::move(report)) {}

    bool operator==(const Outcome&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const Outcome& outcome)
    {
        return out << std::hex << outcome.result << std::dec << ' ' << testing::PrintToString(outcome.error);
    }

    HRESULT result;
    std::optional<Error> error;
};

inline Outcome Plain(HRESULT result)
{
    return {result, std::nullopt};
}

inline Outcome Failure(const char* method, Message message, HRESULT result = E_FAIL)
{
    return {result, Error(CLSID_StreamDevice, method, message)};
}

inline std::future<Outcome> OnAnotherThread(std::function<HRESULT()> call)
{
    return std::async(std::launch::async, [call = std::move(call)] { return Outcome(call()); });
}

// The device acknowledges the requests that contain `part`, but sends no reply to them.
inline simulator::Hook NoReplyTo(std::string part)
{
    return [part = std::move(part)](const simulator::Message& message, Answer& answer) {
        if (Contains(message.text, part))
            answer.replies.clear();
    };
}

// The device answers the requests that contain `part` with an RTSP error.
inline simulator::Hook Refuse(std::string part)
{
    return [part = std::move(part)](const simulator::Message& message, Answer& answer) {
        if (Contains(message.text, part))
            answer = {.status = 500, .replies = {}};
    };
}

// What the device has received, without the pings, which come when they will.
inline std::vector<std::string> Received(const simulator::Device& simulated)
{
    std::vector<std::string> texts;
    for (const simulator::Message& message : simulated.Messages()) {
        if (message.text != kPing)
            texts.push_back(message.text);
    }
    return texts;
}

inline std::string AlarmsDocument(const std::string& failureType)
{
    return Wrap("Alarms", Wrap("VideoFailure", Wrap("FailureType", failureType)));
}

// Empty when the adapter has read no Alarms document since the last time.
inline std::string TakeFailureType(const Session& session)
{
    return ValueOf(session.AlarmStatus(), "FailureType");
}

inline std::string NamedDevice(const std::string& name)
{
    return Wrap(kLocal, Wrap("Devname", name));
}

inline std::string InputReport(int alarm, int state)
{
    return Wrap("GPIOAlarmStatus", std::to_string(alarm)) + Wrap("CurrentState", std::to_string(state));
}

// Drops the connection and lets the device take the next login but send no reply. True once the reconnection has
// asked for the capabilities, which it then waits for.
inline bool StallReconnection(Session& session)
{
    session.simulated.ClearMessages();
    session.simulated.SetStall(Stall::Replies);
    session.simulated.DropConnections();
    return session.simulated.WaitForMessage(kCapabilitiesRequest).has_value();
}

inline ComPtr<IStreamDeviceAnalytics> AnalyticsOf(const Session& session)
{
    ComPtr<IStreamDeviceAnalytics> analytics;
    com::ThrowIfFailed(session.Device2()->GetStreamDeviceAnalytics(analytics.Put()));
    return analytics;
}

} // namespace vantorix::test
