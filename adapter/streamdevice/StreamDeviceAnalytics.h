#pragma once

#include "adapter/module/Guarded.h"

#include <atomic>

namespace vantorix {

class CStreamDevice;

class CProxy_IStreamDeviceAnalyticsEvents : public com::EventSource {
public:
    HRESULT Fire_OnAnalyticsDetected(std::string_view report) noexcept { return Fire(1, {report}); }
    HRESULT Fire_OnAnalyticsReturnedToNormal(std::string_view report) noexcept { return Fire(2, {report}); }

protected:
    CProxy_IStreamDeviceAnalyticsEvents() noexcept : EventSource(DIID__IStreamDeviceAnalyticsEvents) {}
};

// Carries a device's analytics reports to the host, whose references alone keep it alive. Starting and stopping only
// switch the delivery: the device is not told.
class CStreamDeviceAnalytics
    : public AdapterClass<"CStreamDeviceAnalytics", CLSID_StreamDeviceAnalytics, IStreamDeviceAnalytics>,
      public CProxy_IStreamDeviceAnalyticsEvents {
public:
    HRESULT FinalConstruct();
    void FinalRelease();

    HRESULT STDMETHODCALLTYPE StartAnalytics() override;
    HRESULT STDMETHODCALLTYPE StopAnalytics() override;
    HRESULT STDMETHODCALLTYPE GetCapabilities(BSTR*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetConfiguration(BSTR, BSTR*) override { return NotImplemented("GetConfiguration"); }
    HRESULT STDMETHODCALLTYPE SetConfiguration(BSTR, BSTR) override { return NotImplemented("SetConfiguration"); }

    // Before the object is handed out. The first owner stays.
    bool SetStreamDevice(const CStreamDevice* device) noexcept;
    bool IsRunning() const noexcept { return m_bAnalyticsRunning; }

private:
    const CStreamDevice* m_pOwnerDevice = nullptr; // Never followed: the device may be released first.
    std::atomic<bool> m_bAnalyticsRunning = false;
};

} // namespace vantorix
