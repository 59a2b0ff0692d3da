#pragma once

#include "adapter/documents/Channel.h"
#include "adapter/documents/DataBuffer.h"
#include "adapter/documents/StreamerParams.h"
#include "adapter/module/Guarded.h"
#include "adapter/packets/AudioRingBuffer.h"
#include "platform/os/Event.h"

#include <array>
#include <memory>
#include <mutex>
#include <vector>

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
// have no device, so the ring and the queue stay empty, no thread waits for the events, and no sink is called.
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
    void QDeleteAll();

    CAudioRingBuffer m_audioRing;
    std::mutex m_queueLock;
    std::vector<std::unique_ptr<CDataBuffer>> m_packetQueue;
    os::Event m_hCancelEvent;
    os::Event m_hExitEvent;
    os::Event m_hNewPacketEvent;
    std::unique_ptr<CChannel> m_poChannel;
    std::array<std::unique_ptr<CStreamerParams>, 2> m_poCodecParams;
    CMyDXSound m_audioSender;
};

} // namespace vantorix
