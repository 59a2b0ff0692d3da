#pragma once

#include "XMLWrappers/XmlEngine/XmlEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

inline XMLDocument Parsed(const std::string& text)
{
    XMLDocument document;
    EXPECT_TRUE(document.bParse(text)) << text.substr(0, 200);
    return document;
}

// Prints into a buffer of exactly the announced size and checks that the text fills it.
template <typename Printable>
std::string Printed(Printable&& printable)
{
    std::vector<char> buffer(static_cast<std::size_t>(printable.lLinearSize()), '#');
    EXPECT_TRUE(printable.bToStream(buffer.data()));
    std::string text(buffer.data());
    EXPECT_EQ(text.size() + 1, buffer.size());
    return text;
}

// The children of a node in short: `A(B,'text',comment'c')`. Checks the links on the way.
inline std::string Outline(const DomNode& parent)
{
    constexpr const char* kKinds[] = {"document", "", "comment", "unknown", "", "declaration"};
    std::string outline;
    const DomNode* previous = nullptr;
    for (const DomNode* node = parent.FirstChild(); node; previous = node, node = node->NextSibling()) {
        EXPECT_EQ(node->Parent(), &parent);
        EXPECT_EQ(node->PreviousSibling(), previous);
        outline += previous ? "," : "";
        outline += kKinds[node->Type()];
        outline += node->ToElement() ? node->Value() : "'" + node->Value() + "'";
        if (node->FirstChild())
            outline += "(" + Outline(*node) + ")";
    }
    EXPECT_EQ(parent.LastChild(), previous);
    return outline;
}

inline std::string TextOf(const XMLNode& element)
{
    char text[XMLElement::kMaxTextLength + 1] = "untouched";
    static_cast<const XMLElement&>(element).vGetText(text);
    return text;
}

inline std::vector<std::string> TextsOf(const XMLNodeList& list)
{
    std::vector<std::string> texts;
    for (int index = 0; index < list.iLength(); ++index)
        texts.push_back(TextOf(*list.poGetNode(index)));
    return texts;
}

inline std::string Repeated(const std::string& piece, int count)
{
    std::string text;
    while (count-- > 0)
        text += piece;
    return text;
}
