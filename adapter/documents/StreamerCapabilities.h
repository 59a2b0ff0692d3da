#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class XMLNode;

namespace vantorix {

struct ResolutionInfo {
    std::int32_t m_nWidth = -1;
    std::int32_t m_nHeight = -1;

    bool operator==(const ResolutionInfo&) const = default;
};

struct PresentationInfo {
    std::string m_strName;
    std::vector<std::string> m_mediaTypes;
};

// What a device offers, and who it is. Replies accumulate: a single member keeps its value until a reply holds its
// element (-1 and the empty text mean "never reported"), and a list only gains the values that it lacks.
class CStreamerCapabilities {
public:
    // Far beyond any real device. The lists never shrink, so without a limit a peer could grow them for ever;
    // and each presentation has a list of its own, so the limit counts squared.
    static constexpr std::size_t kMaxListEntries = 256;

    CStreamerCapabilities();
    CStreamerCapabilities(const CStreamerCapabilities&) = default;
    CStreamerCapabilities& operator=(const CStreamerCapabilities&) = default;
    virtual ~CStreamerCapabilities() = default;

    bool Parse(const char* text);
    bool Read(XMLNode* root);
    bool Build(char** out) const;
    bool BuildRequest(char** out) const;

    // The host's streamDeviceCapabilities document: what Build writes, and what the adapter supports for this model.
    std::string StreamDeviceCapabilities() const;

    // Each adder appends its value unless the list holds an equal one; texts and the names of presentations are
    // compared without regard to case. The result is the entry's position counted from 1, or 0 when the list is full.
    std::size_t AddVOP(const std::string& value);
    std::size_t AddFPS(std::int32_t value);
    std::size_t AddBitRateMode(const std::string& value);
    std::size_t AddVideoCompression(const std::string& value);
    std::size_t AddCompressionQuality(const std::string& value);
    std::size_t AddVideoStandard(const std::string& value);
    std::size_t AddVideoStream(const std::string& value);
    std::size_t AddAudioStream(const std::string& value);
    std::size_t AddGain(std::int32_t value);
    std::size_t AddHPFFrequency(std::int32_t value);
    std::size_t AddBitsPerSample(std::int32_t value);
    std::size_t AddAudioCompression(const std::string& value);
    std::size_t AddResolution(std::int32_t width, std::int32_t height);
    std::size_t AddPresentation(const PresentationInfo& presentation);
    static std::size_t AddMediaType(PresentationInfo& presentation, const std::string& mediaType);

    bool m_bParsed = false;
    std::vector<std::int32_t> m_bitsPerSample;
    std::vector<std::int32_t> m_frameRates;
    std::vector<std::int32_t> m_gains;
    std::vector<std::int32_t> m_hpfFrequencies;
    std::int32_t m_nMaxBitRate = -1;
    std::int32_t m_nMaxBitRate_Quality = -1;
    std::int32_t m_nMaxBitRate_Bitrate = -1;
    std::int32_t m_nMaxGOP = -1;
    std::int32_t m_nMaxQuantizationFactor = -1;
    std::int32_t m_nMinBitRate = -1;
    std::int32_t m_nMinGOP = -1;
    std::int32_t m_nMinQuantizationFactor = -1;
    std::int32_t m_nParitybits = -1;
    std::int32_t m_nSamplingRate = -1;
    std::int32_t m_nSerialPort = -1;
    std::int32_t m_nStopbits = -1;
    std::int32_t m_nSlotId = -1;
    std::string m_strPTZDriver;
    std::vector<std::string> m_audioCompressions;
    std::vector<std::string> m_audioStreams;
    std::vector<std::string> m_bitRateModes;
    std::vector<std::string> m_videoCompressions;
    std::vector<std::string> m_compressionQualities;
    std::vector<std::string> m_videoStandards;
    std::vector<std::string> m_videoStreams;
    std::vector<std::string> m_vops;
    std::int32_t m_nCameraHardwareId = -1;
    std::int32_t m_nPtzSetup = -1;
    std::vector<PresentationInfo> m_presentations;
    std::vector<ResolutionInfo> m_resolutions;
    std::string m_strProductname; // The model name.
    std::string m_strDevname;
    std::string m_strDevfirmwareVer;
    std::string m_strFpgafirmwareVer;
    std::string m_strVxworkfirmwareVer;
    std::string m_strProductVer;
    std::string m_strBootMonVer;
    std::string m_strBoardType;
    std::string m_strHardwareModule;
};

} // namespace vantorix
