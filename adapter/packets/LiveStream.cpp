#include "adapter/packets/LiveStream.h"

#include "platform/os/Network.h"

namespace vantorix {
namespace {

HRESULT FailWithoutDevice(const Call& call, LOG_LEVEL traceLevel, std::string_view trace) noexcept
{
    call.Log(traceLevel, trace);
    call.Log(L_ERROR, MessageText(Message::NotInitialized));
    return call.Fail(Message::NotInitialized);
}

void LogGeneralException(const Place& place) noexcept
{
    LogGeneralError(place.className, place.name);
    place.Log(L_ERROR, "GeneralException");
}

} // namespace

CMyDXSound::CMyDXSound() noexcept : m_bWinsockStarted(os::StartNetwork()) {}

CMyDXSound::~CMyDXSound()
{
    Close();
    if (m_bWinsockStarted)
        os::StopNetwork();
}

void CMyDXSound::Close() noexcept
{
    Place{"CMyDXSound", "Close"}.Log(L_LOG, "Socket is NULL");
}

HRESULT CLiveStream::FinalConstruct()
{
    const Call call = CallOf("FinalConstruct");
    const Trace trace(call);
    try {
        m_poChannel = std::make_unique<CChannel>();
        for (auto& params : m_poCodecParams)
            params = std::make_unique<CStreamerParams>();
        return S_OK;
    } catch (...) {
        LogGeneralException(call);
        return E_FAIL;
    }
}

void CLiveStream::FinalRelease()
{
    const Call call = CallOf("FinalRelease");
    const Trace trace(call);
    try {
        m_hExitEvent.Set();
        m_poChannel.reset();
        m_poCodecParams = {};
        QDeleteAll();
    } catch (...) {
        LogGeneralException(call);
    }
}

void CLiveStream::QDeleteAll()
{
    const std::lock_guard lock(m_queueLock);
    m_packetQueue.clear();
}

HRESULT CLiveStream::StartStreaming()
{
    return FailWithoutDevice(CallOf("StartStreaming"), L_PRINT, "Enter.");
}

HRESULT CLiveStream::StopStreaming()
{
    // The log knows this one place without its parentheses.
    constexpr std::string_view kPlace = "CLiveStream::StopStreaming";
    WriteLog(L_LOG, kPlace, "Enter");
    WriteLog(L_ERROR, kPlace, MessageText(Message::NotInitialized));
    return CallOf("StopStreaming").Fail(Message::NotInitialized);
}

HRESULT CLiveStream::RequestReferenceFrame()
{
    return FailWithoutDevice(CallOf("RequestReferenceFrame"), L_PRINT, "Enter.");
}

HRESULT CLiveStream::CancelBlockingCalls()
{
    m_hCancelEvent.Set();
    m_hCancelEvent.Reset();
    return CallOf("CancelBlockingCalls").Fail(Message::NotInitialized);
}

HRESULT CLiveStream::TransmitPacket(IPacket*)
{
    return FailWithoutDevice(CallOf("TransmitPacket"), L_LOG, "Enter");
}

} // namespace vantorix
