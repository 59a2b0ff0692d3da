#pragma once

#include "tests/adaptor/discovery/DiscoveryService.h"
#include "tests/support/EventRecorder.h"

namespace vantorix::test {

inline constexpr DISPID kDiscovered = 2;
inline constexpr auto kSilence = 15s;

// An adaptor, and what it has reported.
struct DiscoveringHost {
    explicit DiscoveringHost(EventRecorder::Handler handler = {})
        : events(adaptor.Get(), DIID__IAdaptorEvents, std::move(handler))
    {
    }

    HRESULT Discover(const char* parameters = "<discoveryParameters/>") const
    {
        return adaptor->DiscoverStreamDevices2(Bstr(parameters).Get());
    }

    // Asks for the address of the device that a simulator::AddressResponder("0A1B2C3D4E5F") plays.
    HRESULT Assign() const
    {
        return adaptor->AssignAddress(
            Bstr("<assignAddressParameters><hardwareAddress>0A1B2C3D4E5F</hardwareAddress></assignAddressParameters>")
                .Get());
    }

    // The reports so far, once there are `count` of them. The end marker is an empty one.
    std::vector<std::string> Reports(std::size_t count = 0) const
    {
        std::vector<std::string> reports;
        for (const FiredEvent& event : events.WaitFor(kDiscovered, count, kSilence + kPatience))
            reports.push_back(event.arguments.at(0));
        return reports;
    }

    ComPtr<IAdaptor2> adaptor = Create<IAdaptor2>(CLSID_Adaptor);
    EventRecorder events;
};

inline auto HasElement(const std::string& tag, const std::string& text)
{
    return testing::HasSubstr('<' + tag + '>' + text + '\n');
}

} // namespace vantorix::test
