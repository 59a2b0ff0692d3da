#pragma once

#include "platform/com/ComPtr.h"
#include "platform/com/ObjectRoot.h"

#include <initializer_list>
#include <mutex>
#include <string_view>
#include <variant>
#include <vector>

namespace vantorix::com {

// The base of a class that has a connection point: it keeps the sinks of one dispinterface and fires events at them.
class EventSource {
protected:
    using Argument = std::variant<std::string_view, LONG>;

    explicit EventSource(const IID& dispinterface) noexcept : m_point(dispinterface) {}
    ~EventSource() = default;

    // Calls every sink in turn, on this thread and under no lock, with the arguments in their declared order.
    // The result is that of the last sink when it failed, else S_OK. An object that has been released fires nothing.
    HRESULT Fire(DISPID event, std::initializer_list<Argument> arguments) noexcept;

private:
    template <typename T>
    friend class Object;

    struct Connection {
        CONNECTDATA ToItem() const noexcept { return {ComPtr(sink).Detach(), cookie}; }

        ComPtr<IDispatch> sink; // Empty in a free slot.
        DWORD cookie = 0;
    };

    // A COM identity of its own that shares the life of its owner.
    class Point final : public IConnectionPoint {
    public:
        explicit Point(const IID& dispinterface) noexcept : iid(dispinterface) {}

        HRESULT STDMETHODCALLTYPE QueryInterface(REFIID wanted, void** result) override;
        ULONG STDMETHODCALLTYPE AddRef() override { return owner->Identity()->AddRef(); }
        ULONG STDMETHODCALLTYPE Release() override { return owner->Identity()->Release(); }
        HRESULT STDMETHODCALLTYPE GetConnectionInterface(IID* result) override;
        HRESULT STDMETHODCALLTYPE GetConnectionPointContainer(IConnectionPointContainer** container) override;
        HRESULT STDMETHODCALLTYPE Advise(IUnknown* sink, DWORD* cookie) override;
        HRESULT STDMETHODCALLTYPE Unadvise(DWORD cookie) override;
        HRESULT STDMETHODCALLTYPE EnumConnections(IEnumConnections** result) override;

        std::size_t SlotCount();
        ComPtr<IDispatch> SinkAt(std::size_t slot);

        const IID& iid;
        ObjectRoot* owner = nullptr;

    private:
        std::mutex m_mutex;
        std::vector<Connection> m_slots; // Never shrinks, so that a firing can walk it by index.
        DWORD m_lastCookie = 0;
    };

    Point m_point;
};

// IConnectionPointContainer for an object with one connection point, or with none when `point` is null.
HRESULT EnumConnectionPointsOf(IConnectionPoint* point, IEnumConnectionPoints** result) noexcept;
HRESULT FindConnectionPointOf(IConnectionPoint* point, REFIID iid, IConnectionPoint** result) noexcept;

} // namespace vantorix::com
