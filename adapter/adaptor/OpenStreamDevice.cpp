#include "adapter/adaptor/Adaptor.h"

#include "adapter/documents/Configuration.h"
#include "adapter/module/SingletonAdapter.h"
#include "adapter/streamdevice/StreamDevice.h"
#include "platform/com/Bstr.h"

#include <optional>

namespace vantorix {
namespace {

// What OnLogMessage carries. Hosts may tell the events apart by the numbers, so they do not follow this file's lines.
constexpr std::string_view kLabel = "CAdaptor::OpenStreamDevice";
constexpr int kLineNotRegistered = 386;
constexpr int kLineOpened = 394;
constexpr int kLineNotInitialized = 408;

// The device's key in the camera list; nothing when the connection text does not parse.
std::optional<std::string> KeyOf(const std::string& connection)
{
    CConfiguration configuration;
    if (!configuration.Parse(("<DeviceConfiguration>" + connection + "</DeviceConfiguration>").c_str()))
        return std::nullopt;
    return std::string(configuration.GetAddress()) + ':' + std::to_string(configuration.GetPort());
}

} // namespace

HRESULT CAdaptor::OpenStreamDevice(BSTR ConnectionParameters, IStreamDevice** StreamerDevice)
{
    // A sink may release the adaptor.
    const com::Pin pin(*this);
    return GuardedWithoutReport("OpenStreamDevice", [&](const Call& call) {
        call.Log(L_LOG, "Check for the validity of the input parameters");
        if (ConnectionParameters && !StreamerDevice)
            return call.Fail(Message::InvalidParameters);
        try {
            return ConnectionParameters ? Open(call, ConnectionParameters, *StreamerDevice) : RefuseNoText(call);
        } catch (...) {
            if (StreamerDevice)
                *StreamerDevice = nullptr;
            throw;
        }
    });
}

HRESULT CAdaptor::RefuseNoText(const Call& call)
{
    call.Log(L_ERROR, "IDS_INVALID_INPUT_PARAM");
    FireError("Empty parameters for CAdaptor::OpenStreamDevice() ");
    call.Log(L_ERROR, "Return: Empty parameters");
    return call.Fail(Message::InvalidParameters);
}

HRESULT CAdaptor::Open(const Call& call, BSTR connection, IStreamDevice*& result)
{
    const std::string text = com::ToText(connection);
    call.Log(L_LOG, "Verify that an instance of the CConfiguration class has been created");
    call.Log(L_LOG, text);

    const std::optional<std::string> key = KeyOf(text);
    if (!key) {
        call.Log(L_ERROR, "IDS_PARSE_ERROR");
        FireError("CAdaptor::OpenStreamDevice() Unable to parse the input xml.");
        return call.Fail(Message::ParseFailed);
    }
    call.Log(L_LOG, *key);

    result = nullptr;
    if (CSingletonAdapter::CamListFindEntry(*key)) {
        call.Log(L_ERROR, "IDS_STREAMDEVICE_OPEN_FAIL");
        FireError("CAdaptor::OpenStreamDevice() Requested IP already present.");
        return call.Fail(Message::OpenDeviceFailed);
    }
    return ConnectAndRegister(call, connection, *key, result);
}

HRESULT CAdaptor::ConnectAndRegister(const Call& call, BSTR connection, const std::string& key, IStreamDevice*& result)
{
    auto device = com::Create<CStreamDevice>();
    device->m_bstrConnection = com::Bstr::Copy(connection);
    if (FAILED(device->Initialize())) {
        call.Log(L_ERROR, "IDS_SD_INITIALIZE_FAIL");
        const HRESULT failure = call.Fail(Message::InitializationFailed);
        DispatchLogMessage(kLabel, kLineNotInitialized, "Stream Device Initialization fail.", L_ERROR);
        return failure;
    }

    // Another open of the same key may have finished while this one was logging in.
    if (!CSingletonAdapter::CamListAddEntry(key, CSingletonAdapter::Device(*device.object))) {
        call.Log(L_ERROR, "IDS_STREAMDEVICE_OPEN_FAIL");
        device.reference.Reset();
        const HRESULT failure = call.Fail(Message::OpenDeviceFailed);
        FireError("CAdaptor::OpenStreamDevice() Unable to open the StreamDevice.");
        DispatchLogMessage(kLabel, kLineNotRegistered, "Unable to open the StreamDevice.", L_ERROR);
        call.Log(L_ERROR, "Unable to add a map to the requested IP Address");
        return failure;
    }

    result = device.reference.Detach();
    DispatchLogMessage(kLabel, kLineOpened, "OpenStreamDevice Success.", L_LOG);
    call.Log(L_PRINT, "Return");
    return S_OK;
}

} // namespace vantorix
