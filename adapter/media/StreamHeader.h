#pragma once

#include <cstdint>
#include <string_view>

namespace vantorix {

enum class MediaType : std::int32_t { None = 0, Video = 1, AudioAndVideo = 2 };

// What the host's "STREAMHEADER" text says of a stream, as far as decoding depends on it.
struct StreamHeader {
    // The text is no XML: it must follow a fixed pattern character by character. Reading ends at the first character
    // that does not, and the values behind it stay as they were.
    void Read(std::string_view text);

    MediaType m_nMediaType = MediaType::None;
    std::int32_t m_nWidth = 0;
    std::int32_t m_nHeight = 0;
};

} // namespace vantorix
