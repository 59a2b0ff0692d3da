#pragma once

#include "adapter/module/Guarded.h"

#include <memory>

namespace vantorix {

struct PacketContent {
    PACKET_TYPE type = OTHER;
    // May be larger than `size`. Make it with std::make_unique_for_overwrite, which does not clear it.
    std::unique_ptr<BYTE[]> data{};
    ULONG size = 0;
    LONG width = 0;
    LONG height = 0;
    // Only carried along: hosts get the current time from GetTimestamp.
    LONGLONG captureTime = 0;
};

// One block of media data on its way to the host. It never changes once it is handed out, so it needs no lock.
class CPacket : public AdapterClass<"CPacket", CLSID_Packet, IPacket2, IPacket>,
                public com::ClassInfo<CLSID_Packet, DIID__IPacketEvents>,
                public com::EventSource {
public:
    // Takes the block over without a copy. Throws std::bad_alloc or a ComError when the object cannot be made.
    static com::ComPtr<IPacket> Make(PacketContent content);

    CPacket() : EventSource(DIID__IPacketEvents) {}

    HRESULT FinalConstruct();
    void FinalRelease();

    HRESULT STDMETHODCALLTYPE GetData(BYTE** Data) override;
    HRESULT STDMETHODCALLTYPE GetSize(ULONG* Size) override;
    HRESULT STDMETHODCALLTYPE GetTimestamp(LONGLONG* pVal) override;
    HRESULT STDMETHODCALLTYPE GetType(PACKET_TYPE* pVal) override;
    HRESULT STDMETHODCALLTYPE GetVideoSource(BSTR*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetSubstreamId(BSTR*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetMetadata(BSTR* Metadata) override;

private:
    template <typename Value>
    static HRESULT Answer(std::string_view method, Value value, Value* result) noexcept;

    PacketContent m_content;
};

} // namespace vantorix
