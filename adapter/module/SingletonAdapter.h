#pragma once

#include "platform/com/ObjectRoot.h"

#include <map>
#include <mutex>
#include <string>

namespace vantorix {

class CStreamDevice;

// The open stream devices of the process, by "address:port", and the process's one start of the network.
// The list keeps no device alive; one whose last reference has been released counts as gone at once.
class CSingletonAdapter {
public:
    using Device = com::WeakRef<CStreamDevice>;

    // Whoever needs the instance first builds it; the library's detach releases it.
    static CSingletonAdapter& Instance();
    static void ReleaseInstance() noexcept;

    // False when the key is taken.
    static bool CamListAddEntry(const std::string& key, const Device& device) noexcept;
    static Device CamListFindEntry(const std::string& key) noexcept;
    // By device and not by key: the key may be another device's by now. Always true.
    static bool CamListRemoveEntry(const CStreamDevice* device) noexcept;
    // The registered device that is the same COM object.
    static Device GetStreamDevice(IUnknown* device) noexcept;

    // A failed start is tried again by the next caller.
    static bool InitWinsock() noexcept;

private:
    CSingletonAdapter();
    virtual ~CSingletonAdapter();

    template <typename Operation>
    static auto WithList(std::string_view name, Operation operation) noexcept;

    std::mutex m_listMutex;
    std::map<std::string, Device> m_list;
    std::mutex m_winsockMutex;
    bool m_bWinsockStarted = false;
};

} // namespace vantorix
