#include "adapter/packets/Packet.h"

#include "platform/com/Bstr.h"
#include "platform/os/System.h"

#include <string>

namespace vantorix {

com::ComPtr<IPacket> CPacket::Make(PacketContent content)
{
    const auto packet = com::Create<CPacket>();
    packet->m_content = std::move(content);
    return com::ComPtr<IPacket>(packet.reference.Get());
}

HRESULT CPacket::FinalConstruct()
{
    const Trace trace(CallOf("FinalConstruct"), L_LOOP);
    return S_OK;
}

void CPacket::FinalRelease()
{
    const Call call = CallOf("FinalRelease");
    const Trace trace(call, L_LOOP);
    try {
        if (IsLogged(L_LOOP))
            call.Log(L_LOOP, "Packet Type : " + std::to_string(m_content.type) +
                                 " , Packet Size : " + std::to_string(m_content.size));
        if (!m_content.data)
            return;

        m_content.data.reset();
        call.Log(L_LOOP, m_content.type == VIDEO_PACKET ? "Video Packet Deleted" : "Packet Deleted");
        call.Log(L_LOOP, "Pointer is NULL now.");
    } catch (const com::ComError& error) {
        LogComError(call.className, call.name, error);
        call.Log(L_ERROR, "BEGIN_COM_CATCH");
    } catch (...) {
        LogGeneralError(call.className, call.name);
        call.Log(L_ERROR, "BEGIN_DEFAULT_CATCH");
    }
}

template <typename Value>
HRESULT CPacket::Answer(std::string_view method, Value value, Value* result) noexcept
{
    if (!result)
        return CallOf(method).Fail(Message::InvalidParameters);
    *result = value;
    return S_OK;
}

// The error objects of these three name them as properties.
HRESULT CPacket::GetData(BYTE** Data)
{
    return Answer("get_Data", m_content.data.get(), Data);
}

HRESULT CPacket::GetSize(ULONG* Size)
{
    return Answer("get_Size", m_content.size, Size);
}

HRESULT CPacket::GetType(PACKET_TYPE* pVal)
{
    return Answer("get_Type", m_content.type, pVal);
}

HRESULT CPacket::GetTimestamp(LONGLONG* pVal)
{
    if (!pVal)
        return CallOf("GetTimestamp").Fail(Message::InvalidParameters, E_POINTER);
    const auto ticks = os::ReadPerformanceCounter();
    if (!ticks)
        return E_FAIL;
    *pVal = *ticks;
    return S_OK;
}

HRESULT CPacket::GetMetadata(BSTR* Metadata)
{
    const Call call = CallOf("GetMetadata");
    const Trace trace(call, L_LOOP);
    if (!Metadata)
        return call.Fail(Message::InvalidParameters);
    try {
        *Metadata =
            com::Bstr("<packetMetadata><resolution><width>" + std::to_string(m_content.width) + "</width><height>" +
                      std::to_string(m_content.height) + "</height></resolution></packetMetadata>")
                .Detach();
        return S_OK;
    } catch (...) {
        call.Log(L_ERROR, "General Exception");
        return E_FAIL;
    }
}

} // namespace vantorix
