// A camera head on a simulated device.
#pragma once

#include "simulator/CameraHead.h"
#include "tests/support/Session.h"

#include <cstdio>
#include <thread>

namespace vantorix::test {

// The values of PTZProtocol.
enum Protocol { kPelcoP, kPelcoD, kTesmar, kKelnet, kVendro, kBrevik };

inline constexpr char kLocal[] = "LocalDeviceConfiguration";
inline constexpr char kPtz[] = "<PTZ>";

// How long a test watches for a message that must not come.
inline constexpr auto kQuietTime = 500ms;

using Frames = std::vector<std::string>;

inline std::string PelcoD(int command, int first, int second, int address = 1)
{
    char text[32];
    std::snprintf(text, sizeof text, "08 FF %02X 00 %02X %02X %02X %02X", address, command, first, second,
                  (address + command + first + second) & 0xFF);
    return text;
}

inline std::string PelcoDRight(int speed)
{
    return PelcoD(0x02, speed, speed);
}
inline std::string PelcoDLeft(int speed)
{
    return PelcoD(0x04, speed, speed);
}
inline std::string PelcoDStop()
{
    return PelcoD(0, 0, 0);
}
inline std::string PelcoDPreset(int number, int address = 1)
{
    return PelcoD(0x07, 0, number, address);
}

// The frames that have arrived since the last call. A command returns only after its own has been recorded.
inline Frames TakeFrames(simulator::Device& device)
{
    Frames frames;
    for (const simulator::Message& message : device.Messages(kPtz))
        frames.push_back(simulator::FrameIn(message.body).value_or("malformed: " + message.text));
    device.ClearMessages();
    return frames;
}

inline void RefuseFrames(const simulator::Message& message, simulator::Answer& answer)
{
    if (Contains(message.text, kPtz))
        answer.status = 500;
}

inline ComPtr<ICameraHead2> NewHead()
{
    return Create<ICameraHead2>(CLSID_CameraHead);
}

// An open device whose configuration the host has read, and a camera head that is not bound yet.
struct UnboundRig : Session {
    explicit UnboundRig(const std::string& model, int protocol = kPelcoD, int address = 1) : Session(model)
    {
        Reconfigure(protocol, address);
    }

    void Reconfigure(int protocol, int address)
    {
        simulated.SetValue(kLocal, "PTZProtocol", std::to_string(protocol));
        simulated.SetValue(kLocal, "CamAddress", std::to_string(address));
        Configuration();
    }

    HRESULT Bind() const { return head->Initialize(nullptr, device.Get(), nullptr); }
    Frames Take() { return TakeFrames(simulated); }

    ComPtr<ICameraHead2> head = NewHead();
};

struct Rig : UnboundRig {
    explicit Rig(const std::string& model = "KTLB1", int protocol = kPelcoD, int address = 1)
        : UnboundRig(model, protocol, address)
    {
        com::ThrowIfFailed(Bind());
    }
};

// A device that is steered through its master, which listens on the same port of another address.
struct MasterRig : UnboundRig {
    explicit MasterRig(int protocol = kPelcoD) : UnboundRig("KTLB8", protocol) { NameMaster("127.0.0.2"); }

    void NameMaster(std::string_view address)
    {
        simulated.SetValue(kLocal, "MasterIPAddress", address);
        Configuration();
    }

    simulator::Device master{{.address = os::kLoopback + 1, .port = simulated.Port()}};
};

struct Command {
    const char* text;
    HRESULT (*call)(ICameraHead2&);
};

#define COMMAND(call) (Command{#call, [](ICameraHead2& head) { return head.call; }})

} // namespace vantorix::test
