// Reading and writing the device's configuration.

#include "adapter/documents/BuildText.h"
#include "adapter/streamdevice/DeviceDocuments.h"
#include "adapter/streamdevice/StreamDevice.h"

namespace vantorix {
namespace {

constexpr std::string_view kEnable = "Enable";
constexpr std::string_view kDisable = "Disable";

} // namespace

HRESULT CStreamDevice::GetConfiguration(BSTR* Configuration)
{
    return GetConfiguration(nullptr, Configuration);
}

HRESULT CStreamDevice::GetConfiguration(BSTR, BSTR* Configuration)
{
    return Cancellable("GetConfiguration", [&](const Call& call, const os::Event& cancel) {
        if (!Configuration)
            return call.Fail(Message::InvalidParameters);
        std::string text;
        const HRESULT result = ReadConfiguration(call, cancel, text);
        if (SUCCEEDED(result))
            *Configuration = text.empty() ? nullptr : com::Bstr(text).Detach();
        return result;
    });
}

// The local configuration and the codec parameters, back to back. A cancelled call succeeds without what it missed.
HRESULT CStreamDevice::ReadConfiguration(const Call& call, const os::Event& cancel, std::string& configuration)
{
    static constexpr Exchange kLocal{"GetConfiguration", &CStreamDevice::m_hLocalConfigEvent,
                                     "Couldnt get local configuration from the streamer",
                                     "GetConfiguration got no local configuration", Message::GetConfigurationFailed};
    static constexpr Exchange kCodec{"GetCodecParams", &CStreamDevice::m_hCodecParamsEvent,
                                     "Couldnt get codec params from the streamer",
                                     "GetConfiguration got no codec params", Message::GetCodecParamsFailed};

    if (const HRESULT result = CheckSession(call); FAILED(result))
        return result;

    std::string text;
    const Outcome local = Request(
        call, kLocal, BuildText(CStreamerConfig(), &CStreamerConfig::BuildLocalDeviceConfigurationRequest), cancel);
    if (local == Outcome::Failed)
        return E_FAIL;
    if (local == Outcome::Answered) {
        const std::lock_guard lock(m_csDeviceLock);
        text = BuildText(m_poStreamerConfig, &CStreamerConfig::BuildLocalDeviceConfiguration);
        m_bConfigFetched = true;
    }

    const Outcome codec =
        Request(call, kCodec, BuildText(CStreamerParams(), &CStreamerParams::BuildCodecParamsRequest), cancel);
    if (codec == Outcome::Failed)
        return E_FAIL;
    if (codec == Outcome::Answered) {
        const std::lock_guard lock(m_csDeviceLock);
        text += BuildText(m_poStreamerParams, &CStreamerParams::BuildCodecParams);
    }
    configuration = std::move(text);
    return S_OK;
}

HRESULT CStreamDevice::SetConfiguration(BSTR Configuration)
{
    return Cancellable("SetConfiguration", [&](const Call& call, const os::Event& cancel) {
        if (const HRESULT result = CheckSession(call); FAILED(result))
            return result;
        if (!Configuration) {
            call.Log(L_ERROR, "Empty parameters for SetConfiguration");
            return call.Fail(Message::InvalidParameters, E_FAIL);
        }
        return WriteConfiguration(call, cancel, com::ToText(Configuration));
    });
}

// The cached records are left alone: they change only by what the device says.
HRESULT CStreamDevice::WriteConfiguration(const Call& call, const os::Event& cancel, const std::string& configuration)
{
    static constexpr Exchange kCombined{"SetConfiguration",
                                        &CStreamDevice::m_hSetConfigAckEvent,
                                        "Couldnt set the configuration of the streamer",
                                        "SetConfiguration got no acknowledgement of the configuration",
                                        Message::SetConfigurationFailed,
                                        true};
    static constexpr Exchange kCodec{"SetCodecParams",
                                     &CStreamDevice::m_hCodecParamsEvent,
                                     "Couldnt set the codec params of the streamer",
                                     "SetConfiguration got no acknowledgement of the codec params",
                                     Message::SetCodecParamsFailed,
                                     true};

    DeviceDocuments documents(configuration);
    if (!documents.IsWellFormed()) {
        call.Log(L_ERROR, "IDS_PARSE_ERROR.");
        return call.Fail(Message::ParseFailed);
    }
    {
        const std::lock_guard lock(m_csDeviceLock);
        documents.Read(XmlTag::DeviceConfiguration, m_poConfiguration, &CConfiguration::Read);
    }

    if (const std::string message = CombinedMessage(documents); !message.empty()) {
        if (FAILED(Write(call, kCombined, message, cancel)))
            return E_FAIL;
        call.Log(L_LOG, "Succeeded");
    }

    HRESULT result = S_OK;
    if (CStreamerParams params; documents.Read(StreamerTag::CodecParams, params, &CStreamerParams::ReadCodecParams)) {
        result = Write(call, kCodec, BuildText(params, &CStreamerParams::BuildCodecParams), cancel);
        if (SUCCEEDED(result))
            call.Log(L_LOG, "Succeeded setting codec params");
    }
    m_bConfigFetched = false;
    return result;
}

// Unlike a read, a write that was cancelled has failed.
HRESULT CStreamDevice::Write(const Call& call, const Exchange& exchange, const std::string& text,
                             const os::Event& cancel)
{
    const Outcome outcome = Request(call, exchange, text, cancel);
    if (outcome != Outcome::Cancelled)
        return outcome == Outcome::Answered ? S_OK : E_FAIL;
    call.Log(L_ERROR, exchange.timeoutLine);
    return call.Fail(exchange.unanswered);
}

// Those of the host's configuration documents that the model knows, rebuilt. Empty when there are none.
std::string CStreamDevice::CombinedMessage(DeviceDocuments& documents) const
{
    const ModelTraits model = Model();
    CStreamerConfig config;
    const auto found = ReadConfigurationDocuments(documents, model, config);
    if (model.choosesAudioInput)
        KeepAudioInput(config);

    std::string message;
    for (const ConfigurationDocument& document : found)
        message += BuildText(config, document.build);
    return message;
}

// The host switches the audio up-stream; the encoder keeps the input that it had, and takes LINEI when it had none.
void CStreamDevice::KeepAudioInput(CStreamerConfig& config) const
{
    const auto choose = [&](std::string_view vrbx, std::string_view linei) {
        config.m_strAudioVRBXUpStream = vrbx;
        config.m_strAudioLINEIUpStream = linei;
    };

    const std::lock_guard lock(m_csDeviceLock);
    const std::string& lastVrbx = m_strLastAudioVRBXUpStream;
    const std::string& lastLinei = m_strLastAudioLINEIUpStream;
    if (lastVrbx.empty() || lastLinei.empty())
        return;
    if (config.m_strAudioUpStream == kDisable) {
        choose(kDisable, kDisable);
    } else if (config.m_strAudioUpStream == kEnable) {
        if (lastVrbx == kEnable && lastLinei == kDisable)
            choose(kEnable, kDisable);
        else if (lastVrbx == kDisable && (lastLinei == kEnable || lastLinei == kDisable))
            choose(kDisable, kEnable);
    }
}

// Notices that come while the configuration is being rewritten add up to one more round.
void CStreamDevice::OnProtocolChange()
{
    m_hProtocolChangeEvent.Set();
    m_hProtocolChangeThread.Start([this] {
        while (!m_hStopEvent.IsSet())
            Contained(kClassName, "RewriteConfiguration", [&] { RewriteConfiguration(); });
    });
}

// After announcing a protocol change the device expects its own configuration to be written back.
void CStreamDevice::RewriteConfiguration()
{
    m_bRewritingConfiguration = false;
    if (os::WaitAny({&m_hStopEvent, &m_hProtocolChangeEvent}) == 0u)
        return;
    m_bRewritingConfiguration = true;
    m_hProtocolChangeEvent.Reset();

    std::string configuration;
    ReadConfiguration(CallOf("GetConfiguration"), m_hStopEvent, configuration);
    if (!m_hStopEvent.IsSet())
        WriteConfiguration(CallOf("SetConfiguration"), m_hStopEvent, configuration);
}

} // namespace vantorix
