// A device's side of the firmware upload by multicast. Run it in a private network.
#pragma once

#include "simulator/GroupMember.h"
#include "simulator/Monitor.h"

#include <optional>
#include <string>
#include <vector>

namespace vantorix::simulator {

// Puts the files for its family together again, and records every datagram of the group. Any thread may call it.
class FirmwareCollector {
public:
    // The tag is such as "FRM_KTLB1". Throws std::runtime_error when it cannot join the group.
    explicit FirmwareCollector(std::string familyTag);

    // Oldest first.
    std::vector<std::string> Datagrams() const;

    // The file that began last, once all of it has come in order.
    std::optional<std::string> File() const;

private:
    struct State {
        void Collect(std::string_view afterTag);

        std::vector<std::string> datagrams;
        std::string file;
        std::size_t nextSequence = 0; // Zero while no file is under way.
        bool isComplete = false;
    };

    void Receive(std::string_view datagram);

    const std::string m_familyTag;
    Monitor<State> m_state{{}};
    GroupMember m_member{[this](std::string_view datagram) { Receive(datagram); }};
};

} // namespace vantorix::simulator
