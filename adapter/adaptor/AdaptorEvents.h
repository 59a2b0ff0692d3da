#pragma once

#include "VantorixAdapter.h"
#include "adapter/module/Redaction.h"
#include "platform/com/EventSource.h"

#include <string_view>

namespace vantorix {

class CProxy_IAdaptorEvents : public com::EventSource {
public:
    HRESULT Fire_OnLogMessage(std::string_view progName, std::string_view line, std::string_view message,
                              LOG_LEVEL level)
    {
        return Fire(kOnLogMessage, {progName, line, HidePasswords(message), static_cast<LONG>(level)});
    }

    HRESULT Fire_OnDiscoveredStreamDevice(std::string_view discSD) noexcept
    {
        return Fire(kOnDiscoveredStreamDevice, {discSD});
    }

    // The type library does not declare this event, so a sink that dispatches through it answers with a failure.
    HRESULT Fire_OnError(std::string_view text) noexcept { return Fire(kOnError, {text}); }

protected:
    CProxy_IAdaptorEvents() noexcept : EventSource(DIID__IAdaptorEvents) {}
    ~CProxy_IAdaptorEvents() = default;

private:
    static constexpr DISPID kOnLogMessage = 1;
    static constexpr DISPID kOnDiscoveredStreamDevice = 2;
    static constexpr DISPID kOnError = 3;
};

} // namespace vantorix
