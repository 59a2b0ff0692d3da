/*
 * Keeps the device's documents as texts, found by name. They start from the built-in set, which is
 * parsed in one go and printed document by document. Later reads and writes of single elements
 * parse the text into a tree, work on that and, after a change, print it back through SetText, so
 * a tree lasts no longer than the call. SetValue and Merge differ in their rules: the first
 * demands that the element exists and stores any value, the second adds what is missing and passes
 * over values that mean no change.
 */
#include "simulator/Documents.h"

#include <stdexcept>

namespace vantorix::simulator {
namespace {

// The adapter sends at most 2048 bytes at once and indents what it writes back. That leaves room for one presentation
// in the codec parameters.
constexpr std::string_view kFactoryDocuments = R"(
<StreamerCapabilities>
  <SupportedVOPList><VOP>I</VOP><VOP>IP</VOP></SupportedVOPList>
  <FrameRate><FPS>1</FPS><FPS>5</FPS><FPS>12</FPS><FPS>25</FPS></FrameRate>
  <BitRateModeList><BitRateMode>CBR</BitRateMode><BitRateMode>VBR</BitRateMode></BitRateModeList>
  <bitRate>
    <MinBitRate>400000</MinBitRate><MaxBitRate>5000000</MaxBitRate>
    <MaxBitRate_Quality>4000000</MaxBitRate_Quality><MaxBitRate_Bitrate>3000000</MaxBitRate_Bitrate>
  </bitRate>
  <QuantizationFactor>
    <MinQuantizationFactor>2</MinQuantizationFactor><MaxQuantizationFactor>31</MaxQuantizationFactor>
  </QuantizationFactor>
  <GOP><MinGOP>1</MinGOP><MaxGOP>250</MaxGOP></GOP>
  <ResolutionList>
    <Resolution><width>176</width><height>144</height></Resolution>
    <Resolution><width>352</width><height>288</height></Resolution>
    <Resolution><width>704</width><height>576</height></Resolution>
  </ResolutionList>
  <VideoCompressionList><VideoCompression>MPEG4</VideoCompression></VideoCompressionList>
  <CompQualityList>
    <CompressionQuality>Low</CompressionQuality><CompressionQuality>High</CompressionQuality>
  </CompQualityList>
  <PTZport><CameraHardwareId>1</CameraHardwareId><PtzSetup>1</PtzSetup></PTZport>
  <Stopbits>1</Stopbits><Paritybits>0</Paritybits><PTZDriver>RS485</PTZDriver><SerialPort>1</SerialPort>
  <VideoStandardList><VideoStandard>PAL</VideoStandard><VideoStandard>NTSC</VideoStandard></VideoStandardList>
  <AudioParamsList>
    <GainList><Gain>0</Gain><Gain>6</Gain></GainList>
    <HPFFreqList><HPFFrequency>0</HPFFrequency><HPFFrequency>100</HPFFrequency></HPFFreqList>
    <BitRateList><BitsPerSample>8</BitsPerSample><BitsPerSample>16</BitsPerSample></BitRateList>
    <SamplingRate>8000</SamplingRate>
    <AudioCompressionList><AudioCompression>PCM</AudioCompression></AudioCompressionList>
  </AudioParamsList>
  <PresentationList>
    <Presentations>
      <PresentationName>Live</PresentationName>
      <MediaList><MediaType>Video</MediaType><MediaType>Audio</MediaType></MediaList>
    </Presentations>
  </PresentationList>
  <Productname/><Devname>Simulator</Devname>
  <DevfirmwareVer>2.4.1</DevfirmwareVer><FpgafirmwareVer>1.7</FpgafirmwareVer>
  <VxworkfirmwareVer>5.5</VxworkfirmwareVer><ProductVer>2.0</ProductVer><BoardType>1</BoardType>
  <BootMonVer>1.2</BootMonVer><SlotId>1</SlotId><HardwareModule>A</HardwareModule>
</StreamerCapabilities>

<LocalDeviceConfiguration>
  <IPAddress>127.0.0.1</IPAddress><SubnetMask>255.0.0.0</SubnetMask><DefaultGateway>0.0.0.0</DefaultGateway>
  <MulticastGroupAddress>239.255.0.1</MulticastGroupAddress>
  <AudioDownStream>Disable</AudioDownStream><AudioUpStream>Enable</AudioUpStream>
  <AudioLINEIUpStream>Enable</AudioLINEIUpStream><AudioVRBXUpStream>Disable</AudioVRBXUpStream>
  <NagleAlgorithm>Disable</NagleAlgorithm><VMD>Disable</VMD><VMT>Disable</VMT><HTTPInterface>Enable</HTTPInterface>
  <DefPasword>def-pw</DefPasword><adminPassword>admin-pw</adminPassword><guestPassword>guest-pw</guestPassword>
  <OldPassword>old-pw</OldPassword><Devname>Simulator</Devname>
  <Deinterlace>1</Deinterlace><Blind>0</Blind><Blur>0</Blur><FOV>0</FOV>
  <IsPTZ>1</IsPTZ><PTZspeed>5</PTZspeed><CamAddress>1</CamAddress><MasterIPAddress>127.0.0.1</MasterIPAddress>
  <PTZProtocol>1</PTZProtocol><BaudRate>9600</BaudRate><StopBit>1</StopBit><Parity>0</Parity>
  <VideoTermination>1</VideoTermination><SignalEquilization>0</SignalEquilization>
</LocalDeviceConfiguration>

<GlobalDeviceConfiguration>
  <MACAddress>02:00:5E:10:00:02</MACAddress>
  <TriggerIO>1</TriggerIO><SerialDatachannel>0</SerialDatachannel><RelayControl>1</RelayControl>
</GlobalDeviceConfiguration>

<CameraSettings>
  <AE>1</AE><SS>0</SS><DC>8</DC><AGC>1</AGC><FL>0</FL><BLC>0</BLC><TDNSDN>0</TDNSDN><DT>5</DT>
  <DTN>3</DTN><NTD>7</NTD><NM>0</NM><WB>0</WB><RG>64</RG><BG>64</BG><Push>0</Push><Model>1</Model>
</CameraSettings>

<GPIOAlarmSettings><AlarmInput>1</AlarmInput><AlarmOutput>0</AlarmOutput></GPIOAlarmSettings>

<CodecParams>
  <VideoStandard>PAL</VideoStandard>
  <PresentationList>
    <Presentations>
      <PresentationName>Live</PresentationName><PresentationEnable>Enable</PresentationEnable>
      <VideoStream>
        <StreamID>1</StreamID><VideoCompression>MPEG4</VideoCompression>
        <QuantizationFactor>8</QuantizationFactor><FPS>25</FPS><VOP>IP</VOP>
        <bitRate>
          <BitRateMode>CBR</BitRateMode><VideoBitRate>2000000</VideoBitRate><MaxBitRate>4000000</MaxBitRate>
        </bitRate>
        <GOP><MaxGOP>50</MaxGOP><MinGOP>1</MinGOP></GOP>
        <Resolution><width>704</width><height>576</height></Resolution>
        <CompressionQuality>High</CompressionQuality><MPEG4Type>SP</MPEG4Type>
      </VideoStream>
      <AudioStream>
        <StreamID>2</StreamID><CompressionType>PCM</CompressionType><BitsPerSample>8</BitsPerSample>
        <SamplingRate>8000</SamplingRate><HPFFrequency>100</HPFFrequency><Gain>6</Gain>
      </AudioStream>
    </Presentations>
  </PresentationList>
</CodecParams>
)";

// The result refers into `root`, which must outlive it. SetValue depends on this: it writes
// through the reference and then prints the root.
Element& Require(Element& root, std::string_view name)
{
    Element* found = root.Find(name);
    if (!found)
        throw std::out_of_range("The document has no element " + std::string(name));
    return *found;
}

// The child that has `earlier` namesakes before it. It is added when it is missing.
Element& ChildOf(Element& parent, const std::string& name, int earlier)
{
    // With `earlier` at 1 and the children VOP, FPS, VOP, the first VOP lowers the count to 0, FPS
    // leaves it alone because its name differs, and the second VOP is returned.
    for (Element& child : parent.children) {
        if (child.name == name && earlier-- == 0)
            return child;
    }
    // One addition is enough for MergeInto, which asks for namesakes in order, so that all earlier
    // ones have been found or added by then. Adding may move the siblings, so a reference from a
    // former call must not be used after this.
    return parent.children.emplace_back(Element{name, {}, {}});
}

// Lays `written` over `stored`, level by level. Nothing is removed: elements that `written` does
// not name stay, and one written VOP against two stored ones changes the first and keeps the
// second.
void MergeInto(Element& stored, const Element& written)
{
    // With 25 stored, a written "12" replaces it, while "-1" or an empty value leaves 25. An
    // element that was missing and is written as "-1" is still added, but without a value.
    if (!written.value.empty() && written.value != "-1")
        stored.value = written.value;
    std::map<std::string, int> seen;
    // A new entry in `seen` starts at 0 and is raised after its use, so the first child of a name
    // is paired with the first stored one, the second with the second.
    for (const Element& child : written.children)
        MergeInto(ChildOf(stored, child.name, seen[child.name]++), child);
}

} // namespace

