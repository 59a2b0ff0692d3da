// What every COM client needs; a real host has a library for this.
#pragma once

#include "VantorixAdapter.h"

#include <ocidl.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <stdexcept>
#include <string>

struct Releaser {
    void operator()(IUnknown* object) const { object->Release(); }
    void operator()(BSTR text) const { SysFreeString(text); }
};

template <typename T>
using Owned = std::unique_ptr<T, Releaser>;

// An out parameter that hands what it receives to its owner.
template <typename T>
class Out {
public:
    explicit Out(Owned<T>& owner) : m_owner(owner) {}
    ~Out() { m_owner.reset(m_received); }

    operator T**() { return &m_received; }
    operator void**() { return reinterpret_cast<void**>(&m_received); }

private:
    Owned<T>& m_owner;
    T* m_received = nullptr;
};

inline Owned<OLECHAR> ToBstr(const std::string& text)
{
    const int length = MultiByteToWideChar(CP_THREAD_ACP, 0, text.data(), text.size(), nullptr, 0);
    Owned<OLECHAR> wide(SysAllocStringLen(nullptr, length));
    MultiByteToWideChar(CP_THREAD_ACP, 0, text.data(), text.size(), wide.get(), length);
    return wide;
}

inline std::string ToText(BSTR wide)
{
    const int length = SysStringLen(wide);
    std::string text(WideCharToMultiByte(CP_THREAD_ACP, 0, wide, length, nullptr, 0, nullptr, nullptr), '\0');
    WideCharToMultiByte(CP_THREAD_ACP, 0, wide, length, text.data(), text.size(), nullptr, nullptr);
    return text;
}

// A method that fails usually leaves its reason in the thread's error object.
inline void Check(HRESULT result, const std::string& call)
{
    if (SUCCEEDED(result))
        return;
    Owned<IErrorInfo> error;
    Owned<OLECHAR> reason;
    GetErrorInfo(0, Out(error));
    if (error)
        error->GetDescription(Out(reason));
    throw std::runtime_error(call + " failed. " + ToText(reason.get()));
}

#ifdef _WIN32
// The adapter fires its events on threads of its own, which suits the multithreaded apartment.
struct Apartment {
    Apartment() { Check(CoInitializeEx(nullptr, COINIT_MULTITHREADED), "CoInitializeEx"); }
    ~Apartment() { CoUninitialize(); }
};

inline void CreateObject(REFCLSID clsid, REFIID iid, void** object)
{
    Check(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, iid, object), "CoCreateInstance");
}
#else
// Linux has no COM runtime: the host asks the library for its class factories itself.
struct Apartment {};

STDAPI DllGetClassObject(REFCLSID clsid, REFIID iid, void** factory);

inline void CreateObject(REFCLSID clsid, REFIID iid, void** object)
{
    Owned<IClassFactory> factory;
    Check(DllGetClassObject(clsid, IID_IClassFactory, Out(factory)), "DllGetClassObject");
    Check(factory->CreateInstance(nullptr, iid, object), "CreateInstance");
}
#endif

// The IUnknown of an object that the host implements. It is born with one reference.
template <typename Interface>
class HostObject : public Interface {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        *object = iid == IID_IUnknown || iid == __uuidof(Interface) || iid == m_alias ? this : nullptr;
        if (!*object)
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }

    ULONG STDMETHODCALLTYPE AddRef() override { return ++m_references; }

    ULONG STDMETHODCALLTYPE Release() override
    {
        const ULONG left = --m_references;
        if (left == 0)
            delete this;
        return left;
    }

protected:
    // `alias` is a further identifier that the interface answers to, such as that of a source interface.
    explicit HostObject(REFIID alias = __uuidof(Interface)) : m_alias(alias) {}
    virtual ~HostObject() = default;

private:
    const IID m_alias;
    std::atomic<ULONG> m_references = 1;
};

// Sees each text as it comes and tells whether it is the one to wait for.
using TextFilter = std::function<bool(const std::string&)>;

// Keeps the first wanted text that one event of one source interface brings. The adapter may call it on any thread.
class TextSink final : public HostObject<IDispatch> {
public:
    TextSink(REFIID events, DISPID event, TextFilter wanted)
        : HostObject(events), m_event(event), m_wanted(std::move(wanted))
    {
    }

    std::string Wait(std::chrono::seconds limit)
    {
        auto text = m_text.get_future();
        if (text.wait_for(limit) != std::future_status::ready)
            throw std::runtime_error("The event did not come.");
        return text.get();
    }

    HRESULT STDMETHODCALLTYPE Invoke(DISPID event, REFIID, LCID, WORD, DISPPARAMS* arguments, VARIANT*, EXCEPINFO*,
                                     UINT*) override
    {
        if (event != m_event)
            return S_OK;
        const std::string text = ToText(arguments->rgvarg[0].bstrVal);
        if ((!m_wanted || m_wanted(text)) && !m_hasText.exchange(true))
            m_text.set_value(text);
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }

private:
    const DISPID m_event;
    const TextFilter m_wanted;
    std::atomic<bool> m_hasText = false;
    std::promise<std::string> m_text;
};

// Listens to one event of an object for as long as it lives.
class Subscription {
public:
    Subscription(IUnknown& source, REFIID events, DISPID event, TextFilter wanted = {})
        : m_sink(new TextSink(events, event, std::move(wanted)))
    {
        Owned<IConnectionPointContainer> points;
        Check(source.QueryInterface(IID_IConnectionPointContainer, Out(points)), "QueryInterface");
        Check(points->FindConnectionPoint(events, Out(m_point)), "FindConnectionPoint");
        Check(m_point->Advise(m_sink.get(), &m_cookie), "Advise");
    }

    ~Subscription() { m_point->Unadvise(m_cookie); }

    std::string WaitForFirst(std::chrono::seconds limit = std::chrono::seconds(30)) { return m_sink->Wait(limit); }

private:
    Owned<TextSink> m_sink;
    Owned<IConnectionPoint> m_point;
    DWORD m_cookie = 0;
};
