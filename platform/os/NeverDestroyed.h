#pragma once

#include <new>

namespace vantorix::os {

// For a static that threads may still use while the process exits and runs the destructors of the other statics.
template <typename T>
class NeverDestroyed {
public:
    NeverDestroyed() { new (m_storage) T(); }

    T& operator*() noexcept { return *std::launder(reinterpret_cast<T*>(m_storage)); }
    T* operator->() noexcept { return &**this; }

private:
    alignas(T) unsigned char m_storage[sizeof(T)];
};

} // namespace vantorix::os
