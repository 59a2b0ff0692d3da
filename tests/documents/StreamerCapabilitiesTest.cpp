#include "adapter/documents/StreamerCapabilities.h"

#include "adapter/documents/BuildText.h"
#include "tests/documents/Markup.h"

#include <gtest/gtest.h>

namespace vantorix {
namespace {

using Texts = std::vector<std::string>;
using Integers = std::vector<std::int32_t>;
using Resolutions = std::vector<ResolutionInfo>;

bool Reply(CStreamerCapabilities& record, const std::string& content)
{
    return record.Parse(Wrap("StreamerCapabilities", content).c_str());
}

std::string Built(const CStreamerCapabilities& record)
{
    return BuildText(record, &CStreamerCapabilities::Build);
}

std::string ResolutionOf(const char* width, const char* height)
{
    return Wrap("Resolution", Wrap("width", width) + Wrap("height", height));
}

TEST(StreamerCapabilities, PrintsEmptyContainersAndNestedEntries)
{
    CStreamerCapabilities record;
    EXPECT_EQ(BuildText(record, &CStreamerCapabilities::BuildRequest), "<StreamerCapabilities/>");
    EXPECT_TRUE(Built(record).starts_with(R"(<StreamerCapabilities>
    <SupportedVOPList />
    <FrameRate />
    <BitRateModeList />
    <bitRate>
        <MinBitRate>-1
        </MinBitRate>
)"));
    EXPECT_EQ(Built(record).find('0'), std::string::npos);

    record.AddResolution(640, 480);
    EXPECT_NE(Built(record).find(R"(
    <ResolutionList>
        <Resolution>
            <width>640
            </width>
            <height>480
            </height>
        </Resolution>
    </ResolutionList>
)"),
              std::string::npos);
}

TEST(StreamerCapabilities, AFullReplyIsRebuiltWithoutItsStreamNames)
{
    const std::string content =
        "<SupportedVOPList><VOP>IP</VOP><VOP>I</VOP><VOP>IBP</VOP></SupportedVOPList>"
        "<FrameRate><FPS>25</FPS><FPS>12</FPS></FrameRate>"
        "<BitRateModeList><BitRateMode>CBR</BitRateMode></BitRateModeList>" +
        Wrap("bitRate", Numbered(100, {"MinBitRate", "MaxBitRate", "MaxBitRate_Quality", "MaxBitRate_Bitrate"})) +
        Wrap("QuantizationFactor", Numbered(110, {"MinQuantizationFactor", "MaxQuantizationFactor"})) +
        Wrap("GOP", Numbered(120, {"MinGOP", "MaxGOP"})) +
        Wrap("ResolutionList", ResolutionOf("704", "576") + ResolutionOf("352", "288")) +
        "<VideoCompressionList><VideoCompression>MPEG4</VideoCompression></VideoCompressionList>"
        "<CompQualityList><CompressionQuality>&lt;/CompQualityList&gt;</CompressionQuality></CompQualityList>" +
        Wrap("PTZport", Numbered(130, {"CameraHardwareId", "PtzSetup"})) +
        Numbered(140, {"Stopbits", "Paritybits", "PTZDriver", "SerialPort"}) +
        "<VideoStandardList><VideoStandard>PAL</VideoStandard></VideoStandardList>"
        "<AudioParamsList><GainList><Gain>3</Gain></GainList>"
        "<HPFFreqList><HPFFrequency>200</HPFFrequency></HPFFreqList>"
        "<BitRateList><BitsPerSample>8</BitsPerSample></BitRateList><SamplingRate>8000</SamplingRate>"
        "<AudioCompressionList><AudioCompression>PCM</AudioCompression></AudioCompressionList></AudioParamsList>"
        "<PresentationList><Presentations><PresentationName>Live &amp; more</PresentationName>"
        "<MediaList><MediaType>Video</MediaType><MediaType>Audio</MediaType></MediaList></Presentations>"
        "<Presentations><PresentationName>Idle</PresentationName><MediaList /></Presentations></PresentationList>" +
        Numbered(150, {"Productname", "Devname", "DevfirmwareVer", "FpgafirmwareVer", "VxworkfirmwareVer", "ProductVer",
                       "BoardType", "BootMonVer", "SlotId", "HardwareModule"});

    CStreamerCapabilities record;
    ASSERT_TRUE(Reply(record, "<VideoStream>v</VideoStream><AudioStream>a</AudioStream>" + content));
    EXPECT_EQ(WithoutLayout(Built(record)), Wrap("StreamerCapabilities", content));
    EXPECT_EQ(record.m_videoStreams, Texts{"v"});
    EXPECT_EQ(record.m_audioStreams, Texts{"a"});
}

TEST(StreamerCapabilities, RepliesAccumulateEachValueOnce)
{
    CStreamerCapabilities record;
    ASSERT_TRUE(Reply(record, "<FPS>25</FPS><FPS>30</FPS><VOP>IP</VOP><Devname>Gate</Devname><SlotId>1</SlotId>" +
                                  ResolutionOf("640", "480") +
                                  "<Presentations><PresentationName>Live</PresentationName>"
                                  "<MediaType>Video</MediaType><MediaType>VIDEO</MediaType></Presentations>"));
    ASSERT_TRUE(Reply(record, "<FPS>15</FPS><FPS>30</FPS><FPS>abc</FPS><VOP>ip</VOP><VOP/><SlotId>2</SlotId>" +
                                  ResolutionOf("640", "480") + ResolutionOf("480", "640") +
                                  "<Presentations><PresentationName>LIVE</PresentationName>"
                                  "<MediaType>Audio</MediaType></Presentations>"));
    ASSERT_TRUE(record.Parse("<StreamerCapabilities/>"));
    EXPECT_FALSE(record.Parse("<Other><FPS>1</FPS></Other>"));

    EXPECT_EQ(record.m_frameRates, (Integers{25, 30, 15, 0}));
    EXPECT_EQ(record.m_vops, (Texts{"IP", ""}));
    EXPECT_EQ(record.m_resolutions, (Resolutions{{640, 480}, {480, 640}}));
    ASSERT_EQ(record.m_presentations.size(), 1u);
    EXPECT_EQ(record.m_presentations[0].m_strName, "Live");
    EXPECT_EQ(record.m_presentations[0].m_mediaTypes, Texts{"Video"});
    EXPECT_EQ(record.m_strDevname, "Gate");
    EXPECT_EQ(record.m_nSlotId, 2);
}

TEST(StreamerCapabilities, MisplacedMissingAndOverlongValuesAreNotTakenFromElsewhere)
{
    CStreamerCapabilities record;
    ASSERT_TRUE(Reply(record, "<Gain>1</Gain><SamplingRate>2</SamplingRate><CameraHardwareId>3</CameraHardwareId>" +
                                  Wrap("A", ResolutionOf("640", "480") + Wrap("Resolution", Wrap("width", "320"))) +
                                  Wrap("B", ResolutionOf("704", "576")) + Wrap("VOP", "IP") +
                                  Wrap("VOP", std::string(129, 'x'))));
    EXPECT_TRUE(record.m_gains.empty());
    EXPECT_EQ(record.m_nSamplingRate, -1);
    EXPECT_EQ(record.m_nCameraHardwareId, -1);
    EXPECT_EQ(record.m_resolutions, (Resolutions{{640, 480}, {320, -1}}));
    EXPECT_EQ(record.m_vops, (Texts{"IP", ""}));
}

TEST(StreamerCapabilities, AddersCountFromOneUntilTheListIsFull)
{
    CStreamerCapabilities record;
    for (std::size_t position = 1; position <= CStreamerCapabilities::kMaxListEntries; ++position)
        ASSERT_EQ(record.AddFPS(static_cast<std::int32_t>(position)), position);
    EXPECT_EQ(record.AddFPS(2), 2u);
    EXPECT_EQ(record.AddFPS(-7), 0u);
    EXPECT_EQ(record.m_frameRates.size(), CStreamerCapabilities::kMaxListEntries);
}

TEST(StreamerCapabilities, TheExactModelNameDecidesOnCameraHeadComs)
{
    const std::pair<const char*, const char*> cases[] = {
        {"VORDA", "false"}, {"BRANTON", "false"}, {"LARCHEN", "false"}, {"DEZEZEZEV", "false"}, {"VEDUDUDAZO", "false"},
        {"KTLB1", "true"},  {"KTLB8", "true"},    {"vorda", "true"},    {"VORDA2", "true"},     {"", "true"}};
    for (const auto& [model, support] : cases) {
        CStreamerCapabilities record;
        ASSERT_TRUE(Reply(record, Wrap("Productname", model)));
        EXPECT_EQ(record.StreamDeviceCapabilities(),
                  Wrap("streamDeviceCapabilities", Built(record) + Wrap("remoteRecordingSupport", "false") +
                                                       Wrap("remotePlaybackSupport", "false") +
                                                       Wrap("cameraHeadComsSupport", support)));
    }
}

} // namespace
} // namespace vantorix
