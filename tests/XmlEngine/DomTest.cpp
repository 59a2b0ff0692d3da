#include "tests/XmlEngine/XmlTestSupport.h"

TEST(XmlDom, NavigatesByNameAndByType)
{
    const XMLDocument document = Parsed("<R><!--B--><A/>t<B/><!--c--><B/></R>");
    const DomNode& root = *document.FirstChild();
    const DomNode* comment = root.FirstChild();
    const DomNode* firstB = root.FirstChild("t")->NextSibling();
    const DomNode* lastB = root.LastChild();

    EXPECT_EQ(root.FirstChild("B"), comment);
    EXPECT_EQ(root.FirstChild("b"), nullptr);
    EXPECT_EQ(root.LastChild("B"), lastB);
    EXPECT_EQ(root.FirstChildElement(), comment->NextSibling());
    EXPECT_EQ(root.FirstChildElement("B"), firstB);
    EXPECT_EQ(firstB->NextSiblingElement(), lastB);
    EXPECT_EQ(firstB->NextSiblingElement("c"), nullptr);
    EXPECT_EQ(firstB->NextSibling("B"), lastB);
    EXPECT_EQ(firstB->PreviousSibling("B"), comment);
    EXPECT_EQ(root.IterateChildren("B", nullptr), comment);
    EXPECT_EQ(root.IterateChildren("B", comment), firstB);
    EXPECT_EQ(root.IterateChildren(lastB), nullptr);
    EXPECT_EQ(lastB->GetDocument(), &document);
}

TEST(XmlDom, EditsKeepTheLinksWhole)
{
    XMLDocument document = Parsed("<A/>");
    const XMLDocument source = Parsed("<X>1</X><Y/>");
    DomNode& x = *source.FirstChild();
    DomNode& y = *source.LastChild();

    DomNode* middle = document.ReplaceChild(document.FirstChild(), x);
    EXPECT_EQ(Outline(document), "X('1')");
    document.InsertBeforeChild(middle, y);
    document.InsertAfterChild(middle, y);
    document.InsertAfterChild(middle, x);
    EXPECT_EQ(Outline(document), "Y,X('1'),X('1'),Y");

    EXPECT_FALSE(document.InsertBeforeChild(&x, y));
    EXPECT_FALSE(document.InsertAfterChild(nullptr, y));
    EXPECT_FALSE(document.ReplaceChild(middle->FirstChild(), y));
    EXPECT_FALSE(document.RemoveChild(&x));

    document.ReplaceChild(middle, *middle->FirstChild());
    EXPECT_TRUE(document.RemoveChild(document.FirstChild()));
    EXPECT_TRUE(document.RemoveChild(document.LastChild()));
    EXPECT_EQ(Outline(document), "'1',X('1')");
}

TEST(XmlDom, CloneIsDeepAndUnlinked)
{
    XMLDocument document = Parsed("<?xml version='1'?><R y='1' x='2'><A/>t<!--c--><!u></R>");
    const std::string printed = Printed(document);
    document.SetError(12);

    const std::unique_ptr<DomNode> element(document.LastChild()->Clone());
    EXPECT_EQ(element->GetDocument(), nullptr);
    EXPECT_EQ(element->PreviousSibling(), nullptr);
    element->Clear();

    const std::unique_ptr<DomNode> clone(document.Clone());
    document.Clear();
    EXPECT_TRUE(clone->ToDocument()->Error());
    EXPECT_STREQ(clone->ToDocument()->ErrorDesc(), "Elements Not Found.");
    char buffer[128] = "";
    clone->Print(buffer, 0);
    EXPECT_EQ(buffer, printed);
}
