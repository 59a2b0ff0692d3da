#pragma once

#include "platform/os/System.h"

#include <cstddef>
#include <span>
#include <string>

namespace vantorix {

// A firmware file, read once from start to end. It gives exactly the bytes that its size promised, or fails.
class FirmwareFile {
public:
    explicit FirmwareFile(const std::string& path) noexcept;

    bool IsOpen() const noexcept { return m_file != nullptr; }

    // Whether it is open and has a known size that a device can be told. The rest is for such a file only.
    bool IsUsable() const noexcept { return m_isUsable; }

    std::size_t Size() const noexcept { return m_size; }
    std::size_t BytesRead() const noexcept { return m_bytesRead; }
    std::size_t BytesLeft() const noexcept { return m_size - m_bytesRead; }

    // Fills the buffer, or its start with what is left. False on a read error and when the file's size has changed.
    bool Read(std::span<char> buffer) noexcept;

private:
    os::File m_file;
    bool m_isUsable = false;
    std::size_t m_size = 0;
    std::size_t m_bytesRead = 0;
};

} // namespace vantorix
