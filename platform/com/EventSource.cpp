#include "platform/com/EventSource.h"

#include "platform/com/Bstr.h"
#include "platform/com/Enumerator.h"

#include <algorithm>
#include <iterator>

namespace vantorix::com {
namespace {

struct Variant : VARIANT {
    Variant() noexcept : VARIANT() {}
    Variant(const Variant&) = delete;
    Variant& operator=(const Variant&) = delete;
    ~Variant() { VariantClear(this); }

    void Assign(LONG number) noexcept
    {
        lVal = number;
        vt = VT_I4;
    }

    void Assign(std::string_view text)
    {
        bstrVal = Bstr(text).Detach();
        vt = VT_BSTR;
    }
};
static_assert(sizeof(Variant) == sizeof(VARIANT), "a sink indexes the arguments as VARIANTs");

// Every sink gets strings of its own, so that one which scribbles on them cannot mislead the next.
template <typename Arguments>
HRESULT Call(IDispatch& sink, DISPID event, const Arguments& arguments)
{
    std::vector<Variant> reversed(arguments.size());
    auto target = reversed.rbegin();
    for (const auto& argument : arguments)
        std::visit([&](auto value) { target++->Assign(value); }, argument);

    DISPPARAMS parameters{reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
    Variant ignored;
    return sink.Invoke(event, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &parameters, &ignored, nullptr, nullptr);
}

struct OwnedPoint {
    IConnectionPoint* ToItem() const noexcept { return ComPtr(point).Detach(); }

    ComPtr<IConnectionPoint> point;
};

} // namespace

HRESULT EventSource::Fire(DISPID event, std::initializer_list<Argument> arguments) noexcept
{
    const Pin pin(*m_point.owner);
    if (!pin)
        return S_OK;

    HRESULT result = S_OK;
    const std::size_t slots = m_point.SlotCount();
    for (std::size_t slot = 0; slot < slots; ++slot) {
        try {
            if (const ComPtr<IDispatch> sink = m_point.SinkAt(slot))
                result = Call(*sink, event, arguments);
        } catch (const std::bad_alloc&) {
            result = E_OUTOFMEMORY;
        } catch (...) {
            result = E_FAIL;
        }
    }
    return FAILED(result) ? result : S_OK;
}

HRESULT EventSource::Point::QueryInterface(REFIID wanted, void** result)
{
    return HandOut(wanted == __uuidof(IUnknown) || wanted == __uuidof(IConnectionPoint) ? this : nullptr, result);
}

HRESULT EventSource::Point::GetConnectionInterface(IID* result)
{
    if (!result)
        return E_POINTER;
    *result = iid;
    return S_OK;
}

HRESULT EventSource::Point::GetConnectionPointContainer(IConnectionPointContainer** container)
{
    return owner->Identity()->QueryInterface(__uuidof(IConnectionPointContainer), reinterpret_cast<void**>(container));
}

HRESULT EventSource::Point::Advise(IUnknown* sink, DWORD* cookie)
try {
    if (cookie)
        *cookie = 0;
    if (!sink || !cookie)
        return E_POINTER;
    ComPtr<IDispatch> dispatch;
    if (FAILED(sink->QueryInterface(iid, dispatch.PutVoid())))
        return CONNECT_E_CANNOTCONNECT;

    const std::lock_guard lock(m_mutex);
    auto slot = std::find_if(m_slots.begin(), m_slots.end(), [](const Connection& c) { return !c.sink; });
    if (slot == m_slots.end())
        slot = m_slots.emplace(slot);
    *cookie = ++m_lastCookie;
    *slot = {std::move(dispatch), *cookie};
    return S_OK;
} catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
}

HRESULT EventSource::Point::Unadvise(DWORD cookie)
{
    ComPtr<IDispatch> leaving; // Released after the lock: that runs the host's code.
    const std::lock_guard lock(m_mutex);
    for (Connection& connection : m_slots) {
        if (connection.sink && connection.cookie == cookie) {
            leaving = std::move(connection.sink);
            return S_OK;
        }
    }
    return CONNECT_E_NOCONNECTION;
}

HRESULT EventSource::Point::EnumConnections(IEnumConnections** result)
try {
    std::vector<Connection> connected;
    {
        const std::lock_guard lock(m_mutex);
        std::copy_if(m_slots.begin(), m_slots.end(), std::back_inserter(connected),
                     [](const Connection& c) { return static_cast<bool>(c.sink); });
    }
    return Enumerator<IEnumConnections, CONNECTDATA, Connection>::Create(connected, result);
} catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
}

std::size_t EventSource::Point::SlotCount()
{
    const std::lock_guard lock(m_mutex);
    return m_slots.size();
}

ComPtr<IDispatch> EventSource::Point::SinkAt(std::size_t slot)
{
    const std::lock_guard lock(m_mutex);
    return m_slots[slot].sink;
}

HRESULT EnumConnectionPointsOf(IConnectionPoint* point, IEnumConnectionPoints** result) noexcept
try {
    const std::vector<OwnedPoint> points(point ? 1 : 0, {ComPtr(point)});
    return Enumerator<IEnumConnectionPoints, IConnectionPoint*, OwnedPoint>::Create(points, result);
} catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
}

HRESULT FindConnectionPointOf(IConnectionPoint* point, REFIID iid, IConnectionPoint** result) noexcept
{
    if (!result)
        return E_POINTER;
    IID offered{};
    const bool found = point && SUCCEEDED(point->GetConnectionInterface(&offered)) && offered == iid;
    *result = found ? ComPtr(point).Detach() : nullptr;
    return found ? S_OK : CONNECT_E_NOCONNECTION;
}

} // namespace vantorix::com
