#include "platform/com/TypeLibrary.h"

#include "platform/com/Bstr.h"
#include "platform/com/ComPtr.h"
#include "platform/os/Library.h"

#include <exception>

namespace vantorix::com {
namespace {

// Calls action(type library, path of its file).
template <typename Action>
HRESULT WithTypeLibrary(Action action) noexcept
try {
    const Bstr path(os::LibraryPath());
    ComPtr<ITypeLib> library;
    const HRESULT result = LoadTypeLibEx(path.Get(), REGKIND_NONE, library.Put());
    return FAILED(result) ? result : action(*library, path.Get());
} catch (const std::exception&) {
    return TYPE_E_CANTLOADLIBRARY;
}

} // namespace

HRESULT LoadClassInfo(REFCLSID clsid, ITypeInfo** info) noexcept
{
    return WithTypeLibrary([&](ITypeLib& library, BSTR) { return library.GetTypeInfoOfGuid(clsid, info); });
}

HRESULT RegisterTypeLibrary() noexcept
{
    return WithTypeLibrary([](ITypeLib& library, BSTR path) { return RegisterTypeLib(&library, path, nullptr); });
}

HRESULT UnregisterTypeLibrary() noexcept
{
    return WithTypeLibrary([](ITypeLib& library, BSTR) {
        TLIBATTR* attributes = nullptr;
        if (const HRESULT result = library.GetLibAttr(&attributes); FAILED(result))
            return result;
        const TLIBATTR identity = *attributes;
        library.ReleaseTLibAttr(attributes);
        return UnRegisterTypeLib(identity.guid, identity.wMajorVerNum, identity.wMinorVerNum, identity.lcid,
                                 identity.syskind);
    });
}

} // namespace vantorix::com