Documents::Documents(std::string_view model)
{
    // The parsed root is only a holder, and its children are the documents. Each is filed under
    // the name of its own element, which Merge relies on when it looks up a text by the name of
    // what was written.
    const Element factory = ParseElements(kFactoryDocuments);
    for (const Element& document : factory.children)
        m_texts[document.name] = document.Print();
    // Has to follow the loop, because SetValue works on the stored text. The built-in document has
    // an empty Productname for it to find.
    SetValue("StreamerCapabilities", "Productname", model);
}

std::string Documents::Value(std::string_view name, std::string_view element) const
{
    Element root = ParseElements(Text(name));
    // The value is copied into the result before `root` is destroyed.
    return Require(root, element).value;
}

void Documents::SetValue(std::string_view name, std::string_view element, std::string_view value)
{
    Element root = ParseElements(Text(name));
    // If the element is missing, this throws before SetText is reached, and the stored text stays
    // as it was. An empty value or "-1" is stored like any other, unlike in Merge.
    Require(root, element).value = value;
    SetText(name, root.Print());
}

void Documents::Merge(const Element& written)
{
    Element root = ParseElements(Text(written.name));
    // The text is parsed into a holder again, so the document's own element is the holder's first
    // child of that name. Should a text given to SetDocument lack such an element, one is added
    // beside what is there.
    MergeInto(ChildOf(root, written.name, 0), written);
    SetText(written.name, root.Print());
}

} // namespace vantorix::simulator
