#pragma once

#include "adapter/admin/UploadStatus.h"
#include "adapter/documents/UploadFirmwareParameters.h"
#include "platform/os/Event.h"

namespace vantorix {

// Sends the file to every listening device of one family, on the calling thread. No device answers, so fixed pauses
// are all that paces it. It ends with a final status, which is a failure when `stop` has cut it short.
void UploadByMulticast(const CUploadFirmwareParameters& parameters, const StatusFunction& report,
                       const os::Event& stop);

} // namespace vantorix
