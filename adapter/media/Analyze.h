#pragma once

#include "adapter/module/Guarded.h"

namespace vantorix {

// Exists so that hosts can create it; its interface has no method.
class CAnalyze : public AdapterClass<"CAnalyze", CLSID_Analyze, IAnalyze> {};

} // namespace vantorix
