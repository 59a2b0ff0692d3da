#include "adapter/module/Registration.h"

#include "adapter/module/RegistryScript.h"
#include "platform/com/TypeLibrary.h"
#include "platform/os/Library.h"

#include <string>
#include <string_view>

namespace vantorix {
namespace {

struct Script {
    int id;
    std::string_view text;
};

constexpr Script kScripts[] = {
#include "RegistryScripts.inc"
};

// An unknown id gives the empty script, which is malformed.
std::string_view ScriptText(int id)
{
    for (const Script& script : kScripts) {
        if (script.id == id)
            return script.text;
    }
    return {};
}

HRESULT ResultOf(os::RegistryStatus status)
{
    if (status == os::RegistryStatus::Ok)
        return S_OK;
    // regsvr32 tells its user to try again as an administrator when it sees this code.
    return status == os::RegistryStatus::AccessDenied ? E_ACCESSDENIED : E_FAIL;
}

HRESULT FirstFailure(HRESULT earlier, HRESULT later)
{
    return FAILED(earlier) ? earlier : later;
}

} // namespace

HRESULT RegisterServer(std::span<const int> scriptIds) noexcept
try {
    const std::string path = os::LibraryPath();
    if (path.empty())
        return E_FAIL;
    for (const int id : scriptIds) {
        if (const HRESULT result = ResultOf(ApplyRegistryScript(ScriptText(id), path)); FAILED(result))
            return result;
    }
    return com::RegisterTypeLibrary();
} catch (...) {
    return E_FAIL;
}

HRESULT UnregisterServer(std::span<const int> scriptIds) noexcept
try {
    HRESULT result = S_OK;
    for (const int id : scriptIds)
        result = FirstFailure(result, ResultOf(RemoveRegistryScript(ScriptText(id))));
    return FirstFailure(result, com::UnregisterTypeLibrary());
} catch (...) {
    return E_FAIL;
}

} // namespace vantorix
