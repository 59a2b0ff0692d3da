#include "platform/com/Module.h"

#include <algorithm>

namespace vantorix::com {
namespace {

class ClassFactory final : public SimpleObject<IClassFactory> {
public:
    explicit ClassFactory(const ClassEntry& entry) noexcept : m_entry(entry) {}

    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** result) override
    {
        return m_entry.create(outer, iid, result);
    }

    HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override
    {
        if (lock)
            LockModule();
        else
            UnlockModule();
        return S_OK;
    }

private:
    const ClassEntry m_entry;
};

} // namespace

HRESULT GetClassObject(std::span<const ClassEntry> objectMap, REFCLSID clsid, REFIID iid, void** result) noexcept
{
    if (!result)
        return E_POINTER;
    *result = nullptr;
    const auto entry =
        std::find_if(objectMap.begin(), objectMap.end(), [&](const ClassEntry& e) { return e.clsid == clsid; });
    if (entry == objectMap.end())
        return CLASS_E_CLASSNOTAVAILABLE;

    ComPtr<IClassFactory> factory;
    *factory.Put() = new (std::nothrow) ClassFactory(*entry);
    return factory ? factory->QueryInterface(iid, result) : E_OUTOFMEMORY;
}

} // namespace vantorix::com
