// A COM class derives from CoClass, and from EventSource and ClassInfo when it has them; what it derives from decides
// what QueryInterface answers. It stays abstract: Object<T> completes it with IUnknown, plain or aggregated.
#pragma once

#include "platform/com/ClassInfo.h"
#include "platform/com/ComError.h"
#include "platform/com/EventSource.h"
#include "platform/com/ObjectRoot.h"
#include "platform/com/SimpleObject.h"

#include <new>
#include <type_traits>

namespace vantorix::com {

// `Extended` names the interfaces that `Interface` derives from, IUnknown aside.
template <const CLSID& Clsid, typename Interface, typename... Extended>
class CoClass : public ObjectRoot, public ISupportErrorInfo, public IConnectionPointContainer, public Interface {
public:
    using MainInterface = Interface;
    static constexpr const CLSID& kClsid = Clsid;

    static bool IsOwnInterface(REFIID iid) noexcept
    {
        return iid == __uuidof(Interface) || ((iid == __uuidof(Extended)) || ...);
    }

    HRESULT STDMETHODCALLTYPE InterfaceSupportsErrorInfo(REFIID iid) override
    {
        return IsOwnInterface(iid) ? S_OK : S_FALSE;
    }
};

template <typename T>
class Object final : public T {
public:
    // The work of IClassFactory::CreateInstance. `object` also receives the class itself, when it is given.
    static HRESULT Create(IUnknown* outer, REFIID iid, void** result, T** object = nullptr) noexcept
    try {
        if (!result)
            return E_POINTER;
        *result = nullptr;
        if (outer && iid != __uuidof(IUnknown))
            return CLASS_E_NOAGGREGATION;

        auto* created = new Object(outer);
        ComPtr<IUnknown> firstReference;
        *firstReference.Put() = &created->m_inner;
        ThrowIfFailed(created->FinalConstruct());
        ThrowIfFailed(firstReference->QueryInterface(iid, result));
        if (object)
            *object = created;
        return S_OK;
    } catch (const ComError& error) {
        return error.Result();
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (...) {
        return E_FAIL;
    }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** result) override
    {
        return this->Identity()->QueryInterface(iid, result);
    }

    ULONG STDMETHODCALLTYPE AddRef() override { return this->Identity()->AddRef(); }
    ULONG STDMETHODCALLTYPE Release() override { return this->Identity()->Release(); }

    HRESULT STDMETHODCALLTYPE EnumConnectionPoints(IEnumConnectionPoints** points) override
    {
        return EnumConnectionPointsOf(ConnectionPoint(), points);
    }

    HRESULT STDMETHODCALLTYPE FindConnectionPoint(REFIID iid, IConnectionPoint** point) override
    {
        return FindConnectionPointOf(ConnectionPoint(), iid, point);
    }

private:
    static constexpr bool kHasEvents = std::is_base_of_v<EventSource, T>;

    // The IUnknown that does not delegate. The other interfaces pass their calls to it, or to the outer object.
    class Inner final : public IUnknown {
    public:
        explicit Inner(Object& object) noexcept : m_object(object) {}

        HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** result) override
        {
            return HandOut(iid == __uuidof(IUnknown) ? this : m_object.FindInterface(iid), result);
        }

        ULONG STDMETHODCALLTYPE AddRef() override { return m_object.AddOwnReference(); }
        ULONG STDMETHODCALLTYPE Release() override { return m_object.ReleaseOwnReference(); }

    private:
        Object& m_object;
    };

    explicit Object(IUnknown* outer)
    {
        this->SetIdentity(outer ? outer : &m_inner);
        if constexpr (kHasEvents)
            this->EventSource::m_point.owner = this;
        LockModule();
    }

    void Destroy() noexcept override
    {
        try {
            this->FinalRelease();
        } catch (...) {
            // Release has no way to fail; the destructors free what is left.
        }
        delete this;
        UnlockModule();
    }

    IUnknown* FindInterface(REFIID iid) noexcept
    {
        if (T::IsOwnInterface(iid))
            return static_cast<typename T::MainInterface*>(this);
        if (iid == __uuidof(ISupportErrorInfo))
            return static_cast<ISupportErrorInfo*>(this);
        if (iid == __uuidof(IConnectionPointContainer))
            return static_cast<IConnectionPointContainer*>(this);
        if constexpr (std::is_base_of_v<IProvideClassInfo2, T>) {
            if (iid == __uuidof(IProvideClassInfo2) || iid == __uuidof(IProvideClassInfo))
                return static_cast<IProvideClassInfo2*>(this);
        }
        return nullptr;
    }

    IConnectionPoint* ConnectionPoint() noexcept
    {
        if constexpr (kHasEvents)
            return &(this->EventSource::m_point);
        else
            return nullptr;
    }

    Inner m_inner{*this};
};

// An object that one of ours makes for the host: the class for us, and the only reference for the host.
template <typename T>
struct Created {
    T* operator->() const noexcept { return object; }

    T* object = nullptr;
    ComPtr<typename T::MainInterface> reference;
};

// Throws a ComError when the object cannot be made.
template <typename T>
Created<T> Create()
{
    using Interface = typename T::MainInterface;
    Created<T> created;
    ThrowIfFailed(Object<T>::Create(nullptr, __uuidof(Interface), created.reference.PutVoid(), &created.object));
    return created;
}

} // namespace vantorix::com
