// How long an object lives.
//
// The host's references decide whether an object is wanted; pins only keep it from being destroyed under code that is
// running in it. A thread of the object pins it while it calls a sink. So the last Release never has to wait for a
// sink, not even for the one that it is called from, and FinalRelease can always stop the object's threads and join
// them: when a pin outlasts the last reference, the object is destroyed on a thread of the module.
#pragma once

#include "platform/com/ComPtr.h"

#include <atomic>
#include <memory>
#include <utility>

namespace vantorix::com {

template <typename T>
class Pin;
template <typename T>
class WeakRef;

class ObjectRoot {
public:
    ObjectRoot(const ObjectRoot&) = delete;
    ObjectRoot& operator=(const ObjectRoot&) = delete;

    // The construction and release steps, for a class to hide with its own. FinalRelease follows a failed
    // FinalConstruct too.
    HRESULT FinalConstruct() { return S_OK; }
    void FinalRelease() {}

    // The pointer that identifies the object: that of the outer object when it is aggregated. No reference is added.
    IUnknown* Identity() const noexcept { return m_lifetime->identity; }

protected:
    ObjectRoot() = default;
    virtual ~ObjectRoot() = default;

    void SetIdentity(IUnknown* identity) noexcept { m_lifetime->identity = identity; }
    ULONG AddOwnReference() noexcept;
    ULONG ReleaseOwnReference() noexcept;

private:
    template <typename T>
    friend class Pin;
    template <typename T>
    friend class WeakRef;

    // Outlives the object for as long as a WeakRef names it.
    struct Lifetime {
        bool TryAddReference() noexcept;
        bool TryPin() noexcept;

        IUnknown* identity = nullptr;
        std::atomic<ULONG> references = 1;
        std::atomic<ULONG> pins = 1; // All references together count as one.
    };

    virtual void Destroy() noexcept = 0;
    void Unpin() noexcept;

    const std::shared_ptr<Lifetime> m_lifetime = std::make_shared<Lifetime>();
};

// Keeps an object from being destroyed. Empty when the object's last reference had already been released.
template <typename T>
class Pin {
public:
    Pin() noexcept = default;
    explicit Pin(T& object) noexcept : Pin(*static_cast<ObjectRoot&>(object).m_lifetime, &object, &object) {}
    Pin(const Pin&) = delete;
    Pin& operator=(const Pin&) = delete;

    ~Pin()
    {
        if (m_root)
            m_root->Unpin();
    }

    T* Get() const noexcept { return m_object; }
    T* operator->() const noexcept { return m_object; }
    T& operator*() const noexcept { return *m_object; }
    explicit operator bool() const noexcept { return m_object != nullptr; }

private:
    friend class WeakRef<T>;

    Pin(ObjectRoot::Lifetime& lifetime, ObjectRoot* root, T* object) noexcept
    {
        if (lifetime.TryPin()) {
            m_root = root;
            m_object = object;
        }
    }

    ObjectRoot* m_root = nullptr;
    T* m_object = nullptr;
};

// Names an object without keeping it alive, and never revives one whose last reference has been released.
template <typename T>
class WeakRef {
public:
    WeakRef() noexcept = default;
    explicit WeakRef(T& object) noexcept : m_object(&object), m_root(&object), m_lifetime(m_root->m_lifetime) {}

    explicit operator bool() const noexcept { return m_lifetime && m_lifetime->references != 0; }
    bool Names(const T* object) const noexcept { return m_object == object; }

    bool HasIdentity(const IUnknown* identity) const noexcept { return *this && m_lifetime->identity == identity; }

    Pin<T> Lock() const noexcept { return m_lifetime ? Pin<T>(*m_lifetime, m_root, m_object) : Pin<T>(); }

    // A new reference to hand to the host, or none.
    template <typename Interface>
    ComPtr<Interface> Query() const noexcept
    {
        if (!m_lifetime || !m_lifetime->TryAddReference())
            return {};
        ComPtr<Interface> result = com::Query<Interface>(m_root->Identity());
        m_root->ReleaseOwnReference();
        return result;
    }

private:
    T* m_object = nullptr;
    ObjectRoot* m_root = nullptr;
    std::shared_ptr<ObjectRoot::Lifetime> m_lifetime;
};

} // namespace vantorix::com
