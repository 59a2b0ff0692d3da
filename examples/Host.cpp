// A small host: it opens a device, reads its capabilities, changes its configuration, receives an alarm, decodes a
// picture, pans the camera head and uploads firmware.
// On Windows, register the adapter first: regsvr32 VantorixAdapter.dll
#include "ComClient.h"
#include "VantorixAdapter.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

// ---- The little XML that this host needs; a real one uses a parser.

std::string Element(const std::string& name, const std::string& value)
{
    std::string text;
    for (const char character : value)
        text += character == '&' ? "&amp;" : character == '<' ? "&lt;" : std::string(1, character);
    return "<" + name + ">" + text + "</" + name + ">";
}

std::size_t StartOfValue(const std::string& document, const std::string& name)
{
    const std::string tag = "<" + name + ">";
    const std::size_t start = document.find(tag);
    if (start == std::string::npos)
        throw std::runtime_error("The document has no " + name + ".");
    return start + tag.size();
}

// The adapter puts white space between a value and its end tag.
std::string ValueOf(const std::string& document, const std::string& name)
{
    const std::size_t start = StartOfValue(document, name);
    const std::string value = document.substr(start, document.find('<', start) - start);
    return value.substr(0, value.find_last_not_of(" \n") + 1);
}

void SetValue(std::string& document, const std::string& name, const std::string& value)
{
    document.replace(StartOfValue(document, name), ValueOf(document, name).size(), value);
}

// ---- Packets and pictures

// The host brings the compressed media in packets of its own.
class VideoPacket final : public HostObject<IPacket> {
public:
    explicit VideoPacket(std::vector<BYTE> bytes) : m_bytes(std::move(bytes)) {}

    HRESULT STDMETHODCALLTYPE GetData(BYTE** data) override { return Answer(data, m_bytes.data()); }
    HRESULT STDMETHODCALLTYPE GetSize(ULONG* size) override { return Answer(size, m_bytes.size()); }
    HRESULT STDMETHODCALLTYPE GetTimestamp(LONGLONG* time) override { return Answer(time, 0); }
    HRESULT STDMETHODCALLTYPE GetType(PACKET_TYPE* type) override { return Answer(type, VIDEO_PACKET); }

private:
    static HRESULT Answer(auto* place, auto value)
    {
        *place = value;
        return S_OK;
    }

    std::vector<BYTE> m_bytes;
};

std::vector<BYTE> BytesOf(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw std::runtime_error("Cannot read " + path);
    return {std::istreambuf_iterator<char>(file), {}};
}

// A BMP file is a short head, the BITMAPINFO that the adapter gives, and the rows, each filled up to four bytes.
void SaveBitmap(const std::string& path, BSTR bitmapInfo, IPacket& picture)
{
    BYTE* pixels = nullptr;
    ULONG size = 0;
    Check(picture.GetData(&pixels), "GetData");
    Check(picture.GetSize(&size), "GetSize");

    const std::string info(reinterpret_cast<const char*>(bitmapInfo), SysStringByteLen(bitmapInfo));
    std::int32_t width = 0;
    std::memcpy(&width, &info.at(4), sizeof width);
    const std::size_t rowBytes = 3 * width;
    std::string rows;
    for (const BYTE* row = pixels; row < pixels + size; row += rowBytes)
        rows.append(row, row + rowBytes).append(-rowBytes % 4, '\0');

    const std::uint32_t startOfRows = 14 + info.size();
    const std::uint32_t head[] = {static_cast<std::uint32_t>(startOfRows + rows.size()), 0, startOfRows};
    std::ofstream file(path, std::ios::binary);
    file << "BM" << std::string_view(reinterpret_cast<const char*>(head), sizeof head) << info << rows;
    if (!file.flush())
        throw std::runtime_error("Cannot write " + path);
}

// ---- The steps

Owned<IStreamDevice> Open(const std::string& address, const std::string& password)
{
    Owned<IAdaptor> adaptor;
    CreateObject(CLSID_Adaptor, IID_IAdaptor, Out(adaptor));

    const auto connection = ToBstr(Element("address", address) + Element("password", password));
    Owned<IStreamDevice> device;
    Check(adaptor->OpenStreamDevice(connection.get(), Out(device)), "OpenStreamDevice");
    std::cout << "Opened " << address << '\n';
    return device;
}

void ShowCapabilities(IStreamDevice& device)
{
    Owned<OLECHAR> result;
    Check(device.GetCapabilities(Out(result)), "GetCapabilities");
    const std::string capabilities = ToText(result.get());
    std::cout << "Model " << ValueOf(capabilities, "Productname") << ", firmware "
              << ValueOf(capabilities, "DevfirmwareVer") << '\n';
}

// Two documents, one after the other: the device's own settings and the codec parameters.
std::string ShowConfiguration(IStreamDevice& device)
{
    Owned<OLECHAR> result;
    Check(device.GetConfiguration(Out(result)), "GetConfiguration");
    std::string configuration = ToText(result.get());
    std::cout << "Named \"" << ValueOf(configuration, "Devname") << "\", " << ValueOf(configuration, "FPS")
              << " frames a second\n";
    return configuration;
}

