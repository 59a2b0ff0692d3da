#include "adapter/media/StreamHeader.h"

#include "adapter/documents/Text.h"

#include <algorithm>

namespace vantorix {
namespace {

void SkipAny(std::string_view& text, std::string_view characters)
{
    text.remove_prefix(std::min(text.find_first_not_of(characters), text.size()));
}

// Takes the markup and the decimal number behind it off the text. Unlike scanf, it has an answer for a number that
// does not fit.
bool TakeNumber(std::string_view& text, std::string_view markup, std::int32_t& value)
{
    if (!text.starts_with(markup))
        return false;
    text.remove_prefix(markup.size());
    SkipAny(text, " \t\n\v\f\r");

    const std::string_view number = text;
    if (text.starts_with('+') || text.starts_with('-'))
        text.remove_prefix(1);
    const std::size_t sizeWithDigits = text.size();
    SkipAny(text, "0123456789");
    if (text.size() == sizeWithDigits)
        return false;
    value = ToInteger(number);
    return true;
}

} // namespace

void StreamHeader::Read(std::string_view text)
{
    std::int32_t mediaType = 0;
    if (!TakeNumber(text, "<STREAMHEADER><MEDIATYPE>", mediaType))
        return;
    m_nMediaType = static_cast<MediaType>(mediaType);

    // Planes, Bitcount and Compression follow the height, and change nothing.
    std::int32_t unused = 0;
    if (m_nMediaType == MediaType::Video && TakeNumber(text, "</MEDIATYPE><BITMAPINFO><Size>", unused) &&
        TakeNumber(text, "</Size><ImageSize>", unused) && TakeNumber(text, "</ImageSize><Width>", m_nWidth))
        TakeNumber(text, "</Width><Height>", m_nHeight);
}

} // namespace vantorix
