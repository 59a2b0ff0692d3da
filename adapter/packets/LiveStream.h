#pragma once

#include "adapter/documents/Channel.h"
#include "adapter/module/Guarded.h"

#include <memory>

namespace vantorix {

// A live stream's audio sender. It holds a start of the network of its own, but never gets a socket.
class CMyDXSound {
public:
    CMyDXSound() noexcept;
    CMyDXSound(const CMyDXSound&) = delete;
    CMyDXSound& operator=(const CMyDXSound&) = delete;
    ~CMyDXSound();

    void Close() noexcept;

private:
    const bool m_bWinsockStarted;
};

// The live media of a stream device. No device opens one, so a host only meets the streams it has created itself: they
// have no device, nothing to queue or wait for, and no event to fire.
class CLiveStream : public AdapterClass<"CLiveStream", CLSID_LiveStream, ILiveStream2, ILiveStream>,
                    public com::ClassInfo<CLSID_LiveStream, DIID__ILiveStreamEvents>,
                    public com::EventSource {
public:
    CLiveStream() : EventSource(DIID__ILiveStreamEvents) {}

    HRESULT FinalConstruct();
    void FinalRelease();

    HRESULT STDMETHODCALLTYPE StartStreaming() override;
    HRESULT STDMETHODCALLTYPE StopStreaming() override;
    HRESULT STDMETHODCALLTYPE GetStreamParameters(BSTR*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE RequestReferenceFrame() override;
    HRESULT STDMETHODCALLTYPE CancelBlockingCalls() override;
    HRESULT STDMETHODCALLTYPE ChangeStreamParameters(BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE TransmitPacket(IPacket*) override;

private:
    std::unique_ptr<CChannel> m_poChannel;
    CMyDXSound m_audioSender;
};

} // namespace vantorix
