#pragma once

#include "platform/os/Registry.h"
#include "tests/support/Host.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace vantorix::test {

// An empty log folder, named in the registry, with logging still off.
class LogFixture : public testing::Test {
protected:
    static constexpr auto kRoot = os::RegistryRoot::LocalMachine;
    static constexpr char kKey[] = "Software\\ZelvoAdapter";

    void SetUp() override
    {
        std::filesystem::create_directories(m_folder);
        DeleteSettings();
        SetFolder(m_folder);
    }

    void TearDown() override
    {
        DeleteSettings();
        std::error_code stillOpen;
        std::filesystem::remove_all(m_folder, stillOpen);
    }

    static void DeleteSettings() { ASSERT_EQ(os::DeleteRegistryKey(kRoot, kKey), os::RegistryStatus::Ok); }

    static void SetFolder(const std::filesystem::path& folder)
    {
        ASSERT_EQ(os::WriteRegistryText(kRoot, kKey, "LogLocation", folder.string()), os::RegistryStatus::Ok);
    }

    static void Set(const char* name, std::uint32_t number)
    {
        ASSERT_EQ(os::WriteRegistryNumber(kRoot, kKey, name, number), os::RegistryStatus::Ok);
    }

    static std::string ContentOf(const std::filesystem::path& file)
    {
        std::ostringstream content;
        content << std::ifstream(file).rdbuf();
        return content.str();
    }

    const std::filesystem::path m_folder = testing::TempDir() + "logs";
    const std::filesystem::path m_log = m_folder / "QorAdapterLog.txt";
    const std::filesystem::path m_oldLog = m_folder / "QorAdapterLog_Old.txt";
};

} // namespace vantorix::test
