/*
 * Lets a failing call leave details of its error for its caller on the same thread. A component
 * makes an object with CreateErrorInfo, fills it through ICreateErrorInfo, queries it for
 * IErrorInfo and passes that to SetErrorInfo, which keeps it in a slot of the thread; GetErrorInfo
 * detaches it from there. One class implements both interfaces over the same fields, so the
 * getters copy out what the setters stored.
 */
#include "platform/com/Bstr.h"
#include "platform/com/ComPtr.h"

#include <atomic>
#include <new>

namespace {

using vantorix::com::Bstr;
using vantorix::com::ComPtr;

class ErrorInfo final : public IErrorInfo, public ICreateErrorInfo {
public:
    HRESULT QueryInterface(REFIID iid, void** object) override
    {
        if (!object)
            return E_POINTER;
        *object = nullptr;
        // Both bases derive from IUnknown, so one must be picked. It has to be the same one each
        // time, because COM compares IUnknown pointers to tell whether two interfaces belong to
        // one object.
        if (iid == IID_IUnknown || iid == IID_IErrorInfo)
            *object = static_cast<IErrorInfo*>(this);
        else if (iid == IID_ICreateErrorInfo)
            *object = static_cast<ICreateErrorInfo*>(this);
        else
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }

    ULONG AddRef() override { return ++m_references; }

    ULONG Release() override
    {
        // Kept in a local, since the member is gone after the delete.
        const ULONG left = --m_references;
        if (left == 0)
            delete this;
        return left;
    }

    HRESULT GetGUID(GUID* guid) override { return Get(m_guid, guid); }
    HRESULT GetSource(BSTR* source) override { return Get(m_source, source); }
    HRESULT GetDescription(BSTR* description) override { return Get(m_description, description); }
    HRESULT GetHelpFile(BSTR* helpFile) override { return Get(m_helpFile, helpFile); }
    HRESULT GetHelpContext(DWORD* helpContext) override { return Get(m_helpContext, helpContext); }

    HRESULT SetGUID(REFGUID guid) override { return Set(m_guid, guid); }
    HRESULT SetSource(LPOLESTR source) override { return Set(m_source, source); }
    HRESULT SetDescription(LPOLESTR description) override { return Set(m_description, description); }
    HRESULT SetHelpFile(LPOLESTR helpFile) override { return Set(m_helpFile, helpFile); }
    HRESULT SetHelpContext(DWORD helpContext) override { return Set(m_helpContext, helpContext); }

private:
    template <typename T>
    static HRESULT Get(const T& member, T* value)
    {
        // Set works in reverse here: the caller's variable is the target and the field the source.
        return value ? Set(*value, member) : E_INVALIDARG;
    }

    // The caller gets a copy of its own and frees it with SysFreeString.
    static HRESULT Get(const Bstr& member, BSTR* text)
    {
        if (!text)
            return E_INVALIDARG;
        *text = SysAllocString(member.Get());
        // A null copy is an error only if the field has text; a field that was never set gives
        // null and S_OK.
        return *text || !member ? S_OK : E_OUTOFMEMORY;
    }

    template <typename T>
    static HRESULT Set(T& member, const T& value)
    {
        member = value;
        return S_OK;
    }

    static HRESULT Set(Bstr& member, LPOLESTR text)
    {
        *member.Put() = SysAllocString(text);
        // Null text clears the field and succeeds.
        return member || !text ? S_OK : E_OUTOFMEMORY;
    }

    // Starts at 1 for the creator: CreateErrorInfo passes that reference on without a call to
    // AddRef.
    std::atomic<ULONG> m_references = 1;
    GUID m_guid{};
    Bstr m_source;
    Bstr m_description;
    Bstr m_helpFile;
    DWORD m_helpContext = 0;
};

thread_local ComPtr<IErrorInfo> t_error;

} // namespace

HRESULT CreateErrorInfo(ICreateErrorInfo** error)
{
    if (!error)
        return E_INVALIDARG;
    *error = new (std::nothrow) ErrorInfo;
    return *error ? S_OK : E_OUTOFMEMORY;
}

HRESULT SetErrorInfo(ULONG, IErrorInfo* error)
{
    t_error = ComPtr<IErrorInfo>(error);
    return S_OK;
}

HRESULT GetErrorInfo(ULONG, IErrorInfo** error)
{
    if (!error)
        return E_INVALIDARG;
    *error = t_error.Detach();
    // S_FALSE reports an empty slot, yet it passes SUCCEEDED, so callers must check the pointer or
    // compare with S_OK.
    return *error ? S_OK : S_FALSE;
}
