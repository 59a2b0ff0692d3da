#include "adapter/streamdevice/FragmentCollector.h"

#include <gtest/gtest.h>

namespace vantorix::test {
namespace {

using enum FragmentCollector::Outcome;

std::string Fragment(const std::string& payload, long long pktSize, long long totalSize,
                     const std::string& header = "Param")
{
    return payload + '<' + header + "><PktId>7</PktId><TotalSize>" + std::to_string(totalSize) +
           "</TotalSize><PktSize>" + std::to_string(pktSize) + "</PktSize></" + header + '>';
}

class FragmentCollectorTest : public testing::Test {
protected:
    void Expect(const std::string& text, FragmentCollector::Outcome outcome, const std::string& document = "")
    {
        const auto result = m_collector.CheckStreamerResponse(text);
        EXPECT_EQ(result.outcome, outcome) << text;
        EXPECT_EQ(result.document, document) << text;
    }

    void ExpectAFreshCollection()
    {
        Expect(Fragment("1234", 4, 8), Incomplete);
        Expect(Fragment("5678", 4, 8), Completed, "12345678");
    }

    FragmentCollector m_collector;
};

TEST_F(FragmentCollectorTest, JoinsThePayloadsInTheOrderOfArrival)
{
    Expect(Fragment("<a><b>0123", 10, 25, "Capability"), Incomplete);
    Expect(Fragment("456789</b> padding", 10, 25), Incomplete);
    Expect(Fragment("x</a>", 5, 25), Completed, "<a><b>0123456789</b>x</a>");
    Expect(Fragment("<Capability><", 13, 13), Completed, "<Capability><");
    ExpectAFreshCollection();
    ExpectAFreshCollection();
}

TEST_F(FragmentCollectorTest, AWholeTextLeavesTheCollectionAlone)
{
    Expect(Fragment("abcd", 4, 8), Incomplete);
    for (const char* text : {"", "NO VIDEO", "<Alarms/>", "x<Param><PktId>1</Other>",
                             "x<Param><PktSize>1</PktSize><TotalSize>1</TotalSize></Param>"})
        Expect(text, Whole, text);
    Expect(std::string("ab") + '\0' + Fragment("c", 4, 8), Whole, "ab");
    Expect(Fragment("efgh", 4, 8), Completed, "abcdefgh");
}

TEST_F(FragmentCollectorTest, ABadFragmentDropsTheCollection)
{
    for (const std::string& bad :
         {Fragment("ef", 3, 8), Fragment("efghi", 5, 8), Fragment("ef", 0, 8), Fragment("ef", -1, 8),
          Fragment("ef", 1LL << 32, 8), Fragment("ef", 2, 1), Fragment("ef", 2, -8),
          Fragment("ef", 2, FragmentCollector::kMaxDocumentBytes + 1), std::string("ef<Param><PktId/></Param>")}) {
        Expect(Fragment("abcd", 4, 8), Incomplete);
        Expect(bad, Refused);
        ExpectAFreshCollection();
    }
}

TEST_F(FragmentCollectorTest, TheRestOfARefusedReplyDoesNotShiftItsRepetition)
{
    Expect(Fragment("abc", 4, 8), Refused);
    Expect(Fragment("efgh", 4, 8), Incomplete);
    m_collector.OnReplyMissed();
    ExpectAFreshCollection();

    // A reply that is merely late is still put together.
    Expect(Fragment("abcd", 4, 8), Incomplete);
    m_collector.OnReplyMissed();
    Expect(Fragment("efgh", 4, 8), Completed, "abcdefgh");
}

TEST_F(FragmentCollectorTest, ACutOffDocumentDoesNotSpoilTheNext)
{
    Expect(Fragment("abcd", 4, 8), Incomplete);
    m_collector.Reset();
    ExpectAFreshCollection();

    Expect(Fragment("abcd", 4, FragmentCollector::kMaxDocumentBytes), Incomplete);
    ExpectAFreshCollection();
}

} // namespace
} // namespace vantorix::test
