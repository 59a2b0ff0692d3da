#pragma once

#include <memory>
#include <string>

namespace vantorix {

// Runs one of a record's Build operations and returns its text, so that no caller holds the raw block:
// `BuildText(alarms, &CStreamerAlarms::Build)`.
template <typename Record>
std::string BuildText(const Record& record, bool (Record::*build)(char**) const)
{
    char* block = nullptr;
    (record.*build)(&block);
    const std::unique_ptr<char[]> text(block);
    return text.get();
}

} // namespace vantorix
