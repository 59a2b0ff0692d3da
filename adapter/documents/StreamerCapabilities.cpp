/*
 * Converts a device's capabilities between XML and one record, and wraps them for the host. Parse
 * locates the root and passes it to Read, which fills single values from the field tables and
 * sends list entries through the Add methods, where repeats are dropped and lengths are limited.
 * Build writes the record back from the same tables, with the Write helpers supplying the grouping
 * elements. StreamDeviceCapabilities puts the result of Build into a larger document, together
 * with what the model table says about the product name.
 */
#include "adapter/documents/StreamerCapabilities.h"

#include "adapter/documents/BuildText.h"
#include "adapter/documents/DocumentBuilder.h"
#include "adapter/documents/DocumentReader.h"
#include "adapter/documents/Model.h"
#include "adapter/documents/Text.h"

#include <algorithm>
#include <type_traits>

namespace vantorix {
namespace {

// These two are sizes to reserve, not limits; a list may grow past them up to kMaxListEntries.
constexpr std::size_t kUsualPresentations = 2;
constexpr std::size_t kUsualResolutions = 10;

// Each table serves both directions: Read looks up the element names and Build prints them in the
// order of the rows. Changing that order changes the printed document but not what is read.
constexpr Field<CStreamerCapabilities> kBitRateFields[] = {
    {StreamerTag::MinBitRate, &CStreamerCapabilities::m_nMinBitRate},
    {StreamerTag::MaxBitRate, &CStreamerCapabilities::m_nMaxBitRate},
    {StreamerTag::MaxBitRate_Quality, &CStreamerCapabilities::m_nMaxBitRate_Quality},
    {StreamerTag::MaxBitRate_Bitrate, &CStreamerCapabilities::m_nMaxBitRate_Bitrate},
};

constexpr Field<CStreamerCapabilities> kQuantizationFields[] = {
    {StreamerTag::MinQuantizationFactor, &CStreamerCapabilities::m_nMinQuantizationFactor},
    {StreamerTag::MaxQuantizationFactor, &CStreamerCapabilities::m_nMaxQuantizationFactor},
};

constexpr Field<CStreamerCapabilities> kGopFields[] = {
    {StreamerTag::MinGOP, &CStreamerCapabilities::m_nMinGOP},
    {StreamerTag::MaxGOP, &CStreamerCapabilities::m_nMaxGOP},
};

// These two are looked for inside the PTZport element alone, unlike the serial fields below, which
// are found anywhere under the root.
constexpr Field<CStreamerCapabilities> kPtzPortFields[] = {
    {StreamerTag::CameraHardwareId, &CStreamerCapabilities::m_nCameraHardwareId},
    {StreamerTag::PtzSetup, &CStreamerCapabilities::m_nPtzSetup},
};

constexpr Field<CStreamerCapabilities> kSerialFields[] = {
    {StreamerTag::Stopbits, &CStreamerCapabilities::m_nStopbits},
    {StreamerTag::Paritybits, &CStreamerCapabilities::m_nParitybits},
    {StreamerTag::PTZDriver, &CStreamerCapabilities::m_strPTZDriver},
    {StreamerTag::SerialPort, &CStreamerCapabilities::m_nSerialPort},
};

constexpr Field<CStreamerCapabilities> kIdentityFields[] = {
    {StreamerTag::Productname, &CStreamerCapabilities::m_strProductname},
    {StreamerTag::Devname, &CStreamerCapabilities::m_strDevname},
    {StreamerTag::DevfirmwareVer, &CStreamerCapabilities::m_strDevfirmwareVer},
    {StreamerTag::FpgafirmwareVer, &CStreamerCapabilities::m_strFpgafirmwareVer},
    {StreamerTag::VxworkfirmwareVer, &CStreamerCapabilities::m_strVxworkfirmwareVer},
    {StreamerTag::ProductVer, &CStreamerCapabilities::m_strProductVer},
    {StreamerTag::BoardType, &CStreamerCapabilities::m_strBoardType},
    {StreamerTag::BootMonVer, &CStreamerCapabilities::m_strBootMonVer},
    {StreamerTag::SlotId, &CStreamerCapabilities::m_nSlotId},
    {StreamerTag::HardwareModule, &CStreamerCapabilities::m_strHardwareModule},
};

constexpr Field<ResolutionInfo> kResolutionFields[] = {
    {StreamerTag::width, &ResolutionInfo::m_nWidth},
    {StreamerTag::height, &ResolutionInfo::m_nHeight},
};

// The general case, used for numbers and for ResolutionInfo, compares with ==. For the types of
// the two overloads below, the compiler prefers the non-template function.
template <typename Value>
bool IsSame(const Value& left, const Value& right)
{
    return left == right;
}

// Has to be declared above AddOnce. For std::string the lookup at instantiation searches namespace
// std, not this one, so an overload placed later would be passed over and letter case would start
// to count.
bool IsSame(const std::string& left, const std::string& right)
{
    return EqualsIgnoringCase(left, right);
}

// The name alone decides; media types are not compared.
bool IsSame(const PresentationInfo& left, const PresentationInfo& right)
{
    return IsSame(left.m_strName, right.m_strName);
}

// Returns the value's position counted from 1, or 0 if the list is full and the value is new. With
// "A" and "B" in the list, adding "b" returns 2 and changes nothing, while adding "C" returns 3.
// The spelling that came first is the one kept.
template <typename Value>
std::size_t AddOnce(std::vector<Value>& list, const Value& value)
{
    // The search comes before the check for a full list, so a value that is already known still
    // gets its position when nothing more fits.
    const auto known = std::ranges::find_if(list, [&](const Value& entry) { return IsSame(entry, value); });
    if (known != list.end())
        return static_cast<std::size_t>(known - list.begin()) + 1;
    if (list.size() >= CStreamerCapabilities::kMaxListEntries)
        return 0;
    list.push_back(value);
    return list.size();
}

// Value is deduced from the Add method and may be a const reference, so decay_t turns it into the
// type that ReadList can store. The positions returned by the method are ignored: a repeated or
// surplus entry is dropped without a sign to the caller.
template <typename Value>
void ReadEntries(XMLNode& parent, ElementName entry, CStreamerCapabilities& record,
                 std::size_t (CStreamerCapabilities::*add)(Value))
{
    for (const auto& value : ReadList<std::decay_t<Value>>(parent, entry))
        (record.*add)(value);
}

// The elements that group these values in a built document play no part in reading.
void ReadVideoParams(XMLNode& root, CStreamerCapabilities& record)
{
    ReadFields(&root, record, kBitRateFields);
    ReadFields(&root, record, kQuantizationFields);
    ReadFields(&root, record, kGopFields);
    // The search stops at the siblings of the first VOP found, so entries spread over several
    // parent elements would not all be read. The same goes for the lists below.
    ReadEntries(root, StreamerTag::VOP, record, &CStreamerCapabilities::AddVOP);
    ReadEntries(root, StreamerTag::FPS, record, &CStreamerCapabilities::AddFPS);
    ReadEntries(root, StreamerTag::BitRateMode, record, &CStreamerCapabilities::AddBitRateMode);
    ReadEntries(root, StreamerTag::VideoCompression, record, &CStreamerCapabilities::AddVideoCompression);
    ReadEntries(root, StreamerTag::CompressionQuality, record, &CStreamerCapabilities::AddCompressionQuality);
    ReadEntries(root, StreamerTag::VideoStandard, record, &CStreamerCapabilities::AddVideoStandard);
    ReadEntries(root, StreamerTag::VideoStream, record, &CStreamerCapabilities::AddVideoStream);
    for (XMLElement* element : Elements(root, StreamerTag::Resolution)) {
        // A new object for each element, so that a missing width or height does not take over the
        // value of the resolution before it.
        ResolutionInfo resolution;
        ReadFields(element, resolution, kResolutionFields);
        record.AddResolution(resolution.m_nWidth, resolution.m_nHeight);
    }
}

void ReadAudioParams(XMLNode& root, CStreamerCapabilities& record)
{
    // Stream names are searched for from the root, before the early return, so they are read even
    // when there is no AudioParamsList.
    ReadEntries(root, StreamerTag::AudioStream, record, &CStreamerCapabilities::AddAudioStream);

    // The result needs a name because the block below refers to an element that lives no longer
    // than it does.
    const Elements found(root, StreamerTag::AudioParamsList);
    if (!found.First())
        return;
    XMLNode& block = *found.First();
    ReadEntries(block, StreamerTag::Gain, record, &CStreamerCapabilities::AddGain);
    ReadEntries(block, StreamerTag::HPFFrequency, record, &CStreamerCapabilities::AddHPFFrequency);
    ReadEntries(block, StreamerTag::BitsPerSample, record, &CStreamerCapabilities::AddBitsPerSample);
    ReadEntries(block, StreamerTag::AudioCompression, record, &CStreamerCapabilities::AddAudioCompression);
    // A single value, which a later document overwrites, while the lists around it add up.
    ReadElement(block, StreamerTag::SamplingRate, record.m_nSamplingRate);
}

// Here Presentations is the element of one presentation, and its siblings are the others. The name
// and media types are searched for below that element, so they do not mix with those of its
// neighbours.
void ReadPresentations(XMLNode& root, CStreamerCapabilities& record)
{
    for (XMLElement* element : Elements(root, StreamerTag::Presentations)) {
        PresentationInfo presentation;
        ReadElement(*element, StreamerTag::PresentationName, presentation.m_strName);
        for (const std::string& mediaType : ReadList<std::string>(*element, StreamerTag::MediaType))
            CStreamerCapabilities::AddMediaType(presentation, mediaType);
        // Comes last because AddPresentation stores a copy. If the name is already known, the new
        // media types are dropped with the rest and not merged into the earlier entry.
        record.AddPresentation(presentation);
    }
}

void WriteVideoParams(DocumentBuilder& builder, const CStreamerCapabilities& record)
{
    builder.AddList(StreamerTag::SupportedVOPList, StreamerTag::VOP, record.m_vops);
    // FrameRate is the container here and FPS the entry. An empty list still prints its container.
    builder.AddList(StreamerTag::FrameRate, StreamerTag::FPS, record.m_frameRates);
    builder.AddList(StreamerTag::BitRateModeList, StreamerTag::BitRateMode, record.m_bitRateModes);
    builder.AddBlock(StreamerTag::bitRate, record, kBitRateFields);
    builder.AddBlock(StreamerTag::QuantizationFactor, record, kQuantizationFields);
    builder.AddBlock(StreamerTag::GOP, record, kGopFields);
    // Opened by hand because the entries are blocks of two fields, which AddList cannot write. The
    // Close after the loop has to match, or everything that follows would end up inside
    // ResolutionList.
    builder.Open(StreamerTag::ResolutionList);
    for (const ResolutionInfo& resolution : record.m_resolutions)
        builder.AddBlock(StreamerTag::Resolution, resolution, kResolutionFields);
    builder.Close();
    builder.AddList(StreamerTag::VideoCompressionList, StreamerTag::VideoCompression, record.m_videoCompressions);
    builder.AddList(StreamerTag::CompQualityList, StreamerTag::CompressionQuality, record.m_compressionQualities);
}

// The enclosing AudioParamsList is required for reading back, since ReadAudioParams looks for
// these values nowhere else.
void WriteAudioParams(DocumentBuilder& builder, const CStreamerCapabilities& record)
{
    builder.Open(StreamerTag::AudioParamsList);
    builder.AddList(StreamerTag::GainList, StreamerTag::Gain, record.m_gains);
    builder.AddList(StreamerTag::HPFFreqList, StreamerTag::HPFFrequency, record.m_hpfFrequencies);
    // The entries of BitRateList are the BitsPerSample values.
    builder.AddList(StreamerTag::BitRateList, StreamerTag::BitsPerSample, record.m_bitsPerSample);
    builder.Add(StreamerTag::SamplingRate, record.m_nSamplingRate);
    builder.AddList(StreamerTag::AudioCompressionList, StreamerTag::AudioCompression, record.m_audioCompressions);
    builder.Close();
}

// Nests PresentationList, Presentations and MediaList. ReadPresentations needs just the middle
// one, which keeps each name together with its media types.
void WritePresentations(DocumentBuilder& builder, const CStreamerCapabilities& record)
{
    builder.Open(StreamerTag::PresentationList);
    for (const PresentationInfo& presentation : record.m_presentations) {
        builder.Open(StreamerTag::Presentations);
        builder.Add(StreamerTag::PresentationName, presentation.m_strName);
        builder.AddList(StreamerTag::MediaList, StreamerTag::MediaType, presentation.m_mediaTypes);
        builder.Close();
    }
    builder.Close();
}

} // namespace

CStreamerCapabilities::CStreamerCapabilities()
{
    // Reserves memory without adding entries, so both lists start empty.
    m_presentations.reserve(kUsualPresentations);
    m_resolutions.reserve(kUsualResolutions);
}

// Does not clear the record first. Parsing a second document into the same object adds its list
// entries to the old ones and replaces just the single values that it contains.
bool CStreamerCapabilities::Parse(const char* text)
{
    return ParseDocument(text, StreamerTag::StreamerCapabilities, *this, &CStreamerCapabilities::Read);
}

// Succeeds for any root that is not null, even one without a known element, so true does not mean
// that a value was found.
bool CStreamerCapabilities::Read(XMLNode* root)
{
    if (!root)
        return false;
    ReadVideoParams(*root, *this);
    ReadBlock(*root, StreamerTag::PTZport, *this, kPtzPortFields);
    ReadFields(root, *this, kSerialFields);
    ReadAudioParams(*root, *this);
    ReadPresentations(*root, *this);
    ReadFields(root, *this, kIdentityFields);
    return true;
}

bool CStreamerCapabilities::Build(char** out) const
{
    // The host is not told the names of the video and audio streams.
    DocumentBuilder builder(StreamerTag::StreamerCapabilities);
    WriteVideoParams(builder, *this);
    builder.AddBlock(StreamerTag::PTZport, *this, kPtzPortFields);
    builder.AddFields(*this, kSerialFields);
    // Written here and not in WriteVideoParams, which would place it ahead of PTZport and the
    // serial fields.
    builder.AddList(StreamerTag::VideoStandardList, StreamerTag::VideoStandard, m_videoStandards);
    WriteAudioParams(builder, *this);
    WritePresentations(builder, *this);
    builder.AddFields(*this, kIdentityFields);
    return builder.Finish(out);
}

// Uses no member, so it can be called before anything has been parsed.
bool CStreamerCapabilities::BuildRequest(char** out) const
{
    return BuildEmptyRequest(out, StreamerTag::StreamerCapabilities);
}

// Depends on m_strProductname, so the capabilities should have been read first. The name is
// matched exactly: "BRANTON" gives false for cameraHeadComsSupport and "KTLB1" gives true.
// "branton" or an empty name is an unknown model and gets the default, true.
std::string CStreamerCapabilities::StreamDeviceCapabilities() const
{
    // Hosts get the wrapper as it stands here, without the printer's line breaks.
    return "<streamDeviceCapabilities>" + BuildText(*this, &CStreamerCapabilities::Build) +
           "<remoteRecordingSupport>false</remoteRecordingSupport>"
           "<remotePlaybackSupport>false</remotePlaybackSupport>"
           "<cameraHeadComsSupport>" +
           (TraitsOf(m_strProductname).reportsCameraHeadComs ? "true" : "false") +
           "</cameraHeadComsSupport></streamDeviceCapabilities>";
}

// Like the other Add methods, passes on AddOnce's result: a position counted from 1, or 0 for a
// new value that no longer fits. Test for 0 before using it as an index, and subtract 1.
std::size_t CStreamerCapabilities::AddVOP(const std::string& value)
{
    return AddOnce(m_vops, value);
}

// Numbers have to be equal to count as known, whereas the text lists ignore letter case.
std::size_t CStreamerCapabilities::AddFPS(std::int32_t value)
{
    return AddOnce(m_frameRates, value);
}

std::size_t CStreamerCapabilities::AddBitRateMode(const std::string& value)
{
    return AddOnce(m_bitRateModes, value);
}

std::size_t CStreamerCapabilities::AddVideoCompression(const std::string& value)
{
    return AddOnce(m_videoCompressions, value);
}

std::size_t CStreamerCapabilities::AddCompressionQuality(const std::string& value)
{
    return AddOnce(m_compressionQualities, value);
}

std::size_t CStreamerCapabilities::AddVideoStandard(const std::string& value)
{
    return AddOnce(m_videoStandards, value);
}

// Kept for users of the record; Build leaves it out, so a built document that is read back has no
// stream names.
std::size_t CStreamerCapabilities::AddVideoStream(const std::string& value)
{
    return AddOnce(m_videoStreams, value);
}

std::size_t CStreamerCapabilities::AddAudioStream(const std::string& value)
{
    return AddOnce(m_audioStreams, value);
}

std::size_t CStreamerCapabilities::AddGain(std::int32_t value)
{
    return AddOnce(m_gains, value);
}

std::size_t CStreamerCapabilities::AddHPFFrequency(std::int32_t value)
{
    return AddOnce(m_hpfFrequencies, value);
}

std::size_t CStreamerCapabilities::AddBitsPerSample(std::int32_t value)
{
    return AddOnce(m_bitsPerSample, value);
}

std::size_t CStreamerCapabilities::AddAudioCompression(const std::string& value)
{
    return AddOnce(m_audioCompressions, value);
}

std::size_t CStreamerCapabilities::AddResolution(std::int32_t width, std::int32_t height)
{
    // The braces take no part in deducing Value, which comes from the list, so they become a
    // ResolutionInfo with width first and height second.
    return AddOnce(m_resolutions, {width, height});
}

// Fill in the media types before the call: a second call with the same name returns the old
// position and changes nothing.
std::size_t CStreamerCapabilities::AddPresentation(const PresentationInfo& presentation)
{
    return AddOnce(m_presentations, presentation);
}

// Works on the presentation passed in and not on a record, so it can be used before
// AddPresentation. The limit of kMaxListEntries applies to each presentation separately.
std::size_t CStreamerCapabilities::AddMediaType(PresentationInfo& presentation, const std::string& mediaType)
{
    return AddOnce(presentation.m_mediaTypes, mediaType);
}

} // namespace vantorix
