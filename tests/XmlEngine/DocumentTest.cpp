#include "tests/XmlEngine/XmlTestSupport.h"

#include <gmock/gmock.h>

#include <utility>

using testing::ElementsAre;

TEST(XmlDocument, ErrorCodeOutlivesTheFlag)
{
    XMLDocument document;
    EXPECT_EQ(Printed(document), "");
    EXPECT_STREQ(document.szGetLastErrorDesc(), "");
    EXPECT_FALSE(document.bToStream(nullptr));
    EXPECT_TRUE(document.Error());

    EXPECT_TRUE(document.bParse("<A/>"));
    EXPECT_FALSE(document.Error());
    EXPECT_EQ(document.eGetLastError(), 14);
    EXPECT_STREQ(document.szGetLastErrorDesc(), "Null Buffer Pointer.");
}

TEST(XmlDocument, SearchTakesTheFirstMatchAndItsSiblings)
{
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"<R><C>1</C><X/><C>2</C><S><C>3</C></S></R>", {"1", "2"}},
        {"<R><S><T/></S><S><C>3</C></S><C>1</C></R>", {"3"}},
        {"<!--C--><C>1<C>9</C></C><C>2</C>", {"1", "2"}},
        {"<R><c/>C</R><C>1</C>", {}},
    };
    XMLNodeList list;
    for (const auto& [text, texts] : cases) {
        EXPECT_EQ(Parsed(text).bGetElementsByTag("C", list), !texts.empty()) << text;
        EXPECT_EQ(TextsOf(list), texts) << text;
    }
}

TEST(XmlDocument, FailedSearchTellsAnEmptyDocumentFromAnAbsentTag)
{
    XMLNodeList list;
    XMLDocument document = Parsed("<A>1</A>");
    ASSERT_TRUE(document.bGetElementsByTag("A", list));

    XMLDocument empty = Parsed("<!--A-->");
    EXPECT_FALSE(empty.bGetElementsByTag("A", list));
    EXPECT_EQ(empty.eGetLastError(), 13);
    EXPECT_THAT(TextsOf(list), ElementsAre("1"));

    EXPECT_FALSE(document.bGetElementsByTag(nullptr, list));
    EXPECT_EQ(document.eGetLastError(), 12);
    EXPECT_EQ(list.iLength(), 0);
}

TEST(XmlDocument, LaterTopLevelElementsAreSearchedThroughAWrapper)
{
    const XMLDocument document = Parsed("<R/><S><A>1</A></S>");
    XMLElement second;
    second.SetDomNode(document.FirstChildElement()->NextSiblingElement());
    XMLNodeList list;
    EXPECT_TRUE(second.bGetElementsByTag("A", list));
    EXPECT_THAT(TextsOf(list), ElementsAre("1"));
}

TEST(XmlDocument, InsertNodeAppendsToTheRootOrBecomesIt)
{
    XMLDocument document;
    XMLElement element;
    EXPECT_FALSE(document.bInsertNode(nullptr));
    EXPECT_FALSE(document.bInsertNode(&element));
    for (const char* text : {"<R></R>", "<A>1</A>", "<B>2</B>"}) {
        ASSERT_TRUE(element.bParse(text));
        EXPECT_TRUE(document.bInsertNode(&element));
    }
    EXPECT_EQ(Printed(document), "<R>\n    <A>1\n    </A>\n    <B>2\n    </B>\n</R>");
}

TEST(XmlDocument, InsertNodeTakesTheKeptParentOfAList)
{
    XMLDocument document = Parsed("<R/>");
    XMLNodeList list;
    for (const char* text : {"<P><A/><B/></P>", "<A/><B/>"}) {
        ASSERT_TRUE(Parsed(text).bGetElementsByTag("A", list));
        EXPECT_TRUE(document.bInsertNode(&list));
    }
    EXPECT_EQ(Printed(document), "<R>\n    <P>\n        <A />\n        <B />\n    </P>\n    <A />    <B />\n</R>");
}

TEST(XmlDocument, InsertsUnderAndReplacesTheSelectedElement)
{
    const struct {
        const char *tag, *attribute, *value;
        const char *inserted, *replaced;
    } cases[] = {
        {"B", nullptr, nullptr, "A(B(B,X),S(B))", "A(X,S(B))"},
        {"B", "id", "2", "A(B(B),S(B(X)))", "A(B(B),S(X))"},
        {"A", "", "", "A(B(B),S(B),X)", "X"},
    };
    for (const auto& row : cases) {
        XMLDocument inserted = Parsed("<A><B id='1'><B id='2'/></B><S><B id='2'/></S></A>");
        XMLDocument replaced = inserted;
        EXPECT_TRUE(inserted.bInsertElements(row.tag, row.attribute, row.value, "<!--c--><X/><Y/>"));
        EXPECT_EQ(Outline(inserted), row.inserted);
        EXPECT_TRUE(replaced.bReplaceElements(row.tag, row.attribute, row.value, "<X>"));
        EXPECT_EQ(Outline(replaced), row.replaced);
    }
}

TEST(XmlDocument, RefusedInsertionSaysWhy)
{
    const struct {
        const char *tag, *attribute, *value, *xml;
        int code;
    } cases[] = {
        {"", "id", "", "<C/>", 15},   {"B", "", "", nullptr, 15},   {"B", "id", "", "<C/>", 16},
        {"B", "", "2", "<C/>", 17},   {"B", "", "", "<C></D>", 12}, {"B", "", "", "<!--C-->", 12},
        {"B", "id", "2", "<C/>", 12}, {"Z", "", "", "<C/>", 12},
    };
    for (const auto& row : cases) {
        XMLDocument document = Parsed("<A><B/></A>");
        EXPECT_FALSE(document.bInsertElements(row.tag, row.attribute, row.value, row.xml));
        EXPECT_EQ(document.eGetLastError(), row.code);
        EXPECT_EQ(Outline(document), "A(B)");
    }
}

TEST(XmlDocument, UpdateAttributeChangesEachMatchInItsOwnPlace)
{
    XMLDocument document = Parsed("<R><B k='1' n='a'/><B k='2'/><B k='1' n='b'/><C/></R>");
    EXPECT_TRUE(document.bUpdateAttribute("B", "k", "1", "v", "\"x\""));
    EXPECT_TRUE(document.bUpdateAttribute("C", "v", "y"));

    EXPECT_FALSE(document.bUpdateAttribute("B", "v", "ambiguous"));
    EXPECT_FALSE(document.bUpdateAttribute("B", "k", "3", "v", "unmatched"));
    EXPECT_FALSE(document.bUpdateAttribute("C", "no name", "z"));
    EXPECT_FALSE(document.bUpdateAttribute("Z", "v", "absent"));
    EXPECT_EQ(Printed(document), R"(<R>
    <B k="1" n="a" v="&quot;x&quot;" />
    <B k="2" />
    <B k="1" n="b" v="&quot;x&quot;" />
    <C v="y" />
</R>)");
}

TEST(XmlDocument, AssignmentIsADeepCopy)
{
    XMLDocument source = Parsed("<A x='1'>t</A><B/>");
    XMLDocument target;
    ASSERT_FALSE(target.bParse("<Old>text"));
    target = source;
    source.vClear();
    target = std::as_const(target);
    EXPECT_FALSE(target.Error());
    EXPECT_EQ(Printed(target), "<A x=\"1\">t\n</A><B />");
}
