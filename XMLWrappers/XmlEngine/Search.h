#pragma once

#include "XMLWrappers/XmlEngine/Dom.h"

namespace vantorix::xml {

bool HasAttributeValue(const DomNode& node, std::string_view attribute, std::string_view value);

// `root` itself when it is named `tag`, else the first such element below it in document order, or null.
DomNode* FindElementByTag(DomNode& root, std::string_view tag);

// The same for an element that also has the attribute value. Below `root`, an element of that name without the value
// is passed over with all it holds.
DomNode* FindElementByTagAndAttribute(DomNode& root, std::string_view tag, std::string_view attribute,
                                      std::string_view value);

} // namespace vantorix::xml
