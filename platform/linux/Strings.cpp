/*
 * Allocates strings that carry their length, clears variants, and converts between bytes and
 * 16-bit characters one for one. The allocators all end in SysAllocStringByteLen, which lays out
 * header, characters and terminator in one block and returns a pointer to the characters.
 * SysFreeString and the length functions step back from that pointer, so they must be given null
 * or a string from these allocators.
 */
#include <ole2.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <string>

namespace {

// The byte count takes the last four bytes of a header that keeps the characters aligned like a pointer.
constexpr std::size_t kHeaderBytes = sizeof(void*);
constexpr OLECHAR kLastLatin1Character = 0xFF;

char* BytesOf(BSTR text)
{
    return reinterpret_cast<char*>(text);
}

// A negative length means text that ends in a zero, which is counted and copied too: "AB" with -1
// gives 3. Capacity 0 only asks for the length, and a capacity that is too small returns 0 with
// nothing written.
template <typename From, typename To, typename Map>
int Convert(const From* from, int length, To* to, int capacity, Map map)
{
    if (length < 0)
        length = static_cast<int>(std::char_traits<From>::length(from)) + 1;
    if (capacity == 0)
        return length;
    if (capacity < length)
        return 0;
    std::transform(from, from + length, to, map);
    return length;
}

} // namespace

// With 8-byte pointers, 5 bytes take 8 + 5 + 2 + 1 = 16, and the zeros of calloc form the
// terminator. Null bytes give a zeroed string of that size.
BSTR SysAllocStringByteLen(const char* bytes, UINT size)
{
    // An odd size still ends in a whole zero character.
    auto* block = static_cast<char*>(std::calloc(kHeaderBytes + size + sizeof(OLECHAR) + size % 2, 1));
    if (!block)
        return nullptr;
    char* characters = block + kHeaderBytes;
    std::memcpy(characters - sizeof size, &size, sizeof size);
    if (bytes)
        std::memcpy(characters, bytes, size);
    return reinterpret_cast<BSTR>(characters);
}

BSTR SysAllocStringLen(const OLECHAR* text, UINT length)
{
    // Without this, the byte count could wrap: 0x80000001 characters would become 2 bytes.
    if (length > std::numeric_limits<UINT>::max() / sizeof(OLECHAR))
        return nullptr;
    return SysAllocStringByteLen(reinterpret_cast<const char*>(text), length * sizeof(OLECHAR));
}

BSTR SysAllocString(const OLECHAR* text)
{
    return text ? SysAllocStringLen(text, static_cast<UINT>(std::char_traits<OLECHAR>::length(text))) : nullptr;
}

void SysFreeString(BSTR text)
{
    if (text)
        std::free(BytesOf(text) - kHeaderBytes);
}

UINT SysStringByteLen(BSTR text)
{
    UINT size = 0;
    if (text)
        std::memcpy(&size, BytesOf(text) - sizeof size, sizeof size);
    return size;
}

UINT SysStringLen(BSTR text)
{
    // An odd byte count rounds down: 5 bytes are 2 characters.
    return SysStringByteLen(text) / sizeof(OLECHAR);
}

void VariantInit(VARIANT* variant)
{
    variant->vt = VT_EMPTY;
}

HRESULT VariantClear(VARIANT* variant)
{
    if (!variant)
        return E_INVALIDARG;
    if (variant->vt == VT_BSTR)
        SysFreeString(variant->bstrVal);
    else if ((variant->vt == VT_UNKNOWN || variant->vt == VT_DISPATCH) && variant->punkVal)
        variant->punkVal->Release();
    // Marked empty so that a second clear does not free or release the same value again.
    VariantInit(variant);
    return S_OK;
}

int MultiByteToWideChar(UINT, DWORD, const char* text, int length, WCHAR* wide, int capacity)
{
    // Taking the byte as unsigned makes 0xE9 the character U+00E9 and not a sign-extended 0xFFE9.
    return Convert(text, length, wide, capacity, [](unsigned char c) { return WCHAR{c}; });
}

int WideCharToMultiByte(UINT, DWORD, const WCHAR* wide, int length, char* text, int capacity, const char*, BOOL*)
{
    // A character above 0xFF, such as U+20AC, becomes a question mark.
    return Convert(wide, length, text, capacity,
                   [](WCHAR c) { return c <= kLastLatin1Character ? static_cast<char>(c) : '?'; });
}
