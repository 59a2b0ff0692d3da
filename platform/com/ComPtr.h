#pragma once

#include "platform/com/Com.h"

#include <utility>

namespace vantorix::com {

// Owns one reference to an interface.
template <typename Interface>
class ComPtr {
public:
    ComPtr() noexcept = default;

    // Adds a reference of its own. Put() takes over one that a call hands out.
    explicit ComPtr(Interface* pointer) noexcept : m_pointer(pointer)
    {
        if (m_pointer)
            m_pointer->AddRef();
    }

    ComPtr(const ComPtr& other) noexcept : ComPtr(other.m_pointer) {}
    ComPtr(ComPtr&& other) noexcept : m_pointer(other.Detach()) {}
    ~ComPtr() { Reset(); }

    ComPtr& operator=(ComPtr other) noexcept
    {
        std::swap(m_pointer, other.m_pointer);
        return *this;
    }

    Interface* Get() const noexcept { return m_pointer; }
    Interface* operator->() const noexcept { return m_pointer; }
    Interface& operator*() const noexcept { return *m_pointer; }
    explicit operator bool() const noexcept { return m_pointer != nullptr; }

    [[nodiscard]] Interface* Detach() noexcept { return std::exchange(m_pointer, nullptr); }

    void Reset() noexcept
    {
        if (Interface* pointer = Detach())
            pointer->Release();
    }

    // The place for an out parameter.
    Interface** Put() noexcept
    {
        Reset();
        return &m_pointer;
    }

    void** PutVoid() noexcept { return reinterpret_cast<void**>(Put()); }

private:
    Interface* m_pointer = nullptr;
};

// Empty when there is no object or it lacks the interface.
template <typename Interface>
ComPtr<Interface> Query(IUnknown* object) noexcept
{
    ComPtr<Interface> result;
    if (object)
        object->QueryInterface(__uuidof(Interface), result.PutVoid());
    return result;
}

} // namespace vantorix::com
