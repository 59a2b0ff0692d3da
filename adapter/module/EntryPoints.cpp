// What the loader and COM call, and the only file that knows every class.

#include "adapter/adaptor/Adaptor.h"
#include "adapter/admin/Admin.h"
#include "adapter/camerahead/CameraHead.h"
#include "adapter/camerahead/CameraHeadComs.h"
#include "adapter/media/Analyze.h"
#include "adapter/media/Compress.h"
#include "adapter/media/Decompress.h"
#include "adapter/media/DrawAnnotations.h"
#include "adapter/module/Log.h"
#include "adapter/module/LogSettingsWatcher.h"
#include "adapter/module/Registration.h"
#include "adapter/module/SingletonAdapter.h"
#include "adapter/packets/LiveStream.h"
#include "adapter/packets/Packet.h"
#include "adapter/packets/RetrievalStream.h"
#include "adapter/streamdevice/StreamDevice.h"
#include "adapter/streamdevice/StreamDeviceAnalytics.h"
#include "platform/com/Module.h"
#include "platform/dm4v/Dm4v.h"
#include "platform/os/Library.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <thread>

namespace vantorix {
namespace {

constexpr std::chrono::milliseconds kAttachPause{1000};

// The classes in the order of their registration, each with the id of its registry script.
constexpr com::ClassEntry kObjectMap[] = {
    com::EntryOf<CAdaptor>(101),
    com::EntryOf<CStreamDevice>(102),
    com::EntryOf<CLiveStream>(103),
    com::EntryOf<CCameraHeadComs>(130),
    com::EntryOf<CPacket>(104),
    com::EntryOf<CDecompress>(105),
    com::EntryOf<CAnalyze>(106),
    com::EntryOf<CAdmin>(131),
    com::EntryOf<CCameraHead>(132),
    com::EntryOf<CRetrievalStream>(135),
    com::EntryOf<CDrawAnnotations>(133),
    com::EntryOf<CCompress>(134),
    com::EntryOf<CStreamDeviceAnalytics>(136),
};

constexpr auto kScriptIds = [] {
    std::array<int, std::size(kObjectMap)> ids{};
    std::transform(std::begin(kObjectMap), std::end(kObjectMap), ids.begin(),
                   [](const com::ClassEntry& entry) { return entry.scriptId; });
    return ids;
}();

} // namespace

bool os::OnLibraryAttach() noexcept
{
    if (!StartLogSettingsWatcher())
        return false;
    dm4v::KeepCodecLoaded();
    std::this_thread::sleep_for(kAttachPause);
    return true;
}

void os::OnLibraryDetach() noexcept
{
    const bool isLogUsable = StopLogSettingsWatcher();
    // Before the log is closed, because it writes log lines.
    CSingletonAdapter::ReleaseInstance();
    if (isLogUsable)
        CloseLog();
}

} // namespace vantorix

// VantorixAdapter.def and VantorixAdapter.map list these as the only exports.
#pragma GCC visibility push(default)

STDAPI DllCanUnloadNow()
{
    return vantorix::com::CanUnloadNow();
}

STDAPI DllGetClassObject(REFCLSID clsid, REFIID iid, void** result)
{
    return vantorix::com::GetClassObject(vantorix::kObjectMap, clsid, iid, result);
}

STDAPI DllRegisterServer()
{
    return vantorix::RegisterServer(vantorix::kScriptIds);
}

STDAPI DllUnregisterServer()
{
    return vantorix::UnregisterServer(vantorix::kScriptIds);
}

#pragma GCC visibility pop
