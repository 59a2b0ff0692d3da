#pragma once

#include "platform/com/Com.h"
#include "platform/com/ModuleCount.h"

#include <atomic>

namespace vantorix::com {

// The usual answer of QueryInterface. `found` is null when the object lacks the interface.
inline HRESULT HandOut(IUnknown* found, void** result) noexcept
{
    if (!result)
        return E_POINTER;
    *result = found;
    if (!found)
        return E_NOINTERFACE;
    found->AddRef();
    return S_OK;
}

// A helper object with one interface, such as a class factory or an enumerator. It is born with one reference.
template <typename Interface>
class SimpleObject : public Interface {
public:
    SimpleObject(const SimpleObject&) = delete;
    SimpleObject& operator=(const SimpleObject&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** result) override
    {
        return HandOut(iid == __uuidof(IUnknown) || iid == __uuidof(Interface) ? this : nullptr, result);
    }

    ULONG STDMETHODCALLTYPE AddRef() override { return ++m_references; }

    ULONG STDMETHODCALLTYPE Release() override
    {
        const ULONG left = --m_references;
        if (left == 0) {
            delete this;
            UnlockModule();
        }
        return left;
    }

protected:
    SimpleObject() noexcept { LockModule(); }
    virtual ~SimpleObject() = default;

private:
    std::atomic<ULONG> m_references = 1;
};

} // namespace vantorix::com
