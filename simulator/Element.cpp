#include "simulator/Element.h"

namespace vantorix::simulator {
namespace {

std::string_view Trimmed(std::string_view text)
{
    constexpr std::string_view kWhiteSpace = " \t\r\n";
    const std::size_t first = text.find_first_not_of(kWhiteSpace);
    return first == text.npos ? "" : text.substr(first, text.find_last_not_of(kWhiteSpace) + 1 - first);
}

} // namespace

Element* Element::Find(std::string_view wanted)
{
    for (Element& child : children) {
        if (Element* found = child.name == wanted ? &child : child.Find(wanted))
            return found;
    }
    return nullptr;
}

std::string Element::Print() const
{
    std::string content = value;
    for (const Element& child : children)
        content += child.Print();
    return name.empty() ? content : "<" + name + ">" + content + "</" + name + ">";
}

Element ParseElements(std::string_view text)
{
    std::vector<Element> open(1);
    for (std::size_t start; (start = text.find('<')) != text.npos;) {
        const std::size_t end = text.find('>', start);
        if (end == text.npos)
            return {};
        const std::string_view tag = text.substr(start + 1, end - start - 1);
        open.back().value += Trimmed(text.substr(0, start));
        text.remove_prefix(end + 1);

        if (tag.starts_with('/')) {
            if (open.size() == 1 || Trimmed(tag.substr(1)) != open.back().name)
                return {};
            open[open.size() - 2].children.push_back(std::move(open.back()));
            open.pop_back();
        } else if (tag.ends_with('/')) {
            open.back().children.push_back({std::string(Trimmed(tag.substr(0, tag.size() - 1))), {}, {}});
        } else {
            open.push_back({std::string(Trimmed(tag)), {}, {}});
        }
    }
    return open.size() == 1 ? std::move(open.front()) : Element{};
}

} // namespace vantorix::simulator
