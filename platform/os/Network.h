#pragma once

namespace vantorix::os {

// Winsock 2.2; each successful start wants one stop. Linux has nothing to start.
bool StartNetwork() noexcept;
void StopNetwork() noexcept;

} // namespace vantorix::os
