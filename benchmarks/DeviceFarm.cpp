/*
 * Runs simulated devices in a child process and polls them over a socket pair. The constructor
 * starts this program again with kOption and a count, one end of the pair being the child's
 * standard input and output, and the child is to run Serve. Each call of Views sends one byte and
 * reads back one View for each device.
 */
#include "benchmarks/DeviceFarm.h"

#include "benchmarks/Measure.h"
#include "simulator/Device.h"

#include <atomic>
#include <deque>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vantorix::benchmark {
namespace {

struct CountingDevice {
    CountingDevice()
    {
        device.SetHook([this](const simulator::Message& message, simulator::Answer&) {
            if (message.text == "<PingReq/>")
                ++pings;
        });
    }

    // Declared before the device, and so destroyed after it, because the hook counts here.
    std::atomic<int> pings = 0;
    simulator::Device device{{.keepsMessages = false}};
};

} // namespace

// Answers every byte of the input with the views of all devices.
void DeviceFarm::Serve(int devices)
{
    const std::deque<CountingDevice> farm(devices);
    while (std::getchar() != EOF) {
        for (const auto& [pings, device] : farm) {
            const View view{device.Port(), device.Logins(), device.OpenConnections(), pings};
            std::fwrite(&view, sizeof view, 1, stdout);
        }
        // Without the flush the views could stay in the buffer while Views waits for them.
        std::fflush(stdout);
    }
}

DeviceFarm::DeviceFarm(int devices) : m_devices(devices)
{
    int ends[2];
    Require(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) == 0, "socketpair failed");
    m_channel.reset(fdopen(ends[0], "r"));

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The copies stay open in the new program, while both original ends close on exec.
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    std::string program = "/proc/self/exe", option = kOption, count = std::to_string(devices);
    char* const arguments[] = {program.data(), option.data(), count.data(), nullptr};
    const int error = posix_spawn(&m_process, program.c_str(), &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    // If this end stayed open here, Views would wait forever on a child that had died.
    close(ends[1]);
    Require(error == 0, "Cannot start the process of the devices");
}

DeviceFarm::~DeviceFarm()
{
    // Closing comes first, as it ends the input that Serve waits on; waitpid would otherwise never
    // return.
    m_channel.reset();
    waitpid(m_process, nullptr, 0);
}

std::vector<DeviceFarm::View> DeviceFarm::Views() const
{
    std::vector<View> views(m_devices);
    Require(send(fileno(m_channel.get()), "?", 1, MSG_NOSIGNAL) == 1 &&
                std::fread(views.data(), sizeof(View), views.size(), m_channel.get()) == views.size(),
            "The process of the devices has ended");
    return views;
}

} // namespace vantorix::benchmark
