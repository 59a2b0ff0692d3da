// What the device sends: replies, and notices of its own. All of this runs on the network-run thread.

#include "adapter/documents/Text.h"
#include "adapter/streamdevice/DeviceDocuments.h"
#include "adapter/streamdevice/StreamDevice.h"

namespace vantorix {
namespace {

struct VideoNotice {
    std::string_view key;
    const char* ok;
    const char* description;
};

constexpr VideoNotice kVideoNotices[] = {
    {"NO VIDEO", "false", "NoVideo"},
    {"VIDEO-PAL", "true", "VIDEO-PAL"},
    {"VIDEO-NTSC", "true", "VIDEO-NTSC"},
};

std::string AlarmStatusOf(const VideoNotice& notice)
{
    return std::string("<streamDeviceAlarmStatus><device><ok>true</ok><description></description></device>"
                       "<video><videoSource>1</videoSource><ok>") +
           notice.ok + "</ok><description>" + notice.description + "</description></video></streamDeviceAlarmStatus>";
}

bool NamesConfiguration(std::string_view text)
{
    return Contains(text, ElementName(StreamerTag::LocalDeviceConfiguration).text) ||
           Contains(text, ElementName(StreamerTag::CodecParams).text);
}

void LogReceived(std::string_view document)
{
    WriteLog(L_LOOP, "XML from streamer:RTSC_ClientCallback.", document);
}

} // namespace

void CStreamDevice::RTSC_ClientCallback(std::string_view body, Signal::Source connection) noexcept
{
    const Call call = CallOf("RTSC_ClientCallback");
    try {
        const std::string text(body.substr(0, body.find('\0')));
        const bool wasRewriting = m_bRewritingConfiguration; // This text may be the one that ends the rewrite.
        const bool isFragment = ParseStreamerResponse(text, connection);
        DispatchNotice(call, text, wasRewriting && (isFragment || NamesConfiguration(text)));
        if (Model().hasAlarmContacts)
            OnContactText(call, text);
    } catch (...) {
        call.Log(L_ERROR, "General Exception");
    }
}

// True when the text was a fragment. `connection` is the number of the one that it came on.
bool CStreamDevice::ParseStreamerResponse(const std::string& text, Signal::Source connection) noexcept
{
    const Call call = CallOf("ParseStreamerResponse");
    if (text == "<PingRsp/>") {
        LogReceived(text);
        call.Log(L_LOOP, "Ping ReplyEvent has been set");
        return false;
    }

    call.Log(L_PRINT, "Enter");
    const FragmentCollector::Result collected = m_fragments.CheckStreamerResponse(text);
    try {
        bool isAcknowledgement = false;
        if (collected.outcome == FragmentCollector::Outcome::Incomplete)
            call.Log(L_ERROR, "PacketSize exceeds 2k");
        if (collected.HasDocument()) {
            // Only now: a password that a fragment cuts in two could not be recognised and hidden.
            LogReceived(collected.document);
            DeviceDocuments documents(collected.document);
            isAcknowledgement = ReadReply(documents, connection);
        }
        if (!isAcknowledgement)
            call.Log(L_PRINT, "Return");
    } catch (...) {
        call.Log(L_ERROR, "General Exception");
    }
    return collected.outcome != FragmentCollector::Outcome::Whole;
}

// True when the text acknowledged a write of the configuration. Whoever is woken here needs the lock to go on, and so
// finds all of the text in the records.
bool CStreamDevice::ReadReply(DeviceDocuments& documents, Signal::Source connection)
{
    const std::lock_guard lock(m_csDeviceLock);

    // Any complete text acknowledges a write of the configuration that went out on the same connection. It is then no
    // reply as well, unless another call is waiting for just that kind.
    const bool isAcknowledgement = m_hSetConfigAckEvent.HasListeners(connection);
    const auto mayBe = [&](const Signal& reply) { return !isAcknowledgement || reply.HasListeners(connection); };

    const auto found = ReadConfigurationDocuments(documents, TraitsOf(m_strModel), m_poStreamerConfig);
    const bool hasLocal = !found.empty() && found.front().root == StreamerTag::LocalDeviceConfiguration;
    if (hasLocal && mayBe(m_hLocalConfigEvent)) {
        m_strLastAudioVRBXUpStream = m_poStreamerConfig.m_strAudioVRBXUpStream;
        m_strLastAudioLINEIUpStream = m_poStreamerConfig.m_strAudioLINEIUpStream;
        m_hLocalConfigEvent.Raise(connection);
    }
    if (mayBe(m_hCapabilitiesEvent) &&
        documents.Read(StreamerTag::StreamerCapabilities, m_poStreamerCapabilities, &CStreamerCapabilities::Read))
        m_hCapabilitiesEvent.Raise(connection);
    if (mayBe(m_hCodecParamsEvent) &&
        documents.Read(StreamerTag::CodecParams, m_poStreamerParams, &CStreamerParams::ReadCodecParams))
        m_hCodecParamsEvent.Raise(connection);
    if (documents.Read(StreamerTag::Alarms, m_poStreamerAlarms, &CStreamerAlarms::Read))
        m_bAlarmsReceived = true;
    if (isAcknowledgement)
        m_hSetConfigAckEvent.Raise(connection);
    return isAcknowledgement;
}

// Notices are known by a key anywhere in the text, and the first key that fits decides.
void CStreamDevice::DispatchNotice(const Place& place, std::string_view text, bool answersRewrite)
{
    for (const VideoNotice& notice : kVideoNotices) {
        if (Contains(text, notice.key)) {
            place.Log(L_LOG, "Video loss Alarm");
            Fire_OnAlarmStatusChange(AlarmStatusOf(notice));
            return;
        }
    }

    if (Contains(text, "streamDeviceAlarmStatus")) {
        if (Contains(text, "FIRMWARE UPDATE STARTED"))
            m_firmwareUpdate.Start(os::Clock::now());
        else if (Contains(text, "DSP FIRMWARE FLASHING COMPLETED"))
            m_firmwareUpdate.End();
        Fire_OnAlarmStatusChange(text);
    } else if (Contains(text, "analyticsEvent")) {
        DeliverAnalyticsReport(place, text);
    } else if (Contains(text, "ProtocolChange")) {
        Fire_OnAlarmStatusChange(text);
        // A configuration that has the word in it, as the device's name say, would be written back without end.
        if (!answersRewrite)
            OnProtocolChange();
    }
}

} // namespace vantorix
