// What all classes have in common, and the classes that do nothing else.

#include "platform/com/SimpleObject.h"
#include "tests/support/EventRecorder.h"

#include <thread>

namespace vantorix::test {
namespace {

// Bits that are combined in Class::traits.
enum Trait { kNone = 0, kConnectable = 1, kClassInfo = 2 };

// What is expected of one class. The first interface in the list is also the one that the
// aggregation test asks for.
struct Class {
    const char* name;
    const CLSID& clsid;
    std::vector<IID> interfaces;
    const IID& events;
    int traits;
};

// A new class needs a row here to be covered, since the tests below walk through this table.
// Compress, Analyze, RetrievalStream and DrawAnnotations have an event interface listed, but no
// connection point to offer for it.
const Class kClasses[] = {
    {"StreamDevice",
     CLSID_StreamDevice,
     {IID_IStreamDevice, IID_IStreamDevice2},
     DIID__IStreamDeviceEvents,
     kConnectable | kClassInfo},
    {"StreamDeviceAnalytics",
     CLSID_StreamDeviceAnalytics,
     {IID_IStreamDeviceAnalytics},
     DIID__IStreamDeviceAnalyticsEvents,
     kConnectable},
    {"Adaptor", CLSID_Adaptor, {IID_IAdaptor, IID_IAdaptor2}, DIID__IAdaptorEvents, kConnectable | kClassInfo},
    {"Admin", CLSID_Admin, {IID_IAdmin}, DIID__IAdminEvents, kConnectable | kClassInfo},
    {"CameraHead",
     CLSID_CameraHead,
     {IID_ICameraHead, IID_ICameraHead2},
     DIID__ICameraHeadEvents,
     kConnectable | kClassInfo},
    {"CameraHeadComs",
     CLSID_CameraHeadComs,
     {IID_ICameraHeadComs},
     DIID__ICameraHeadComsEvents,
     kConnectable | kClassInfo},
    {"LiveStream",
     CLSID_LiveStream,
     {IID_ILiveStream, IID_ILiveStream2},
     DIID__ILiveStreamEvents,
     kConnectable | kClassInfo},
    {"Packet", CLSID_Packet, {IID_IPacket, IID_IPacket2}, DIID__IPacketEvents, kConnectable | kClassInfo},
    {"Compress", CLSID_Compress, {IID_ICompress}, DIID__ICompressEvents, kNone},
    {"Decompress",
     CLSID_Decompress,
     {IID_IDecompress, IID_IDecompress2},
     DIID__IDecompressEvents,
     kConnectable | kClassInfo},
    {"Analyze", CLSID_Analyze, {IID_IAnalyze}, DIID__IAnalyzeEvents, kNone},
    {"RetrievalStream", CLSID_RetrievalStream, {IID_IRetrievalStream}, DIID__IRetrievalStreamEvents, kNone},
    {"DrawAnnotations", CLSID_DrawAnnotations, {IID_IDrawAnnotations}, DIID__IDrawAnnotationsEvents, kNone},
};

using Classes = HostTest;

TEST_F(Classes, AnswerTheirOwnInterfacesUnderOneIdentity)
{
    for (const Class& tested : kClasses) {
        SCOPED_TRACE(tested.name);
        const auto object = Create<IUnknown>(tested.clsid);
        const auto support = Query<ISupportErrorInfo>(object.Get());
        ASSERT_TRUE(support);
        for (const Class& other : kClasses) {
            // Every object is asked for the interfaces of every class, so an interface that turns
            // up in the wrong class is found as well.
            for (const IID& iid : other.interfaces) {
                const bool own = &other == &tested;
                ComPtr<IUnknown> found;
                EXPECT_EQ(object->QueryInterface(iid, found.PutVoid()), own ? S_OK : E_NOINTERFACE);
                // COM requires that IUnknown be the same pointer from whichever interface it is
                // asked for. For a foreign interface nothing was found, so both sides are null.
                EXPECT_EQ(Query<IUnknown>(found.Get()).Get(), own ? object.Get() : nullptr);
                EXPECT_EQ(support->InterfaceSupportsErrorInfo(iid), own ? S_OK : S_FALSE);
            }
        }
        // Error reports are promised for the class's own interfaces, not for IUnknown.
        EXPECT_EQ(support->InterfaceSupportsErrorInfo(IID_IUnknown), S_FALSE);
        EXPECT_FALSE(Query<IDispatch>(object.Get()));
    }
}

TEST_F(Classes, OfferTheirConnectionPointAndClassInformation)
{
    for (const Class& tested : kClasses) {
        SCOPED_TRACE(tested.name);
        const auto container = Create<IConnectionPointContainer>(tested.clsid);
        const bool connectable = tested.traits & kConnectable;
        ComPtr<IConnectionPoint> point;
        ComPtr<IEnumConnectionPoints> points;
        // The events are called through IDispatch, but the connection point answers to the
        // identifier of its own event interface alone.
        EXPECT_EQ(container->FindConnectionPoint(IID_IDispatch, point.Put()), CONNECT_E_NOCONNECTION);
        EXPECT_EQ(container->FindConnectionPoint(tested.events, point.Put()),
                  connectable ? S_OK : CONNECT_E_NOCONNECTION);
        // The enumerator exists even for a class without a connection point. It is then empty, so
        // that skipping one element gives S_FALSE.
        ASSERT_EQ(container->EnumConnectionPoints(points.Put()), S_OK);
        EXPECT_EQ(points->Skip(1), connectable ? S_OK : S_FALSE);

        const auto info = Query<IProvideClassInfo2>(container.Get());
        EXPECT_EQ(static_cast<bool>(info), (tested.traits & kClassInfo) != 0);
        EXPECT_EQ(static_cast<bool>(Query<IProvideClassInfo>(container.Get())), static_cast<bool>(info));
        GUID source{};
        // A class without class information passes here, since its absence was checked above.
        // Otherwise the default source must be the event interface from the table.
        EXPECT_TRUE(!info ||
                    (info->GetGUID(GUIDKIND_DEFAULT_SOURCE_DISP_IID, &source) == S_OK && source == tested.events));
    }
}

TEST_F(Classes, CanBeAggregated)
{
    struct Outer : com::SimpleObject<IUnknown> {};
    for (const Class& tested : kClasses) {
        SCOPED_TRACE(tested.name);
        // Members of this list are destroyed in reverse order, so the inner object is released
        // before the outer one on which it depends.
        ComPtr<IUnknown> outer, inner, found;
        *outer.Put() = new Outer;
        const auto factory = FactoryOf(tested.clsid);
        // While it is being aggregated, an object may be asked for IUnknown alone. Otherwise the
        // outer object could not get hold of the inner one's private IUnknown.
        EXPECT_EQ(factory->CreateInstance(outer.Get(), tested.interfaces[0], inner.PutVoid()), CLASS_E_NOAGGREGATION);
        ASSERT_EQ(factory->CreateInstance(outer.Get(), IID_IUnknown, inner.PutVoid()), S_OK);
        ASSERT_EQ(inner->QueryInterface(tested.interfaces[0], found.PutVoid()), S_OK);

        // The private IUnknown answers for the inner object itself, while an interface obtained
        // through it answers with the identity of the outer object.
        EXPECT_EQ(Query<IUnknown>(inner.Get()).Get(), inner.Get());
        EXPECT_EQ(Query<IUnknown>(found.Get()).Get(), outer.Get());
        // Asking for the interface raised the outer object's count from 1 to 2, and this release
        // brings it back to 1. Detach keeps the smart pointer from releasing the same reference
        // again.
        EXPECT_EQ(found.Detach()->Release(), 1u) << "the reference was the outer object's";
    }
}

TEST_F(Classes, ObjectsAndServerLocksKeepTheLibraryLoaded)
{
    auto object = Create<IAnalyze>(CLSID_Analyze);
    EXPECT_EQ(CanUnloadAdapter(), S_FALSE);
    object.Reset();
    EXPECT_EQ(CanUnloadAdapter(), S_OK);

    // The lock is taken through one temporary factory and given back through another, so it has to
    // be counted for the library and not in the factory.
    FactoryOf(CLSID_Analyze)->LockServer(TRUE);
    EXPECT_EQ(CanUnloadAdapter(), S_FALSE);
    FactoryOf(CLSID_Analyze)->LockServer(FALSE);

    // An interface identifier is no class identifier, so the adapter has no factory for it.
    EXPECT_THAT([] { FactoryOf(IID_IAnalyze); },
                testing::Throws<com::ComError>(testing::Property(&com::ComError::Result, CLASS_E_CLASSNOTAVAILABLE)));
}

TEST_F(Classes, AReportReplacesTheEarlierOneOnItsThreadOnly)
{
    const auto draw = Create<IDrawAnnotations>(CLSID_DrawAnnotations);
    EXPECT_EQ(draw->Initialize(nullptr, nullptr, nullptr), E_NOTIMPL);
    // Both calls leave a report on this thread, and the one from Draw must replace the one from
    // Initialize.
    EXPECT_EQ(draw->Draw(nullptr, nullptr), E_NOTIMPL);
    std::thread([&] {
        // The new thread starts without a report although the main thread has one waiting. It then
        // makes and takes its own, which must not disturb the main thread's.
        EXPECT_EQ(TakeError(), std::nullopt);
        EXPECT_EQ(draw->GetBitmapInfo(nullptr), E_NOTIMPL);
        EXPECT_EQ(TakeError(), Error(CLSID_DrawAnnotations, "GetBitmapInfo", Message::NotImplemented));
    }).join();

    const auto error = TakeError();
    ASSERT_EQ(error, Error(CLSID_DrawAnnotations, "Draw", Message::NotImplemented));
    EXPECT_EQ(error->description, "This functionality hasnt been implemented");
    // Taking a report removes it, so a second attempt finds nothing.
    EXPECT_EQ(TakeError(), std::nullopt);
}

TEST_F(Classes, ARetrievalStreamRefusesEverythingWithoutAReport)
{
    const auto stream = Create<IRetrievalStream>(CLSID_RetrievalStream);
    // The calls are made in order while the list is built, before the first result is compared.
    for (const HRESULT result :
         {stream->StartStreaming(), stream->StopStreaming(), stream->GetStreamParameters(nullptr),
          stream->ChangeRetrievalParameters(nullptr), stream->Step(1), stream->CancelBlockingCalls()})
        EXPECT_EQ(result, E_NOTIMPL);
    // E_NOTIMPL comes without a report here, unlike in DrawAnnotations, where the same result
    // brings one.
    EXPECT_EQ(TakeError(), std::nullopt);
}

TEST_F(Classes, APassThroughChannelHasNoDevice)
{
    const auto channel = Create<ICameraHeadComs>(CLSID_CameraHeadComs);
    // Opening succeeds without a device; the lack of one shows when something is sent.
    EXPECT_EQ(channel->Open(), S_OK);
    EXPECT_EQ(channel->Send(nullptr), E_INVALIDARG);
    EXPECT_EQ(TakeError(), Error(CLSID_CameraHeadComs, "Send", Message::InvalidParameters));
    // An empty string is a valid argument, unlike null, so the call gets past the argument check
    // and fails for want of a device.
    EXPECT_EQ(channel->Send(Bstr("").Get()), E_FAIL);
    EXPECT_EQ(TakeError(), Error(CLSID_CameraHeadComs, "Send", Message::NotInitialized));

    // Starts at 5 to prove that the call writes the 0. The count may also be left out, as the last
    // call shows.
    ULONG received = 5;
    EXPECT_EQ(channel->Receive(nullptr, 600000, &received), S_OK);
    EXPECT_EQ(received, 0u);
    EXPECT_EQ(channel->Receive(nullptr, 0, nullptr), S_OK);
}

} // namespace
} // namespace vantorix::test
