// A device's side of the firmware upload over TCP.
#pragma once

#include "simulator/Listener.h"
#include "simulator/Monitor.h"

#include <string>
#include <vector>

namespace vantorix::simulator {

// What one connection has brought.
struct Upload {
    std::vector<std::string> messages; // Oldest first; of a block only its head.
    std::string blocks;                // Their contents one after the other, padding included.
    std::size_t announcedSize = 0;
    bool hasEnded = false;

    std::string File() const { return blocks.substr(0, announcedSize); }
};

// Listens on port 9999 from its construction on and serves one connection after the other. Any thread may call it.
class FirmwarePort {
public:
    struct Settings {
        os::Address address = os::kLoopback;
        std::string password{};
        std::size_t blockSize = 1024;
    };

    struct Reply {
        enum class Then { GoOn, HangUp, StopReading };

        std::string text; // Nothing is sent for an empty one.
        Then then = Then::GoOn;
    };

    // May change each reply, and the greeting, before it goes out. Called on the port's thread.
    using Hook = std::function<void(Reply&)>;

    // Throws std::runtime_error when the port is taken.
    explicit FirmwarePort(Settings settings);
    ~FirmwarePort();

    void SetHook(Hook hook);

    // While it is closed, connections are refused. Close waits for the end of the one that is being served.
    void Open() { m_listener.Open(); }
    void Close() { m_listener.Close(); }

    // Of the latest connection. A message is recorded before it is answered.
    Upload LastUpload() const;

private:
    class Session;

    struct State {
        Hook hook;
        Upload upload;
    };

    const Settings m_settings;
    Monitor<State> m_state{{}};
    os::Event m_stop;
    Listener m_listener;
};

} // namespace vantorix::simulator
