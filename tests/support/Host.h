// The adapter as a host meets it: a loaded library, class factories and error objects.
#pragma once

#include "VantorixAdapter.h"
#include "adapter/module/Messages.h"
#include "platform/com/Bstr.h"
#include "platform/com/ComError.h"
#include "platform/com/ComPtr.h"

#include <gmock/gmock.h>

#include <chrono>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

namespace vantorix::test {

using namespace std::chrono_literals;
using com::Bstr;
using com::ComPtr;
using com::Query;

// How long a test waits for something that should happen at once, on a machine that is busy with the other tests.
inline constexpr auto kPatience = 20s;

// The first call loads the library, which then stays. Throws when the library does not serve the class.
ComPtr<IClassFactory> FactoryOf(REFCLSID clsid);
HRESULT CanUnloadAdapter();

template <typename Interface>
ComPtr<Interface> Create(REFCLSID clsid)
{
    ComPtr<Interface> object;
    com::ThrowIfFailed(FactoryOf(clsid)->CreateInstance(nullptr, __uuidof(Interface), object.PutVoid()));
    return object;
}

struct Error {
    Error(REFGUID reporter, std::string method, Message message);
    explicit Error(IErrorInfo& error);

    bool operator==(const Error&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const Error& error);

    GUID guid{};
    std::string source;
    std::string description;
};

// Takes the calling thread's error object away.
std::optional<Error> TakeError();

bool Eventually(const std::function<bool()>& condition, std::chrono::milliseconds limit = kPatience);

// Fails a case after which an object of the adapter is still alive, or an error object is left on its thread. A case
// starts without one, and gives the thread back as it found it, so that no case reads another's error.
class HostTest : public testing::Test {
protected:
    HostTest();
    ~HostTest() override;

private:
    ComPtr<IErrorInfo> m_foundError;
};

} // namespace vantorix::test
