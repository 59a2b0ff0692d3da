#include "adapter/adaptor/Adaptor.h"

#include "adapter/adaptor/ReturnByException.h"
#include "adapter/documents/DiscoveryParameters.h"
#include "adapter/module/SingletonAdapter.h"
#include "platform/com/Bstr.h"

namespace vantorix {

HRESULT CAdaptor::FinalConstruct()
{
    const Trace trace(CallOf("FinalConstruct"));
    try {
        CSingletonAdapter::Instance();
    } catch (...) {
        // The list's first user tries again.
        CallOf("FinalConstruct").Log(L_ERROR, "General Exception");
    }
    return S_OK;
}

void CAdaptor::FinalRelease()
{
    const Trace trace(CallOf("FinalRelease"));
    m_discovery.Stop();
    m_hExitEvent.Set();
    m_assignment.Stop();
}

HRESULT CAdaptor::GetUniqueDeviceName(BSTR DeviceAddress, BSTR* UniqueDeviceName)
{
    const Call call = CallOf("GetUniqueDeviceName");
    call.Log(L_PRINT, "Enter");
    try {
        if (!DeviceAddress)
            call.Log(L_ERROR, "Invalid Arguments.");
        const std::string address = com::ToText(DeviceAddress);
        if (address.empty())
            return call.Fail(Message::InvalidParameters);
        if (UniqueDeviceName)
            *UniqueDeviceName = com::Bstr(address).Detach();
        call.Log(L_PRINT, "Return S_OK");
        return S_OK;
    } catch (...) {
        return call.Fail(LogReturnByException(call, call.name));
    }
}

HRESULT CAdaptor::DiscoverStreamDevices2(BSTR DiscoveryParameters)
{
    const com::Pin pin(*this);
    return GuardedWithoutReport("DiscoverStreamDevices2", [&](const Call& call) {
        if (!DiscoveryParameters) {
            FireError("CAdaptor::DiscoverStreamDevices2(...) Invalid Arguments.");
            call.Log(L_ERROR, "Invalid Arguments.");
        }
        const std::string parameters = com::ToText(DiscoveryParameters);
        if (parameters.empty())
            return call.Fail(Message::InvalidParameters);

        // The document must be sound, though nothing in it changes the search.
        if (!CDiscoveryParameters().Parse(parameters.c_str())) {
            call.Log(L_ERROR, "IDS_PARSE_ERROR");
            FireError("CAdaptor::DiscoverStreamDevices2(...) Unable to parse the input XML.");
            return call.Fail(Message::ParseFailed);
        }
        m_discovery.Start();
        call.Log(L_PRINT, "Return");
        return S_OK;
    });
}

HRESULT CAdaptor::AssignAddress(BSTR AssignAddressParameters)
{
    // No pin here: the release is to end the call, not to wait until it has timed out.
    return GuardedWithoutReport("AssignAddress",
                                [&](const Call& call) { return m_assignment.Assign(call, AssignAddressParameters); });
}

void CAdaptor::DispatchLogMessage(std::string_view label, int line, std::string_view message, LOG_LEVEL level) noexcept
{
    Contained(kClassName, "DispatchLogMessage",
              [&] { com::ThrowIfFailed(Fire_OnLogMessage(label, std::to_string(line), message, level)); });
}

} // namespace vantorix
