#pragma once

#include "adapter/module/Log.h"

#include <string_view>

namespace vantorix {

// An operation as the log names it: "Class::Operation()".
struct Place {
    void Log(LOG_LEVEL level, std::string_view message) const noexcept;

    std::string_view className;
    std::string_view name;
};

// Writes "Enter" now and "Return" when the scope is left.
class Trace {
public:
    explicit Trace(const Place& place, LOG_LEVEL level = L_PRINT) noexcept : m_place(place), m_level(level)
    {
        m_place.Log(m_level, "Enter");
    }

    Trace(const Trace&) = delete;
    Trace& operator=(const Trace&) = delete;
    ~Trace() { m_place.Log(m_level, "Return"); }

private:
    const Place m_place;
    const LOG_LEVEL m_level;
};

} // namespace vantorix
