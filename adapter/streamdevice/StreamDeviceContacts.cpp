// The alarm output and the alarm input.

#include "adapter/documents/Text.h"
#include "adapter/streamdevice/DeviceDocuments.h"
#include "adapter/streamdevice/StreamDevice.h"

namespace vantorix {
namespace {

constexpr std::chrono::seconds kContactTimeout{1};
constexpr std::chrono::seconds kPulseRetryPause{1};
constexpr int kPulseEndRetries = 5;
constexpr std::string_view kInputId = "1";

bool IsTheOutput(BSTR id)
{
    return ToInteger(com::ToText(id)) == 1;
}

HRESULT RefuseNullResult(const Place& place)
{
    place.Log(L_ERROR, "Invalid imput params");
    return E_INVALIDARG;
}

// Whether the input reads 1 while the alarm is present; nothing for a state that gives the input no value.
std::optional<bool> IsActiveHigh(std::int32_t state)
{
    if (state == 1 || state == 4 || state == 6)
        return true;
    if (state == 0 || state == 3 || state == 5)
        return false;
    return std::nullopt;
}

// These elements belong to no record. A text that is too long leaves `text` as it was.
bool ReadText(XMLDocument& document, const char* name, std::string& text)
{
    XMLNodeList found;
    if (!document.bGetElementsByTag(name, found))
        return false;
    text = TextOf(*static_cast<XMLElement*>(found.poGetNode(0))).value_or(text);
    return true;
}

} // namespace

bool CStreamDevice::SendOutputLevel(const Place& place, bool level)
{
    return SendToContacts(place, level ? "<GPIOAlarmSettings><AlarmOutput>1</AlarmOutput></GPIOAlarmSettings>"
                                       : "<GPIOAlarmSettings><AlarmOutput>0</AlarmOutput></GPIOAlarmSettings>");
}

bool CStreamDevice::SendToContacts(const Place& place, const std::string& text)
{
    const bool sent = !rtsc::Failed(Send(text));
    if (!sent)
        place.Log(L_ERROR, "Sending failed");
    return sent;
}

// Too short a wait to be worth cancelling, and its failures leave the error object alone.
bool CStreamDevice::QueryContact(const Place& place, const std::string& request, Signal& reply,
                                 std::string_view timeoutLine)
{
    const Signal::Listener listener(reply);
    if (!SendToContacts(place, request))
        return false;
    const bool answered = listener.Heard().Wait(kContactTimeout);
    if (!answered)
        place.Log(L_ERROR, timeoutLine);
    return answered;
}

HRESULT CStreamDevice::SetOutputValue(BSTR OutputID, LONG OutputValue)
{
    return Guarded("SetOutputValue", [&](const Call& call) {
        if (!IsTheOutput(OutputID)) {
            call.Log(L_ERROR, "E_INVALIDARG");
            return E_INVALIDARG;
        }
        return SendOutputLevel(call, OutputValue != 0) ? S_OK : E_FAIL;
    });
}

HRESULT CStreamDevice::PulseOutputValue(BSTR OutputID, LONG OutputValue, ULONG Duration)
{
    return Guarded("PulseOutputValue", [&](const Call& call) {
        if (!IsTheOutput(OutputID))
            return E_INVALIDARG;
        // Other models get the level too, and keep it. The thread comes first: no pulse may start that cannot be ended.
        const bool isTimed = Model().hasAlarmContacts;
        if (isTimed)
            m_hPulseThread.Start([this] { DeactivatePulseOutput(); });

        const bool level = OutputValue != 0;
        if (!SendOutputLevel(call, level))
            return E_FAIL;
        call.Log(L_LOG, "Alarm Triggered");
        if (isTimed)
            m_pulseTimer.Begin(level, std::chrono::milliseconds(Duration));
        return S_OK;
    });
}

void CStreamDevice::DeactivatePulseOutput() noexcept
{
    const Call call = CallOf("DeactivatePulseOutput");
    while (!m_hStopEvent.IsSet()) {
        Contained(kClassName, call.name, [&] {
            const std::optional<PulseTimer::Ended> pulse = m_pulseTimer.AwaitEnd(m_hStopEvent);
            if (!pulse)
                return;
            if (SendOutputLevel(call, !pulse->level)) {
                call.Log(L_LOG, "Alarm Triggered");
            } else if (m_bConnected) {
                // A moment's stall of the device must not leave a siren on, nor one that refuses for good fill the log.
                if (pulse->retries < kPulseEndRetries)
                    m_pulseTimer.Retry(*pulse, kPulseRetryPause);
                else
                    call.Log(L_ERROR, "The device refuses the end of the pulse: the output is left at " +
                                          std::to_string(pulse->level ? 1 : 0));
            }
        });
    }
}

HRESULT CStreamDevice::GetOutputValue(BSTR, LONG* OutputValue)
{
    return Guarded("GetOutputValue", [&](const Call& call) {
        if (!OutputValue)
            return RefuseNullResult(call);
        if (!QueryContact(call, "<GPIOAlarmSettings/>", m_hGPIOAlarmSettings, "<GPIOAlarmSettings/> send timeout"))
            return E_FAIL;
        const std::lock_guard lock(m_csDeviceLock);
        *OutputValue = m_poStreamerConfig.m_nAlarmOutput;
        call.Log(L_LOG, "AlarmOutput:" + std::to_string(*OutputValue));
        return S_OK;
    });
}

HRESULT CStreamDevice::GetInputValue(BSTR, LONG* InputValue)
{
    return Guarded("GetInputValue", [&](const Call& call) {
        if (!InputValue)
            return RefuseNullResult(call);
        if (!QueryContact(call, "<GPIOAlarmStatus/>", m_hGPIOAlarmStatusEvent, "send timeout"))
            return E_FAIL;
        *InputValue = m_nInputValue;
        return S_OK;
    });
}

void CStreamDevice::OnContactText(const Place& place, const std::string& text)
{
    if (Contains(text, "GPIOAlarmStatus"))
        OnInputReport(place, text);
    if (!Contains(text, "GPIOAlarmSettings"))
        return;

    DeviceDocuments documents(text);
    const std::lock_guard lock(m_csDeviceLock);
    documents.Read(StreamerTag::GPIOAlarmSettings, m_poStreamerConfig, &CStreamerConfig::ReadGPIOAlarmSettings);
    m_nGPIOAlarmInput = m_poStreamerConfig.m_nAlarmInput;
    m_hGPIOAlarmSettings.Raise();
    place.Log(L_LOG, "AlarmOutput:" + std::to_string(m_poStreamerConfig.m_nAlarmOutput) +
                         ", AlarmInput:" + std::to_string(m_nGPIOAlarmInput) + ' ');
}

// Every report is fired, also one that repeats the last value.
void CStreamDevice::OnInputReport(const Place& place, const std::string& text)
{
    // The value and the state may be two top-level elements.
    ParseGPIOAlarmStatus("<GPIO>" + text + "</GPIO>");
    const bool alarm = m_nGPIOValue == 1;
    place.Log(L_LOG, alarm ? "Input Alarm Enabled" : "Input Alarm Disabled");

    if (const auto activeHigh = IsActiveHigh(Contains(text, "CurrentState") ? m_nGPIOState : m_nGPIOAlarmInput)) {
        m_nInputValue = alarm == *activeHigh ? 1 : 0;
        if (m_bStartMonitoringInputs)
            Fire_OnInputValueChange(kInputId, m_nInputValue);
    } else if (!alarm) {
        m_nInputValue = 0;
    }
    Fire_OnAlarmStatusChange(text);
    m_hGPIOAlarmStatusEvent.Raise();
}

// True when the text gave a state.
bool CStreamDevice::ParseGPIOAlarmStatus(const std::string& text)
{
    const Call call = CallOf("ParseGPIOAlarmStatus");
    XMLDocument document;
    if (!document.bParse(text))
        document.vClear();

    std::string number;
    if (ReadText(document, "GPIOAlarmStatus", number)) {
        m_nGPIOValue = ToInteger(number);
        call.Log(L_LOOP, "m_nGPIOValue has been parsed successfully.");
    }
    if (!ReadText(document, "CurrentState", number)) {
        call.Log(L_ERROR, "m_nGPIOValue has been failed parsed.");
        return false;
    }
    m_nGPIOState = ToInteger(number);
    return true;
}

HRESULT CStreamDevice::StartMonitoringInputs(BSTR)
{
    const Call call = CallOf("StartMonitoringInputs");
    call.Log(L_LOG, "ENTER");
    return MonitorInputs(call, true, L_ERROR);
}

HRESULT CStreamDevice::StopMonitoringInputs(BSTR)
{
    const Call call = CallOf("StopMonitoringInputs");
    call.Log(L_LOG, "Enter");
    return MonitorInputs(call, false, L_LOG);
}

// Monitoring is a switch of the adapter's: the device reports its input either way.
HRESULT CStreamDevice::MonitorInputs(const Place& place, bool on, LOG_LEVEL refusalLevel) noexcept
{
    if (!Model().monitorsInputs) {
        place.Log(refusalLevel, "RETURN NOT SUPPORTED");
        return E_NOTIMPL;
    }
    m_bStartMonitoringInputs = on;
    place.Log(L_LOG, "Return");
    return S_OK;
}

HRESULT CStreamDevice::GetMonitoredInputs(BSTR* InputList)
{
    if (!Model().monitorsInputs)
        return E_NOTIMPL;
    return Guarded("GetMonitoredInputs", [&](const Call&) {
        if (!InputList)
            return E_INVALIDARG;
        const std::string ports = m_bStartMonitoringInputs ? "<InputPort><PortID>1</PortID></InputPort>" : "";
        *InputList = com::Bstr("<streamDeviceInputList>" + ports + "</streamDeviceInputList>").Detach();
        return S_OK;
    });
}

} // namespace vantorix
