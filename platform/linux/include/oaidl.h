// OLE Automation: strings, variants, dispatch calls and the error object.
#pragma once

#include <ole2.h>

// Points at the characters; their length in bytes stands in the 32 bits before them, and a zero character follows.
using BSTR = OLECHAR*;
using VARTYPE = std::uint16_t;
using DISPID = LONG;

// ITypeInfo, EXCEPINFO and SAFEARRAY are only declared in this header, which is enough for the
// pointers in the signatures below.
struct IDispatch;
struct ITypeInfo;
struct EXCEPINFO;
struct SAFEARRAY;

// The tag decides ownership: VariantClear frees a VT_BSTR and releases a VT_DISPATCH or
// VT_UNKNOWN, and just resets the others.
enum VARENUM : VARTYPE { VT_EMPTY = 0, VT_I4 = 3, VT_BSTR = 8, VT_DISPATCH = 9, VT_UNKNOWN = 13 };

// The tag says which union member is live; set the two together, since VariantClear acts on the
// tag alone.
struct VARIANT {
    VARTYPE vt;
    WORD reserved[3];
    union {
        LONG lVal;
        BSTR bstrVal;
        IUnknown* punkVal;
        IDispatch* pdispVal;
        // Gives the union its full width of two pointers. With 8-byte pointers a VARIANT is 8 + 16
        // = 24 bytes, the step between the elements of an argument array, so both sides of a call
        // must agree on it.
        void* largestMember[2];
    };
};

// The arguments stand in reverse order, the last one first: for f(a, b), rgvarg[0] is b. Named
// arguments come before the positional ones, and cArgs counts both kinds.
struct DISPPARAMS {
    VARIANT* rgvarg;
    DISPID* rgdispidNamedArgs;
    UINT cArgs;
    UINT cNamedArgs;
};

inline constexpr WORD DISPATCH_METHOD = 1;

STANDARD_INTERFACE(IDispatch, 0x00020400, 0, 0, 0xC0, 0, 0, 0, 0, 0, 0, 0x46)
struct IDispatch : IUnknown {
    // The order of the virtual functions here and in the interfaces below is their binary
    // contract. Adding, moving or removing one makes callers that were built separately call the
    // wrong function.
    virtual HRESULT GetTypeInfoCount(UINT* count) = 0;
    virtual HRESULT GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) = 0;
    virtual HRESULT GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale, DISPID* ids) = 0;
    virtual HRESULT Invoke(DISPID id, REFIID iid, LCID locale, WORD flags, DISPPARAMS* arguments, VARIANT* result,
                           EXCEPINFO* exception, UINT* badArgument) = 0;
};

// The reading side of an error object; strings it hands out belong to the caller.
STANDARD_INTERFACE(IErrorInfo, 0x1CF2B120, 0x547D, 0x101B, 0x8E, 0x65, 0x08, 0x00, 0x2B, 0x2B, 0xD1, 0x19)
struct IErrorInfo : IUnknown {
    virtual HRESULT GetGUID(GUID* guid) = 0;
    virtual HRESULT GetSource(BSTR* source) = 0;
    virtual HRESULT GetDescription(BSTR* description) = 0;
    virtual HRESULT GetHelpFile(BSTR* helpFile) = 0;
    virtual HRESULT GetHelpContext(DWORD* helpContext) = 0;
};

STANDARD_INTERFACE(ICreateErrorInfo, 0x22F03340, 0x547D, 0x101B, 0x8E, 0x65, 0x08, 0x00, 0x2B, 0x2B, 0xD1, 0x19)
struct ICreateErrorInfo : IUnknown {
    virtual HRESULT SetGUID(REFGUID guid) = 0;
    virtual HRESULT SetSource(LPOLESTR source) = 0;
    virtual HRESULT SetDescription(LPOLESTR description) = 0;
    virtual HRESULT SetHelpFile(LPOLESTR helpFile) = 0;
    virtual HRESULT SetHelpContext(DWORD helpContext) = 0;
};

// S_OK says that the methods of that interface describe their failures through SetErrorInfo. A
// caller asks first, so as not to take a stale error object for its own.
STANDARD_INTERFACE(ISupportErrorInfo, 0xDF0B3D60, 0x548F, 0x101B, 0x8E, 0x65, 0x08, 0x00, 0x2B, 0x2B, 0xD1, 0x19)
struct ISupportErrorInfo : IUnknown {
    virtual HRESULT InterfaceSupportsErrorInfo(REFIID iid) = 0;
};

// This one stops at the first zero character; the two below take a length and keep zeros inside
// the text.
WINDOWS_SERVICE BSTR SysAllocString(const OLECHAR* text);
WINDOWS_SERVICE BSTR SysAllocStringLen(const OLECHAR* text, UINT length);
WINDOWS_SERVICE BSTR SysAllocStringByteLen(const char* bytes, UINT size);
WINDOWS_SERVICE void SysFreeString(BSTR text);
WINDOWS_SERVICE UINT SysStringLen(BSTR text);
WINDOWS_SERVICE UINT SysStringByteLen(BSTR text);

// Needed before the first VariantClear on raw memory, which would otherwise read a stray tag and
// might free a stray pointer.
WINDOWS_SERVICE void VariantInit(VARIANT* variant);
WINDOWS_SERVICE HRESULT VariantClear(VARIANT* variant);

WINDOWS_SERVICE HRESULT CreateErrorInfo(ICreateErrorInfo** error);
WINDOWS_SERVICE HRESULT SetErrorInfo(ULONG reserved, IErrorInfo* error);
WINDOWS_SERVICE HRESULT GetErrorInfo(ULONG reserved, IErrorInfo** error);
