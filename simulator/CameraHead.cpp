/*
 * Picks the frame out of a PTZ body and writes it in hexadecimal.
 */
#include "simulator/CameraHead.h"

namespace vantorix::simulator {

using namespace std::string_view_literals;

std::optional<std::string> FrameIn(std::string_view body)
{
    constexpr auto kStart = "<PTZ>"sv;
    // The sv literal counts the NUL, so a body without it is refused.
    constexpr auto kEnd = "</PTZ>\0"sv;
    constexpr char kDigits[] = "0123456789ABCDEF";
    if (!body.starts_with(kStart) || !body.ends_with(kEnd))
        return std::nullopt;
    body.remove_prefix(kStart.size());
    body.remove_suffix(kEnd.size());

    std::string text;
    for (const unsigned char byte : body) {
        if (!text.empty())
            text += ' ';
        // The byte 0x5A becomes "5A".
        text += {kDigits[byte >> 4], kDigits[byte & 0xF]};
    }
    return text;
}

} // namespace vantorix::simulator
