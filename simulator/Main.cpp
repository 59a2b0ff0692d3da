// Runs one simulated device on loopback until the process is ended.
#include "simulator/CameraHead.h"
#include "simulator/Device.h"
#include "simulator/FirmwarePort.h"

#include <charconv>
#include <cstdlib>
#include <iostream>
#include <span>

namespace {

using namespace vantorix;

constexpr char kUsage[] = R"(Usage: vantorix-simulator [--model NAME] [--port NUMBER] [--firmware yes]
Prints the device's address once it listens; without --port it takes any free one.
The device's password is the value of VANTORIX_PASSWORD. Its alarm output is wired to its alarm input.
It prints every frame that arrives for its camera head.
With --firmware it also takes uploads, on port 9999, and prints the size of each file.
)";

bool ReadPort(std::string_view text, std::uint16_t& port)
{
    const auto result = std::from_chars(text.data(), text.data() + text.size(), port);
    return result.ec == std::errc{} && result.ptr == text.data() + text.size();
}

struct Options {
    simulator::Settings settings;
    bool takesFirmware = false;
};

std::optional<Options> ReadOptions(std::span<char*> arguments)
{
    const char* password = std::getenv("VANTORIX_PASSWORD");
    if (!password || arguments.size() % 2 != 0)
        return std::nullopt;

    Options options{{.password = password, .keepsMessages = false}};
    for (; !arguments.empty(); arguments = arguments.subspan(2)) {
        const std::string_view option = arguments[0];
        if (option == "--model")
            options.settings.model = arguments[1];
        else if (option == "--firmware")
            options.takesFirmware = std::string_view(arguments[1]) == "yes";
        else if (option != "--port" || !ReadPort(arguments[1], options.settings.port))
            return std::nullopt;
    }
    return options;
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

std::unique_ptr<simulator::FirmwarePort> OpenFirmwarePort(const std::string& password)
{
    auto port = std::make_unique<simulator::FirmwarePort>(simulator::FirmwarePort::Settings{.password = password});
    port->SetHook([&port = *port](const simulator::FirmwarePort::Reply& reply) {
        if (reply.text.starts_with("PP"))
            std::cout << "The simulator received firmware of " + std::to_string(port.LastUpload().File().size()) +
                             " bytes\n"
                      << std::flush;
    });
    return port;
}

} // namespace

int main(int argc, char* argv[])
try {
    const auto options = ReadOptions({argv + 1, argv + argc});
    if (!options) {
        std::cerr << kUsage;
        return EXIT_FAILURE;
    }
    simulator::Device device(options->settings);
    device.SetHook([&device](const simulator::Message& message, simulator::Answer&) {
        WireOutputToInput(device, message);
        PrintFrame(message);
    });
    const auto firmwarePort = options->takesFirmware ? OpenFirmwarePort(options->settings.password) : nullptr;
    std::cout << device.Address() << std::endl;
    os::Event().Wait();
} catch (const std::exception& failure) {
    std::cerr << failure.what() << '\n';
    return EXIT_FAILURE;
}
