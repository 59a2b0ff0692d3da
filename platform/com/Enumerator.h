#pragma once

#include "platform/com/ComPtr.h"
#include "platform/com/SimpleObject.h"

#include <algorithm>
#include <mutex>
#include <new>
#include <vector>

namespace vantorix::com {

// Enumerates a snapshot. An `Item` is what the caller receives; an `Owned` holds its reference meanwhile and gives a
// new one through ToItem().
template <typename Interface, typename Item, typename Owned>
class Enumerator final : public SimpleObject<Interface> {
public:
    static HRESULT Create(const std::vector<Owned>& items, Interface** result, std::size_t position = 0) noexcept
    try {
        if (!result)
            return E_POINTER;
        *result = nullptr;
        std::vector<Owned> snapshot = items;
        *result = new Enumerator(std::move(snapshot), position);
        return S_OK;
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }

    HRESULT STDMETHODCALLTYPE Next(ULONG count, Item* items, ULONG* fetched) override
    {
        if (!items || (!fetched && count != 1))
            return E_POINTER;
        const auto [first, taken] = Advance(count);
        for (ULONG i = 0; i < taken; ++i)
            items[i] = m_items[first + i].ToItem();
        if (fetched)
            *fetched = taken;
        return taken == count ? S_OK : S_FALSE;
    }

    HRESULT STDMETHODCALLTYPE Skip(ULONG count) override { return Advance(count).second == count ? S_OK : S_FALSE; }

    HRESULT STDMETHODCALLTYPE Reset() override
    {
        const std::lock_guard lock(m_mutex);
        m_position = 0;
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE Clone(Interface** copy) override { return Create(m_items, copy, Advance(0).first); }

private:
    Enumerator(std::vector<Owned> items, std::size_t position) noexcept
        : m_items(std::move(items)), m_position(position)
    {
    }

    // The position before the step, and how far the step went.
    std::pair<std::size_t, ULONG> Advance(ULONG count)
    {
        const std::lock_guard lock(m_mutex);
        const auto taken = static_cast<ULONG>(std::min<std::size_t>(count, m_items.size() - m_position));
        return {std::exchange(m_position, m_position + taken), taken};
    }

    const std::vector<Owned> m_items;
    std::mutex m_mutex;
    std::size_t m_position;
};

} // namespace vantorix::com
