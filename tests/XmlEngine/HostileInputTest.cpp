// The sizes are such that recursion would overflow the stack, and quadratic work would never get through a test run.
#include "tests/XmlEngine/XmlTestSupport.h"

#include <random>

namespace {

constexpr int kMany = 200'000;

TEST(XmlHostileInput, ManySiblings)
{
    XMLDocument document = Parsed("<R>" + Repeated("<A>1</A>", kMany) + "</R>");
    EXPECT_EQ(Printed(document), "<R>" + Repeated("\n    <A>1\n    </A>", kMany) + "\n</R>");
    XMLNodeList list;
    EXPECT_TRUE(document.bGetElementsByTag("A", list));
    EXPECT_EQ(list.iLength(), kMany);

    XMLElement root;
    root.SetDomNode(document.FirstChild());
    int count = 0;
    for (XMLElement* child = root.poGetFirstChild(); child; child = child->poGetNextSibling())
        ++count;
    EXPECT_EQ(count, kMany);
}

TEST(XmlHostileInput, ManyAttributes)
{
    std::string text = "<A";
    for (int index = 0; index < kMany; ++index)
        text += " a" + std::to_string(index) + "=\"1\"";
    text += " />";
    XMLElement element;
    ASSERT_TRUE(element.bParse(text.c_str()));
    EXPECT_EQ(Printed(element), text);
}

TEST(XmlHostileInput, ManyDeclarationsWithoutTheirEnd)
{
    EXPECT_EQ(Printed(Parsed(Repeated("<?xml>", kMany))), Repeated("<?xml ?>\n", kMany));
}

TEST(XmlHostileInput, TreeGrownDeeperThanTheParserAllows)
{
    XMLDocument document = Parsed("<A/>");
    const XMLDocument level = document;
    DomNode* deepest = document.FirstChild();
    for (int count = 0; count < kMany; ++count)
        deepest = deepest->InsertEndChild(*level.FirstChild());
    deepest->SetValue("Z");

    XMLDocument copy = document;
    XMLNodeList list;
    EXPECT_TRUE(copy.bGetElementsByTag("Z", list));
    EXPECT_FALSE(copy.bInsertElements("Z", "id", "1", "<B/>"));
    // The indentation alone is more than a 32-bit long can count; the size must not wrap around.
    EXPECT_GT(copy.lLinearSize(), 2'000'000'000L);
}

TEST(XmlHostileInput, AnyTextGivesATreeThatPrintsInItsAnnouncedSize)
{
    constexpr const char* kPieces[] = {
        "<",  ">",    "/",   "<A",    "<A>", "</A>",    "<B/>",  " b=", "'", "\"", " ",
        "\n", "<!--", "-->", "<?xml", "?>",  "version", "&amp;", "&",   "=", "x",  "\xFF"};
    std::mt19937 random(1);
    XMLDocument document;
    for (int round = 0; round < 50'000; ++round) {
        std::string text = "<";
        for (auto count = random() % 16; count > 0; --count)
            text += kPieces[random() % std::size(kPieces)];
        // In a block of its exact size, so that the sanitizer sees any read past the terminator.
        const std::vector<char> exact(text.c_str(), text.c_str() + text.size() + 1);
        document.bParse(exact.data() + round % 2);
        ASSERT_EQ(Printed(document), Printed(XMLDocument(document))) << text;
    }
}

} // namespace
