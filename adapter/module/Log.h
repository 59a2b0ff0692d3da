#pragma once

#include "VantorixAdapter.h"

#include <string_view>

namespace vantorix {

// Whether a line of this level would be written. Ask before formatting a costly message.
bool IsLogged(LOG_LEVEL level) noexcept;

// Writes one line to the log file, the debugger or both, as the registry settings say. Any thread may call it.
// Passwords in the message are hidden; Redaction.h says how far that goes.
void WriteLog(LOG_LEVEL level, std::string_view place, std::string_view message) noexcept;

// Reads the settings and opens or closes the log file to match. False, and logging off, when their key is missing.
bool ReadLogSettings() noexcept;

// Switches logging off and closes the file.
void CloseLog() noexcept;

// Switches logging off without taking the log's lock, for when its holder may be gone.
void AbandonLog() noexcept;

} // namespace vantorix
