/*
 * Builds a COM error object and makes it the calling thread's current one, where GetErrorInfo
 * finds it.
 */
#include "platform/com/ComError.h"

#include "platform/com/Bstr.h"
#include "platform/com/ComPtr.h"

namespace vantorix::com {

void SetErrorObject(REFGUID guid, std::string_view source, std::string_view description) noexcept
try {
    ComPtr<ICreateErrorInfo> builder;
    if (FAILED(CreateErrorInfo(builder.Put())))
        return;
    builder->SetGUID(guid);
    if (!description.empty())
        builder->SetDescription(Bstr(description).Get());
    if (!source.empty())
        builder->SetSource(Bstr(source).Get());
    builder->SetHelpContext(0);
    // The builder only writes; readers need its IErrorInfo side. SetErrorInfo takes its own
    // reference, so both pointers can let go.
    if (const auto error = Query<IErrorInfo>(builder.Get()))
        SetErrorInfo(0, error.Get());
} catch (const std::bad_alloc&) {
    // The caller's HRESULT still tells the host that the call failed.
}

} // namespace vantorix::com
