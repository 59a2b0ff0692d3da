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
        return S_OK;
    } catch (...) {
        LogGeneralError(call.className, call.name);
        call.Log(L_ERROR, "GeneralException");
        return E_FAIL;
    }
}

void CLiveStream::FinalRelease()
{
    const Trace trace(CallOf("FinalRelease"));
    m_poChannel.reset();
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
    return CallOf("CancelBlockingCalls").Fail(Message::NotInitialized);
}

HRESULT CLiveStream::TransmitPacket(IPacket*)
{
    return FailWithoutDevice(CallOf("TransmitPacket"), L_LOG, "Enter");
}

} // namespace vantorix
