#pragma once

#include "simulator/Documents.h"

#include <string>
#include <string_view>
#include <vector>

namespace vantorix::simulator {

// What a device stores and what it replies to a client that is logged in. It knows neither sockets nor threads.
struct Logic {
    explicit Logic(std::string_view model) : documents(model) {}

    // Carries out one message and gives the replies.
    std::vector<std::string> Serve(std::string_view text);

    bool Output() const;
    std::string InputReport() const;

    Documents documents;
    bool input = false;
};

// The adapter recognises some texts by searching the body as it arrives, so those must never be cut.
bool MayBeFragmented(std::string_view text);

} // namespace vantorix::simulator
