#include "adapter/module/Place.h"

#include <cstdio>

namespace vantorix {

void Place::Log(LOG_LEVEL level, std::string_view message) const noexcept
{
    if (!IsLogged(level))
        return;
    char place[128];
    std::snprintf(place, sizeof place, "%.*s::%.*s()", static_cast<int>(className.size()), className.data(),
                  static_cast<int>(name.size()), name.data());
    WriteLog(level, place, message);
}

} // namespace vantorix
