#include "adapter/module/SingletonAdapter.h"

#include "adapter/module/Errors.h"
#include "adapter/module/Place.h"
#include "platform/os/Network.h"
#include "platform/os/NeverDestroyed.h"

namespace vantorix {
namespace {

constexpr std::string_view kClassName = "CSingletonAdapter";

std::atomic<CSingletonAdapter*> g_instance = nullptr;

} // namespace

CSingletonAdapter::CSingletonAdapter()
{
    const Trace trace({kClassName, "CSingletonAdapter"});
}

CSingletonAdapter::~CSingletonAdapter()
{
    const Trace trace({kClassName, "~CSingletonAdapter"});
    if (m_bWinsockStarted)
        os::StopNetwork();
}

CSingletonAdapter& CSingletonAdapter::Instance()
{
    static os::NeverDestroyed<std::mutex> mutex;
    const std::lock_guard lock(*mutex);
    if (!g_instance)
        g_instance = new CSingletonAdapter;
    return *g_instance;
}

void CSingletonAdapter::ReleaseInstance() noexcept
{
    delete g_instance.exchange(nullptr);
}

template <typename Operation>
auto CSingletonAdapter::WithList(std::string_view name, Operation operation) noexcept
{
    const Trace trace({kClassName, name});
    return Contained(kClassName, name, [&] {
        CSingletonAdapter& instance = Instance();
        const std::lock_guard lock(instance.m_listMutex);
        return operation(instance.m_list);
    });
}

bool CSingletonAdapter::CamListAddEntry(const std::string& key, const Device& device) noexcept
{
    return WithList("CamListAddEntry", [&](auto& list) {
        Device& entry = list[key];
        if (entry)
            return false;
        entry = device;
        return true;
    });
}

CSingletonAdapter::Device CSingletonAdapter::CamListFindEntry(const std::string& key) noexcept
{
    return WithList("CamListFindEntry", [&](const auto& list) {
        const auto entry = list.find(key);
        return entry == list.end() ? Device() : entry->second;
    });
}

bool CSingletonAdapter::CamListRemoveEntry(const CStreamDevice* device) noexcept
{
    WithList("CamListRemoveEntry",
             [&](auto& list) { std::erase_if(list, [&](const auto& entry) { return entry.second.Names(device); }); });
    return true;
}

CSingletonAdapter::Device CSingletonAdapter::GetStreamDevice(IUnknown* device) noexcept
{
    // Asked before the lock is taken: the object may be the host's own.
    const auto identity = com::Query<IUnknown>(device);
    return WithList("GetStreamDevice", [&](const auto& list) {
        for (const auto& entry : list) {
            if (entry.second.HasIdentity(identity.Get()))
                return entry.second;
        }
        return Device();
    });
}

bool CSingletonAdapter::InitWinsock() noexcept
{
    return Contained(kClassName, "InitWinsock", [] {
        CSingletonAdapter& instance = Instance();
        const std::lock_guard lock(instance.m_winsockMutex);
        if (!instance.m_bWinsockStarted)
            instance.m_bWinsockStarted = os::StartNetwork();
        return instance.m_bWinsockStarted;
    });
}

} // namespace vantorix
