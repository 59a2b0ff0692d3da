#pragma once

#include "adapter/adaptor/AdaptorEvents.h"
#include "adapter/adaptor/AddressAssignment.h"
#include "adapter/adaptor/Discovery.h"
#include "adapter/module/Guarded.h"
#include "platform/os/Event.h"

#include <string>

namespace vantorix {

// The host's way in: it opens, discovers and addresses devices. It keeps no hold on a device that it has opened.
class CAdaptor : public AdapterClass<"CAdaptor", CLSID_Adaptor, IAdaptor2, IAdaptor>,
                 public com::ClassInfo<CLSID_Adaptor, DIID__IAdaptorEvents>,
                 public CProxy_IAdaptorEvents {
public:
    HRESULT FinalConstruct();
    void FinalRelease();

    HRESULT STDMETHODCALLTYPE OpenStreamDevice(BSTR ConnectionParameters, IStreamDevice** StreamerDevice) override;
    HRESULT STDMETHODCALLTYPE DiscoverStreamDevices() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetUniqueDeviceName(BSTR DeviceAddress, BSTR* UniqueDeviceName) override;
    HRESULT STDMETHODCALLTYPE DiscoverStreamDevices2(BSTR DiscoveryParameters) override;
    HRESULT STDMETHODCALLTYPE AssignAddress(BSTR AssignAddressParameters) override;

private:
    // Runs `body(const Call&)`. Unlike Guarded it only logs an exception, and leaves the error object alone.
    template <typename Body>
    static HRESULT GuardedWithoutReport(std::string_view method, Body&& body) noexcept
    {
        const Call call = CallOf(method);
        call.Log(L_PRINT, "Enter");
        try {
            return body(call);
        } catch (...) {
            call.Log(L_ERROR, "Exception");
            return E_FAIL;
        }
    }

    HRESULT RefuseNoText(const Call& call);
    HRESULT Open(const Call& call, BSTR connection, IStreamDevice*& result);
    HRESULT ConnectAndRegister(const Call& call, BSTR connection, const std::string& key, IStreamDevice*& result);

    // Throws when the last sink refuses the event.
    void FireError(std::string_view text) { com::ThrowIfFailed(Fire_OnError(text)); }
    void DispatchLogMessage(std::string_view label, int line, std::string_view message, LOG_LEVEL level) noexcept;

    // A discovery and an address assignment each reset it when they start and set it when they end, so that the end
    // of one ends the other. A start could undo the release's signal, which is why each has a Stop of its own too.
    os::Event m_hExitEvent;
    AddressAssignment m_assignment{m_hExitEvent};
    Discovery m_discovery{*this, m_hExitEvent,
                          [this](std::string_view document) { Fire_OnDiscoveredStreamDevice(document); }};
};

} // namespace vantorix
