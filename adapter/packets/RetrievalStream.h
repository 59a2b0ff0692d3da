#pragma once

#include "adapter/module/Guarded.h"

namespace vantorix {

// A recorded stream. No device opens one; unlike most unimplemented methods, these leave the error object alone.
class CRetrievalStream : public AdapterClass<"CRetrievalStream", CLSID_RetrievalStream, IRetrievalStream> {
public:
    HRESULT STDMETHODCALLTYPE StartStreaming() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE StopStreaming() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetStreamParameters(BSTR*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE ChangeRetrievalParameters(BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Step(LONG) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE CancelBlockingCalls() override { return E_NOTIMPL; }
};

} // namespace vantorix
