/*
 * Exercises the registry functions on real keys below the local machine root. Each test works
 * under a key named after itself, which TearDown deletes with all that is below it, so a test
 * starts without the key and its results do not depend on the order of the tests. Written values
 * are read back through ReadRegistryKey, which yields nothing for a key that does not exist.
 */
#include "platform/os/Registry.h"

#include <gtest/gtest.h>
#include <thread>

namespace vantorix::os {
namespace {

constexpr auto kRoot = RegistryRoot::LocalMachine;

class RegistryTest : public testing::Test {
protected:
    void TearDown() override { DeleteRegistryKey(kRoot, m_key); }

    // A key for each case: under Wine they share the registry.
    const std::string m_key =
        std::string("Software\\VantorixTest") + testing::UnitTest::GetInstance()->current_test_info()->name();
};

TEST_F(RegistryTest, ReadsBackWhatWasLastWrittenInAnyLetterCase)
{
    // Backslashes, quotes, a line break and a line that looks like a key header: a store kept as
    // text would have to escape all of these to give the value back unchanged.
    const std::string awkward = "C:\\new \"folder\"\n[HKEY_LOCAL_MACHINE\\x]\\";
    EXPECT_FALSE(ReadRegistryKey(kRoot, m_key));

    ASSERT_EQ(WriteRegistryText(kRoot, m_key + "\\Sub", "", awkward), RegistryStatus::Ok);
    ASSERT_EQ(WriteRegistryText(kRoot, m_key + "\\Sub", "a=\"b\"", ""), RegistryStatus::Ok);
    ASSERT_EQ(WriteRegistryText(kRoot, m_key + "\\Sub", "Number", "text"), RegistryStatus::Ok);
    // Replaces the text "text" under other spellings of key and name, so the type has to change
    // along with the value. The number has its top bit set and would show a detour through a
    // signed type.
    ASSERT_EQ(WriteRegistryNumber(kRoot, m_key + "\\SUB", "NUMBER", 0xFEDCBA98), RegistryStatus::Ok);

    const auto values = ReadRegistryKey(kRoot, m_key + "\\sub");
    ASSERT_TRUE(values);
    EXPECT_EQ(values->Text(""), awkward);
    EXPECT_EQ(values->Number(""), std::nullopt);
    EXPECT_EQ(values->Text("a=\"b\""), "");
    EXPECT_EQ(values->Number("number"), 0xFEDCBA98);
    EXPECT_EQ(values->Text("Missing"), std::nullopt);
    EXPECT_TRUE(ReadRegistryKey(kRoot, m_key));
    EXPECT_FALSE(ReadRegistryKey(RegistryRoot::ClassesRoot, m_key));
}

TEST_F(RegistryTest, DeletesAKeyWithItsSubkeysAndNoOther)
{
    // "\\A.1" begins with the same characters as "\\A" but is its sibling, so a delete that
    // compared only prefixes would take it too.
    for (const char* name : {"\\A", "\\A\\Below", "\\A.1"})
        ASSERT_EQ(CreateRegistryKey(kRoot, m_key + name), RegistryStatus::Ok);

    EXPECT_EQ(DeleteRegistryKey(kRoot, m_key + "\\a"), RegistryStatus::Ok);

    EXPECT_FALSE(ReadRegistryKey(kRoot, m_key + "\\A"));
    EXPECT_FALSE(ReadRegistryKey(kRoot, m_key + "\\A\\Below"));
    EXPECT_TRUE(ReadRegistryKey(kRoot, m_key + "\\A.1"));
    // Deleting a key that is already gone counts as success.
    EXPECT_EQ(DeleteRegistryKey(kRoot, m_key + "\\A"), RegistryStatus::Ok);
}

TEST_F(RegistryTest, LosesNoWriteOfAnotherThread)
{
    constexpr std::uint32_t kCount = 30;
    const auto write = [&](const char* prefix) {
        for (std::uint32_t i = 0; i < kCount; ++i)
            WriteRegistryNumber(kRoot, m_key, prefix + std::to_string(i), i);
    };
    // Both threads add values to the same key. If a write stored an older copy of the whole key,
    // values of the other thread would vanish.
    std::thread other(write, "a");
    write("b");
    other.join();

    const RegistryValues values = ReadRegistryKey(kRoot, m_key).value();
    for (std::uint32_t i = 0; i < kCount; ++i) {
        EXPECT_EQ(values.Number("a" + std::to_string(i)), i);
        EXPECT_EQ(values.Number("b" + std::to_string(i)), i);
    }
}

TEST_F(RegistryTest, WatchKeepsAChangeMadeBeforeTheWaitUntilItIsStopped)
{
    ASSERT_EQ(CreateRegistryKey(kRoot, m_key), RegistryStatus::Ok);
    RegistryWatch watch(kRoot, m_key);
    for (const std::uint32_t number : {1, 2, 3}) {
        // Arming comes before the change and waiting after it, so Wait has to report a change that
        // happened before it was called.
        ASSERT_TRUE(watch.Arm());
        WriteRegistryNumber(kRoot, m_key + "\\Below", "Number", number);
        EXPECT_TRUE(watch.Wait());
    }

    ASSERT_TRUE(watch.Arm());
    WriteRegistryNumber(kRoot, m_key, "Number", 4);
    // The change above is still pending here, yet the stop wins.
    watch.Stop();
    EXPECT_FALSE(watch.Wait());
}

} // namespace
} // namespace vantorix::os
