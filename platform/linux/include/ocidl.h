// Connection points and class information.
#pragma once

#include <ole2.h>

// The ids of this family differ only in their first field, so that is all the macro takes.
#define CONNECTION_INTERFACE(name, data1)                                                                              \
    STANDARD_INTERFACE(name, data1, 0xBAB4, 0x101A, 0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07)

// The ids come first because each also declares its type, and the definitions below refer to one
// another: a connection point names its container, and the container names its points.
CONNECTION_INTERFACE(IProvideClassInfo, 0xB196B283)
CONNECTION_INTERFACE(IConnectionPointContainer, 0xB196B284)
CONNECTION_INTERFACE(IEnumConnectionPoints, 0xB196B285)
CONNECTION_INTERFACE(IConnectionPoint, 0xB196B286)
CONNECTION_INTERFACE(IEnumConnections, 0xB196B287)
STANDARD_INTERFACE(IProvideClassInfo2, 0xA6BC3AC0, 0xDBAA, 0x11CE, 0x9D, 0xE3, 0x00, 0xAA, 0x00, 0x4B, 0xB8, 0x51)

#undef CONNECTION_INTERFACE

struct CONNECTDATA {
    IUnknown* pUnk;
    DWORD dwCookie;
};

// Enumerators differ only in their item and in the type that Clone returns. The template adds no
// virtual function of its own, so the layout is the three of IUnknown followed by these four.
template <typename Enumerator, typename Item>
struct IEnumeration : IUnknown {
    // Returns S_FALSE when fewer than count items were left; fetched then tells how many are
    // filled in.
    virtual HRESULT Next(ULONG count, Item* items, ULONG* fetched) = 0;
    virtual HRESULT Skip(ULONG count) = 0;
    virtual HRESULT Reset() = 0;
    virtual HRESULT Clone(Enumerator** copy) = 0;
};

struct IEnumConnections : IEnumeration<IEnumConnections, CONNECTDATA> {};
struct IEnumConnectionPoints : IEnumeration<IEnumConnectionPoints, IConnectionPoint*> {};

struct IConnectionPoint : IUnknown {
    virtual HRESULT GetConnectionInterface(IID* iid) = 0;
    virtual HRESULT GetConnectionPointContainer(IConnectionPointContainer** container) = 0;
    // The cookie identifies this connection, and Unadvise needs it to end it.
    virtual HRESULT Advise(IUnknown* sink, DWORD* cookie) = 0;
    virtual HRESULT Unadvise(DWORD cookie) = 0;
    virtual HRESULT EnumConnections(IEnumConnections** connections) = 0;
};

struct IConnectionPointContainer : IUnknown {
    virtual HRESULT EnumConnectionPoints(IEnumConnectionPoints** points) = 0;
    virtual HRESULT FindConnectionPoint(REFIID iid, IConnectionPoint** point) = 0;
};

// The kind that asks GetGUID for the id of the class's default event interface.
inline constexpr DWORD GUIDKIND_DEFAULT_SOURCE_DISP_IID = 1;

struct IProvideClassInfo : IUnknown {
    virtual HRESULT GetClassInfo(ITypeInfo** info) = 0;
};

struct IProvideClassInfo2 : IProvideClassInfo {
    virtual HRESULT GetGUID(DWORD kind, GUID* guid) = 0;
};
