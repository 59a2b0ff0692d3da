// A small host: it opens a device, reads its capabilities, changes its configuration and receives an alarm.
// On Windows, register the adapter first: regsvr32 VantorixAdapter.dll
#include "VantorixAdapter.h"

#include <ocidl.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <future>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>

using namespace std::chrono_literals;

// ---- What every COM client needs; a real host has a library for this.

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

Owned<OLECHAR> ToBstr(const std::string& text)
{
    const int length = MultiByteToWideChar(CP_THREAD_ACP, 0, text.data(), text.size(), nullptr, 0);
    Owned<OLECHAR> wide(SysAllocStringLen(nullptr, length));
    MultiByteToWideChar(CP_THREAD_ACP, 0, text.data(), text.size(), wide.get(), length);
    return wide;
}

std::string ToText(BSTR wide)
{
    const int length = SysStringLen(wide);
    std::string text(WideCharToMultiByte(CP_THREAD_ACP, 0, wide, length, nullptr, 0, nullptr, nullptr), '\0');
    WideCharToMultiByte(CP_THREAD_ACP, 0, wide, length, text.data(), text.size(), nullptr, nullptr);
    return text;
}

// A method that fails usually leaves its reason in the thread's error object.
void Check(HRESULT result, const std::string& call)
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

void CreateObject(REFCLSID clsid, REFIID iid, void** object)
{
    Check(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, iid, object), "CoCreateInstance");
}
#else
// Linux has no COM runtime: the host asks the library for its class factories itself.
struct Apartment {};

STDAPI DllGetClassObject(REFCLSID clsid, REFIID iid, void** factory);

void CreateObject(REFCLSID clsid, REFIID iid, void** object)
{
    Owned<IClassFactory> factory;
    Check(DllGetClassObject(clsid, IID_IClassFactory, Out(factory)), "DllGetClassObject");
    Check(factory->CreateInstance(nullptr, iid, object), "CreateInstance");
}
#endif

// Keeps the first text that one event of one source interface brings. The adapter may call it on any thread.
class TextSink final : public IDispatch {
public:
    TextSink(REFIID events, DISPID event) : m_events(events), m_event(event) {}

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
        if (event == m_event && !m_hasText.exchange(true))
            m_text.set_value(ToText(arguments->rgvarg[0].bstrVal));
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        *object = iid == IID_IUnknown || iid == IID_IDispatch || iid == m_events ? this : nullptr;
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

    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }

private:
    const IID m_events;
    const DISPID m_event;
    std::atomic<ULONG> m_references = 1;
    std::atomic<bool> m_hasText = false;
    std::promise<std::string> m_text;
};

// Listens to one event of an object for as long as it lives.
class Subscription {
public:
    Subscription(IUnknown& source, REFIID events, DISPID event) : m_sink(new TextSink(events, event))
    {
        Owned<IConnectionPointContainer> points;
        Check(source.QueryInterface(IID_IConnectionPointContainer, Out(points)), "QueryInterface");
        Check(points->FindConnectionPoint(events, Out(m_point)), "FindConnectionPoint");
        Check(m_point->Advise(m_sink.get(), &m_cookie), "Advise");
    }

    ~Subscription() { m_point->Unadvise(m_cookie); }

    std::string WaitForFirst() { return m_sink->Wait(30s); }

private:
    Owned<TextSink> m_sink;
    Owned<IConnectionPoint> m_point;
    DWORD m_cookie = 0;
};

// ---- The little XML that this host needs; a real one uses a parser.

std::string Element(const std::string& name, const std::string& value)
{
    std::string text;
    for (const char character : value)
        text += character == '&' ? "&amp;" : character == '<' ? "&lt;" : std::string(1, character);
    return "<" + name + ">" + text + "</" + name + ">";
}

std::size_t StartOfValue(const std::string& document, const std::string& name)
{
    const std::string tag = "<" + name + ">";
    const std::size_t start = document.find(tag);
    if (start == std::string::npos)
        throw std::runtime_error("The document has no " + name + ".");
    return start + tag.size();
}

// The adapter puts white space between a value and its end tag.
std::string ValueOf(const std::string& document, const std::string& name)
{
    const std::size_t start = StartOfValue(document, name);
    const std::string value = document.substr(start, document.find('<', start) - start);
    return value.substr(0, value.find_last_not_of(" \n") + 1);
}

void SetValue(std::string& document, const std::string& name, const std::string& value)
{
    document.replace(StartOfValue(document, name), ValueOf(document, name).size(), value);
}

// ---- The steps

Owned<IStreamDevice> Open(const std::string& address, const std::string& password)
{
    Owned<IAdaptor> adaptor;
    CreateObject(CLSID_Adaptor, IID_IAdaptor, Out(adaptor));

    const auto connection = ToBstr(Element("address", address) + Element("password", password));
    Owned<IStreamDevice> device;
    Check(adaptor->OpenStreamDevice(connection.get(), Out(device)), "OpenStreamDevice");
    std::cout << "Opened " << address << '\n';
    return device;
}

void ShowCapabilities(IStreamDevice& device)
{
    Owned<OLECHAR> result;
    Check(device.GetCapabilities(Out(result)), "GetCapabilities");
    const std::string capabilities = ToText(result.get());
    std::cout << "Model " << ValueOf(capabilities, "Productname") << ", firmware "
              << ValueOf(capabilities, "DevfirmwareVer") << '\n';
}

// Two documents, one after the other: the device's own settings and the codec parameters.
std::string ShowConfiguration(IStreamDevice& device)
{
    Owned<OLECHAR> result;
    Check(device.GetConfiguration(Out(result)), "GetConfiguration");
    std::string configuration = ToText(result.get());
    std::cout << "Named \"" << ValueOf(configuration, "Devname") << "\", " << ValueOf(configuration, "FPS")
              << " frames a second\n";
    return configuration;
}

void ChangeConfiguration(IStreamDevice& device)
{
    std::string configuration = ShowConfiguration(device);
    SetValue(configuration, "Devname", "Front door");
    SetValue(configuration, "FPS", "12");
    Check(device.SetConfiguration(ToBstr(configuration).get()), "SetConfiguration");
    std::cout << "Changed the configuration\n";
    ShowConfiguration(device);
}

// The simulator's alarm output is wired to its alarm input, so switching the one raises an alarm on the other.
void ReceiveAlarm(IStreamDevice& device)
{
    constexpr DISPID kOnAlarmStatusChange = 1;
    Subscription alarms(device, DIID__IStreamDeviceEvents, kOnAlarmStatusChange);
    Check(device.SetOutputValue(ToBstr("1").get(), 1), "SetOutputValue");
    const std::string alarm = alarms.WaitForFirst();
    std::cout << "Alarm: " << alarm << '\n';
}

int main(int argc, char* argv[])
try {
    const char* password = std::getenv("VANTORIX_PASSWORD");
    if (argc != 2 || !password)
        throw std::runtime_error("Usage: vantorix-example ADDRESS[:PORT], with the password in VANTORIX_PASSWORD");

    [[maybe_unused]] const Apartment apartment{};
    const Owned<IStreamDevice> device = Open(argv[1], password);
    ShowCapabilities(*device);
    ChangeConfiguration(*device);
    ReceiveAlarm(*device);
} catch (const std::exception& failure) {
    std::cerr << failure.what() << '\n';
    return EXIT_FAILURE;
}
