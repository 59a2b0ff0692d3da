/*
 * Finds a class's type information in the type library at os::LibraryPath.
 */
#include "platform/com/ClassInfo.h"

#include "platform/com/Bstr.h"
#include "platform/com/ComPtr.h"
#include "platform/os/Library.h"

#include <exception>

namespace vantorix::com {

HRESULT LoadClassInfo(REFCLSID clsid, ITypeInfo** info) noexcept
try {
    ComPtr<ITypeLib> library;
    // REGKIND_NONE loads the library without registering it.
    const HRESULT result = LoadTypeLibEx(Bstr(os::LibraryPath()).Get(), REGKIND_NONE, library.Put());
    return FAILED(result) ? result : library->GetTypeInfoOfGuid(clsid, info);
} catch (const std::exception&) {
    // An exception, such as Bstr's std::bad_alloc, would end the process at noexcept.
    return TYPE_E_CANTLOADLIBRARY;
}

} // namespace vantorix::com
