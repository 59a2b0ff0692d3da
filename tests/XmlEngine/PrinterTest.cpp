#include "tests/XmlEngine/XmlTestSupport.h"

TEST(XmlPrinter, LaysOutEveryKindOfNode)
{
    const std::pair<const char*, const char*> cases[] = {
        {"<A><B>5</B><C></C></A>", "<A>\n    <B>5\n    </B>\n    <C />\n</A>"},
        {"<A>x<B/>y</A>", "<A>x\n    <B />y\n</A>"},
        {"<A/><B/>", "<A /><B />"},
        {"<A><!--c--><!u><?xml?><B/></A>", "<A>\n    <!--c-->\n\n    <!u>\n<?xml ?>\n\n    <B />\n</A>"},
        {"<A>a&lt;b & c>'d'\"</A>", "<A>a&lt;b &amp; c&gt;&apos;d&apos;&quot;\n</A>"},
        {"<A>&amp;lt; &amp;#65;&</A>", "<A>&lt; &amp;#65;&amp;\n</A>"},
    };
    for (const auto& [text, printed] : cases)
        EXPECT_EQ(Printed(Parsed(text)), printed) << text;
}

TEST(XmlPrinter, AttributeWithADoubleQuoteReadsBack)
{
    const std::string printed = Printed(Parsed("<A b='say \"x/y\"' c='1'/>"));
    EXPECT_EQ(printed, R"(<A b="say &quot;x/y&quot;" c="1" />)");
    EXPECT_EQ(Printed(Parsed(printed)), printed);
}

TEST(XmlPrinter, AppendsAtTheGivenDepth)
{
    const XMLDocument document = Parsed("<A><B/></A>");
    const std::pair<int, std::string> cases[] = {
        {2, "        <A>\n            <B />\n        </A>"},
        {-1, "<A>\n<B />\n</A>"},
    };
    for (const auto& [depth, printed] : cases) {
        char buffer[64] = "head";
        document.Print(buffer, depth);
        EXPECT_EQ(buffer, "head" + printed);
        EXPECT_EQ(document.GetLinearSize(depth), static_cast<long>(printed.size()));
    }
}

TEST(XmlPrinter, NamesAndValuesEndAtANul)
{
    XMLDocument document = Parsed("<A>x</A>");
    document.FirstChild()->SetValue({"B\0C", 3});
    document.FirstChild()->FirstChild()->SetValue({"y\0z", 3});
    EXPECT_EQ(Printed(document), "<B>y\n</B>");
}
