/*
 * Answers a host that asks a COM object about its class: LoadClassInfo finds the type information,
 * and DefaultSource names the default event interface.
 */
#pragma once

#include "platform/com/TypeLibrary.h"

namespace vantorix::com {

// The base of a class that answers IProvideClassInfo2 and IProvideClassInfo.
template <const CLSID& Clsid, const IID& DefaultSource>
class ClassInfo : public IProvideClassInfo2 {
public:
    HRESULT STDMETHODCALLTYPE GetClassInfo(ITypeInfo** info) override
    {
        if (!info)
            return E_POINTER;
        *info = nullptr;
        // The pointer is already null, so a load that fails early leaves it null.
        return LoadClassInfo(Clsid, info);
    }

    HRESULT STDMETHODCALLTYPE GetGUID(DWORD kind, GUID* guid) override
    {
        if (!guid)
            return E_POINTER;
        const bool known = kind == GUIDKIND_DEFAULT_SOURCE_DISP_IID;
        *guid = known ? DefaultSource : GUID{};
        return known ? S_OK : E_INVALIDARG;
    }
};

} // namespace vantorix::com
