#include "platform/com/TypeLibrary.h"

namespace vantorix::com {

HRESULT LoadClassInfo(REFCLSID, ITypeInfo**) noexcept
{
    return TYPE_E_CANTLOADLIBRARY;
}

HRESULT RegisterTypeLibrary() noexcept
{
    return S_OK;
}

HRESULT UnregisterTypeLibrary() noexcept
{
    return S_OK;
}

} // namespace vantorix::com
