#include "platform/com/ObjectRoot.h"

#include "platform/com/ModuleCount.h"

namespace vantorix::com {
namespace {

bool IncrementUnlessZero(std::atomic<ULONG>& count) noexcept
{
    ULONG seen = count;
    while (seen != 0 && !count.compare_exchange_weak(seen, seen + 1)) {
    }
    return seen != 0;
}

} // namespace

bool ObjectRoot::Lifetime::TryAddReference() noexcept
{
    return IncrementUnlessZero(references);
}

bool ObjectRoot::Lifetime::TryPin() noexcept
{
    return references != 0 && IncrementUnlessZero(pins);
}

ULONG ObjectRoot::AddOwnReference() noexcept
{
    return ++m_lifetime->references;
}

ULONG ObjectRoot::ReleaseOwnReference() noexcept
{
    const ULONG left = --m_lifetime->references;
    if (left == 0 && --m_lifetime->pins == 0)
        Destroy();
    return left;
}

void ObjectRoot::Unpin() noexcept
{
    if (--m_lifetime->pins == 0)
        RunOnModuleThread([this] { Destroy(); });
}

} // namespace vantorix::com
