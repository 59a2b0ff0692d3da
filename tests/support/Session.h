// A simulated device and a host's session with it. Link test_support and simulator.
#pragma once

#include "simulator/Device.h"
#include "tests/support/EventRecorder.h"

#include <stdexcept>

namespace vantorix::test {

// Of _IStreamDeviceEvents.
inline constexpr DISPID kOnAlarmStatusChange = 1;
inline constexpr DISPID kOnInputValueChange = 6;

inline bool Contains(std::string_view text, std::string_view part)
{
    return text.find(part) != std::string_view::npos;
}

// The text of the first element of that name, without the white space around it. Empty when there is none.
inline std::string ValueOf(const std::string& document, const std::string& element)
{
    const std::size_t tag = document.find('<' + element + '>');
    if (tag == std::string::npos)
        return {};
    const std::size_t start = document.find_first_not_of(" \r\n", tag + element.size() + 2);
    const std::string value = document.substr(start, document.find('<', start) - start);
    return value.substr(0, value.find_last_not_of(" \r\n") + 1);
}

// The document with another text in the first element of that name, which must have a start and an end tag.
inline std::string WithValue(std::string document, const std::string& element, const std::string& value)
{
    const std::size_t tag = document.find('<' + element + '>');
    if (tag == std::string::npos)
        throw std::out_of_range("no " + element + " in " + document);
    const std::size_t start = tag + element.size() + 2;
    return document.replace(start, document.find('<', start) - start, value);
}

inline std::chrono::milliseconds TimeOf(const std::function<void()>& action)
{
    const auto start = std::chrono::steady_clock::now();
    action();
    return std::chrono::ceil<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
}

// Through an adaptor of its own, which is released at once. Empty when the open fails; its error object stays.
inline ComPtr<IStreamDevice> OpenDevice(std::string_view connectionDocument)
{
    ComPtr<IStreamDevice> device;
    const HRESULT result =
        Create<IAdaptor>(CLSID_Adaptor)->OpenStreamDevice(Bstr(connectionDocument).Get(), device.Put());
    EXPECT_EQ(result, device ? S_OK : E_FAIL);
    return device;
}

// `device` is the only reference, so resetting it ends the session. The calls that return a text throw on failure.
class Session {
public:
    explicit Session(const std::string& model = "BRANTON") : Session(simulator::Settings{.model = model}) {}

    // `prepare` sets the simulated device up before the host opens it.
    explicit Session(simulator::Settings settings, const std::function<void(simulator::Device&)>& prepare = {})
        : simulated(std::move(settings))
    {
        if (prepare)
            prepare(simulated);
        device = OpenDevice(simulated.ConnectionDocument());
        if (!device)
            throw std::runtime_error("the simulated device could not be opened");
        m_events.emplace(device.Get(), DIID__IStreamDeviceEvents);
    }

    ComPtr<IStreamDevice2> Device2() const { return Query<IStreamDevice2>(device.Get()); }

    std::string Capabilities() const { return Read(&IStreamDevice::GetCapabilities); }
    std::string Configuration() const { return Read(&IStreamDevice::GetConfiguration); }
    std::string AlarmStatus() const { return Read(&IStreamDevice::GetAlarmStatus); }
    HRESULT SetConfiguration(std::string_view text) const { return device->SetConfiguration(Bstr(text).Get()); }

    const EventRecorder& Events() const { return *m_events; }

    // The texts of OnAlarmStatusChange so far that contain `part`.
    std::vector<std::string> Alarms(std::string_view part = {}) const
    {
        std::vector<std::string> texts;
        for (const FiredEvent& event : m_events->Events(kOnAlarmStatusChange)) {
            if (Contains(event.arguments.at(0), part))
                texts.push_back(event.arguments[0]);
        }
        return texts;
    }

    // The keep-alive takes several cycles of 5 s to report a loss and a return, hence the long limit.
    bool WaitForAlarm(std::string_view part, std::size_t count = 1) const
    {
        return Eventually([&] { return Alarms(part).size() >= count; }, 3 * kPatience);
    }

    simulator::Device simulated;
    ComPtr<IStreamDevice> device;

private:
    std::string Read(HRESULT (STDMETHODCALLTYPE IStreamDevice::*method)(BSTR*)) const
    {
        Bstr text;
        if (FAILED((device.Get()->*method)(text.Put())))
            throw std::runtime_error("the call failed: " + testing::PrintToString(TakeError()));
        return text.Text();
    }

    std::optional<EventRecorder> m_events;
};

} // namespace vantorix::test
