/*
 * Tests the list that maps a key such as a host and port to a living stream device. The list does
 * not keep devices alive: a search gives a handle that has to be locked, and a device takes itself
 * off the list when its last reference goes. The tests therefore release devices at chosen
 * moments, also on a second thread, and look at what the list still finds.
 */
#include "adapter/module/SingletonAdapter.h"
#include "platform/com/Object.h"

#include "VantorixAdapter.h"

#include <gtest/gtest.h>

#include <thread>

namespace vantorix {

// The list never looks inside a device, so the smallest COM class can stand for one.
class CStreamDevice : public com::CoClass<CLSID_StreamDevice, IAnalyze> {
public:
    // Removal goes by the device and not by its key, so a device that was refused a key cannot
    // remove its owner when it goes.
    void FinalRelease() { CSingletonAdapter::CamListRemoveEntry(this); }
};

namespace {

using List = CSingletonAdapter;

struct Device : com::Created<CStreamDevice> {
    Device() : Created(com::Create<CStreamDevice>()) {}

    bool Register(const char* key) const { return List::CamListAddEntry(key, List::Device(*object)); }

    IUnknown* AsSeenByHost() const { return reference.Get(); }
};

class CameraList : public testing::Test {
    void TearDown() override
    {
        // Waits until the module counts no objects, so that one test's devices cannot reach into
        // the next.
        while (com::CanUnloadNow() != S_OK)
            std::this_thread::yield();
    }
};

TEST_F(CameraList, AKeyNamesOneDeviceUntilThatDeviceGoes)
{
    Device first, refused, otherPort;
    EXPECT_TRUE(first.Register("cam:554"));
    EXPECT_FALSE(refused.Register("cam:554"));
    EXPECT_TRUE(otherPort.Register("cam:8554"));

    // The key has to stay with the first device although the refused one asked for the same key
    // and is now gone.
    refused.reference.Reset();
    EXPECT_EQ(List::CamListFindEntry("cam:554").Lock().Get(), first.object);
    first.reference.Reset();
    EXPECT_FALSE(List::CamListFindEntry("cam:554"));
    EXPECT_TRUE(List::CamListFindEntry("cam:8554"));
}

TEST_F(CameraList, FindsADeviceByItsComIdentity)
{
    const Device a, b, unregistered;
    a.Register("a:0");
    b.Register("b:0");
    EXPECT_EQ(List::GetStreamDevice(b.AsSeenByHost()).Lock().Get(), b.object);
    EXPECT_FALSE(List::GetStreamDevice(unregistered.AsSeenByHost()));
    EXPECT_FALSE(List::GetStreamDevice(nullptr));
}

TEST_F(CameraList, AReleasedDeviceThatLingersHasGivenUpItsKey)
{
    Device lingering;
    const Device successor;
    lingering.Register("cam:554");
    {
        // The pin keeps the object's memory while its last counted reference goes. From then on
        // the key must be free, although the object still exists.
        const com::Pin stillInAnEvent(*lingering.object);
        lingering.reference.Reset();
        EXPECT_FALSE(List::CamListFindEntry("cam:554"));
        EXPECT_TRUE(successor.Register("cam:554"));
    }
    EXPECT_TRUE(List::CamListRemoveEntry(lingering.object));
    // Removing the old device must leave the successor's entry under the same key.
    EXPECT_EQ(List::CamListFindEntry("cam:554").Lock().Get(), successor.object);
}

TEST_F(CameraList, ASearchNeverRevivesADeviceThatIsGoing)
{
    const Device wanted;
    wanted.Register("z:0");
    std::atomic<bool> done = false;
    std::thread churn([&] {
        // Each temporary device dies at the end of its statement, so the search keeps meeting
        // devices that are just going. Registering under the same key succeeds only if the one
        // before has given it up.
        for (int i = 0; i < 5000; ++i)
            EXPECT_TRUE(Device().Register("a:0"));
        done = true;
    });
    while (!done)
        EXPECT_TRUE(List::GetStreamDevice(wanted.AsSeenByHost()).Names(wanted.object));
    churn.join();
}

} // namespace
} // namespace vantorix
