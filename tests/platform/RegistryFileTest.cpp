/*
 * Tests the registry that is kept in a text file named by VANTORIX_REGISTRY: reading hand-written
 * entries, changing single values and watching for changes. The fixture points the variable at a
 * path in a temporary folder and removes the folder after each test. It creates only the parent
 * folder, so a test that needs the file has to make it.
 */
#include "platform/os/Registry.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

namespace vantorix::os {
namespace {

namespace fs = std::filesystem;

constexpr auto kRoot = RegistryRoot::LocalMachine;
constexpr char kKey[] = "Software\\Test";

class RegistryFileTest : public testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(m_file.parent_path());
        setenv("VANTORIX_REGISTRY", m_file.c_str(), 1);
    }
    void TearDown() override { fs::remove_all(m_folder); }

    static void Save(const fs::path& file, const std::string& content) { std::ofstream(file) << content; }

    // The process id keeps test runs in parallel processes apart.
    const fs::path m_folder = fs::path(testing::TempDir()) / ("registry" + std::to_string(getpid()));
    const fs::path m_file = m_folder / "etc" / "registry";
};

TEST_F(RegistryFileTest, ReadsWhatAPersonWrites)
{
    // The byte order mark, the blanks around the section name, its lower case and the mixed line
    // ends must not keep the section from matching kKey.
    Save(m_file, "\xEF\xBB\xBF [hkey_local_machine\\software\\test] \r\n"
                 "\"Exported\"=dword:00000069\r\n"
                 "  Plain = 105\n"
                 "Folder = /var/log/a b\n"
                 "Short=hex:01,00\n"
                 "Bytes=hex:01, 02,00,00\n"
                 "; Plain=1\n"
                 "Broken=dword:1g\n"
                 "Unclosed=\"text\n"
                 "no sense\n"
                 "[HKEY_LOCAL_MACHINE\\Software\\Test\\Below]\n"
                 "Plain=2");

    const RegistryValues values = ReadRegistryKey(kRoot, kKey).value();
    EXPECT_EQ(values.Number("Exported"), 105);
    // Neither the commented line nor the value in the subkey Below may replace this one.
    EXPECT_EQ(values.Number("Plain"), 105);
    EXPECT_EQ(values.Text("Folder"), "/var/log/a b");
    // A number needs four bytes, and Short has two. Bytes holds 01 02 00 00, lowest byte first,
    // which gives 0x201.
    EXPECT_EQ(values.Number("Short"), std::nullopt);
    EXPECT_EQ(values.Number("Bytes"), 0x201);
    for (const char* ignored : {"; Plain", "Broken", "Unclosed", "no sense"})
        EXPECT_EQ(values.Text(ignored), std::nullopt) << ignored;
}

TEST_F(RegistryFileTest, AChangeKeepsOtherLinesTheLinkAndThePermissions)
{
    const fs::path target = m_folder / "target";
    Save(target, "; mine\n[HKEY_LOCAL_MACHINE\\Software\\Test]\nA = 1\n# why\nB = 2\n");
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);
    // A relative target counts from the folder of the link, so this leads from etc back to
    // m_folder.
    fs::create_symlink("../target", m_file);

    ASSERT_EQ(WriteRegistryNumber(kRoot, kKey, "A", 16), RegistryStatus::Ok);

    std::ostringstream content;
    content << std::ifstream(target).rdbuf();
    // Only the line of A is rewritten, in the exported form with 16 as hexadecimal 10. The
    // comments and the spelling of B stay as they were.
    EXPECT_EQ(content.str(), "; mine\n[HKEY_LOCAL_MACHINE\\Software\\Test]\n\"A\"=dword:00000010\n# why\nB = 2\n");
    // Putting a new file in place of the link would lose the link and leave the target unchanged.
    EXPECT_TRUE(fs::is_symlink(m_file));
    EXPECT_EQ(fs::status(target).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(RegistryFileTest, WithoutAFileNameThereIsNoRegistry)
{
    unsetenv("VANTORIX_REGISTRY");
    EXPECT_EQ(CreateRegistryKey(kRoot, kKey), RegistryStatus::Failed);
    EXPECT_FALSE(ReadRegistryKey(kRoot, kKey));
    EXPECT_FALSE(RegistryWatch(kRoot, kKey).Arm());
}

TEST_F(RegistryFileTest, WatchSeesEveryWayOfChangingTheFile)
{
    const fs::path other = m_folder / "other";
    // Each step starts from what the one before left behind, so their order matters: the link, for
    // example, needs the file that was just moved to other. The saved contents are all one byte
    // long, so a rewrite does not show in the size.
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"folder made", [&] { fs::create_directory(m_file.parent_path()); }},
        {"file made", [&] { Save(m_file, "1"); }},
        {"rewritten", [&] { Save(m_file, "2"); }},
        {"replaced",
         [&] {
             Save(other, "3");
             fs::rename(other, m_file);
         }},
        {"rewritten after that", [&] { Save(m_file, "4"); }},
        {"moved away", [&] { fs::rename(m_file, other); }},
        {"linked", [&] { fs::create_symlink(other, m_file); }},
        {"link's target rewritten", [&] { Save(other, "5"); }},
        {"deleted", [&] { fs::remove(m_file); }},
    };
    // The first watch has to start while even the folder is missing.
    fs::remove(m_file.parent_path());

    for (const auto& [name, change] : steps) {
        // A new watch, so that no event of an earlier step can end the wait.
        RegistryWatch watch(kRoot, kKey);
        // Arming comes before the change, and waiting only after it, so the watch must remember
        // what happened in between.
        ASSERT_TRUE(watch.Arm()) << name;
        change();
        EXPECT_TRUE(watch.Wait()) << name;
    }
}

} // namespace
} // namespace vantorix::os
