#include "adapter/documents/BuildText.h"
#include "adapter/documents/DocumentBuilder.h"
#include "adapter/documents/DocumentReader.h"
#include "adapter/documents/Text.h"

#include <gmock/gmock.h>

namespace vantorix {
namespace {

// A record with one member of each kind.
struct Sample {
    bool Parse(const char* document) { return ParseDocument(document, XmlTag::GPIO, *this, &Sample::Read); }
    bool ParseContent(const std::string& content) { return Parse(("<GPIO>" + content + "</GPIO>").c_str()); }
    bool Read(XMLNode* root);
    bool Build(char** out) const;
    bool BuildRequest(char** out) const { return BuildEmptyRequest(out, StreamerTag::CodecParams); }
    bool BuildLists(char** out) const;

    bool m_bParsed = false;
    std::string name = "old";
    std::int32_t number = 7;
    std::int16_t time = 8;
    bool paused = true;
};

constexpr Field<Sample> kFields[] = {
    {XmlTag::name, &Sample::name},
    {XmlTag::Number, &Sample::number},
    {XmlTag::Time, &Sample::time},
    {XmlTag::Paused, &Sample::paused},
};

bool Sample::Read(XMLNode* root)
{
    return ReadFields(root, *this, kFields);
}

bool Sample::Build(char** out) const
{
    return BuildDocument(out, XmlTag::GPIO, *this, kFields);
}

bool Sample::BuildLists(char** out) const
{
    DocumentBuilder builder(XmlTag::GPIO);
    builder.SetTrailingBlank(true);
    builder.AddList(XmlTag::DeviceList, XmlTag::name, std::vector<std::string>{name, ""});
    builder.SetTrailingBlank(false);
    builder.AddList(XmlTag::ChannelList, XmlTag::Number, std::vector{number});
    return builder.Finish(out);
}

auto Holds(const std::string& name, int number, int time, bool paused)
{
    using testing::Field;
    return testing::AllOf(Field(&Sample::name, name), Field(&Sample::number, number), Field(&Sample::time, time),
                          Field(&Sample::paused, paused));
}

TEST(ElementNames, PositionsSpanBothTables)
{
    EXPECT_STREQ(GetXmlTagName(XmlTag{0}), "DeviceConfiguration");
    EXPECT_STREQ(GetXmlTagName(XmlTag{109}), "uploadMulticastFirmwareParameters");
    EXPECT_STREQ(GetStreamerXmlTag(StreamerTag{0}), "StreamerCapabilities");
    EXPECT_STREQ(GetStreamerXmlTag(StreamerTag{142}), "HardwareModule");
}

TEST(ToInteger, ReadsLeadingDigitsAndSaturates)
{
    const std::pair<const char*, std::int32_t> cases[] = {{"", 0},
                                                          {"abc", 0},
                                                          {"-", 0},
                                                          {"+-1", 0},
                                                          {"- 1", 0},
                                                          {"0x10", 0},
                                                          {" \t+12ab3", 12},
                                                          {"-007", -7},
                                                          {"2147483647", INT32_MAX},
                                                          {"2147483648", INT32_MAX},
                                                          {"99999999999999999999999", INT32_MAX},
                                                          {"-2147483647", -INT32_MAX},
                                                          {"-2147483648", INT32_MIN},
                                                          {"-99999999999999999999999", INT32_MIN}};
    for (const auto& [text, value] : cases)
        EXPECT_EQ(ToInteger(text), value) << text;
}

TEST(Reading, FindsTheFirstRootInsideTheFirstTopLevelElement)
{
    Sample sample;
    EXPECT_TRUE(sample.Parse("<a><b><GPIO><name>1</name></GPIO></b><GPIO><name>2</name></GPIO></a>"));
    EXPECT_EQ(sample.name, "1");

    for (const char* refused : {static_cast<const char*>(nullptr), "", "GPIO", "<!--GPIO-->", "<gpio/>",
                                "<a/><GPIO><name>2</name></GPIO>", "<GPIO><name>2</name></other>"}) {
        SCOPED_TRACE(testing::PrintToString(refused));
        sample.m_bParsed = true;
        EXPECT_FALSE(sample.Parse(refused));
        EXPECT_FALSE(sample.m_bParsed);
        EXPECT_EQ(sample.name, "1");
    }
    EXPECT_FALSE(sample.Read(nullptr));
}

TEST(Reading, ConvertsWhatIsThereAndKeepsTheRest)
{
    const std::pair<const char*, testing::Matcher<Sample>> cases[] = {
        {"<other>1</other>", Holds("old", 7, 8, true)},
        {"<name/><Number/><Time></Time><Paused/>", Holds("", 0, 0, false)},
        {"<name>  a \n &lt;b  </name><Paused>tRuE\n</Paused>", Holds("a <b", 7, 8, true)},
        {"<x><Number>-1</Number></x><Number>2</Number><Paused>1</Paused>", Holds("old", -1, 8, false)},
        {"<Number>40000</Number><Time>40000</Time><Paused>truer</Paused>", Holds("old", 40000, -25536, false)},
    };
    for (const auto& [content, expected] : cases) {
        Sample sample;
        EXPECT_TRUE(sample.ParseContent(content) && sample.m_bParsed) << content;
        EXPECT_THAT(sample, expected) << content;
    }
}

TEST(Reading, ATextThatIsTooLongIsEmptyAndNotItsPredecessor)
{
    const std::string longest(kMaxTextLength, '1');
    Sample sample;
    EXPECT_TRUE(sample.ParseContent("<name>" + longest + " </name><Number>1" + longest + "</Number>"));
    EXPECT_THAT(sample, Holds(longest, 0, 8, true));

    const std::string text = "<GPIO><name>a</name><name>1" + longest + "</name><Time/><name>b</name></GPIO>";
    const Elements root(text.c_str(), XmlTag::GPIO);
    EXPECT_THAT(ReadList<std::string>(*root.First(), XmlTag::name), testing::ElementsAre("a", "", "b"));
}

TEST(Building, AnyValueReadsBackAndLeavesItsNeighboursAlone)
{
    const std::string values[] = {
        "</name><Number>1</Number><name>", "<!--", "&", "a&lt;b", "&amp;amp;", "&#65;", "'\"", "%s%n", "\xE9\xFF",
        std::string(kMaxTextLength, '<')};
    for (const std::string& value : values) {
        Sample written;
        written.name = value;
        written.number = INT32_MIN;
        written.time = -2;
        written.paused = false;
        Sample read;
        EXPECT_TRUE(read.Parse(BuildText(written, &Sample::Build).c_str())) << value;
        EXPECT_THAT(read, Holds(value, INT32_MIN, -2, false)) << value;
    }
}

TEST(Building, OnlyANulEndsAValue)
{
    Sample sample;
    sample.name = std::string(5000, 'x') + '\0' + "y";
    EXPECT_THAT(BuildText(sample, &Sample::Build),
                testing::HasSubstr("<name>" + std::string(5000, 'x') + "\n    </name>\n    <Number>7\n"));
}

TEST(Building, ListsTrailingBlanksAndRequests)
{
    EXPECT_EQ(BuildText(Sample(), &Sample::BuildLists), "<GPIO>\n"
                                                        "    <DeviceList>\n"
                                                        "        <name>old \n"
                                                        "        </name>\n"
                                                        "        <name />\n"
                                                        "    </DeviceList>\n"
                                                        "    <ChannelList>\n"
                                                        "        <Number>7\n"
                                                        "        </Number>\n"
                                                        "    </ChannelList>\n"
                                                        "</GPIO>");
    EXPECT_EQ(BuildText(Sample(), &Sample::BuildRequest), "<CodecParams/>");
}

} // namespace
} // namespace vantorix
