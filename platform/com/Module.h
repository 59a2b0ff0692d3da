// The object map and the class factories that serve it.
#pragma once

#include "platform/com/ModuleCount.h"
#include "platform/com/Object.h"

#include <span>

namespace vantorix::com {

struct ClassEntry {
    const CLSID& clsid;
    int scriptId; // Of the registry script.
    HRESULT (*create)(IUnknown* outer, REFIID iid, void** result);
};

template <typename T>
constexpr ClassEntry EntryOf(int scriptId)
{
    return {T::kClsid, scriptId,
            [](IUnknown* outer, REFIID iid, void** result) { return Object<T>::Create(outer, iid, result); }};
}

HRESULT GetClassObject(std::span<const ClassEntry> objectMap, REFCLSID clsid, REFIID iid, void** result) noexcept;

} // namespace vantorix::com
