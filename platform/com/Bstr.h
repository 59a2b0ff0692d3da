#pragma once

#include "platform/com/Com.h"

#include <climits>
#include <new>
#include <string>
#include <string_view>
#include <utility>

namespace vantorix::com {

// The text up to its first zero character, in the calling thread's ANSI code page. A null string is empty.
inline std::string ToText(const OLECHAR* wide)
{
    if (!wide)
        return {};
    const auto length = static_cast<int>(std::char_traits<OLECHAR>::length(wide));
    std::string text(WideCharToMultiByte(CP_THREAD_ACP, 0, wide, length, nullptr, 0, nullptr, nullptr), '\0');
    WideCharToMultiByte(CP_THREAD_ACP, 0, wide, length, text.data(), static_cast<int>(text.size()), nullptr, nullptr);
    return text;
}

// Owns a BSTR. Making one throws std::bad_alloc when there is no memory.
class Bstr {
public:
    Bstr() noexcept = default;

    // From 8-bit text in the calling thread's ANSI code page.
    explicit Bstr(std::string_view text)
    {
        if (text.size() > INT_MAX)
            throw std::bad_alloc();
        const auto size = static_cast<int>(text.size());
        const int length = MultiByteToWideChar(CP_THREAD_ACP, 0, text.data(), size, nullptr, 0);
        m_text = Checked(SysAllocStringLen(nullptr, length));
        MultiByteToWideChar(CP_THREAD_ACP, 0, text.data(), size, m_text, length);
    }

    // A string that carries raw bytes, not characters.
    static Bstr FromBytes(const void* bytes, UINT size)
    {
        Bstr result;
        result.m_text = Checked(SysAllocStringByteLen(static_cast<const char*>(bytes), size));
        return result;
    }

    static Bstr Copy(BSTR text) { return text ? FromBytes(text, SysStringByteLen(text)) : Bstr(); }

    Bstr(Bstr&& other) noexcept : m_text(other.Detach()) {}
    ~Bstr() { SysFreeString(m_text); }

    Bstr& operator=(Bstr&& other) noexcept
    {
        std::swap(m_text, other.m_text);
        return *this;
    }

    BSTR Get() const noexcept { return m_text; }
    std::string Text() const { return ToText(m_text); }
    explicit operator bool() const noexcept { return m_text != nullptr; }

    [[nodiscard]] BSTR Detach() noexcept { return std::exchange(m_text, nullptr); }

    // The place for an out parameter.
    BSTR* Put() noexcept
    {
        SysFreeString(Detach());
        return &m_text;
    }

private:
    static BSTR Checked(BSTR text) { return text ? text : throw std::bad_alloc(); }

    BSTR m_text = nullptr;
};

} // namespace vantorix::com
