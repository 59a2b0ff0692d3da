#pragma once

#include "adapter/streamdevice/login/LoginGroup.h"

namespace vantorix::simulator {

// The simulated device's x, with H = G^x mod N. The adapter must never include this.
inline constexpr LoginNumber kLoginSecret = {
    0x795A2BF1, 0x63CAEA03, 0x49B255BC, 0xB041D25D, 0xE62F939C, 0x8A221F30, 0x6A8DED14, 0x0E364A45,
    0x76A3B07D, 0xDA523AA6, 0x48E6ACCA, 0x083227E8, 0x719CCBC7, 0xEDF31739, 0xA02D6938, 0x4F07F52B,
};

} // namespace vantorix::simulator
