#pragma once

#include "adapter/module/Guarded.h"

namespace vantorix {

// Exists so that hosts can create it; the devices send no annotations.
class CDrawAnnotations : public AdapterClass<"CDrawAnnotations", CLSID_DrawAnnotations, IDrawAnnotations> {
public:
    HRESULT STDMETHODCALLTYPE Initialize(BSTR, BSTR, BSTR*) override { return NotImplemented("Initialize"); }
    HRESULT STDMETHODCALLTYPE Draw(IPacket*, IPacket**) override { return NotImplemented("Draw"); }
    HRESULT STDMETHODCALLTYPE GetBitmapInfo(BSTR*) override { return NotImplemented("GetBitmapInfo"); }
};

} // namespace vantorix
