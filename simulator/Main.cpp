// Runs one simulated device on loopback until the process is ended.
#include "simulator/CameraHead.h"
#include "simulator/Device.h"

#include <charconv>
#include <cstdlib>
#include <iostream>
#include <span>

namespace {

using namespace vantorix;

constexpr char kUsage[] = R"(Usage: vantorix-simulator [--model NAME] [--port NUMBER]
Prints the device's address once it listens; without --port it takes any free one.
The device's password is the value of VANTORIX_PASSWORD. Its alarm output is wired to its alarm input.
It prints every frame that arrives for its camera head.
)";

bool ReadPort(std::string_view text, std::uint16_t& port)
{
    const auto result = std::from_chars(text.data(), text.data() + text.size(), port);
    return result.ec == std::errc{} && result.ptr == text.data() + text.size();
}

std::optional<simulator::Settings> ReadSettings(std::span<char*> arguments)
{
    const char* password = std::getenv("VANTORIX_PASSWORD");
    if (!password || arguments.size() % 2 != 0)
        return std::nullopt;

    simulator::Settings settings{.password = password, .keepsMessages = false};
    for (; !arguments.empty(); arguments = arguments.subspan(2)) {
        const std::string_view option = arguments[0];
        if (option == "--model")
            settings.model = arguments[1];
        else if (option != "--port" || !ReadPort(arguments[1], settings.port))
            return std::nullopt;
    }
    return settings;
}

// Lets a host raise an alarm by switching the output.
void WireOutputToInput(simulator::Device& device, const simulator::Message& message)
{
    if (message.loggedIn && message.text.find("<AlarmOutput>") != std::string::npos)
        device.SetInput(device.Output());
}

void PrintFrame(const simulator::Message& message)
{
    // In one piece, because every connection has a thread of its own.
    if (const auto frame = simulator::FrameIn(message.body))
        std::cout << "The simulator's camera head received: " + *frame + '\n' << std::flush;
}

} // namespace

int main(int argc, char* argv[])
try {
    const auto settings = ReadSettings({argv + 1, argv + argc});
    if (!settings) {
        std::cerr << kUsage;
        return EXIT_FAILURE;
    }
    simulator::Device device(*settings);
    device.SetHook([&device](const simulator::Message& message, simulator::Answer&) {
        WireOutputToInput(device, message);
        PrintFrame(message);
    });
    std::cout << device.Address() << std::endl;
    os::Event().Wait();
} catch (const std::exception& failure) {
    std::cerr << failure.what() << '\n';
    return EXIT_FAILURE;
}
