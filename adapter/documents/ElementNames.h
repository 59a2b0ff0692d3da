/*
 * Turns two lists of element names into two scoped enumerations and the matching tables of texts,
 * all at compile time. Each list is a macro that takes another macro as X; it is expanded once for
 * the enumerators and once for the strings, so a tag's value is the index of its text. The lookup
 * functions rely on that, and ElementName uses them to reduce either kind of tag to one pointer.
 * The helper macros are undefined after use, so an including file sees the types and tables but
 * not the lists.
 */
#pragma once

#include <cstddef>

// Each name is listed once and gives both an enumerator and its text. Hosts and devices compare names letter for
// letter, so the odd spellings (DefPasword, SignalEquilization, Productname, ...) have to stay.
// clang-format off
#define VANTORIX_HOST_ELEMENTS(X)                                                                                      \
    X(DeviceConfiguration) X(streamDeviceConnectionParameters) X(name) X(address) X(Port) X(username) X(AccessCard)    \
    X(password) X(serialNumber) X(ColourStandard) X(PrerecordTime) X(PTZDriver) X(liveStreamParameters) X(Channel)     \
    X(type) X(videoSource) X(resolution) X(compressionType) X(bitRate) X(frameRate) X(RetrievalStreamParameters)       \
    X(Paused) X(RetrievalType) X(Direction) X(streamDeviceAlarmStatus) X(UnreachableAlarm) X(TamperAlarm)              \
    X(VideoLossAlarm) X(AudioLossAlarm) X(DarknessAlarm) X(MotionAlarm) X(SessionRejectionAlarm)                       \
    X(SessionDisconnectAlarm) X(RunTimeFailureAlarm) X(SelfRestartAlarm) X(RebootsAlarm) X(SecurityModificationAlarm)  \
    X(SystemFilesModificationAlarm) X(ClearStorageAlarm) X(ClearStreamAlarm) X(DeviceList)                             \
    X(streamDeviceCapabilities) X(Model) X(Vendor) X(ProductName) X(ProductVersion) X(ResolutionList)                  \
    X(CompressionList) X(ChannelList) X(ChannelId) X(GPIO) X(Number) X(Status) X(GPIOAlarmList) X(Schema) X(Time)      \
    X(RetrievalChannelList) X(Drvnam) X(Brate) X(Sbits) X(Pbits) X(Dbits) X(ECS) X(SerialDevices) X(PTZ)               \
    X(cameraHeadParameters) X(SerialPort) X(cameraHardwareID) X(streamerConnectionNumber) X(remoteRecordingSupport)    \
    X(remotePlaybackSupport) X(cameraHeadComsSupport) X(width) X(height) X(gopRate) X(frameMode) X(audioEnabled)       \
    X(compressionFactor) X(PresentationName) X(MinGOP) X(MaxGOP) X(BitRateMode) X(VideoCompQ) X(VOP)                   \
    X(maximumBandwidth) X(streamDevices) X(streamDevice) X(firmware) X(hardware) X(networkParameters) X(addressType)   \
    X(dhcpEnabled) X(subNetMask) X(gateway) X(macAddress) X(discoveryParameters) X(timeout) X(mode) X(deviceType)      \
    X(uploadFirmwareParameters) X(path) X(reboot) X(forceUpgrade) X(SlotId) X(BoardTypeOfVarsk)                        \
    X(decompressParameters) X(destinationFormat) X(enableTransmitPacket) X(PresentationEnable)                         \
    X(uploadMulticastFirmwareParameters)

