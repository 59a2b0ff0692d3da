#pragma once

#include "adapter/module/Guarded.h"

namespace vantorix {

// Narrows 16-bit audio to 8 bits. It keeps nothing between calls, so Initialize is optional.
class CCompress : public AdapterClass<"CCompress", CLSID_Compress, ICompress> {
public:
    HRESULT FinalConstruct();
    void FinalRelease();

    HRESULT STDMETHODCALLTYPE Initialize(BSTR CompressionParameters, BSTR* ActualCompressionParameters) override;
    HRESULT STDMETHODCALLTYPE Compress(IPacket* UncompressedPacket, IPacket** CompressedPacket) override;
};

} // namespace vantorix
