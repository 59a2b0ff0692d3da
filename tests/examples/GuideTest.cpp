// The example documents of docs/host-api.md, read from the guide as they stand and given to the methods that it names.
#include "simulator/AddressResponder.h"
#include "simulator/FirmwareCollector.h"
#include "simulator/FirmwarePort.h"
#include "tests/adaptor/discovery/DiscoveringHost.h"
#include "tests/admin/Uploader.h"
#include "tests/media/VideoDecoder.h"
#include "tests/support/Session.h"

#include <fstream>
#include <regex>
#include <sstream>

namespace vantorix::test {
namespace {

// The ```xml blocks of the guide, in their order.
std::vector<std::string> Examples()
{
    std::stringstream guide;
    // If the guide cannot be opened, nothing is inserted and the text stays empty. There are then
    // no blocks, and Example throws.
    guide << std::ifstream(VANTORIX_GUIDE).rdbuf();
    const std::string text = guide.str();
    std::vector<std::string> blocks;
    constexpr std::string_view kStart = "```xml\n";
    // The search goes on from the closing fence, which cannot pass for a start because no "xml"
    // follows it. Without a closing fence, end is npos: the block takes the rest of the text and
    // the next search ends the loop.
    for (std::size_t at = text.find(kStart); at != std::string::npos; at = text.find(kStart, at)) {
        at += kStart.size();
        const std::size_t end = text.find("```", at);
        blocks.push_back(text.substr(at, end - at));
        at = end;
    }
    return blocks;
}

// The only block that begins with this text.
std::string Example(std::string_view start)
{
    std::vector<std::string> found;
    for (const std::string& block : Examples()) {
        // Leading blanks and line breaks are skipped for the comparison only; the block is
        // returned with them. Callers include the '>' in the start text, so "<streamDevice>" does
        // not also match "<streamDeviceCapabilities>".
        if (std::string_view(block).substr(block.find_first_not_of(" \n")).starts_with(start))
            found.push_back(block);
    }
    if (found.size() != 1)
        throw std::runtime_error("the guide has not one example that begins with " + std::string(start));
    return found[0];
}

// Without the white space beside the tags.
std::string Compact(const std::string& text)
{
    // The first pass clears what follows a '>', the second what precedes a '<'. White space within
    // a value stays, as in "Front door".
    return std::regex_replace(std::regex_replace(text, std::regex(">\\s+"), ">"), std::regex("\\s+<"), "<");
}

// Replaces the first occurrence only. A missing one throws, since a test would otherwise go on
// with the guide's placeholder.
std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    const std::size_t at = text.find(from);
    if (at == std::string::npos)
        throw std::out_of_range("no " + from + " in " + text);
    return text.replace(at, from.size(), to);
}

struct Element {
    std::string path;  // The names from the root down, with '/' between them.
    std::string value; // The text behind the start tag, trimmed.
};

// Flattens the markup into document order, parents before children: "<a><b>1</b></a>" gives "a"
// without a value and "a/b" with "1". It knows start, end and empty-element tags only, so the text
// must consist of these and values.
std::vector<Element> ElementsOf(std::string_view text)
{
    std::vector<Element> elements;
    std::vector<std::string> open;
    for (std::size_t at = text.find('<'); at != std::string_view::npos; at = text.find('<', at + 1)) {
        const std::size_t close = text.find('>', at);
        const std::string_view tag = text.substr(at + 1, close - at - 1);
        if (tag.starts_with('/')) {
            if (!open.empty())
                open.pop_back();
            continue;
        }
        // The name ends at the first blank or slash, which drops attributes and the slash of an
        // empty element.
        const std::string name(tag.substr(0, tag.find_first_of(" /")));
        std::string path;
        // Built before the element itself is pushed onto open, or its own name would appear twice
        // in the path.
        for (const std::string& parent : open)
            path += parent + '/';
        std::string value;
        if (!tag.ends_with('/')) {
            // For a parent this is just the white space before its first child. The first erase
            // then gets npos and clears everything, and the second becomes erase(0) on an empty
            // string, which is harmless.
            value = text.substr(close + 1, text.find('<', close) - close - 1);
            value.erase(0, value.find_first_not_of(" \r\n\t"));
            value.erase(value.find_last_not_of(" \r\n\t") + 1);
            open.push_back(name);
        }
        elements.push_back({path + name, value});
    }
    return elements;
}

std::string Print(const std::vector<Element>& elements)
{
    std::string text;
    for (const auto& [path, value] : elements)
        text += "  " + path + (value.empty() ? "" : " = " + value) + '\n';
    return text;
}

// The example's elements in its order, with its values. Where the example has "...", others may come between.
testing::AssertionResult MatchesExample(const std::string& actual, const std::string& example)
{
    // A single "..." anywhere loosens the whole example, not just the place where it stands.
    const bool omits = Contains(example, "...");
    const std::vector<Element> expected = ElementsOf(example);
    const std::vector<Element> real = ElementsOf(actual);
    const auto failure = [&](const std::string& why) {
        return testing::AssertionFailure() << why << "\nexample:\n" << Print(expected) << "adapter:\n" << Print(real);
    };
    // The first real element that is not matched yet. Take an example of a and a/c against a, a/b
    // and a/c: a/c is found at 2 while next is 1. That fails in a strict example; with "..." it
    // passes and next becomes 3.
    std::size_t next = 0;
    for (const auto& [path, value] : expected) {
        std::size_t found = next;
        while (found < real.size() && real[found].path != path)
            ++found;
        if (found == real.size() || (!omits && found != next))
            return failure(path + " is not at its place");
        // An element without a value in the example accepts any value, so parents and deliberately
        // open values need no special case.
        if (!value.empty() && value != "..." && value != real[found].value)
            return failure(path + " is " + real[found].value + ", not " + value);
        next = found + 1;
    }
    // In a strict example nothing may follow the last match either.
    if (!omits && next != real.size())
        return failure("the adapter has more elements");
    return testing::AssertionSuccess();
}

class GuideTest : public HostTest {};

TEST_F(GuideTest, HasTheExamplesThatThisTestKnows)
{
    // Example sees only the blocks it is asked for, so this count is what makes an added one fail.
    EXPECT_EQ(Examples().size(), 12u) << "check the new example here";
}

TEST_F(GuideTest, TheConnectionDocumentOpensADevice)
{
    simulator::Device device;
    const std::string document = Replaced(Example("<address>"), "192.0.2.1:8554", device.Address());
    const auto adaptor = Create<IAdaptor>(CLSID_Adaptor);
    const EventRecorder events(adaptor.Get(), DIID__IAdaptorEvents);
    ComPtr<IStreamDevice> opened;
    EXPECT_EQ(adaptor->OpenStreamDevice(Bstr(document).Get(), opened.Put()), S_OK) << document;
    const std::vector<FiredEvent> outcome = events.Events(1);
    ASSERT_EQ(outcome.size(), 1u);
    // The outcome is fired on the thread that called OpenStreamDevice, unlike the discovery
    // reports below.
    EXPECT_EQ(outcome[0].thread, std::this_thread::get_id());
}

TEST_F(GuideTest, ADiscoveredDeviceIsReportedLikeTheExample)
{
    DiscoveryService::Isolate();
    DiscoveryService service;
    // These values have to agree with the guide, because MatchesExample compares the values that
    // the example gives.
    service.Announce("KTLB1_00005E005301_192.0.2.1_D_Gate_7");
    const DiscoveringHost host;
    ASSERT_EQ(host.Discover("<discoveryParameters/>"), S_OK);
    // One announcement leads to two reports: the device document first, then an empty text.
    const std::vector<FiredEvent> reports = host.events.WaitFor(kDiscovered, 2, kSilence + kPatience);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_TRUE(MatchesExample(reports[0].arguments.at(0), Example("<streamDevice>")));
    EXPECT_EQ(reports[1].arguments.at(0), "");
    // Neither report comes on the host's thread, and each has a thread of its own, so a sink must
    // expect calls from changing threads.
    EXPECT_NE(reports[0].thread, std::this_thread::get_id());
    EXPECT_NE(reports[1].thread, std::this_thread::get_id());
    EXPECT_NE(reports[0].thread, reports[1].thread);
}

TEST_F(GuideTest, TheAssignmentDocumentReachesTheDeviceAsItStands)
{
    const std::string document = Compact(Example("<assignAddressParameters>"));
    const simulator::AddressResponder device("00005E005301");
    EXPECT_EQ(Create<IAdaptor2>(CLSID_Adaptor)->AssignAddress(Bstr(document).Get()), S_OK);
    ASSERT_EQ(device.Requests().size(), 1u);
    const std::string request = device.Requests()[0];
    // Only the part before the first zero byte is compared. The first number is the one the
    // responder was created with, and the document follows without any change.
    EXPECT_EQ(request.substr(0, request.find('\0')), "SET_00005E005301_02005E100001_" + document);
}

TEST_F(GuideTest, TheDeviceDocumentsHaveTheExamplesElements)
{
    Session session(simulator::Settings{.model = "KTLB1"}, [](simulator::Device& device) {
        device.SetValue("LocalDeviceConfiguration", "IPAddress", "192.0.2.1");
        device.SetValue("LocalDeviceConfiguration", "Devname", "Front door");
        device.SetValue("CodecParams", "FPS", "12");
    });
    EXPECT_TRUE(MatchesExample(session.Capabilities(), Example("<streamDeviceCapabilities>")));
    const std::string configuration = session.Configuration();
    EXPECT_TRUE(MatchesExample(configuration, Example("<LocalDeviceConfiguration>")));
    // What was read must be accepted when it is handed back unchanged.
    EXPECT_EQ(session.SetConfiguration(configuration), S_OK);

    ASSERT_TRUE(session.simulated.Deliver("NO VIDEO"));
    // Stricter than MatchesExample: exactly one alarm, equal to the compacted example character by
    // character.
    EXPECT_EQ(session.Alarms(), std::vector{Compact(Example("<streamDeviceAlarmStatus>"))});
}

TEST_F(GuideTest, TheTcpUploadDocumentEndsWithTheExampleStatus)
{
    const FirmwareFile file;
    const std::string bytes = file.Write(1300);
    const OwnAddress address;
    const simulator::FirmwarePort device({.address = address.number, .password = "secret"});
    // Only the address and the file name are replaced; the remaining values reach the upload as
    // the guide has them.
    std::string document = Replaced(Example("<uploadFirmwareParameters>"), "192.0.2.1", address.text);
    document = Replaced(document, "firmware.bin", file.path);
    const Texts statuses = Uploader().Run(document);
    ASSERT_FALSE(statuses.empty());
    // Just the last status counts here; those before it are left open.
    EXPECT_EQ(statuses.back(), Compact(Example("<streamDeviceStatus>")));
    EXPECT_TRUE(device.LastUpload().File() == bytes);
}

TEST_F(GuideTest, TheMulticastUploadDocumentSendsTheFileToItsFamily)
{
    const FirmwareFile file;
    const std::string bytes = file.Write(1300);
    const simulator::FirmwareCollector device("FRM_KTLB1");
    const std::string document = Replaced(Example("<uploadMulticastFirmwareParameters>"), "firmware.bin", file.path);
    EXPECT_EQ(Uploader().Run(document, Progress(100)), Texts{Progress(100)});
    // The upload can end before the collector has taken in the last datagram, hence the waiting.
    EXPECT_TRUE(Eventually([&] { return device.File() == bytes; }));
    // The family name comes first, directly followed by the header, in which 1300 is the size of
    // the file written above.
    EXPECT_TRUE(device.Datagrams().at(0).starts_with("FRM_KTLB1STR_12_1300_1_#_"));
}

TEST_F(GuideTest, BothStreamHeadersDecodeAndTheParametersDoubleTheRows)
{
    std::istringstream lines(Example("<STREAMHEADER>"));
    std::vector<std::string> headers;
    // One block holds both headers, a line each. The line break at its end adds no empty third
    // line.
    for (std::string line; std::getline(lines, line);)
        headers.push_back(line);
    ASSERT_EQ(headers.size(), 2u);
    for (const std::string& header : headers) {
        SCOPED_TRACE(header);
        VideoDecoder decoder;
        ASSERT_EQ(decoder.Initialize(header), S_OK);
        // 352 x 288 pixels with three values each make 304128.
        EXPECT_EQ(decoder.Pixels(PacketsOf("352x288")[0]).size(), PixelCount(kCif) * 3);
        EXPECT_EQ(decoder.DescribedSize(), kCif);
    }

    VideoDecoder decoder;
    ASSERT_EQ(decoder.Initialize2(headers[0], Compact(Example("<decompressParameters>"))), S_OK);
    // The parameters turn 288 rows into 576, so 704 x 576 x 3 = 1216512 values come out, while the
    // described size stays at 704 x 288.
    EXPECT_EQ(decoder.Pixels(PacketsOf("704x288")[0]).size(), 704u * 576 * 3);
    EXPECT_EQ(decoder.DescribedSize(), (PictureSize{704, 288}));
}

TEST_F(GuideTest, CompressReturnsTheExampleParameters)
{
    Bstr parameters;
    ASSERT_EQ(Create<ICompress>(CLSID_Compress)->Initialize(nullptr, parameters.Put()), S_OK);
    // Compared as a whole text, so the order of the elements counts too.
    EXPECT_EQ(parameters.Text(), Compact(Example("<compressParameters>")));
}

} // namespace
} // namespace vantorix::test
