#pragma once

#include "adapter/module/Log.h"
#include "adapter/module/Redaction.h"
#include "platform/com/EventSource.h"

namespace vantorix {

// The events that a stream device fires. Its dispinterface declares four more, which it never does.
class CProxy_IStreamDeviceEvents : public com::EventSource {
protected:
    CProxy_IStreamDeviceEvents() noexcept : EventSource(DIID__IStreamDeviceEvents) {}

    HRESULT Fire_OnAlarmStatusChange(std::string_view status) noexcept { return Fire(1, {status}); }

    HRESULT Fire_OnLogMessage(std::string_view progName, std::string_view line, std::string_view message,
                              LOG_LEVEL level)
    {
        return Fire(3, {progName, line, HidePasswords(message), static_cast<LONG>(level)});
    }

    HRESULT Fire_OnInputValueChange(std::string_view inputId, LONG newValue) noexcept
    {
        const HRESULT result = Fire(6, {inputId, newValue});
        WriteLog(L_LOG, "CProxy_IStreamDeviceEvents::Fire_OnInputValueChange()",
                 SUCCEEDED(result) ? "Alarm Success" : "Alarm Failed");
        return result;
    }
};

} // namespace vantorix