// A name may stand in both lists, as VOP, bitRate and SlotId do, because the two enumerations are
// scoped and have separate tables. Within one list a repeated name would declare the same
// enumerator twice and not compile. Names that differ in letter case alone count as different.
#define VANTORIX_DEVICE_ELEMENTS(X)                                                                                    \
    X(StreamerCapabilities) X(CodecParams) X(GlobalDeviceConfiguration) X(LocalDeviceConfiguration) X(Alarms)          \
    X(Presentations) X(SupportedVOPList) X(VOP) X(bitRate) X(FrameRate) X(ResolutionList) X(Resolution) X(width)       \
    X(height) X(VideoCompressionList) X(VideoCompression) X(AudioCompressionList) X(AudioCompression) X(PTZport)       \
    X(CameraHardwareId) X(PtzSetup) X(Stopbits) X(Paritybits) X(PTZDriver) X(SerialPort) X(VideoStandard)              \
    X(VideoStreamList) X(VideoStream) X(AudioStreamList) X(AudioStream) X(QuantizationFactor) X(FPS) X(MediaType)      \
    X(StreamID) X(MACAddress) X(TriggerIO) X(SerialDatachannel) X(RelayControl) X(PTZProtocol) X(BaudRate) X(StopBit)  \
    X(Parity) X(IPAddress) X(DefaultGateway) X(MulticastGroupAddress) X(RTPStreamType) X(AudioDownStream)              \
    X(AudioUpStream) X(NagleAlgorithm) X(VMD) X(VMT) X(HTTPInterface) X(DefPasword) X(VideoFailure) X(FailureType)     \
    X(SlotId) X(Trigger) X(PinNumber) X(Duration) X(Relay) X(ControlType) X(PresentationList) X(PresentationName)      \
    X(AudioBitRate) X(Gain) X(HPFFrequency) X(SamplingRate) X(CompressionType) X(SubnetMask) X(AudioParamsList)        \
    X(GainList) X(HPFFreqList) X(BitRateList) X(BitsPerSample) X(MediaList) X(VideoStandardList) X(Capability)         \
    X(Param) X(PktSize) X(TotalSize) X(PktId) X(MinBitRate) X(MaxBitRate) X(MinQuantizationFactor)                     \
    X(MaxQuantizationFactor) X(GOP) X(MinGOP) X(MaxGOP) X(BitRateMode) X(VideoBitRate) X(NTSCFrameRate)                \
    X(PALFrameRate) X(CompressionQuality) X(CompQualityList) X(BitRateModeList) X(Blind) X(Blur) X(FOV) X(CamAddress)  \
    X(MasterIPAddress) X(adminPassword) X(guestPassword) X(Productname) X(Devname) X(DevfirmwareVer)                   \
    X(FpgafirmwareVer) X(VxworkfirmwareVer) X(ProductVer) X(BootMonVer) X(OldPassword) X(PTZspeed)                     \
    X(VideoTermination) X(SignalEquilization) X(CameraSettings) X(AE) X(SS) X(DC) X(AGC) X(FL) X(BLC) X(TDNSDN) X(DT)  \
    X(DTN) X(NTD) X(NM) X(WB) X(RG) X(BG) X(Push) X(GPIOAlarmSettings) X(AlarmInput) X(AlarmOutput) X(MPEG4Type)       \
    X(AudioLINEIUpStream) X(AudioVRBXUpStream) X(IsPTZ) X(BoardType) X(Model) X(MaxBitRate_Quality)                    \
    X(MaxBitRate_Bitrate) X(PresentationEnable) X(Deinterlace) X(HardwareModule)
// clang-format on

namespace vantorix {

// The comma after the last name is allowed in an enumeration and in an array initializer, so the
// lists need no special last entry.
#define VANTORIX_ENUMERATOR(name) name,
// The # operator takes the name as it is spelled, without expanding it. A macro from another
// header that happened to share an element's name would therefore change the enumerator but not
// this text.
#define VANTORIX_TEXT(name) #name,

// The elements of the documents exchanged with the host: positions in XmlTagNames.
enum class XmlTag : std::size_t { VANTORIX_HOST_ELEMENTS(VANTORIX_ENUMERATOR) };
// The array takes its length from the list, so it grows along with XmlTag. Being inline, it is one
// object for the whole program, however many files include it.
inline constexpr const char* XmlTagNames[] = {VANTORIX_HOST_ELEMENTS(VANTORIX_TEXT)};

// The elements of the documents exchanged with the devices: positions in StreamerXmlTags.
enum class StreamerTag : std::size_t { VANTORIX_DEVICE_ELEMENTS(VANTORIX_ENUMERATOR) };
// For example, Alarms is the fifth name in its list, so StreamerTag::Alarms has the value 4 and
// StreamerXmlTags[4] is "Alarms". A name inserted further up moves both together.
inline constexpr const char* StreamerXmlTags[] = {VANTORIX_DEVICE_ELEMENTS(VANTORIX_TEXT)};

#undef VANTORIX_TEXT
#undef VANTORIX_ENUMERATOR
#undef VANTORIX_DEVICE_ELEMENTS
#undef VANTORIX_HOST_ELEMENTS

// There is no range check: the tag has to be one of the enumerators, not a number cast to XmlTag.
constexpr const char* GetXmlTagName(XmlTag tag)
{
    return XmlTagNames[static_cast<std::size_t>(tag)];
}

constexpr const char* GetStreamerXmlTag(StreamerTag tag)
{
    return StreamerXmlTags[static_cast<std::size_t>(tag)];
}

// A name from either table. It cannot be made from a text, so it is always safe to put into markup.
struct ElementName {
    // Neither constructor is explicit, so that a tag can be passed directly wherever an
    // ElementName is expected, as in the field tables and the calls to the builder.
    constexpr ElementName(XmlTag tag) : text(GetXmlTagName(tag)) {}
    constexpr ElementName(StreamerTag tag) : text(GetStreamerXmlTag(tag)) {}

    // Points to a string literal, which lives as long as the program, so the pointer may be kept
    // after the ElementName is gone. DocumentBuilder does so for its open elements.
    const char* const text;
};

} // namespace vantorix
