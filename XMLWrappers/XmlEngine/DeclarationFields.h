/*
 * Pairs each name that an XML declaration may carry with the member that stores its value, so that
 * ReadDeclaration can loop over them.
 */
#pragma once

#include "XMLWrappers/XmlEngine/Dom.h"

namespace vantorix::xml {

struct DeclarationField {
    std::string_view name;
    std::string DomDeclaration::Fields::*member;
};

constexpr DeclarationField kDeclarationFields[] = {
    {"version", &DomDeclaration::Fields::version},
    {"encoding", &DomDeclaration::Fields::encoding},
    {"standalone", &DomDeclaration::Fields::standalone},
};

} // namespace vantorix::xml
