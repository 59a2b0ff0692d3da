#pragma once

#include "adapter/admin/UploadStatus.h"
#include "adapter/documents/UploadFirmwareParameters.h"
#include "platform/os/Event.h"

namespace vantorix {

// Sends the file to every listening device of one family, on the calling thread. No device answers, so fixed pauses
// are all that paces it. It ends with a final status, which is a failure when `stop` has cut it short. Before a good
// one it sets `quietUntil` to the end of the pause that follows the last datagram, for the next upload to keep.
void UploadByMulticast(const CUploadFirmwareParameters& parameters, const StatusFunction& report, const os::Event& stop,
                       os::Clock::time_point& quietUntil);

} // namespace vantorix
