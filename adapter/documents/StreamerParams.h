#pragma once

#include <cstdint>
#include <string>
#include <vector>

class XMLNode;

namespace vantorix {

struct VideoStreamParams {
    std::int32_t m_nFPS = -1;
    std::int32_t m_nHeight = -1;
    std::int32_t m_nWidth = -1;
    std::int32_t m_nMinGOP = -1;
    std::int32_t m_nMaxGOP = -1;
    std::int32_t m_nMaxBitRate = -2;
    std::int32_t m_nMaxBitRate_Quality = -2;
    std::int32_t m_nMaxBitRate_Bitrate = -2;
    std::int32_t m_nQuantizationFactor = -1;
    std::int32_t m_nVideoBitRate = -1;
    std::string m_strBitRateMode;
    std::string m_strVOP;
    std::string m_strStreamID;
    std::string m_strCompressionQuality;
    std::string m_strMPEG4Type;
    std::string m_strVideoCompression;
};

struct AudioStreamParams {
    std::int32_t m_nBitsPerSample = -1;
    std::int32_t m_nGain = -1;
    std::int32_t m_nHPFFrequency = -1;
    std::int32_t m_nSamplingRate = -1;
    std::string m_strCompressionType;
    std::string m_strStreamID;
};

struct PresentationParams {
    std::string m_strPresentationName;
    std::string m_strPresentationEnable;
    std::vector<VideoStreamParams> m_videoStreams;
    std::vector<AudioStreamParams> m_audioStreams;
};

// A device's CodecParams document. Unlike the other records it does not accumulate: each document that is read
// replaces all presentations.
class CStreamerParams {
public:
    CStreamerParams() = default;
    CStreamerParams(const CStreamerParams&) = default;
    CStreamerParams& operator=(const CStreamerParams&) = default;
    virtual ~CStreamerParams() = default;

    bool ParseCodecParams(const char* text);
    bool ReadCodecParams(XMLNode* root);
    bool BuildCodecParams(char** out) const;
    bool BuildCodecParamsRequest(char** out) const;

    // Drops the presentations, and with them the video standard. A record without presentations stays as it is.
    bool Clear();

    std::vector<PresentationParams> m_presentations;
    std::string m_strVideoStandard;
    // Set from the first document on.
    bool m_bRead = false;
    bool m_bParsed = false;

private:
    bool ReadVideoStreams(XMLNode* element, PresentationParams& presentation) const;
    bool ReadVideoStream(XMLNode* element, VideoStreamParams& stream) const;
    static bool ReadAudioStreams(XMLNode* element, PresentationParams& presentation);
    static bool ReadAudioStream(XMLNode* element, AudioStreamParams& stream);
};

} // namespace vantorix
