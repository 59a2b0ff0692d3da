#pragma once

namespace vantorix {

// Reads the log settings and starts the thread that follows their changes. False when it cannot be started.
bool StartLogSettingsWatcher() noexcept;

// False when the thread had to be ended by force. Logging is then off, and the log's lock must not be taken again.
bool StopLogSettingsWatcher() noexcept;

} // namespace vantorix
