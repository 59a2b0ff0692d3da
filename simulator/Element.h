// As much XML as the devices speak: elements and text. The simulator does without the engine, so that a fault there
// cannot hide by appearing on both sides of the wire.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vantorix::simulator {

struct Element {
    std::string name;
    std::string value; // As on the wire, without the white space around it.
    std::vector<Element> children;

    bool IsEmpty() const { return value.empty() && children.empty(); }

    // The first element of that name below this one, or null.
    Element* Find(std::string_view wanted);

    std::string Print() const;
};

// A nameless element that holds the top-level elements of the text; it holds none when the text is not well-formed.
Element ParseElements(std::string_view text);

} // namespace vantorix::simulator
