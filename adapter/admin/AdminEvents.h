#pragma once

#include "VantorixAdapter.h"
#include "platform/com/EventSource.h"

#include <string_view>

namespace vantorix {

class CProxy_IAdminEvents : public com::EventSource {
public:
    HRESULT Fire_OnStatusChange(std::string_view Status) noexcept { return Fire(kOnStatusChange, {Status}); }

protected:
    CProxy_IAdminEvents() noexcept : EventSource(DIID__IAdminEvents) {}
    ~CProxy_IAdminEvents() = default;

private:
    static constexpr DISPID kOnStatusChange = 1;
};

} // namespace vantorix
