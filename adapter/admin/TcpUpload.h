#pragma once

#include "adapter/admin/UploadStatus.h"
#include "adapter/documents/UploadFirmwareParameters.h"
#include "platform/os/Event.h"

namespace vantorix {

// One session with one device, on the calling thread. It has no time-out, for programming may take any time: it ends
// with a final status, which is a failure when `stop` has cut it short.
void UploadOverTcp(const CUploadFirmwareParameters& parameters, const StatusFunction& report, const os::Event& stop);

} // namespace vantorix
