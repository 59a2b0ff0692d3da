// Only on Linux does the registry, being a text file, show in which order its keys were written.

#include "platform/os/SharedLibrary.h"
#include "tests/module/RegisteredClasses.h"
#include "tests/support/Host.h"

#include <cstdlib>
#include <fstream>

namespace vantorix::test {
namespace {

std::vector<std::string> RegisteredClassIds()
{
    constexpr std::string_view kHeading = "[HKEY_CLASSES_ROOT\\CLSID\\";
    std::vector<std::string> ids;
    // The environment variable names the text file that holds the registry, and it must be set.
    std::ifstream registry(std::getenv("VANTORIX_REGISTRY"));
    for (std::string line; std::getline(registry, line);) {
        // The ending keeps out the subkeys, whose headings go on after the closing brace. What is
        // cut out lies between the heading's prefix and the final bracket, so an id keeps its
        // braces, as in the table of classes.
        if (line.starts_with(kHeading) && line.ends_with("}]"))
            ids.push_back(line.substr(kHeading.size(), line.size() - kHeading.size() - 1));
    }
    return ids;
}

TEST(ObjectMap, RegistersEveryClassInOrder)
{
    std::vector<std::string> expected;
    for (const RegisteredClass& entry : kRegisteredClasses)
        expected.emplace_back(entry.clsid);
    const os::SharedLibrary library(VANTORIX_ADAPTER_FILE);

    ASSERT_EQ(library.Find<HRESULT WINAPI()>("DllRegisterServer")(), S_OK);
    // Comparing the lists as a whole checks the order and also finds missing, extra or repeated
    // classes.
    EXPECT_EQ(RegisteredClassIds(), expected);

    ASSERT_EQ(library.Find<HRESULT WINAPI()>("DllUnregisterServer")(), S_OK);
    EXPECT_THAT(RegisteredClassIds(), testing::IsEmpty());
}

} // namespace
} // namespace vantorix::test
