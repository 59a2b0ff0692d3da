#pragma once

#include "adapter/module/Guarded.h"

namespace vantorix {

// A raw byte channel to a camera head. No stream device opens one, so it never has a device to send to, nothing to
// wait for and no event to fire.
class CCameraHeadComs : public AdapterClass<"CCameraHeadComs", CLSID_CameraHeadComs, ICameraHeadComs>,
                        public com::ClassInfo<CLSID_CameraHeadComs, DIID__ICameraHeadComsEvents>,
                        public com::EventSource {
public:
    CCameraHeadComs() : EventSource(DIID__ICameraHeadComsEvents) {}

    HRESULT STDMETHODCALLTYPE Open() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Close() override { return S_OK; }

    HRESULT STDMETHODCALLTYPE Send(BSTR bytes) override
    {
        return CallOf("Send").Fail(bytes ? Message::NotInitialized : Message::InvalidParameters);
    }

    HRESULT STDMETHODCALLTYPE Receive(BSTR, ULONG, ULONG* bytesReceived) override
    {
        if (bytesReceived)
            *bytesReceived = 0;
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE CancelBlockingCalls() override { return S_OK; }
};

} // namespace vantorix
