#pragma once

#include "examples/ComClient.h"
#include "simulator/Device.h"

namespace vantorix::benchmark {

// Opens a session with the simulated device on that port of loopback.
inline Owned<IStreamDevice> OpenDevice(std::uint16_t port)
{
    Owned<IAdaptor> adaptor;
    CreateObject(CLSID_Adaptor, IID_IAdaptor, Out(adaptor));
    const auto connection = ToBstr("<address>127.0.0.1:" + std::to_string(port) + "</address><password>" +
                                   simulator::Settings().password + "</password>");
    Owned<IStreamDevice> device;
    Check(adaptor->OpenStreamDevice(connection.get(), Out(device)), "OpenStreamDevice");
    return device;
}

} // namespace vantorix::benchmark
