#pragma once

#include <initializer_list>
#include <string>

namespace vantorix {

// A printed document without its line breaks and indentation, for tests that are about content and order.
inline std::string WithoutLayout(const std::string& printed)
{
    std::string compact;
    bool indenting = false;
    for (const char character : printed) {
        indenting = character == '\n' || (indenting && character == ' ');
        if (!indenting)
            compact += character;
    }
    return compact;
}

inline std::string Wrap(const std::string& name, const std::string& content)
{
    return "<" + name + ">" + content + "</" + name + ">";
}

// One element per name, each with a number of its own, so that two members cannot be mixed up unnoticed.
inline std::string Numbered(int first, std::initializer_list<const char*> names)
{
    std::string elements;
    for (const char* name : names)
        elements += Wrap(name, std::to_string(first++));
    return elements;
}

} // namespace vantorix
