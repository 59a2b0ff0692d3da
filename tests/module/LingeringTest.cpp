/*
 * Unloads a library while its last object still waits to be destroyed on one of the library's own
 * threads. The first callback holds that thread until the host has let go, the second reports that
 * the object is gone, and a second load then shows that no count was left behind.
 */
#include "platform/com/Com.h"
#include "platform/os/Event.h"
#include "platform/os/SharedLibrary.h"
#include "tests/module/Process.h"

#include <gtest/gtest.h>

namespace vantorix::test {
namespace {

TEST(Lingering, TheLastObjectMayGoAfterTheHostHasUnloadedTheLibrary)
{
    // Static, so that the lambdas need no captures and can convert to plain function pointers.
    static os::Event unloaded, destroyed;
    std::optional<os::SharedLibrary> library(std::in_place, LINGERING_LIBRARY_FILE);
    library->Find<void(void (*)(), void (*)())>("DestroyBetween")([] { unloaded.Wait(); }, [] { destroyed.Set(); });
    library.reset();
    unloaded.Set();
    destroyed.Wait();

    library.emplace(LINGERING_LIBRARY_FILE);
    EXPECT_EQ(library->Find<HRESULT WINAPI()>("DllCanUnloadNow")(), S_OK);
    library.reset();
    EXPECT_FALSE(IsLibraryLoaded(LINGERING_LIBRARY_FILE));
}

} // namespace
} // namespace vantorix::test
