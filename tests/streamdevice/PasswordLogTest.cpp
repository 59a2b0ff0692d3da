/*
 * Passes a recognizable password through logins, configurations, notices and fragments, and checks
 * that no character of it reaches the log. The fixture sets the log to L_STACKTRACE, and each test
 * drives its session first and searches afterwards. The search covers the old and the current log
 * as one text.
 */
#include "tests/streamdevice/DeviceTest.h"
#include "tests/support/LogFixture.h"

namespace vantorix::test {
namespace {

// Nothing else in a log has this character, so the smallest piece of a password shows.
constexpr char kPassword[] = "^^^^^^^^^^^^";

class PasswordLogTest : public LogFixture {
protected:
    void SetUp() override
    {
        LogFixture::SetUp();
        Set("QORAdapterLog", 1);
        Set("QORAdapterLogLevel", L_STACKTRACE);
    }

    std::string Log() const { return ContentOf(m_oldLog) + ContentOf(m_log); }

    void ExpectNoPassword() const
    {
        const std::string log = Log();
        // A log without the received texts would hold no password either, and the search below
        // would prove nothing.
        ASSERT_THAT(log, HasSubstr("XML from streamer")) << "the received texts are not logged at all";
        const std::size_t at = log.find(kPassword[0]);
        // For a hit in the first line rfind gives npos, and npos + 1 wraps to 0, the start of the
        // log.
        EXPECT_EQ(at, std::string::npos) << log.substr(log.rfind('\n', at) + 1, 300);
    }

    static void StorePasswords(simulator::Device& simulated)
    {
        for (const char* element : {"adminPassword", "guestPassword", "DefPasword", "OldPassword"})
            simulated.SetValue(kLocal, element, kPassword);
    }
};

TEST_F(PasswordLogTest, NotFromTheLoginTheHostsTextsOrTheDevices)
{
    Session session({.password = kPassword}, StorePasswords);
    const std::string configuration = session.Configuration();
    EXPECT_EQ(ValueOf(configuration, "adminPassword"), kPassword);
    EXPECT_EQ(session.SetConfiguration(configuration), S_OK);
    // The text ends 5 characters into the first password, so the element has no closing tag to be
    // recognized by.
    const std::string cutShort = configuration.substr(0, configuration.find(kPassword) + 5);
    EXPECT_EQ(session.SetConfiguration(cutShort), E_FAIL);
    EXPECT_FALSE(OpenDevice(session.simulated.ConnectionDocument() + "<unclosed></password>"));
    for (const char* notice : {"streamDeviceAlarmStatus", "GPIOAlarmStatus", "GPIOAlarmSettings", "analyticsEvent"})
        ASSERT_TRUE(session.simulated.Deliver(Wrap(notice, Wrap("password", kPassword))));

    ExpectNoPassword();
    const std::string login = session.simulated.Messages("<Password>").at(0).text;
    EXPECT_THAT(Log(), Not(HasSubstr(ValueOf(login, "EncryptedPassword").substr(0, 32))));
}

TEST_F(PasswordLogTest, NotWhereverAFragmentCutsTheirElements)
{
    Session session;
    const std::string document = Wrap(kLocal, Wrap("adminPassword", kPassword) + Wrap("DefPasword", kPassword));
    // At size 1 no fragment holds a whole tag or more than one character of a password.
    for (const std::size_t size : {1, 5, 17, 33, 45, 50}) {
        for (const std::string& fragment : simulator::Fragments(document, size))
            ASSERT_TRUE(session.simulated.Deliver(fragment));
    }
    // The rest of a password, after its beginning has been dropped.
    const auto fragments = simulator::Fragments(document, 45);
    // The offset -1 makes the middle fragment a bad one, which drops the collection that
    // fragments.at(0) began.
    for (const std::string& text : {fragments.at(0), simulator::Fragment(kPassword, -1, 9, 2), fragments.at(1)})
        ASSERT_TRUE(session.simulated.Deliver(text));
    ExpectNoPassword();
}

} // namespace
} // namespace vantorix::test
