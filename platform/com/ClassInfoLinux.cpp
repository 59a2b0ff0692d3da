/*
 * Refuses every request for type information and leaves the pointer untouched.
 */
#include "platform/com/ClassInfo.h"

namespace vantorix::com {

HRESULT LoadClassInfo(REFCLSID, ITypeInfo**) noexcept
{
    return TYPE_E_CANTLOADLIBRARY;
}

} // namespace vantorix::com
