// The COM declarations of the platform: Windows' own, or those of the stand-in.
#pragma once

#include <windows.h>

#include <ocidl.h>
#include <ole2.h>
#include <olectl.h>
