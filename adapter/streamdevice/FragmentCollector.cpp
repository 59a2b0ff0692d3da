#include "adapter/streamdevice/FragmentCollector.h"

#include "adapter/documents/DocumentReader.h"
#include "adapter/documents/ElementNames.h"
#include "adapter/module/Place.h"

#include <utility>

namespace vantorix {
namespace {

constexpr Place kPlace{"CStreamDevice", "CheckStreamerResponse"};

struct PacketHeader {
    std::size_t offset = 0; // Of the header in the text, and so the most that the payload can have.
    std::int32_t pktSize = 0;
    std::int32_t totalSize = 0;
};

// It is the PktId that makes a header. Its value means nothing: fragments count in the order of their arrival.
std::optional<PacketHeader> ParsePacketHeader(std::string_view text, ElementName name)
{
    PacketHeader header{.offset = text.find(std::string("<") + name.text + '>')};
    if (header.offset == std::string_view::npos)
        return std::nullopt;

    const Elements found(std::string(text.substr(header.offset)).c_str(), name);
    if (!found.First() || Elements(*found.First(), StreamerTag::PktId).size() == 0)
        return std::nullopt;
    ReadElement(*found.First(), StreamerTag::PktSize, header.pktSize);
    ReadElement(*found.First(), StreamerTag::TotalSize, header.totalSize);
    return header;
}

std::optional<PacketHeader> FindPacketHeader(std::string_view text)
{
    const auto header = ParsePacketHeader(text, StreamerTag::Capability);
    return header ? header : ParsePacketHeader(text, StreamerTag::Param);
}

bool HasSoundSizes(const PacketHeader& header)
{
    return header.pktSize > 0 && std::cmp_less_equal(header.pktSize, header.offset) &&
           header.pktSize <= header.totalSize && header.totalSize <= FragmentCollector::kMaxDocumentBytes;
}

} // namespace

FragmentCollector::Result FragmentCollector::CheckStreamerResponse(std::string_view text) noexcept
{
    kPlace.Log(L_PRINT, "Enter");
    if (m_leftovers == Leftovers::ToBeDropped) {
        Reset();
        m_leftovers = Leftovers::None;
    }
    try {
        text = text.substr(0, text.find('\0'));
        const auto header = FindPacketHeader(text);
        if (!header) {
            kPlace.Log(L_PRINT, "Return1");
            return {Outcome::Whole, std::string(text)};
        }

        if (HasSoundSizes(*header)) {
            const std::string_view payload = text.substr(0, static_cast<std::size_t>(header->pktSize));
            // Another size is another document. Refusing its first fragment would lose that one as well.
            if (std::cmp_not_equal(header->totalSize, m_nTotalSize)) {
                Reset();
                m_nTotalSize = static_cast<std::size_t>(header->totalSize);
            }
            if (payload.size() <= m_nTotalSize - m_pcBuffer.size())
                return Collect(payload);
        }
        kPlace.Log(L_ERROR, "Fragment refused: PktSize " + std::to_string(header->pktSize) + ", TotalSize " +
                                std::to_string(header->totalSize));
    } catch (const std::exception&) {
        kPlace.Log(L_PRINT, "General Exception");
    }
    Reset();
    m_leftovers = Leftovers::Possible;
    return {Outcome::Refused, {}};
}

void FragmentCollector::OnReplyMissed() noexcept
{
    Leftovers expected = Leftovers::Possible;
    m_leftovers.compare_exchange_strong(expected, Leftovers::ToBeDropped);
}

void FragmentCollector::Reset() noexcept
{
    std::string().swap(m_pcBuffer);
    m_nTotalSize = 0;
}

FragmentCollector::Result FragmentCollector::Collect(std::string_view payload)
{
    kPlace.Log(L_LOG, m_pcBuffer.empty() ? "!m_nCurrSize" : "m_pcBuffer != NULL");
    m_pcBuffer += payload;
    if (m_pcBuffer.size() < m_nTotalSize) {
        kPlace.Log(L_PRINT, "Return3");
        return {Outcome::Incomplete, {}};
    }
    kPlace.Log(L_PRINT, "Return2");
    return {Outcome::Completed, std::exchange(m_pcBuffer, {})};
}

} // namespace vantorix
