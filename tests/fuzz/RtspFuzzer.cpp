// The bytes of a control connection through the message parser into a stream device: its fragment collector, its
// records and its notices. The socket and its thread are left out, so that an input takes the same path every time.

#include "adapter/module/Redaction.h"
#include "adapter/streamdevice/StreamDevice.h"
#include "platform/rtsc/Dispatch.h"
#include "simulator/Device.h"
#include "tests/fuzz/DeviceTexts.h"

namespace vantorix::fuzz {
namespace {

// The bits of the choice. Few mutations keep a Content-Length true, so an input may hold the bodies alone.
constexpr unsigned kBodiesOnly = 1;
constexpr unsigned kHasContacts = 2;
constexpr unsigned kAwaitsAcknowledgement = 4;
constexpr unsigned kPieceSizeShift = 3;

// The number of the one connection that the bodies come on.
constexpr Signal::Source kConnection = 1;

class Transcript final : public rtsc::Receiver {
public:
    Transcript(std::string_view stream, std::size_t pieceSize)
    {
        rtsc::MessageParser parser;
        for (std::size_t at = 0; at < stream.size() && !rtsc::Failed(status); at += pieceSize)
            status = rtsc::Dispatch(parser, stream.substr(at, pieceSize), *this);
    }

    rtsc::Status status = rtsc::Status::Ok;
    Texts bodies;
    std::string responses; // Received and sent.

private:
    void OnResponse(rtsc::CSeq cseq, rtsc::StatusCode code) override { responses += rtsc::FormatResponse(code, cseq); }

    rtsc::Status OnRequest(std::string_view userData, std::string_view response) override
    {
        Require(userData.size() <= rtsc::kMaxBodyBytes, "a body stays within the limit");
        if (!userData.empty())
            bodies.emplace_back(userData);
        responses += response;
        return rtsc::Status::Ok;
    }
};

std::string AsRequests(const Texts& bodies)
{
    std::string stream;
    for (const std::string& body : bodies)
        stream += rtsc::FormatUserData("*", 1, body);
    return stream;
}

// This file is compiled without access control, to stand where the connection would.
void Deliver(const Texts& bodies, unsigned choice)
{
    const auto created = com::Create<CStreamDevice>();
    CStreamDevice& device = *created.object;
    device.m_strModel = choice & kHasContacts ? "BRANTON" : "VORDA";
    device.m_hStopEvent.Set(); // The thread that a protocol change starts ends at once.
    device.StartMonitoringInputs(nullptr);
    com::ComPtr<IStreamDeviceAnalytics> analytics;
    device.GetStreamDeviceAnalytics(analytics.Put());
    analytics->StartAnalytics();
    std::optional<Signal::Listener> writer;
    if (choice & kAwaitsAcknowledgement)
        writer.emplace(device.m_hSetConfigAckEvent, kConnection);

    for (const std::string& body : bodies) {
        device.RTSC_ClientCallback(body, kConnection);
        HidePasswords(body); // The log is off, and so does not call it.
    }
}

} // namespace

Texts Seeds()
{
    const std::string bodiesOnly(1, kBodiesOnly | kHasContacts);
    Texts seeds = {
        std::string(1, kHasContacts) + AsRequests({"<PingRsp/>"}),
        bodiesOnly + Join({"<GPIOAlarmSettings><AlarmInput>3</AlarmInput></GPIOAlarmSettings>",
                           "<GPIOAlarmStatus>0</GPIOAlarmStatus>",
                           "<GPIOAlarmStatus>1</GPIOAlarmStatus><CurrentState>1</CurrentState>"}),
        bodiesOnly + Join({"NO VIDEO", "<analyticsEvent>OK</analyticsEvent>", "<ProtocolChange/>",
                           "<streamDeviceAlarmStatus>FIRMWARE UPDATE STARTED</streamDeviceAlarmStatus>"}),
        bodiesOnly + Join(simulator::Fragments("<Alarms><Relay/></Alarms>", 9)),
    };
    seeds[0] += "RTSP/1.0 200 OK\r\nCSeq: 7\r\n\r\nOPTIONS * RTSP/1.0\nA: b\n c\nCSeq: 2\n\n";
    seeds.push_back('\0' + AsRequests({std::string(rtsc::kMaxBodyBytes + 1, 'a'), "<PingRsp/>"}));
    for (const std::string& reply : DeviceReplies())
        seeds.push_back(bodiesOnly + Join(simulator::Fragments(reply, 1000)));
    return seeds;
}

Texts Words()
{
    return XmlWords({"\r\n", "RTSP/1.0", "SET_PARAMETER", "CSeq: ", "Content-Length: ", "2560", "18446744073709551615",
                     "1048576", "<Capability>", "</Capability>", "<Param>", "</Param>", "VIDEO-PAL", "VIDEO-NTSC",
                     "DSP FIRMWARE FLASHING COMPLETED", "password=", "<PluginKey>"});
}

void Run(std::string_view input)
{
    const unsigned choice = TakeChoice(input);
    const std::string stream = choice & kBodiesOnly ? AsRequests(Split(input)) : std::string(input);

    const Transcript whole(stream, stream.size());
    const Transcript cut(stream, 1 + (choice >> kPieceSizeShift));
    Require(cut.status == whole.status && cut.bodies == whole.bodies && cut.responses == whole.responses,
            "it makes no difference where the stream is cut");
    Deliver(whole.bodies, choice);
}

} // namespace vantorix::fuzz
