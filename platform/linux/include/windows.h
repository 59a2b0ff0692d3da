// The basic types, result codes and text conversions of Windows, with its names and memory layout, for Linux.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#define WINAPI
#define STDMETHODCALLTYPE
// C linkage keeps the exported name unmangled, so that it can be looked up by its plain name.
#define STDAPI extern "C" HRESULT
// The visibility attribute exports the function even when the library is compiled with hidden
// symbols by default.
#define WINDOWS_SERVICE extern "C" __attribute__((visibility("default")))

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using UINT = unsigned int;
using LONG = std::int32_t;
using ULONG = std::uint32_t;
using DWORD = std::uint32_t;
using LONGLONG = std::int64_t;
using BOOL = int;
using WCHAR = char16_t;
using LCID = DWORD;
using HRESULT = LONG;

#define FALSE 0
#define TRUE 1

// The cast makes the top bit a sign: 0x80004005 is a positive unsigned literal, but negative, and
// so a failure, as an HRESULT.
#define SUCCEEDED(result) (static_cast<HRESULT>(result) >= 0)
#define FAILED(result) (static_cast<HRESULT>(result) < 0)

inline constexpr HRESULT S_OK = 0;
// Not negative, so SUCCEEDED accepts it; code that must tell it from S_OK has to compare.
inline constexpr HRESULT S_FALSE = 1;
// The failure codes need the cast because their literals do not fit a signed 32-bit integer.
inline constexpr auto E_NOTIMPL = static_cast<HRESULT>(0x80004001);
inline constexpr auto E_NOINTERFACE = static_cast<HRESULT>(0x80004002);
inline constexpr auto E_POINTER = static_cast<HRESULT>(0x80004003);
inline constexpr auto E_FAIL = static_cast<HRESULT>(0x80004005);
inline constexpr auto E_ACCESSDENIED = static_cast<HRESULT>(0x80070005);
inline constexpr auto E_UNEXPECTED = static_cast<HRESULT>(0x8000FFFF);
inline constexpr auto E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000E);
inline constexpr auto E_INVALIDARG = static_cast<HRESULT>(0x80070057);
inline constexpr auto TYPE_E_CANTLOADLIBRARY = static_cast<HRESULT>(0x80029C4A);
inline constexpr auto CLASS_E_NOAGGREGATION = static_cast<HRESULT>(0x80040110);
inline constexpr auto CLASS_E_CLASSNOTAVAILABLE = static_cast<HRESULT>(0x80040111);

inline constexpr LCID LOCALE_USER_DEFAULT = 0x400;

// The fields fill 4 + 2 + 2 + 8 = 16 bytes without padding, the size that a GUID has in memory on
// Windows.
struct GUID {
    std::uint32_t Data1;
    std::uint16_t Data2;
    std::uint16_t Data3;
    std::uint8_t Data4[8];

    friend constexpr bool operator==(const GUID&, const GUID&) = default;
};
using IID = GUID;
using CLSID = GUID;
using REFGUID = const GUID&;
using REFIID = const IID&;
using REFCLSID = const CLSID&;

// The three numbers fill the first fields and the remaining eight become Data4. Being inline, the
// constant can be defined in a header that many sources include.
#define DEFINE_GUID(name, data1, data2, data3, ...) inline constexpr GUID name = {data1, data2, data3, {__VA_ARGS__}}

DEFINE_GUID(GUID_NULL, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
inline constexpr IID IID_NULL = GUID_NULL;

// The one code page is ISO 8859-1: every byte of a device's text survives the way to the host and back.
inline constexpr UINT CP_THREAD_ACP = 3;

// Returns the number of characters, or 0 if the capacity is too small. The implementation ignores
// the code page and the flags.
WINDOWS_SERVICE int MultiByteToWideChar(UINT codePage, DWORD flags, const char* text, int length, WCHAR* wide,
                                        int capacity);
// The last two arguments are ignored as well: the replacement is a fixed question mark, and
// replaced is not written.
WINDOWS_SERVICE int WideCharToMultiByte(UINT codePage, DWORD flags, const WCHAR* wide, int length, char* text,
                                        int capacity, const char* replacement, BOOL* replaced);
