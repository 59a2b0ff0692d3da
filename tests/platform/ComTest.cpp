// The COM machinery, on a class of the test's own that fires events from a thread.

#include "platform/com/Module.h"
#include "platform/os/Event.h"
#include "tests/support/EventRecorder.h"

#include <cstring>
#include <thread>

namespace vantorix::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

const IID& kEvents = DIID__IAdminEvents;
constexpr DISPID kTick = 7;

// Borrows the ids of Analyze, but the tests create it directly and not by class id. The thread
// uses members of the object, so FinalRelease has to stop and join it before they are destroyed.
class Ticker : public com::CoClass<CLSID_Analyze, IAnalyze>, public com::EventSource {
public:
    Ticker() : EventSource(kEvents) {}

    HRESULT FinalConstruct() { return constructionResult; }

    // Also runs after a failed construction and for objects that never started a thread, hence the
    // check for joinable. It must not run on m_thread itself, because a thread cannot join itself.
    void FinalRelease()
    {
        m_stop.Set();
        if (m_thread.joinable())
            m_thread.join();
        ++finalReleases;
    }

    HRESULT Tick() { return Fire(kTick, {"first", "", LONG{-3}}); }

    void StartTicking()
    {
        // The new thread may fire at once, and a sink may then drop the last reference. Without
        // the pin, the final release could come before the assignment to m_thread and find no
        // thread to join.
        const com::Pin untilTheThreadIsStored(*this);
        m_thread = std::thread([this] {
            // Wait doubles as the pause between ticks: it times out after 1 ms until m_stop is
            // set.
            while (!m_stop.Wait(1ms))
                Tick();
        });
    }

    static inline HRESULT constructionResult = S_OK;
    // Atomic, because the final release may happen on another thread while a test polls the count.
    static inline std::atomic<int> finalReleases = 0;

private:
    os::Event m_stop;
    std::thread m_thread;
};

class Com : public testing::Test {
protected:
    Com()
    {
        Ticker::constructionResult = S_OK;
        Ticker::finalReleases = 0;
    }

    ~Com() override
    {
        // Each test must end without a living object. This is polled, since a final release may
        // still be under way on another thread.
        EXPECT_TRUE(Eventually([] { return com::CanUnloadNow() == S_OK; }));
    }
};

TEST_F(Com, AFailedConstructionLeavesNoObject)
{
    Ticker::constructionResult = E_UNEXPECTED;
    ComPtr<IAnalyze> object;
    EXPECT_EQ(com::Object<Ticker>::Create(nullptr, __uuidof(IAnalyze), object.PutVoid()), E_UNEXPECTED);
    EXPECT_FALSE(object);
    // The final release runs even though construction failed, so FinalRelease must cope with a
    // half-built object.
    EXPECT_EQ(Ticker::finalReleases, 1);
}

TEST_F(Com, EverySinkIsCalledAndTheLastOneAnswers)
{
    const auto ticker = com::Create<Ticker>();
    IUnknown* object = ticker.reference.Get();
    EXPECT_EQ(ticker->Tick(), S_OK);

    EventRecorder failing(object, kEvents, [](auto&) { return E_UNEXPECTED; });
    // With no sink the answer was S_OK, and now the only sink decides it. Below, the second sink
    // answers last: its S_FALSE counts as success and comes out as S_OK.
    EXPECT_EQ(ticker->Tick(), E_UNEXPECTED);
    EventRecorder succeeding(object, kEvents, [](auto&) { return S_FALSE; });
    EXPECT_EQ(ticker->Tick(), S_OK);

    // Two events show that its failure did not end the round before the second sink was called.
    EXPECT_EQ(failing.Events().size(), 2u);
    EXPECT_THAT(succeeding.Events(), ElementsAre(FiredEvent{kTick, {"first", "", "#-3"}}));
}

TEST_F(Com, ASinkMayDisconnectItselfAndOthersInsideAnEvent)
{
    const auto ticker = com::Create<Ticker>();
    IUnknown* object = ticker.reference.Get();
    // Declared before either is filled, because the handler of the first refers to both.
    std::optional<EventRecorder> first, second;
    first.emplace(object, kEvents, [&](auto&) {
        EXPECT_EQ(first->Disconnect(object), S_OK);
        // The second sink is connected but has not been called in this round, and it must now be
        // passed over.
        return second->Disconnect(object);
    });
    second.emplace(object, kEvents);
    const EventRecorder third(object, kEvents);

    ticker->Tick();
    const EventRecorder inAFreedSlot(object, kEvents);
    // The old cookie must stay dead, even if a newer connection has taken its place in the list.
    EXPECT_EQ(first->Disconnect(object), CONNECT_E_NOCONNECTION);
    ticker->Tick();

    // The first saw only the round in which it left, the third saw both, and the late one saw only
    // the second round.
    EXPECT_EQ(first->Events().size(), 1u);
    EXPECT_THAT(second->Events(), IsEmpty());
    EXPECT_EQ(third.Events().size(), 2u);
    EXPECT_EQ(inAFreedSlot.Events().size(), 1u);
}

