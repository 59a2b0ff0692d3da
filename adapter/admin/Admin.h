#pragma once

#include "adapter/admin/AdminEvents.h"
#include "adapter/admin/UploadStatus.h"
#include "adapter/documents/UploadFirmwareParameters.h"
#include "adapter/module/Guarded.h"
#include "platform/os/Event.h"

#include <atomic>
#include <mutex>
#include <thread>

namespace vantorix {

// Puts firmware on devices, one upload at a time, on a thread of its own that reports through OnStatusChange.
class CAdmin : public AdapterClass<"CAdmin", CLSID_Admin, IAdmin>,
               public com::ClassInfo<CLSID_Admin, DIID__IAdminEvents>,
               public CProxy_IAdminEvents {
public:
    void FinalRelease();

    HRESULT STDMETHODCALLTYPE UploadFirmware(BSTR UploadFirmwareParameters) override;

private:
    using ThreadProc = void (CAdmin::*)() noexcept;

    void Start(ThreadProc procedure);
    void JoinUploadThread();
    void FirmwareUploadThreadProc() noexcept;
    void MulticastFirmwareUploadThreadProc() noexcept;
    void Report(const UploadStatus& status) noexcept;

    std::mutex m_startMutex;                       // Held by UploadFirmware, and never by the upload thread.
    CUploadFirmwareParameters m_oUploadParameters; // Changed only while there is no upload thread.
    std::thread m_hUploadThread;
    std::atomic<std::thread::id> m_uploadThreadId;
    std::atomic<bool> m_isUploading = false; // Until the final status; the thread lives a little longer.
    os::Event m_hExitEvent;                  // Set by the release alone, after which no status reaches a sink.
};

} // namespace vantorix
