// The engine parses a list of records, prints it and frees it, against the same with an eighth of the records. A long
// run of siblings is the shape on which a quadratic step would show.
#include "XMLWrappers/XmlEngine/XmlEngine.h"
#include "benchmarks/Measure.h"

namespace vantorix::benchmark {
namespace {

constexpr int kRecords = 100; // About 23 KB.
constexpr int kFactor = 8;
constexpr int kRounds = 500;

std::string DocumentOf(int records)
{
    std::string text = "<PresentationList>";
    for (int record = 0; record < records; ++record) {
        text += "<Presentations id=\"" + std::to_string(1000 + record) +
                "\"><PresentationName>Gate &amp; yard</PresentationName><VideoStream><FPS>25</FPS><VOP>IP</VOP>"
                "<Resolution><width>704</width><height>576</height></Resolution></VideoStream><AudioStream/>"
                "</Presentations>";
    }
    return text + "</PresentationList>";
}

void ParseAndPrint(const std::string& text)
{
    XMLDocument document;
    Require(document.bParse(text), "The document was not parsed");
    std::string printed(document.lLinearSize(), '\0');
    Require(document.bToStream(printed.data()) && printed.size() > text.size(), "The document was not printed");
}

} // namespace

Results MeasureXml()
{
    const std::string large = DocumentOf(kFactor * kRecords);
    const std::string small = DocumentOf(kRecords);
    const Costs costs = Compare([&](int) { ParseAndPrint(large); }, [&](int) { ParseAndPrint(small); }, 1, kRounds);
    return {{"XML parse and print, 8 x the size", "us", costs.figure, costs.baseline, 10}};
}

} // namespace vantorix::benchmark
