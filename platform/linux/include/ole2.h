// IUnknown, the class factory, and the words that a generated interface header is written in.
#pragma once

#include <windows.h>

// A macro replaces the word everywhere after this header, so no later code can use it as the name
// of a variable or parameter.
#define interface struct
// Drops the id, which reaches the type through __CRT_UUID_DECL instead.
#define MIDL_INTERFACE(id) struct
#define DECLSPEC_UUID(id)

// Left undefined, so that __uuidof on a type without an id fails to compile.
template <typename T>
struct UuidOf;

// The extern "C++" allows its use inside an extern "C" block, where a template is not permitted.
#define __CRT_UUID_DECL(type, data1, data2, data3, ...)                                                                \
    extern "C++" {                                                                                                     \
    template <>                                                                                                        \
    struct UuidOf<type> {                                                                                              \
        static constexpr GUID value = {data1, data2, data3, {__VA_ARGS__}};                                            \
    };                                                                                                                 \
    }
#define __uuidof(type) (UuidOf<type>::value)

// Use it at global scope, where UuidOf lives. It makes both IID_name and __uuidof(name) usable,
// even before the interface itself is defined.
#define STANDARD_INTERFACE(name, ...)                                                                                  \
    struct name;                                                                                                       \
    DEFINE_GUID(IID_##name, __VA_ARGS__);                                                                              \
    __CRT_UUID_DECL(name, __VA_ARGS__)

using OLECHAR = WCHAR;
using LPOLESTR = OLECHAR*;
// The u prefix gives char16_t, to match OLECHAR; an L literal would have 32-bit characters on
// Linux.
#define OLESTR(text) u##text

STANDARD_INTERFACE(IUnknown, 0x00000000, 0, 0, 0xC0, 0, 0, 0, 0, 0, 0, 0x46)
struct IUnknown {
    // There is no virtual destructor on purpose of layout: it would add entries to the function
    // table. Objects are destroyed through Release and not by deleting an interface pointer.
    virtual HRESULT QueryInterface(REFIID iid, void** object) = 0;
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;
};

STANDARD_INTERFACE(IClassFactory, 0x00000001, 0, 0, 0xC0, 0, 0, 0, 0, 0, 0, 0x46)
struct IClassFactory : IUnknown {
    virtual HRESULT CreateInstance(IUnknown* outer, REFIID iid, void** object) = 0;
    virtual HRESULT LockServer(BOOL lock) = 0;
};

#include <oaidl.h>
