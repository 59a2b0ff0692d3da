#pragma once

#include "adapter/streamdevice/login/BigNumber.h"

#include <array>

namespace vantorix {

constexpr std::size_t kLoginDigits = 16;
using LoginNumber = std::array<Digit, kLoginDigits>;

// The public numbers of the login's key agreement. They must equal the devices' values, or no login succeeds.
// N is a safe prime, G has the order (N - 1) / 2, and H = G^x mod N for an x that only the devices know.
inline constexpr LoginNumber kLoginN = {
    0x060212F7, 0xC108A4F5, 0xF7AB3837, 0x17617F49, 0xDF1940ED, 0xB6B3B657, 0xC4438D9D, 0x9B057989,
    0x2C835F8A, 0xB235F560, 0x0A582B07, 0xB567FE2C, 0xBAF2D9F7, 0xD70FF409, 0xDB085D9C, 0xCFBE5B76,
};
inline constexpr LoginNumber kLoginG = {
    0x374EA1BD, 0xAFE919F8, 0x3C709617, 0x77F1B9F1, 0xB64C319D, 0xC1C66961, 0x11DDE40A, 0x8C034288,
    0xD07F01F1, 0x5F3762E7, 0xD1CF8148, 0x762133FD, 0x4AB73E9D, 0xEBE39A91, 0x09C0DC21, 0xC870E0D0,
};
inline constexpr LoginNumber kLoginH = {
    0xF5B625E6, 0xA53BBC33, 0xA6D743D1, 0xFA128D7A, 0x7A299C03, 0x47B96EC6, 0x3D3E13B7, 0x36F96F80,
    0x95C9DDB0, 0x91562D5D, 0x38B33A35, 0x4EE42DF4, 0xB596BD10, 0x7CF766E8, 0x8B396F19, 0xCBEE76D2,
};

} // namespace vantorix