TEST_F(Com, ConnectionsAreEnumeratedAsASnapshot)
{
    const auto ticker = com::Create<Ticker>();
    IUnknown* object = ticker.reference.Get();
    EventRecorder gone(object, kEvents), a(object, kEvents), b(object, kEvents);
    gone.Disconnect(object);

    ComPtr<IEnumConnectionPoints> points;
    ComPtr<IConnectionPoint> point;
    ComPtr<IEnumConnections> connections, clone;
    ASSERT_EQ(ticker->EnumConnectionPoints(points.Put()), S_OK);
    ASSERT_EQ(points->Next(1, point.Put(), nullptr), S_OK);
    ASSERT_EQ(point->EnumConnections(connections.Put()), S_OK);
    // The enumerator already exists, so it keeps both a and b. After Skip(1) one is left, so
    // Skip(2) gives S_FALSE, and after Reset it succeeds again.
    a.Disconnect(object);
    EXPECT_EQ(connections->Skip(1), S_OK);
    // The clone starts at the current position, after a, and is not moved by the later Skip and
    // Reset.
    ASSERT_EQ(connections->Clone(clone.Put()), S_OK);
    EXPECT_EQ(connections->Skip(2), S_FALSE);
    connections->Reset();
    EXPECT_EQ(connections->Skip(2), S_OK);

    CONNECTDATA found[2] = {};
    ULONG fetched = 0;
    EXPECT_EQ(clone->Next(2, found, &fetched), S_FALSE);
    ASSERT_EQ(fetched, 1u);
    // Next hands out a reference of its own for each entry, which the caller has to release.
    found[0].pUnk->Release();
    // The cookie is that of b, so b finds its connection already gone.
    EXPECT_EQ(point->Unadvise(found[0].dwCookie), S_OK);
    EXPECT_EQ(b.Disconnect(object), CONNECT_E_NOCONNECTION);

    DWORD cookie = 1;
    // The enumerator does not offer the event interface, so it is refused as a sink and the cookie
    // is set to zero.
    EXPECT_EQ(point->Advise(points.Get(), &cookie), CONNECT_E_CANNOTCONNECT);
    EXPECT_EQ(cookie, 0u);
}

TEST_F(Com, TheLastReferenceMayGoInsideTheObjectsOwnEvent)
{
    auto ticker = com::Create<Ticker>();
    const EventRecorder sink(ticker.reference.Get(), kEvents, [&](auto&) {
        // Runs on the ticking thread. The final release has to happen elsewhere, or that thread
        // would try to join itself.
        ticker.reference.Reset();
        return S_OK;
    });
    ticker->StartTicking();
    EXPECT_TRUE(Eventually([] { return Ticker::finalReleases == 1; }));
    EXPECT_EQ(sink.Events().size(), 1u);
}

TEST_F(Com, TheLastReleaseDoesNotWaitForABlockedSinkAndIsFinal)
{
    auto ticker = com::Create<Ticker>();
    const com::WeakRef weak(*ticker.object);
    os::Event released;
    const EventRecorder sink(ticker.reference.Get(), kEvents, [&](auto&) {
        EXPECT_TRUE(released.Wait(kPatience));
        return S_OK;
    });
    ticker->StartTicking();
    // From here on the sink is blocked inside an event until released is set.
    sink.WaitFor(kTick);
    EXPECT_EQ(weak.Query<IAnalyze>().Get(), ticker.reference.Get());

    ticker.reference.Reset();
    // Reset has returned, but the running event still holds the object back from its final
    // release. Even so, the weak reference can no longer bring it to life.
    EXPECT_EQ(Ticker::finalReleases, 0);
    EXPECT_FALSE(weak || weak.Lock() || weak.Query<IAnalyze>());
    released.Set();
    EXPECT_TRUE(Eventually([] { return Ticker::finalReleases == 1; }));
}

TEST(Bstr, KeepsWindowsLayoutAndConvertsEightBitText)
{
    const Bstr text("caf\xE9");
    UINT prefix = 0;
    // A BSTR has its length in bytes in front of the first character. Four characters of two bytes
    // make 8, without the terminator.
    std::memcpy(&prefix, reinterpret_cast<const char*>(text.Get()) - sizeof prefix, sizeof prefix);
    EXPECT_EQ(prefix, 8u);
    EXPECT_EQ(std::basic_string<OLECHAR>(text.Get()), OLESTR("caf\u00E9"));
    EXPECT_EQ(text.Text(), "caf\xE9");
    // A character that does not fit into eight bits becomes a question mark.
    EXPECT_EQ(com::ToText(OLESTR("a\u4E2D")), "a?");
    EXPECT_TRUE(Bstr(std::string_view()));
    // An odd byte count and a zero in the middle must both survive the copy.
    EXPECT_EQ(SysStringByteLen(Bstr::Copy(Bstr::FromBytes("a\0b", 3).Get()).Get()), 3u);
}

} // namespace
} // namespace vantorix::test
