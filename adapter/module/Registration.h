#pragma once

#include "VantorixAdapter.h"

#include <span>

// The ids are those of the registry scripts in resources/CMakeLists.txt. Both functions return the first failure.
namespace vantorix {

// Applies the scripts in order, then registers the type library. Stops at a failure.
HRESULT RegisterServer(std::span<const int> scriptIds) noexcept;

// Removes what RegisterServer wrote, as much of it as it can.
HRESULT UnregisterServer(std::span<const int> scriptIds) noexcept;

} // namespace vantorix
