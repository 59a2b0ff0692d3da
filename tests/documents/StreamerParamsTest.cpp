/*
 * Checks how CStreamerParams reads a CodecParams document into its public fields and prints it
 * again. The helpers chain up: Presentation builds markup, Parsed reads it into a record,
 * ParsedVideo picks the first video stream out of such a record, and Built prints a record as
 * text. The tests compare fields or printed text with exact expectations, so they pin the limits
 * on values, the order of the elements and what a second document leaves of the first.
 */
#include "adapter/documents/StreamerParams.h"

#include "adapter/documents/BuildText.h"
#include "tests/documents/Markup.h"

#include <gtest/gtest.h>

namespace vantorix {
namespace {

// The name element is written even for an empty name. One test relies on that, since the presence
// of the element and not its text decides whether streams are read.
std::string Presentation(const std::string& name, const std::string& content = "")
{
    return Wrap("Presentations", Wrap("PresentationName", name) + content);
}

CStreamerParams Parsed(const std::string& standard, const std::string& presentations)
{
    CStreamerParams record;
    // EXPECT and not ASSERT, because ASSERT needs a function that returns void. After a failed
    // parse the record is still returned, as far as it was filled.
    EXPECT_TRUE(record.ParseCodecParams(
        Wrap("CodecParams", Wrap("VideoStandard", standard) + Wrap("PresentationList", presentations)).c_str()));
    return record;
}

VideoStreamParams ParsedVideo(const std::string& standard, const std::string& content)
{
    // at() throws if no presentation or stream was read, so a test fails here instead of reading
    // past the end. The stream is copied out before the temporary record dies.
    return Parsed(standard, Presentation("Live", Wrap("VideoStream", content)))
        .m_presentations.at(0)
        .m_videoStreams.at(0);
}

std::string Built(const CStreamerParams& record)
{
    return BuildText(record, &CStreamerParams::BuildCodecParams);
}

TEST(StreamerParams, OnlyVideoValuesArePrintedWithATrailingBlank)
{
    // Numbered counts upwards from 1, so StreamID is 1 and FPS is 4, and a swapped pair would
    // show. Height and MaxBitRate are left out on purpose: they print as -1 and -2.
    const std::string video = Numbered(1, {"StreamID", "VideoCompression", "QuantizationFactor", "FPS"}) +
                              "<MinGOP>5</MinGOP><MaxGOP>6</MaxGOP><Resolution><width>704</width></Resolution>"
                              "<bitRate><BitRateMode>CBR</BitRateMode><VideoBitRate>500000</VideoBitRate>"
                              "<MaxBitRate_Quality>7</MaxBitRate_Quality></bitRate>"
                              "<MPEG4Type>a&lt;b</MPEG4Type><CompressionQuality>High</CompressionQuality>";
    // The input order differs from the printed one: Gain is second here with the value 2, yet
    // comes last in the output.
    const std::string audio =
        Numbered(1, {"StreamID", "Gain", "HPFFrequency", "SamplingRate", "BitsPerSample", "CompressionType"});
    const CStreamerParams record =
        Parsed("PAL", Presentation("Live", "<PresentationEnable>On</PresentationEnable>" + Wrap("VideoStream", video)) +
                          Presentation("Sound", Wrap("AudioStream", audio)));

    const std::string expected = "<CodecParams>\n"
                                 "    <VideoStandard>PAL\n    </VideoStandard>\n"
                                 "    <PresentationList>\n"
                                 "        <Presentations>\n"
                                 "            <PresentationName>Live\n            </PresentationName>\n"
                                 "            <PresentationEnable>On\n            </PresentationEnable>\n"
                                 "            <VideoStream>\n"
                                 "                <StreamID>1 \n                </StreamID>\n";
    EXPECT_EQ(Built(record).substr(0, expected.size()), expected);
    // The rest starts one character early, at the line break that ends the first part, so the
    // indentation behind it still follows a line break.
    EXPECT_EQ(WithoutLayout(Built(record).substr(expected.size() - 1)),
              "<VideoCompression>2 </VideoCompression><QuantizationFactor>3 </QuantizationFactor><FPS>4 </FPS><VOP />"
              "<bitRate><BitRateMode>CBR </BitRateMode><VideoBitRate>500000 </VideoBitRate>"
              "<MaxBitRate>-2 </MaxBitRate></bitRate><GOP><MaxGOP>6 </MaxGOP><MinGOP>5 </MinGOP></GOP>"
              "<Resolution><width>704 </width><height>-1 </height></Resolution>"
              "<CompressionQuality>High </CompressionQuality><MPEG4Type>a&lt;b </MPEG4Type></VideoStream>"
              "</Presentations><Presentations><PresentationName>Sound</PresentationName><PresentationEnable />"
              "<AudioStream><StreamID>1</StreamID><CompressionType>6</CompressionType><BitsPerSample>5</BitsPerSample>"
              "<SamplingRate>4</SamplingRate><HPFFrequency>3</HPFFrequency><Gain>2</Gain></AudioStream>"
              "</Presentations></PresentationList></CodecParams>");
    // The printed text has no element for this value, so only the field shows that it was read.
    EXPECT_EQ(record.m_presentations[0].m_videoStreams[0].m_nMaxBitRate_Quality, 7);

    // A host hands back what it was given.
    CStreamerParams returned;
    // The trailing blanks and the -1 and -2 of unset values must survive the reading, or the
    // second printing would differ from the first.
    ASSERT_TRUE(returned.ParseCodecParams(Built(record).c_str()));
    EXPECT_EQ(Built(returned), Built(record));
}

TEST(StreamerParams, TheVideoStandardLimitsTheFrameRate)
{
    // PAL keeps the rate within 1 to 25 and NTSC within 1 to 30. A missing FPS is -1 and so
    // becomes 1 under PAL, but stays -1 without a standard. The comparison respects case: "pal"
    // limits nothing, and even 0 passes.
    const struct {
        const char* standard;
        const char* content;
        int expected;
    } cases[] = {{"PAL", "<FPS>26</FPS>", 25},  {"PAL", "<FPS>0</FPS>", 1},    {"PAL", "", 1},
                 {"NTSC", "<FPS>31</FPS>", 30}, {"NTSC", "<FPS>26</FPS>", 26}, {"NTSC", "<FPS>0</FPS>", 1},
                 {"pal", "<FPS>60</FPS>", 60},  {"pal", "<FPS>0</FPS>", 0},    {"", "", -1}};
    for (const auto& [standard, content, expected] : cases)
        EXPECT_EQ(ParsedVideo(standard, content).m_nFPS, expected) << standard << content;
}

TEST(StreamerParams, ABitRateThatIsSetIsLimited)
{
    // The range is 400000 to 5000000. Only -1 escapes it, as the mark of an unset value; -5 is
    // raised to 400000 like any other low number.
    const std::pair<const char*, int> cases[] = {{"6000000", 5000000}, {"400001", 400001}, {"100000", 400000},
                                                 {"0", 400000},        {"-5", 400000},     {"-1", -1}};
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(ParsedVideo("", Wrap("bitRate", Wrap("VideoBitRate", text))).m_nVideoBitRate, expected) << text;
    EXPECT_EQ(ParsedVideo("", Wrap("VideoBitRate", "500000")).m_nVideoBitRate, -1) << "outside bitRate";
}

TEST(StreamerParams, StreamsAreReadOnlyWhereThereIsANameElement)
{
    // Both presentations get the same content, and only the second has a name element in front of
    // it. The enable value is read in either case.
    const std::string content = "<PresentationEnable>On</PresentationEnable><VideoStream/><VideoStream/><AudioStream/>";
    const CStreamerParams record = Parsed("", Wrap("Presentations", content) + Presentation("", content));
    ASSERT_EQ(record.m_presentations.size(), 2u);
    EXPECT_EQ(record.m_presentations[0].m_strPresentationEnable, "On");
    EXPECT_TRUE(record.m_presentations[0].m_videoStreams.empty());
    EXPECT_TRUE(record.m_presentations[0].m_audioStreams.empty());
    EXPECT_EQ(record.m_presentations[1].m_videoStreams.size(), 2u);
    EXPECT_EQ(record.m_presentations[1].m_audioStreams.size(), 1u);
}

TEST(StreamerParams, EachDocumentReplacesThePresentations)
{
    CStreamerParams record = Parsed("PAL", Presentation("A") + Presentation("B") + Presentation("C"));
    // A document with another root is refused and changes nothing: the three presentations and
    // m_bRead stay.
    EXPECT_FALSE(record.ParseCodecParams("<Other/>"));
    EXPECT_EQ(record.m_presentations.size(), 3u);
    EXPECT_TRUE(record.m_bRead);

    // This document has a list but no VideoStandard, so the PAL of the first one is cleared as
    // well.
    ASSERT_TRUE(record.ParseCodecParams(Wrap("CodecParams", Wrap("PresentationList", Presentation("D"))).c_str()));
    ASSERT_EQ(record.m_presentations.size(), 1u);
    EXPECT_EQ(record.m_presentations[0].m_strPresentationName, "D");
    EXPECT_EQ(record.m_strVideoStandard, "");

    // Presentations directly below CodecParams are not read, but the document still empties the
    // old list.
    ASSERT_TRUE(record.ParseCodecParams(Wrap("CodecParams", Presentation("outside the list")).c_str()));
    EXPECT_TRUE(record.m_presentations.empty());
}

TEST(StreamerParams, WithoutPresentationsTheStandardIsKeptButNotWritten)
{
    CStreamerParams record = Parsed("NTSC", "");
    // An empty root is accepted and, unlike a document with a filled list, leaves the standard
    // alone.
    ASSERT_TRUE(record.ParseCodecParams("<CodecParams/>"));
    EXPECT_EQ(record.m_strVideoStandard, "NTSC");
    EXPECT_EQ(Built(record), "<CodecParams />");
    EXPECT_EQ(BuildText(record, &CStreamerParams::BuildCodecParamsRequest), "<CodecParams/>");
}

} // namespace
} // namespace vantorix
