#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <sys/types.h>
#include <vector>

namespace vantorix::benchmark {

// Simulated devices in a second process, so that their memory and their time do not count as this one's. That process
// is this program again, and ends when its input does.
class DeviceFarm {
public:
    // What a device has seen since it started.
    struct View {
        std::uint16_t port = 0;
        int logins = 0;
        int openConnections = 0;
        int pings = 0;
    };

    // Followed by the number of devices, it makes the program call Serve.
    static constexpr char kOption[] = "--devices";
    static void Serve(int devices);

    explicit DeviceFarm(int devices);
    ~DeviceFarm();

    std::vector<View> Views() const;

private:
    const int m_devices;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> m_channel{nullptr, std::fclose};
    pid_t m_process = 0;
};

} // namespace vantorix::benchmark
