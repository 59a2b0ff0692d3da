#include "adapter/documents/StreamerParams.h"

#include "adapter/documents/DocumentBuilder.h"
#include "adapter/documents/DocumentReader.h"

#include <algorithm>
#include <string_view>

namespace vantorix {
namespace {

struct FrameRateLimit {
    std::string_view videoStandard;
    std::int32_t maxFramesPerSecond;
};

constexpr FrameRateLimit kFrameRateLimits[] = {{"PAL", 25}, {"NTSC", 30}};
constexpr std::int32_t kMinFramesPerSecond = 1;

constexpr std::int32_t kNoVideoBitRate = -1;
constexpr std::int32_t kMinVideoBitsPerSecond = 400'000;
constexpr std::int32_t kMaxVideoBitsPerSecond = 5'000'000;

constexpr Field<VideoStreamParams> kCodingFields[] = {
    {StreamerTag::StreamID, &VideoStreamParams::m_strStreamID},
    {StreamerTag::VideoCompression, &VideoStreamParams::m_strVideoCompression},
    {StreamerTag::QuantizationFactor, &VideoStreamParams::m_nQuantizationFactor},
    {StreamerTag::FPS, &VideoStreamParams::m_nFPS},
    {StreamerTag::VOP, &VideoStreamParams::m_strVOP},
};

constexpr Field<VideoStreamParams> kBitRateFields[] = {
    {StreamerTag::BitRateMode, &VideoStreamParams::m_strBitRateMode},
    {StreamerTag::VideoBitRate, &VideoStreamParams::m_nVideoBitRate},
    {StreamerTag::MaxBitRate, &VideoStreamParams::m_nMaxBitRate},
};

// Read from the bitRate element, but never written.
constexpr Field<VideoStreamParams> kReadOnlyBitRateFields[] = {
    {StreamerTag::MaxBitRate_Quality, &VideoStreamParams::m_nMaxBitRate_Quality},
    {StreamerTag::MaxBitRate_Bitrate, &VideoStreamParams::m_nMaxBitRate_Bitrate},
};

constexpr Field<VideoStreamParams> kGopFields[] = {
    {StreamerTag::MaxGOP, &VideoStreamParams::m_nMaxGOP},
    {StreamerTag::MinGOP, &VideoStreamParams::m_nMinGOP},
};

constexpr Field<VideoStreamParams> kResolutionFields[] = {
    {StreamerTag::width, &VideoStreamParams::m_nWidth},
    {StreamerTag::height, &VideoStreamParams::m_nHeight},
};

constexpr Field<VideoStreamParams> kQualityFields[] = {
    {StreamerTag::CompressionQuality, &VideoStreamParams::m_strCompressionQuality},
    {StreamerTag::MPEG4Type, &VideoStreamParams::m_strMPEG4Type},
};

constexpr Field<AudioStreamParams> kAudioFields[] = {
    {StreamerTag::StreamID, &AudioStreamParams::m_strStreamID},
    {StreamerTag::CompressionType, &AudioStreamParams::m_strCompressionType},
    {StreamerTag::BitsPerSample, &AudioStreamParams::m_nBitsPerSample},
    {StreamerTag::SamplingRate, &AudioStreamParams::m_nSamplingRate},
    {StreamerTag::HPFFrequency, &AudioStreamParams::m_nHPFFrequency},
    {StreamerTag::Gain, &AudioStreamParams::m_nGain},
};

void ApplyLimits(VideoStreamParams& stream, std::string_view videoStandard)
{
    for (const FrameRateLimit& limit : kFrameRateLimits) {
        if (limit.videoStandard == videoStandard)
            stream.m_nFPS = std::clamp(stream.m_nFPS, kMinFramesPerSecond, limit.maxFramesPerSecond);
    }
    if (stream.m_nVideoBitRate != kNoVideoBitRate)
        stream.m_nVideoBitRate = std::clamp(stream.m_nVideoBitRate, kMinVideoBitsPerSecond, kMaxVideoBitsPerSecond);
}

void AddVideoStream(DocumentBuilder& builder, const VideoStreamParams& stream)
{
    // Hosts and devices get the values of a video stream, and only those, with a blank behind them.
    builder.SetTrailingBlank(true);
    builder.Open(StreamerTag::VideoStream);
    builder.AddFields(stream, kCodingFields);
    builder.AddBlock(StreamerTag::bitRate, stream, kBitRateFields);
    builder.AddBlock(StreamerTag::GOP, stream, kGopFields);
    builder.AddBlock(StreamerTag::Resolution, stream, kResolutionFields);
    builder.AddFields(stream, kQualityFields);
    builder.Close();
    builder.SetTrailingBlank(false);
}

void AddPresentation(DocumentBuilder& builder, const PresentationParams& presentation)
{
    builder.Open(StreamerTag::Presentations);
    builder.Add(StreamerTag::PresentationName, presentation.m_strPresentationName);
    builder.Add(StreamerTag::PresentationEnable, presentation.m_strPresentationEnable);
    for (const VideoStreamParams& stream : presentation.m_videoStreams)
        AddVideoStream(builder, stream);
    for (const AudioStreamParams& stream : presentation.m_audioStreams)
        builder.AddBlock(StreamerTag::AudioStream, stream, kAudioFields);
    builder.Close();
}

} // namespace

bool CStreamerParams::ParseCodecParams(const char* text)
{
    return ParseDocument(text, StreamerTag::CodecParams, *this, &CStreamerParams::ReadCodecParams);
}

bool CStreamerParams::ReadCodecParams(XMLNode* root)
{
    if (!root)
        return false;
    m_bRead = true;
    Clear();
    // Before the streams: the standard limits their frame rates.
    ReadElement(*root, StreamerTag::VideoStandard, m_strVideoStandard);

    const Elements list(*root, StreamerTag::PresentationList);
    if (!list.First())
        return true;
    for (XMLElement* element : Elements(*list.First(), StreamerTag::Presentations)) {
        PresentationParams& presentation = m_presentations.emplace_back();
        if (ReadElement(*element, StreamerTag::PresentationName, presentation.m_strPresentationName)) {
            ReadVideoStreams(element, presentation);
            ReadAudioStreams(element, presentation);
        }
        ReadElement(*element, StreamerTag::PresentationEnable, presentation.m_strPresentationEnable);
    }
    return true;
}

bool CStreamerParams::ReadVideoStreams(XMLNode* element, PresentationParams& presentation) const
{
    for (XMLElement* stream : Elements(*element, StreamerTag::VideoStream))
        ReadVideoStream(stream, presentation.m_videoStreams.emplace_back());
    return true;
}

bool CStreamerParams::ReadVideoStream(XMLNode* element, VideoStreamParams& stream) const
{
    ReadFields(element, stream, kCodingFields);
    ReadBlock(*element, StreamerTag::bitRate, stream, kBitRateFields);
    ReadBlock(*element, StreamerTag::bitRate, stream, kReadOnlyBitRateFields);
    // Written inside a GOP element, but accepted anywhere in the stream.
    ReadFields(element, stream, kGopFields);
    ReadBlock(*element, StreamerTag::Resolution, stream, kResolutionFields);
    ReadFields(element, stream, kQualityFields);
    ApplyLimits(stream, m_strVideoStandard);
    return true;
}

bool CStreamerParams::ReadAudioStreams(XMLNode* element, PresentationParams& presentation)
{
    for (XMLElement* stream : Elements(*element, StreamerTag::AudioStream))
        ReadAudioStream(stream, presentation.m_audioStreams.emplace_back());
    return true;
}

bool CStreamerParams::ReadAudioStream(XMLNode* element, AudioStreamParams& stream)
{
    return ReadFields(element, stream, kAudioFields);
}

bool CStreamerParams::BuildCodecParams(char** out) const
{
    DocumentBuilder builder(StreamerTag::CodecParams);
    if (!m_presentations.empty()) {
        builder.Add(StreamerTag::VideoStandard, m_strVideoStandard);
        builder.Open(StreamerTag::PresentationList);
        for (const PresentationParams& presentation : m_presentations)
            AddPresentation(builder, presentation);
        builder.Close();
    }
    return builder.Finish(out);
}

bool CStreamerParams::BuildCodecParamsRequest(char** out) const
{
    return BuildEmptyRequest(out, StreamerTag::CodecParams);
}

bool CStreamerParams::Clear()
{
    if (!m_presentations.empty()) {
        m_presentations.clear();
        m_strVideoStandard.clear();
    }
    return true;
}

} // namespace vantorix
