#include "adapter/admin/FirmwareFile.h"

#include <algorithm>

namespace vantorix {
namespace {

// The devices hold the size in a signed 32-bit number.
constexpr std::uint64_t kMaxFileBytes = INT32_MAX;

} // namespace

FirmwareFile::FirmwareFile(const std::string& path) noexcept : m_file(os::OpenForReading(path))
{
    if (!m_file)
        return;
    // Reads are whole blocks, so a buffer would only hide what has happened to the file since.
    std::setvbuf(m_file.get(), nullptr, _IONBF, 0);
    if (const auto size = os::SizeOf(*m_file); size && *size <= kMaxFileBytes) {
        m_size = static_cast<std::size_t>(*size);
        m_isUsable = true;
    }
}

bool FirmwareFile::Read(std::span<char> buffer) noexcept
{
    const std::size_t wanted = std::min(buffer.size(), BytesLeft());
    if (std::fread(buffer.data(), 1, wanted, m_file.get()) != wanted)
        return false;
    m_bytesRead += wanted;
    // A file that has grown was still being written when it was measured: what we have read is only its start.
    return BytesLeft() != 0 || (std::fgetc(m_file.get()) == EOF && !std::ferror(m_file.get()));
}

} // namespace vantorix
