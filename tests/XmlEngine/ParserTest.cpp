#include "tests/XmlEngine/XmlTestSupport.h"

TEST(XmlParser, BuildsTheTree)
{
    const std::pair<const char*, const char*> cases[] = {
        {" <A/>\n< _b-1:c />", "A,_b-1:c"},
        {"<A>\n  <B>1</B>\n  <C/>\n</A>", "A(B('1'),C)"},
        {"<A>x<B/> y</A>", "A('x',B,'y')"},
        {"<B>  a \n\t\v\f\r b  </B>", "B('a b ')"},
        {"<A>&lt;x&gt; &amp;lt; &apos;&quot;&#65;&am\xE9</A>", "A('<x> &lt; '\"&#65;&am\xE9')"},
        {"<!-- a   <b>&amp; --><!--><!--->", "comment' a <b>& ',comment'',comment''"},
        {"<!DOCTYPE &lt;x><1></A>", "unknown'!DOCTYPE <x',unknown'1',unknown'/A'"},
        {"<?XMLish><A/>", "declaration'',A"},
        // A text that breaks off between two pieces of an element is no error.
        {"<A", "A"},
        {"<A b='1'", "A"},
        {"<A> \n", "A"},
        {"<A><B/>", "A(B)"},
    };
    for (const auto& [text, outline] : cases)
        EXPECT_EQ(Outline(Parsed(text)), outline) << text;
}

TEST(XmlParser, ReadsAttributesAndDeclarations)
{
    const std::pair<const char*, const char*> cases[] = {
        {"<A b='1' c=\"2\"d=3/>", R"(<A b="1" c="2" d="3" />)"},
        {"<A b = ' <\n>&amp;' d=/>", "<A b=\" &lt;\n&gt;&amp;\" d=\"\" />"},
        {"<A b='1' c=2 b=3></A>", R"(<A b="3" c="2" />)"},
        {"<?xml standalone='no' encoding=\"UTF-8\" myversion='2'?>",
         "<?xml version=\"2\" encoding=\"UTF-8\" standalone=\"no\" ?>\n"},
        {"<?XML version='1'><A encoding='x'/>", "<?xml version=\"1\" ?>\n<A encoding=\"x\" />"},
        {"<?xml version?>", "<?xml ?>\n"},
        {"<?xml ><A/>?>", "<?xml ?>\n"},
    };
    for (const auto& [text, printed] : cases)
        EXPECT_EQ(Printed(Parsed(text)), printed) << text;
}

TEST(XmlParser, ReportsTheFirstErrorAndKeepsWhatWasRead)
{
    constexpr const char* kNoTag = "The '<' symbol that starts a tag was not found.";
    const struct {
        const char* text;
        int code;
        const char* description;
        const char* outline;
    } cases[] = {
        {nullptr, 0, "Document empty.", ""},
        {" \n", 0, "Document empty.", ""},
        {"hello", 0, kNoTag, ""},
        {"<A/>x", 0, kNoTag, "A"},
        {"<A>text", 5, "Error reading Element value.", "A"},
        {"<A><B/> ", 5, "Error reading Element value.", "A(B)"},
        {"<A ", 6, "Error reading Attributes.", "A"},
        {"<A b/>", 6, "Error reading Attributes.", "A"},
        {"<A b= ", 6, "Error reading Attributes.", "A"},
        {"<A b='1>", 6, "Error reading Attributes.", "A"},
        {"<A/ >", 7, "Error: empty tag.", "A"},
        {"<A></a>", 8, "Error reading end tag.", "A"},
        {"<A><B>1</B ></A><C/>", 8, "Error reading end tag.", "A(B('1'))"},
        {"<A><", 9, "Error parsing Unknown.", "A(unknown'')"},
        {"<!-- x>", 10, "Error parsing Comment.", "comment''"},
        {"<?xml version='1'", 11, "Error parsing Declaration.", "declaration''"},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.text ? expected.text : "null");
        XMLDocument document;
        EXPECT_FALSE(document.bParse(expected.text));
        EXPECT_EQ(document.eGetLastError(), expected.code);
        EXPECT_STREQ(document.szGetLastErrorDesc(), expected.description);
        EXPECT_EQ(Outline(document), expected.outline);
    }
}

TEST(XmlParser, RefusesMoreThan256Levels)
{
    const auto nested = [](int levels) { return Repeated("<A>", levels - 1) + "<A/>" + Repeated("</A>", levels - 1); };
    XMLDocument document;
    EXPECT_TRUE(document.bParse(nested(256) + nested(256)));
    for (const int levels : {257, 1'000'000}) {
        EXPECT_FALSE(document.bParse(nested(levels)));
        EXPECT_EQ(document.eGetLastError(), 3);
        EXPECT_STREQ(document.szGetLastErrorDesc(), "Error parsing Element.");
    }
}
