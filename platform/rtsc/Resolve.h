#pragma once

#include "platform/os/Socket.h"
#include "platform/rtsc/Patience.h"
#include "platform/rtsc/Rtsc.h"

namespace vantorix::rtsc {

// The address of a dotted address or a host name. A slow resolver does not keep the caller waiting.
Status Resolve(const std::string& host, const Patience& patience, os::Address& address);

} // namespace vantorix::rtsc
