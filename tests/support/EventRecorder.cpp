/*
 * Connects a sink to an object's connection point and records each event with its arguments as
 * text and its thread. Events arrive in Sink::Invoke, which stores them under a mutex and then
 * runs the test's handler, if there is one, outside it. Tests read copies of the list, so they may
 * do so while events still come in. The destructor does not disconnect: it closes the sink, which
 * goes on recording but runs no more handlers.
 */
#include "tests/support/EventRecorder.h"

#include "platform/com/SimpleObject.h"

#include <mutex>

namespace vantorix::test {

class EventRecorder::Sink final : public com::SimpleObject<IDispatch> {
public:
    Sink(REFIID dispinterface, Handler handler) : m_dispinterface(dispinterface), m_handler(std::move(handler)) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** result) override
    {
        // A source may ask for its own event interface, which is called through IDispatch, so that
        // id is answered as IDispatch.
        return SimpleObject::QueryInterface(iid == m_dispinterface ? __uuidof(IDispatch) : iid, result);
    }

    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }

    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID locale, WORD flags, DISPPARAMS* parameters, VARIANT*,
                                     EXCEPINFO*, UINT*) override
    {
        EXPECT_TRUE(iid == IID_NULL && locale == LOCALE_USER_DEFAULT && flags == DISPATCH_METHOD);
        FiredEvent event{id, {}, std::this_thread::get_id()};
        // DISPPARAMS holds the arguments last to first. Counting down restores their order: with
        // two, index 1 is read, then 0; with none, the loop does not run.
        for (UINT i = parameters->cArgs; i-- > 0;) {
            const VARIANT& argument = parameters->rgvarg[i];
            EXPECT_TRUE(argument.vt == VT_BSTR || argument.vt == VT_I4);
            // Numbers get a '#', so the number 1 becomes \"#1\" and differs from the text \"1\".
            event.arguments.push_back(argument.vt == VT_BSTR ? com::ToText(argument.bstrVal)
                                                             : '#' + std::to_string(argument.lVal));
        }
        if (!Record(event))
            return S_OK;
        // The mutex is free by now, so a handler may block or read the events without holding up
        // other threads.
        const HRESULT answer = m_handler(event);
        --m_runningHandlers;
        return answer;
    }

    std::vector<FiredEvent> Events()
    {
        const std::lock_guard lock(m_mutex);
        return m_events;
    }

    void Close()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_closed = true;
        }
        // No handler can start once m_closed is set, so the count only falls. The lock is released
        // first because a running handler may need it.
        EXPECT_TRUE(Eventually([&] { return m_runningHandlers == 0; }));
    }

private:
    // True when the handler is to run.
    bool Record(const FiredEvent& event)
    {
        const std::lock_guard lock(m_mutex);
        m_events.push_back(event);
        if (m_closed || !m_handler)
            return false;
        // Counting under the lock that also guards m_closed leaves no gap in which Close could see
        // 0 while a handler is about to start.
        ++m_runningHandlers;
        return true;
    }

    const IID m_dispinterface;
    const Handler m_handler;
    std::atomic<int> m_runningHandlers = 0;
    std::mutex m_mutex;
    std::vector<FiredEvent> m_events;
    bool m_closed = false;
};

std::ostream& operator<<(std::ostream& out, const FiredEvent& event)
{
    return out << event.id << ' ' << testing::PrintToString(event.arguments);
}

EventRecorder::EventRecorder(IUnknown* object, REFIID dispinterface, Handler handler) : m_dispinterface(dispinterface)
{
    *m_sink.Put() = new Sink(dispinterface, std::move(handler));
    com::ThrowIfFailed(PointOf(object)->Advise(m_sink.Get(), &m_cookie));
}

EventRecorder::~EventRecorder()
{
    m_sink->Close();
}

// The recorder keeps no reference to the object, which would prolong its life, so the caller has
// to pass it again.
HRESULT EventRecorder::Disconnect(IUnknown* object)
{
    return PointOf(object)->Unadvise(m_cookie);
}

std::vector<FiredEvent> EventRecorder::Events() const
{
    return m_sink->Events();
}

std::vector<FiredEvent> EventRecorder::Events(DISPID id) const
{
    std::vector<FiredEvent> events = Events();
    std::erase_if(events, [&](const FiredEvent& event) { return event.id != id; });
    return events;
}

// When the limit passes, the result is what has come so far, which can be fewer than `count`
// events.
std::vector<FiredEvent> EventRecorder::WaitFor(DISPID id, std::size_t count, std::chrono::milliseconds limit) const
{
    Eventually([&] { return Events(id).size() >= count; }, limit);
    return Events(id);
}

ComPtr<IConnectionPoint> EventRecorder::PointOf(IUnknown* object) const
{
    ComPtr<IConnectionPoint> point;
    com::ThrowIfFailed(Query<IConnectionPointContainer>(object)->FindConnectionPoint(m_dispinterface, point.Put()));
    return point;
}

} // namespace vantorix::test
