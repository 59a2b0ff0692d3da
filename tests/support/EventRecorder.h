#pragma once

#include "tests/support/Host.h"

#include <memory>
#include <thread>
#include <vector>

namespace vantorix::test {

struct FiredEvent {
    bool operator==(const FiredEvent& other) const { return id == other.id && arguments == other.arguments; }
    friend std::ostream& operator<<(std::ostream& out, const FiredEvent& event);

    DISPID id = 0;
    std::vector<std::string> arguments; // In their declared order; a number as '#' and its decimal text.
    std::thread::id thread{};
};

// A host's event sink. It does not keep the object alive, so that a test can release the object under it. Its end
// waits for a handler that is running, and no handler runs afterwards.
class EventRecorder {
public:
    // Runs inside the event, after it has been recorded, and gives the sink's answer.
    using Handler = std::function<HRESULT(const FiredEvent&)>;

    EventRecorder(IUnknown* object, REFIID dispinterface, Handler handler = {});
    ~EventRecorder();

    // Unadvises. `object` is the one given to the constructor.
    HRESULT Disconnect(IUnknown* object);

    std::vector<FiredEvent> Events() const;
    std::vector<FiredEvent> Events(DISPID id) const;

    // The events with this id, once there are `count` of them or the time is up.
    std::vector<FiredEvent> WaitFor(DISPID id, std::size_t count = 1,
                                    std::chrono::milliseconds limit = kPatience) const;

private:
    class Sink;

    ComPtr<IConnectionPoint> PointOf(IUnknown* object) const;

    const IID m_dispinterface;
    ComPtr<Sink> m_sink;
    DWORD m_cookie = 0;
};

} // namespace vantorix::test
