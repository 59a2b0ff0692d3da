/*
 * Checks that HidePasswords replaces secrets in complete, damaged and cut-off XML with asterisks
 * and leaves other text as it was.
 */
#include "adapter/module/Redaction.h"

#include <gtest/gtest.h>

namespace vantorix::test {
namespace {

TEST(RedactionTest, HidesPasswordsHoweverTheyAreWritten)
{
    // Where the end of a secret is uncertain, more is hidden rather than less. An end tag counts
    // only if its name matches exactly, so neither </passwords> nor </Password> closes <password>,
    // and without a match everything to the end is hidden. If the text starts inside a password,
    // all before the last matching end tag goes.
    const std::pair<const char*, const char*> cases[] = {
        {"<a><password>s</password><b>1</b></a>", "<a><password>***</password><b>1</b></a>"},
        {"<DefPasword>s</DefPasword>1<OLDPASSWORD >s</OLDPASSWORD >",
         "<DefPasword>***</DefPasword>1<OLDPASSWORD >***</OLDPASSWORD >"},
        {"<Password><EncryptedPassword>1</EncryptedPassword><PluginKey>2</PluginKey></Password>",
         "<Password>***</Password>"},
        {"<password><![CDATA[</password>s]]><!--</password>-->s</password>1", "<password>***</password>1"},
        {"<password>s<b>s</passwords>s</password>1", "<password>***</password>1"},
        {"<password v='/>s'>s</password>1", "<password ***>***</password>1"},
        {"<password v=\"s\"/>1", "<password ***/>1"},
        {"<a password = 's>\"s' b='1'/>", "<a password = *** b='1'/>"},
        {"<a password=s s/>", "<a password=***"},
        {"<password>s</Password>s", "<password>***"},
        {"<password>s</password>s</password>1", "***</password>1"},
        {"word>s</guestPassword><b>1</b>", "***</guestPassword><b>1</b>"},
        {"Password>s", "Password>***"},
        {"&lt;password&gt;s&lt;/password&gt;", "&lt;password ***"},
    };
    for (const auto& [text, shown] : cases)
        EXPECT_EQ(HidePasswords(text), shown);
}

TEST(RedactionTest, LeavesOtherTextsAlone)
{
    // The word alone, without markup around it, hides nothing. The byte E4, which is not valid
    // UTF-8 here, must pass unchanged.
    for (const char* text : {"", "Password or IP address is greater than set limit",
                             "Limit of password/ip address size is 20", "<a b='1'><password /><c>\xE4</c></a>"})
        EXPECT_EQ(HidePasswords(text), text);
}

TEST(RedactionTest, ADocumentCutInTwoShowsThePasswordInNeitherPart)
{
    // A # stands wherever the secret does: in the attribute, the text and the CDATA section, whose
    // inner end tag must not count as the real one.
    const std::string text = "<a><adminPassword v='#'>##<![CDATA[#</adminPassword>#]]>#</adminPassword></a>";
    // The cut also falls inside tag names and markup, and each part is redacted without knowledge
    // of the other. The first and last rounds cover the whole text.
    for (std::size_t cut = 0; cut <= text.size(); ++cut) {
        EXPECT_EQ(HidePasswords(text.substr(0, cut)).find('#'), std::string::npos) << cut;
        EXPECT_EQ(HidePasswords(text.substr(cut)).find('#'), std::string::npos) << cut;
    }
}

} // namespace
} // namespace vantorix::test
