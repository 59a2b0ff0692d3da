#pragma once

#include "adapter/documents/ElementNames.h"

#include <cstdint>
#include <span>
#include <string>
#include <type_traits>
#include <variant>

namespace vantorix {

// One row of a record's table: an element, and the member that holds its value.
template <typename Record>
struct Field {
    ElementName name;
    std::variant<std::string Record::*, std::int32_t Record::*, std::int16_t Record::*, bool Record::*> member;
};

// A table as an argument. The record is deduced from the other arguments, so that an array converts.
template <typename Record>
using Fields = std::type_identity_t<std::span<const Field<Record>>>;

} // namespace vantorix
