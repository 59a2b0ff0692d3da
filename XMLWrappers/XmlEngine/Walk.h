#pragma once

#include "XMLWrappers/XmlEngine/Dom.h"

namespace vantorix::xml {

// Visits a tree in document order without recursion: `enter` before a node's children and `leave` after them.
// Only documents and elements have content; children given to any other node are passed over.
template <typename Enter, typename Leave>
void Walk(const DomNode& root, Enter enter, Leave leave)
{
    for (const DomNode* node = &root;; node = node->NextSibling()) {
        enter(*node);
        while (node->FirstChild() && (node->ToElement() || node->ToDocument())) {
            node = node->FirstChild();
            enter(*node);
        }
        leave(*node);
        while (node != &root && !node->NextSibling()) {
            node = node->Parent();
            leave(*node);
        }
        if (node == &root)
            return;
    }
}

} // namespace vantorix::xml
