#include "tests/support/Host.h"

#include "platform/os/SharedLibrary.h"

#include <stdexcept>
#include <thread>

namespace vantorix::test {
namespace {

template <typename Function>
Function* EntryPoint(const char* name)
{
    static const auto* const library = new os::SharedLibrary(VANTORIX_ADAPTER_FILE);
    Function* function = library->Find<Function>(name);
    if (!function)
        throw std::runtime_error(std::string("no ") + name + " in " VANTORIX_ADAPTER_FILE);
    return function;
}

} // namespace

ComPtr<IClassFactory> FactoryOf(REFCLSID clsid)
{
    const auto getClassObject = EntryPoint<HRESULT WINAPI(REFCLSID, REFIID, void**)>("DllGetClassObject");
    ComPtr<IClassFactory> factory;
    com::ThrowIfFailed(getClassObject(clsid, __uuidof(IClassFactory), factory.PutVoid()));
    return factory;
}

HRESULT CanUnloadAdapter()
{
    return EntryPoint<HRESULT WINAPI()>("DllCanUnloadNow")();
}

Error::Error(REFGUID reporter, std::string method, Message message)
    : guid(reporter), source(std::move(method)), description(MessageText(message))
{
}

Error::Error(IErrorInfo& error)
{
    Bstr text;
    error.GetGUID(&guid);
    error.GetSource(text.Put());
    source = text.Text();
    error.GetDescription(text.Put());
    description = text.Text();
}

std::ostream& operator<<(std::ostream& out, const Error& error)
{
    return out << std::hex << error.guid.Data1 << std::dec << ' ' << error.source << ": " << error.description;
}

std::optional<Error> TakeError()
{
    ComPtr<IErrorInfo> error;
    if (GetErrorInfo(0, error.Put()) != S_OK)
        return std::nullopt;
    return Error(*error);
}

bool Eventually(const std::function<bool()>& condition, std::chrono::milliseconds limit)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

HostTest::HostTest()
{
    GetErrorInfo(0, m_foundError.Put());
    // Loads the library now, so that its pause at load falls into no time that a test measures.
    CanUnloadAdapter();
}

HostTest::~HostTest()
{
    EXPECT_EQ(TakeError(), std::nullopt) << "the case left an error object on its thread";
    EXPECT_TRUE(Eventually([] { return CanUnloadAdapter() == S_OK; })) << "an object of the adapter has leaked";
    SetErrorInfo(0, m_foundError.Get());
}

} // namespace vantorix::test
