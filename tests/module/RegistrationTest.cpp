/*
 * Registers the classes of kRegisteredClasses, reads the resulting keys back from the ClassesRoot
 * registry, and runs small registry scripts of its own. The tests share that registry, so the
 * Registration fixture collects the class ids and unregisters them after each of its tests. The
 * script tests have no fixture and must leave no key behind themselves. Expected key names are
 * built from the table by the helpers, so the checks do not rest on the registration code they
 * test.
 */
#include "adapter/module/Registration.h"

#include "adapter/module/RegistryScript.h"
#include "platform/os/Library.h"
#include "tests/module/RegisteredClasses.h"

#include <gtest/gtest.h>

namespace vantorix::test {
namespace {

using os::RegistryStatus;

constexpr auto kRoot = os::RegistryRoot::ClassesRoot;

bool Exists(const std::string& path)
{
    return os::ReadRegistryKey(kRoot, path).has_value();
}

// A missing key and a missing value both come back as nullopt. The empty name asks for the default
// value of the key.
std::optional<std::string> TextAt(const std::string& path, std::string_view name = "")
{
    const auto values = os::ReadRegistryKey(kRoot, path);
    return values ? values->Text(name) : std::nullopt;
}

std::string ProgId(const RegisteredClass& entry)
{
    return "VantorixAdapter." + std::string(entry.name);
}

std::string ClassKey(const RegisteredClass& entry)
{
    return "CLSID\\" + std::string(entry.clsid);
}

class Registration : public testing::Test {
protected:
    Registration()
    {
        for (const RegisteredClass& entry : kRegisteredClasses)
            m_ids.push_back(entry.scriptId);
    }
    // The result is not checked, since a test may have unregistered the classes already.
    ~Registration() override { UnregisterServer(m_ids); }

    std::vector<int> m_ids;
};

TEST_F(Registration, EachScriptWritesTheKeysOfItsClass)
{
    for (const RegisteredClass& entry : kRegisteredClasses) {
        const std::string progId = ProgId(entry);
        const std::string key = ClassKey(entry);
        const std::string clsid(entry.clsid);
        const std::string description = std::string(entry.name) + " Class";
        // A span of length one registers a single class, so a failure can be traced to that class.
        ASSERT_EQ(RegisterServer({&entry.scriptId, 1}), S_OK) << progId;

        // For Packet the versioned name is VantorixAdapter.Packet.1. The plain name
        // VantorixAdapter.Packet points to it through CurVer, and the class key refers back to
        // both.
        const std::pair<std::string, std::string> defaults[] = {
            {progId + ".1", description},
            {progId + ".1\\CLSID", clsid},
            {progId, description},
            {progId + "\\CLSID", clsid},
            {progId + "\\CurVer", progId + ".1"},
            {key, description},
            {key + "\\ProgID", progId + ".1"},
            {key + "\\VersionIndependentProgID", progId},
            {key + "\\InprocServer32", os::LibraryPath()},
            {key + "\\TypeLib", "{09172168-402A-40bc-BCC4-323369653CB8}"},
        };
        for (const auto& [path, text] : defaults)
            EXPECT_EQ(TextAt(path), text) << path;
        EXPECT_EQ(TextAt(key + "\\InprocServer32", "ThreadingModel"), "Both") << progId;
        // Compares existence with the flag, so a Programmable key that should not be there fails
        // the test as well as a missing one.
        EXPECT_EQ(Exists(key + "\\Programmable"), entry.programmable) << progId;
    }
}

TEST_F(Registration, ClearsWhatAnEarlierVersionLeftUnderTheClassKey)
{
    // COM follows TreatAs to another class, so a leftover one would redirect hosts. Registration
    // has to clear the class key, as merely overwriting its own values would leave this subkey in
    // place.
    const std::string stale = ClassKey(kRegisteredClasses[0]) + "\\TreatAs";
    ASSERT_EQ(os::CreateRegistryKey(kRoot, stale), RegistryStatus::Ok);

    ASSERT_EQ(RegisterServer(m_ids), S_OK);
    EXPECT_FALSE(Exists(stale));
}

TEST_F(Registration, UnregisteringRemovesOurKeysAndNoOthers)
{
    // Lies directly beside the registered class keys, so removing too much under CLSID would be
    // noticed.
    const std::string foreign = "CLSID\\{11111111-2222-3333-4444-555555555555}";
    ASSERT_EQ(os::WriteRegistryText(kRoot, foreign, "", "Foreign Class"), RegistryStatus::Ok);
    ASSERT_EQ(RegisterServer(m_ids), S_OK);

    EXPECT_EQ(UnregisterServer(m_ids), S_OK);
    for (const RegisteredClass& entry : kRegisteredClasses) {
        for (const std::string& path : {ProgId(entry), ProgId(entry) + ".1", ClassKey(entry)})
            EXPECT_FALSE(Exists(path)) << path;
    }
    EXPECT_EQ(TextAt(foreign), "Foreign Class");
    // The fixture knows only the ids in m_ids, so this key has to be deleted here.
    os::DeleteRegistryKey(kRoot, foreign);
}

TEST_F(Registration, AFailureStopsRegisteringButNotUnregistering)
{
    const RegisteredClass& entry = kRegisteredClasses[0];
    // No class has the id 1. Placed first, it shows whether the valid id behind it is still
    // handled after the failure.
    const int unknownFirst[] = {1, entry.scriptId};
    EXPECT_EQ(RegisterServer(unknownFirst), E_FAIL);
    EXPECT_FALSE(Exists(ClassKey(entry)));

    ASSERT_EQ(RegisterServer(m_ids), S_OK);
    // The failure is still reported, although the second id has been dealt with and its key is
    // gone.
    EXPECT_EQ(UnregisterServer(unknownFirst), E_FAIL);
    EXPECT_FALSE(Exists(ClassKey(entry)));
}

TEST(RegistryScript, TheModulePathIsNeverReadAsScript)
{
    constexpr std::string_view kScript = "HKCR { Vantorix.Test = s '%MODULE%' }";
    // Pasted into the script before parsing, the apostrophe would end the quoted text after C:\O
    // and the braces would close and open keys. The placeholder inside the path must not be
    // replaced a second time either.
    const std::string path = R"(C:\O'Neil } { %MODULE%\a.dll)";

    ASSERT_EQ(ApplyRegistryScript(kScript, path), RegistryStatus::Ok);
    EXPECT_EQ(TextAt("Vantorix.Test"), path);
    EXPECT_EQ(RemoveRegistryScript(kScript), RegistryStatus::Ok);
}

TEST(RegistryScript, AMalformedScriptWritesNothing)
{
    // The faults are a wrong root, a missing and a surplus brace, an open quote, an unaccepted
    // value kind, an incomplete val and an empty key name. Some show only at the very end, after
    // Vantorix.Test has been read, and still no key may remain.
    for (const char* script :
         {"HKLM { Vantorix.Test }", "HKCR { Vantorix.Test", "HKCR { Vantorix.Test } }", "HKCR { Vantorix.Test = s 'a }",
          "HKCR { Vantorix.Test = d 1 }", "HKCR { Vantorix.Test { val a } }", "HKCR { Vantorix.Test { '' } }"}) {
        EXPECT_EQ(ApplyRegistryScript(script, ""), RegistryStatus::Failed) << script;
        EXPECT_FALSE(Exists("Vantorix.Test")) << script;
    }
}

} // namespace
} // namespace vantorix::test
