#pragma once

#include "adapter/admin/AdminEvents.h"
#include "adapter/admin/UploadStatus.h"
#include "adapter/admin/UploadThreads.h"
#include "adapter/documents/UploadFirmwareParameters.h"
#include "adapter/module/Guarded.h"
#include "platform/os/Event.h"

#include <atomic>
#include <mutex>

namespace vantorix {

// Puts firmware on devices, one upload at a time, on a thread of its own that reports through OnStatusChange.
class CAdmin : public AdapterClass<"CAdmin", CLSID_Admin, IAdmin>,
               public com::ClassInfo<CLSID_Admin, DIID__IAdminEvents>,
               public CProxy_IAdminEvents {
public:
    void FinalRelease();

    HRESULT STDMETHODCALLTYPE UploadFirmware(BSTR UploadFirmwareParameters) override;

private:
    using ThreadProc = void (CAdmin::*)(const CUploadFirmwareParameters&, const StatusFunction&) noexcept;

    void Start(ThreadProc procedure);
    void FirmwareUploadThreadProc(const CUploadFirmwareParameters& parameters, const StatusFunction& report) noexcept;
    void MulticastFirmwareUploadThreadProc(const CUploadFirmwareParameters& parameters,
                                           const StatusFunction& report) noexcept;
    void Report(const UploadStatus& status) noexcept;

    std::mutex m_startMutex;                       // Held by UploadFirmware, which waits for no upload under it.
    CUploadFirmwareParameters m_oUploadParameters; // What the last call read; each upload has a copy of its own.
    UploadThreads m_threads;                       // Under m_startMutex, or at the release.
    std::atomic<bool> m_isUploading = false;       // Until the final status; the thread lives a little longer.
    // Until when the last upload asks for quiet on the wire. Written before its final status, read after it.
    os::Clock::time_point m_quietUntil{};
    os::Event m_hExitEvent; // Set by the release alone, after which no status reaches a sink.
};

} // namespace vantorix
