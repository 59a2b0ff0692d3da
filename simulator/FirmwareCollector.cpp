#include "simulator/FirmwareCollector.h"

#include <charconv>

namespace vantorix::simulator {
namespace {

bool Skip(std::string_view& text, std::string_view mark)
{
    if (!text.starts_with(mark))
        return false;
    text.remove_prefix(mark.size());
    return true;
}

bool TakeNumber(std::string_view& text, std::size_t& number)
{
    const auto result = std::from_chars(text.data(), text.data() + text.size(), number);
    text.remove_prefix(result.ptr - text.data());
    return result.ec == std::errc{} && Skip(text, "_");
}

} // namespace

FirmwareCollector::FirmwareCollector(std::string familyTag) : m_familyTag(std::move(familyTag)) {}

std::vector<std::string> FirmwareCollector::Datagrams() const
{
    return m_state.Read([](const State& state) { return state.datagrams; });
}

std::optional<std::string> FirmwareCollector::File() const
{
    return m_state.Read([](const State& state) { return state.isComplete ? std::optional(state.file) : std::nullopt; });
}

void FirmwareCollector::Receive(std::string_view datagram)
{
    m_state.Change([&](State& state) {
        state.datagrams.emplace_back(datagram);
        if (Skip(datagram, m_familyTag))
            state.Collect(datagram);
    });
}

void FirmwareCollector::State::Collect(std::string_view afterTag)
{
    std::string_view rest = afterTag;
    const bool starts = Skip(rest, "STR_");
    const bool ends = !starts && Skip(rest, "END_");
    std::size_t version = 0;
    std::size_t size = 0;
    std::size_t sequence = 0;
    if (!(starts || ends || Skip(rest, "CNT_")) || !TakeNumber(rest, version) || !TakeNumber(rest, size) ||
        !TakeNumber(rest, sequence) || !Skip(rest, "#_"))
        return;

    if (starts) {
        file.clear();
        nextSequence = 1;
        isComplete = false;
    }
    if (nextSequence == 0 || sequence != nextSequence || size < file.size())
        return;
    file += rest.substr(0, size - file.size());
    isComplete = (starts || ends) && file.size() == size;
    nextSequence = isComplete || ends ? 0 : sequence + 1;
}

} // namespace vantorix::simulator
