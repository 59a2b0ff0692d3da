// GenerateKeys against one login exchange with a simulated device on loopback: the login document sent as the adapter
// sends it, the device's check of it, and its response. A step takes many of each, because the prime search behind a
// key is luckier on some draws than on others, and a step's fastest round must not be the luckiest.
#include "adapter/streamdevice/login/Login.h"
#include "benchmarks/BareSocket.h"
#include "benchmarks/Measure.h"
#include "platform/rtsc/Message.h"
#include "simulator/Device.h"

#include <array>

namespace vantorix::benchmark {
namespace {

constexpr int kLoginsPerStep = 25;
constexpr int kSteps = 4;
constexpr int kRounds = 4;

} // namespace

Results MeasureLogin()
{
    const simulator::Settings settings{.keepsMessages = false};
    const simulator::Device device(settings);
    const BareSocket socket = BareSocket::Connect(device.Port());
    const std::optional<std::string> login = BuildLoginDocument(settings.password);
    Require(login.has_value(), "The system gives no random numbers");
    const std::string request = rtsc::FormatUserData("rtsp://127.0.0.1/", 1, *login + '\0');

    const auto generate = [](int) {
        LoginNumber a, b;
        for (int key = 0; key < kLoginsPerStep; ++key)
            Require(GenerateKeys(a, b), "The system gives no random numbers");
    };
    const auto exchange = [&](int) {
        std::array<char, 512> buffer;
        for (int sent = 0; sent < kLoginsPerStep; ++sent)
            Require(socket.Send(request) && !socket.Receive(buffer).empty(), "The device hung up");
    };
    const Costs costs = Compare(generate, exchange, kSteps, kRounds);
    Require(device.Logins() == kLoginsPerStep * kSteps * kRounds, "The device refused a login");
    return {
        {"GenerateKeys, against a login", "us", costs.figure / kLoginsPerStep, costs.baseline / kLoginsPerStep, 0.5}};
}

} // namespace vantorix::benchmark
