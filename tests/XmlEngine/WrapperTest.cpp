#include "tests/XmlEngine/XmlTestSupport.h"

#include <gmock/gmock.h>

#include <climits>
#include <cmath>

using testing::ElementsAre;

TEST(XmlElement, TextIsTheTrimmedFirstChild)
{
    const std::pair<const char*, const char*> cases[] = {
        {"<Port>\n  554\n</Port>", "554"}, {"<A>a  &lt; b<B/>c</A>", "a < b"}, {"<A/>", ""},
        {"<A><B>1</B></A>", ""},           {"<A><!--c-->x</A>", ""},
    };
    XMLElement element;
    for (const auto& [xml, text] : cases) {
        ASSERT_TRUE(element.bParse(xml));
        EXPECT_EQ(TextOf(element), text) << xml;
    }
}

TEST(XmlElement, TextOver128CharactersIsNotCopied)
{
    const std::string longest(128, 'x');
    char text[129] = "";
    XMLElement element;
    ASSERT_TRUE(element.bParse(("<A>" + longest + " </A>").c_str()));
    EXPECT_TRUE(element.bGetText(text));
    EXPECT_EQ(text, longest);

    ASSERT_TRUE(element.bParse(("<A>y" + longest + "</A>").c_str()));
    EXPECT_FALSE(element.bGetText(text));
    EXPECT_EQ(TextOf(element), "untouched");
}

TEST(XmlElement, ParseKeepsTheFirstElementOrChangesNothing)
{
    XMLElement element;
    EXPECT_TRUE(element.bParse("<?xml?><A/><B/>"));
    for (const char* text : {"<!--x-->", "<C>value", ""})
        EXPECT_FALSE(element.bParse(text)) << text;
    EXPECT_EQ(Printed(element), "<A />");
    EXPECT_FALSE(element.bToStream(nullptr));
}

TEST(XmlElement, WithoutATreeEveryOperationDeclines)
{
    XMLElement element;
    XMLNodeList list;
    char buffer[4] = "";
    EXPECT_EQ(element.lLinearSize(), 1);
    EXPECT_EQ(TextOf(element), "");
    EXPECT_FALSE(element.szGetTag());
    EXPECT_FALSE(element.bToStream(buffer));
    EXPECT_FALSE(element.pGetAttribute("a"));
    EXPECT_FALSE(element.bSetAttribute("a", 1));
    EXPECT_FALSE(element.bRemoveAttribute("a"));
    EXPECT_FALSE(element.poGetFirstChild());
    EXPECT_FALSE(element.poGetNextSibling());
    EXPECT_FALSE(element.poInsertNode(&list));
    EXPECT_FALSE(element.bGetElementsByTag("A", list));
    EXPECT_FALSE(list.bInsertNode(&element));
}

TEST(XmlElement, AttributesKeepTheirPlace)
{
    XMLElement element("A");
    element.bSetAttribute("z", "old");
    element.bSetAttribute("gone", 1);
    element.bSetAttribute("d", -1.5);
    element.bSetAttribute("z", "abc");
    EXPECT_TRUE(element.bRemoveAttribute("gone"));
    EXPECT_TRUE(element.bRemoveAttribute("never"));
    element.bSetAttribute("gone", -7L);
    element.bSetAttribute("", "");
    element.bSetAttribute("beyondTheEnd", 1);
    EXPECT_EQ(Printed(element), R"(<A z="abc" d="-1.500000" gone="-7" />)");

    char buffer[4] = "-";
    EXPECT_FALSE(element.bGetAttribute("z", buffer, 3));
    EXPECT_FALSE(element.bGetAttribute("z", buffer, -1));
    EXPECT_STREQ(buffer, "-");
    EXPECT_TRUE(element.bGetAttribute("z", buffer, 4));
    EXPECT_STREQ(buffer, "abc");
}

TEST(XmlElement, AttributesConvertAsDecimalNumbers)
{
    const struct {
        const char* text;
        int integer;
        double real;
    } cases[] = {
        {" +012.5e1x", 12, 125}, {"-.5", 0, -0.5},       {"3e", 3, 3},     {"0x10", 0, 0},
        {"nan", 0, 0},           {"1e999", 1, HUGE_VAL}, {"1e-999", 1, 0}, {"-99999999999", INT_MIN, -99999999999.0},
    };
    XMLElement element("A");
    int integer = -1;
    double real = -1;
    EXPECT_FALSE(element.bGetAttribute("n", integer));
    EXPECT_EQ(integer, -1);
    for (const auto& row : cases) {
        element.bSetAttribute("n", row.text);
        EXPECT_TRUE(element.bGetAttribute("n", integer) && element.bGetAttribute("n", real));
        EXPECT_EQ(integer, row.integer) << row.text;
        EXPECT_EQ(real, row.real) << row.text;
    }
}

TEST(XmlElement, TemporaryWrappersEditTheOwnersTree)
{
    XMLElement root;
    const XMLElement name("R");
    const XMLElement child("A");
    ASSERT_TRUE(root.poInsertNode(&name));
    EXPECT_EQ(root.poInsertNode(&child)->eGetType(), XMLNode::eElement);
    // Enough requests for the element to give up its earlier wrappers.
    for (int count = 0; count < 12; ++count) {
        XMLElement* first = root.poGetFirstChild();
        ASSERT_TRUE(first->bSetAttribute("n", count));
    }
    root.poInsertNode(root.poGetFirstChild());
    root.poGetFirstChild()->poGetNextSibling()->poInsertNode(&child);
    // A wrapper that takes a tree of its own leaves the owner's alone.
    EXPECT_TRUE(root.poGetFirstChild()->bParse("<Other/>"));

    const std::unique_ptr<XMLNode> clone(root.poClone());
    root.SetDomNode(nullptr);
    EXPECT_EQ(Printed(*clone), "<R>\n    <A n=\"11\" />\n    <A n=\"11\">\n        <A />\n    </A>\n</R>");
}

TEST(XmlNodeList, CanBeRefilledFromItsOwnNode)
{
    XMLNodeList list;
    ASSERT_TRUE(Parsed("<R><S><C>1</C><C>2</C></S></R>").bGetElementsByTag("S", list));
    EXPECT_TRUE(list.poGetNode(0)->bGetElementsByTag("C", list));
    EXPECT_THAT(TextsOf(list), ElementsAre("1", "2"));
    EXPECT_FALSE(list.poGetNode(-1));
    EXPECT_FALSE(list.poGetNode(2));
}

TEST(XmlNodeList, InsertsAndClonesCopies)
{
    XMLElement element;
    ASSERT_TRUE(element.bParse("<A>1</A>"));
    XMLNodeList list;
    EXPECT_TRUE(list.bInsertNode(&element));
    EXPECT_TRUE(list.bInsertNode(&list));

    const std::unique_ptr<XMLNode> clone(list.poClone());
    list.vClear();
    EXPECT_EQ(list.lLinearSize(), 0);
    ASSERT_EQ(clone->eGetType(), XMLNode::eNodeList);
    EXPECT_THAT(TextsOf(static_cast<XMLNodeList&>(*clone)), ElementsAre("1", "1"));
    XMLDocument keptParent;
    keptParent.bInsertNode(clone.get());
    EXPECT_EQ(Outline(keptParent), "A('1',A('1'))");
}
