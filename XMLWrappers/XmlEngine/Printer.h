#pragma once

#include "XMLWrappers/XmlEngine/Dom.h"

namespace vantorix::xml {

// Replaces the buffer's text by the printed node. False for a node whose size GetLinearSize cannot express.
bool PrintFromStart(const DomNode& node, char* buffer);

} // namespace vantorix::xml
