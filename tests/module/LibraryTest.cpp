/*
 * Loads the adapter into the test process, uses it through its exported functions and unloads it,
 * watching the loader, the log file and the thread count. Load and Unload take and drop the handle
 * in m_library, while CreateObject goes from DllGetClassObject through the class factory, so no
 * registration is needed. Dropping the handle need not unload at once, since objects and threads
 * can hold the library longer; the tests therefore wait with Eventually until IsLoaded turns
 * false.
 */
#include "platform/os/SharedLibrary.h"
#include "simulator/Device.h"
#include "tests/module/Process.h"
#include "tests/support/LogFixture.h"
#include "tests/support/Usage.h"

#include <cstdlib>
#include <thread>

// Each case loads the adapter itself and needs a process in which nothing else has.
namespace vantorix::test {
namespace {

class LibraryTest : public LogFixture {
protected:
    void Load() { m_library.emplace(VANTORIX_ADAPTER_FILE); }
    void Unload() { m_library.reset(); }
    static bool IsLoaded() { return IsLibraryLoaded(VANTORIX_ADAPTER_FILE); }

    HRESULT CanUnloadNow() const { return m_library->Find<HRESULT WINAPI()>("DllCanUnloadNow")(); }

    HRESULT GetFactory(REFCLSID clsid, ComPtr<IClassFactory>& factory) const
    {
        // Looked up at each call, because the address would not outlast an Unload.
        const auto get = m_library->Find<HRESULT WINAPI(REFCLSID, REFIID, void**)>("DllGetClassObject");
        return get(clsid, __uuidof(IClassFactory), factory.PutVoid());
    }

    template <typename Interface = IUnknown>
    ComPtr<Interface> CreateObject(REFCLSID clsid = CLSID_Analyze) const
    {
        ComPtr<IClassFactory> factory;
        ComPtr<Interface> object;
        // A failure throws, since the ASSERT macros cannot be used in a function that returns a
        // value. The factory is released on return, leaving only the object to hold the library.
        com::ThrowIfFailed(GetFactory(clsid, factory));
        com::ThrowIfFailed(factory->CreateInstance(nullptr, __uuidof(Interface), object.PutVoid()));
        return object;
    }

    std::optional<os::SharedLibrary> m_library;
};

TEST_F(LibraryTest, LoadsUnloadsAndLoadsAgain)
{
    Set("QORAdapterLog", 1);
    // The first round unloads a library that was never asked for anything, the second one that has
    // created an object.
    for (const bool isUsed : {false, true}) {
        Load();
        EXPECT_TRUE(std::filesystem::exists(m_log));
        if (isUsed) {
            ComPtr<IClassFactory> factory;
            // The id of an interface is not that of a class, so no factory may come back.
            EXPECT_EQ(GetFactory(IID_IAnalyze, factory), CLASS_E_CLASSNOTAVAILABLE);
            const auto object = CreateObject();
            EXPECT_EQ(CanUnloadNow(), S_FALSE);
        }
        EXPECT_EQ(CanUnloadNow(), S_OK);

        Unload();
        ASSERT_TRUE(Eventually([] { return !IsLoaded(); }));
        // Windows refuses this while the file is open.
        EXPECT_TRUE(std::filesystem::remove(m_log));
    }
}

// Each time, a session starts the threads of a device with alarm contacts and a camera head, and the library goes while
// the last of them may still be on their way out.
TEST_F(LibraryTest, LoadsAndUnloadsOverAndOverWithoutKeepingAThread)
{
    constexpr int kCycles = 20;
    const simulator::Device simulated({.model = "KTLB1"});
    const auto cycle = [&] {
        Load();
        {
            // The inner block releases all objects before Unload; one left alive would keep the
            // library in memory.
            const auto adaptor = CreateObject<IAdaptor>(CLSID_Adaptor);
            ComPtr<IStreamDevice> device;
            ASSERT_EQ(adaptor->OpenStreamDevice(Bstr(simulated.ConnectionDocument()).Get(), device.Put()), S_OK);
            ASSERT_EQ(device->GetConfiguration(Bstr().Put()), S_OK);
            const auto head = CreateObject<ICameraHead>(CLSID_CameraHead);
            ASSERT_EQ(head->Initialize(nullptr, device.Get(), nullptr), S_OK);
        }
        Unload();
        ASSERT_TRUE(Eventually([] { return !IsLoaded(); }));
    };

    // The first cycles start what the process and its runtime keep for later.
    for (int done = 0; done < 3 && !HasFailure(); ++done)
        cycle();
    const std::int64_t before = CurrentUsage().threads;
    for (int done = 0; done < kCycles && !HasFailure(); ++done)
        cycle();
    // Shows that the count was really read, without which the comparison below would mean nothing.
    ASSERT_GT(before, 0);
    std::int64_t now = 0;
    EXPECT_TRUE(Eventually([&] { return (now = CurrentUsage().threads) <= before; }))
        << now << " threads, " << before << " before";
    // One login for each cycle, 3 + 20 = 23, proves that every cycle reached the device.
    EXPECT_EQ(simulated.Logins(), 3 + kCycles);
}

TEST_F(LibraryTest, FollowsTheSettingsWhileLoaded)
{
    Load();
    EXPECT_FALSE(std::filesystem::exists(m_log));
    Set("QORAdapterLog", 1);
    // Nothing is called in the library after the change, so it must notice the setting by itself.
    EXPECT_TRUE(Eventually([&] { return std::filesystem::exists(m_log); }));
    Unload();
}

TEST_F(LibraryTest, StaysInMemoryWhenUnloadedWithAnObjectAlive)
{
    Load();
    auto object = CreateObject();
    Unload();
    ASSERT_TRUE(IsLoaded());
    // A call into the object shows that its code is still mapped.
    EXPECT_TRUE(Query<IAnalyze>(object.Get()));

    // A new handle is held while the last object goes, so that Unload can then really remove the
    // library.
    Load();
    object = {};
    Unload();
    EXPECT_TRUE(Eventually([] { return !IsLoaded(); }));
}

TEST_F(LibraryTest, TheProcessEndsWithObjectsAliveAndThreadsAtWork)
{
    constexpr int kExitCode = 42;
    const auto host = [&] {
        Set("QORAdapterLog", 1);
        Load();
        const auto object = CreateObject();
        std::thread([&] {
            for (;;)
                CreateObject();
        }).detach();
        // The watcher is then busy too.
        Set("QORAdapterLogLevel", L_LOOP);
        // std::exit does not unwind the stack, so the object is still alive, and the detached
        // thread is still creating others, while the process shuts down.
        std::exit(kExitCode);
    };
    // This style runs the test program anew for the case, so the child does not start as a fork of
    // a process that already has threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(host(), testing::ExitedWithCode(kExitCode), "");
}

} // namespace
} // namespace vantorix::test
