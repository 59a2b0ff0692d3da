// The type library among the resources of the library that this code is linked into.
// Only Windows has type libraries: on Linux there is no class to describe and nothing to register.
#pragma once

#include "platform/com/Com.h"

namespace vantorix::com {

// The description of a coclass.
HRESULT LoadClassInfo(REFCLSID clsid, ITypeInfo** info) noexcept;

HRESULT RegisterTypeLibrary() noexcept;
HRESULT UnregisterTypeLibrary() noexcept;

} // namespace vantorix::com
