// The result codes of connection points.
#pragma once

#include <ocidl.h>

inline constexpr auto CONNECT_E_NOCONNECTION = static_cast<HRESULT>(0x80040200);
inline constexpr auto CONNECT_E_CANNOTCONNECT = static_cast<HRESULT>(0x80040202);