void ChangeConfiguration(IStreamDevice& device)
{
    std::string configuration = ShowConfiguration(device);
    SetValue(configuration, "Devname", "Front door");
    SetValue(configuration, "FPS", "12");
    Check(device.SetConfiguration(ToBstr(configuration).get()), "SetConfiguration");
    std::cout << "Changed the configuration\n";
    ShowConfiguration(device);
}

// The simulator's alarm output is wired to its alarm input, so switching the one raises an alarm on the other.
void ReceiveAlarm(IStreamDevice& device)
{
    constexpr DISPID kOnAlarmStatusChange = 1;
    Subscription alarms(device, DIID__IStreamDeviceEvents, kOnAlarmStatusChange);
    Check(device.SetOutputValue(ToBstr("1").get(), 1), "SetOutputValue");
    const std::string alarm = alarms.WaitForFirst();
    std::cout << "Alarm: " << alarm << '\n';
}

// The file holds one packet: the headers of an MPEG-4 stream and a key picture.
void DecodePicture(const std::string& videoPath, const std::string& bitmapPath)
{
    Owned<IDecompress> decompress;
    CreateObject(CLSID_Decompress, IID_IDecompress, Out(decompress));
    // Media type 2 leaves it to the stream to tell the picture size.
    Check(decompress->Initialize(ToBstr("<STREAMHEADER><MEDIATYPE>2</MEDIATYPE></STREAMHEADER>").get()), "Initialize");

    const Owned<IPacket> compressed(new VideoPacket(BytesOf(videoPath)));
    Owned<IPacket> picture;
    Check(decompress->Decompress(compressed.get(), Out(picture)), "Decompress");
    if (!picture)
        throw std::runtime_error(videoPath + " holds no picture.");

    Owned<OLECHAR> bitmapInfo;
    Check(decompress->GetBitmapInfo(Out(bitmapInfo)), "GetBitmapInfo");
    SaveBitmap(bitmapPath, bitmapInfo.get(), *picture);
    std::cout << "Decoded a picture into " << bitmapPath << '\n';
}

// Speeds are percentages; a negative one pans to the left. A continuous move lasts until the host stops it.
void PanCameraHead(IStreamDevice& device)
{
    Owned<ICameraHead> head;
    CreateObject(CLSID_CameraHead, IID_ICameraHead, Out(head));
    Check(head->Initialize(nullptr, &device, nullptr), "Initialize");
    Check(head->StartContinuousPanTilt(50, 0), "StartContinuousPanTilt");
    Check(head->StopContinuousPanTilt(), "StopContinuousPanTilt");
    std::cout << "Panned to the right at half speed, then stopped\n";
}

// A status holds a percentage, a description or both. True for the last one of an upload.
bool ShowUploadStatus(const std::string& status)
{
    const auto valueOrEmpty = [&](const std::string& name) {
        return status.find('<' + name + '>') == std::string::npos ? "" : ValueOf(status, name);
    };
    const std::string percentage = valueOrEmpty("uploadPercentage");
    const std::string description = valueOrEmpty("description");
    std::cout << "Upload: " << (description.empty() ? percentage + " %" : description) << std::endl;
    return percentage == "-1" || (percentage == "100" && !description.empty());
}

// The call returns at once; the progress and the outcome come as events. Releasing the object would end the upload.
void UploadFirmware(const std::string& address, const std::string& password, const std::string& path)
{
    constexpr DISPID kOnStatusChange = 1;
    Owned<IAdmin> admin;
    CreateObject(CLSID_Admin, IID_IAdmin, Out(admin));
    Subscription statuses(*admin, DIID__IAdminEvents, kOnStatusChange, ShowUploadStatus);

    // Uploads have a fixed port of their own.
    const std::string parameters = "<uploadFirmwareParameters>" +
                                   Element("address", address.substr(0, address.find(':'))) +
                                   Element("password", password) + Element("path", path) + Element("reboot", "true") +
                                   "</uploadFirmwareParameters>";
    Check(admin->UploadFirmware(ToBstr(parameters).get()), "UploadFirmware");
    if (ValueOf(statuses.WaitForFirst(std::chrono::minutes(30)), "uploadPercentage") != "100")
        throw std::runtime_error("The upload failed.");
}

int main(int argc, char* argv[])
try {
    const char* password = std::getenv("VANTORIX_PASSWORD");
    if (argc < 4 || argc > 5 || !password)
        throw std::runtime_error("Usage: vantorix-example ADDRESS[:PORT] INPUT.m4v OUTPUT.bmp [FIRMWARE], "
                                 "with the password in VANTORIX_PASSWORD");

    [[maybe_unused]] const Apartment apartment{};
    const Owned<IStreamDevice> device = Open(argv[1], password);
    ShowCapabilities(*device);
    ChangeConfiguration(*device);
    ReceiveAlarm(*device);
    DecodePicture(argv[2], argv[3]);
    PanCameraHead(*device);
    if (argc == 5)
        UploadFirmware(argv[1], password, argv[4]);
} catch (const std::exception& failure) {
    std::cerr << failure.what() << '\n';
    return EXIT_FAILURE;
}
