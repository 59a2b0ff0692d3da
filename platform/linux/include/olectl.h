// The result codes of connection points and of self-registration.
#pragma once

#include <ocidl.h>

inline constexpr auto CONNECT_E_NOCONNECTION = static_cast<HRESULT>(0x80040200);
inline constexpr auto CONNECT_E_CANNOTCONNECT = static_cast<HRESULT>(0x80040202);
inline constexpr auto SELFREG_E_TYPELIB = static_cast<HRESULT>(0x80040200);
inline constexpr auto SELFREG_E_CLASS = static_cast<HRESULT>(0x80040201);
