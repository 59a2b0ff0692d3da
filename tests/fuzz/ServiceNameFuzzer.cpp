// The name under which anybody on the network may announce a device, through to the document for the host.

#include "XMLWrappers/XmlEngine/XmlEngine.h"
#include "adapter/adaptor/ServiceName.h"
#include "tests/fuzz/Fuzzer.h"

namespace vantorix::fuzz {
namespace {

constexpr char kName[] = "BRNS_02:00:5E:10:00:02_192.0.2.7_S_Gate_2.0_3";

// All but the texts.
std::string Outline(const DomNode& node)
{
    if (node.ToText())
        return {};
    std::string outline = node.Value() + '(';
    for (const DomNode* child = node.FirstChild(); child; child = child->NextSibling())
        outline += Outline(*child);
    return outline + ')';
}

std::string Outline(const std::string& text)
{
    XMLDocument document;
    Require(document.bParse(text), "the document is well-formed");
    return Outline(document);
}

} // namespace

Texts Seeds()
{
    return {kName, "LAR2_a_b_d", "__WQRA"};
}

Texts Words()
{
    return {"_", "<a/>", "</name>", "<!--", "<![CDATA[", "&amp;", "&lt;", "&#60;"};
}

void Run(std::string_view input)
{
    static const std::string expected = Outline(*DescribeDevice(kName));
    if (const auto document = DescribeDevice(input))
        Require(Outline(*document) == expected, "a name cannot change the elements of the document");
}

} // namespace vantorix::fuzz
