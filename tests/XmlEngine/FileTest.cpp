#include "tests/XmlEngine/XmlTestSupport.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

class XmlFile : public testing::Test {
protected:
    ~XmlFile() override { std::remove(m_path.c_str()); }

    void Store(const char* text) const { std::ofstream(m_path) << text; }

    std::string Content() const
    {
        std::ostringstream content;
        content << std::ifstream(m_path).rdbuf();
        return content.str();
    }

    // Long enough to overrun a name field of 128 characters.
    const std::string m_path =
        std::string(testing::UnitTest::GetInstance()->current_test_info()->name()).append(130, 'x').substr(0, 130);
    XMLDocument m_document;
};

TEST_F(XmlFile, IsWrittenBackInTheFileLayout)
{
    Store("<?xml version='1.0'?><!--c--><A q='\"' p='1'><!--d--><B>5</B></A>");
    ASSERT_TRUE(m_document.bRead(m_path.c_str()));
    EXPECT_TRUE(m_document.bWrite(nullptr));
    EXPECT_EQ(Content(),
              "<?xml version=\"1.0\" ?>\n<!--c-->\n<A q='&quot;' p=\"1\">\n    <!--d-->\n    <B>5\n    </B>\n</A>\n");

    m_document.vClear();
    EXPECT_TRUE(m_document.bWrite(m_path.c_str()));
    EXPECT_FALSE(m_document.bWrite(nullptr));
}

TEST_F(XmlFile, ADocumentInsideAnElementStartsAtTheMargin)
{
    ASSERT_TRUE(m_document.bParse("<A><B/><C/></A>"));
    const XMLDocument inner = Parsed("<X><Y/></X><!--c-->");
    DomNode& a = *m_document.FirstChild();
    ASSERT_TRUE(a.InsertAfterChild(a.FirstChild(), inner));
    EXPECT_TRUE(m_document.bWrite(m_path.c_str()));
    EXPECT_EQ(Content(), "<A>\n    <B />\n<X>\n    <Y />\n</X>\n<!--c-->\n\n    <C />\n</A>\n");
    // A buffer takes it at the depth where it stands.
    EXPECT_EQ(Printed(m_document), "<A>\n    <B />\n    <X>\n        <Y />\n    </X>    <!--c-->\n\n    <C />\n</A>");
}

TEST_F(XmlFile, OnlyParseErrorsGoToStandardOutput)
{
    ASSERT_TRUE(m_document.bParse("<Old/>"));
    testing::internal::CaptureStdout();
    EXPECT_FALSE(m_document.bRead(m_path.c_str()));
    EXPECT_EQ(m_document.eGetLastError(), 1);
    EXPECT_EQ(Outline(m_document), "");
    Store("");
    EXPECT_FALSE(m_document.bRead(m_path.c_str()));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "XmlEngine Error: Document empty.\n");
}

TEST_F(XmlFile, FailedWriteIsReported)
{
    ASSERT_TRUE(m_document.bParse("<A/>"));
    EXPECT_FALSE(m_document.bWrite("no-such-folder/file.xml"));
    if (std::filesystem::is_character_file("/dev/full")) {
        EXPECT_FALSE(m_document.bWrite("/dev/full"));
    }
    EXPECT_FALSE(m_document.Error());
}

} // namespace
