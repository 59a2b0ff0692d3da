#include "adapter/media/Decompress.h"

#include "adapter/media/Audio.h"
#include "adapter/media/RowDoubling.h"
#include "platform/com/Bstr.h"

#include <cstdio>
#include <string>

namespace vantorix {
namespace {

// Hosts have always been told TRUE for isBottomUpBitmap, although the top row comes first.
constexpr std::string_view kActualParameters =
    "<decompressParameters><destinationFormat><isBottomUpBitmap>TRUE</isBottomUpBitmap><colorSpace>RGB24</colorSpace>"
    "<pixelLayout>PixelOriented</pixelLayout><byteOrder>LittleEndian</byteOrder><audioStandard>PCM</audioStandard>"
    "<audioBitsPerSample>16</audioBitsPerSample><audioSamplesPerSecond>8000</audioSamplesPerSecond>"
    "<audioChannels>1</audioChannels></destinationFormat></decompressParameters>";

// A BITMAPINFO. The sizes are unsigned so that whatever a stream header claims can be negated and multiplied.
struct BitmapInfo {
    BitmapInfo(std::uint32_t width, std::uint32_t height)
        : biWidth(width), biHeight(-height), biSizeImage(width * height * kBytesPerPixel)
    {
    }

    std::uint32_t biSize = 40;
    std::uint32_t biWidth;
    std::uint32_t biHeight; // Negative: the top row comes first.
    std::uint16_t biPlanes = 1;
    std::uint16_t biBitCount = 8 * kBytesPerPixel;
    std::uint32_t biCompression = 0;
    std::uint32_t biSizeImage;
    std::uint32_t resolutionsAndColours[5] = {};
};
static_assert(sizeof(BitmapInfo) == 44);

std::string DottedVersion(std::uint32_t version)
{
    std::string text = std::to_string(version >> 24);
    for (const int shift : {16, 8, 0})
        text.append(".").append(std::to_string(version >> shift & 0xFF));
    return text;
}

HRESULT FailWithoutResultPlace(const Call& call) noexcept
{
    call.Log(L_ERROR, "No place was given for the result");
    return call.Fail(Message::InvalidParameters);
}

} // namespace

HRESULT CDecompress::FinalConstruct()
{
    const Trace trace(CallOf("FinalConstruct"));
    return S_OK;
}

void CDecompress::FinalRelease()
{
    const Call call = CallOf("FinalRelease");
    const Trace trace(call);
    if (m_header.m_nMediaType == MediaType::Video)
        call.Log(L_PRINT, "Video frame");
    else if (m_header.m_nMediaType == MediaType::AudioAndVideo)
        call.Log(L_PRINT, "Audio and Video");
    dm4v::DM4V_delete(m_dm4vHandle);
}

HRESULT CDecompress::Initialize(BSTR streamHeader)
{
    const Call call = CallOf("Initialize");
    const Trace trace(call);
    try {
        m_header.Read(com::ToText(streamHeader));
        if (m_header.m_nMediaType != MediaType::Video && m_header.m_nMediaType != MediaType::AudioAndVideo) {
            call.Log(L_ERROR, "The stream header names no known media type");
            return call.Fail(Message::InvalidParameters, E_FAIL);
        }
        if (!CreateDecoder(call)) {
            std::fputs("Can't instantiate the MPEG4 Decoder \n", stderr);
            return E_FAIL;
        }
        call.Log(L_LOG, "DM4V MPEG4 decoder version " + DottedVersion(dm4v::DM4V_getVersion()) + "\n");
        return S_OK;
    } catch (...) {
        LogCurrentException(kClassName, call.name);
        dm4v::DM4V_delete(m_dm4vHandle);
        return E_FAIL;
    }
}

HRESULT CDecompress::Initialize2(BSTR streamHeader, BSTR decompressParameters, BSTR* actualDecompressParameters)
{
    return Guarded("Initialize2", [&](const Call& call) {
        if (!actualDecompressParameters)
            return FailWithoutResultPlace(call);
        *actualDecompressParameters = nullptr;

        const std::string request = com::ToText(decompressParameters);
        call.Log(L_LOG, com::ToText(streamHeader));
        call.Log(L_LOG, request);
        // A request that cannot be read leaves the destination size as it was.
        m_oDecompressParameters.Parse(request.c_str());

        com::Bstr answer(kActualParameters);
        const HRESULT result = Initialize(streamHeader);
        if (SUCCEEDED(result))
            *actualDecompressParameters = answer.Detach();
        return result;
    });
}

HRESULT CDecompress::Decompress(IPacket* compressedPacket, IPacket** uncompressedPacket)
{
    const Call call = CallOf("Decompress");
    const Trace trace(call, L_LOOP);
    try {
        if (uncompressedPacket)
            *uncompressedPacket = nullptr;

        PACKET_TYPE type = OTHER;
        if (compressedPacket)
            compressedPacket->GetType(&type);
        if (type == AUDIO_PACKET)
            return uncompressedPacket ? AudioDecompress(*compressedPacket, uncompressedPacket) : E_FAIL;

        if (!uncompressedPacket)
            return FailWithoutResultPlace(call);
        if (!compressedPacket) {
            call.Log(L_ERROR, "No packet was given");
            return E_FAIL;
        }
        return VideoDecompress(*compressedPacket, uncompressedPacket);
    } catch (...) {
        LogCurrentException(kClassName, call.name);
        return E_FAIL;
    }
}

HRESULT CDecompress::GetBitmapInfo(BSTR* bitmapInfo)
{
    const Call call = CallOf("GetBitmapInfo");
    const Trace trace(call, L_LOOP);
    if (!bitmapInfo)
        return FailWithoutResultPlace(call);

    const BitmapInfo info(m_header.m_nWidth, m_header.m_nHeight);
    *bitmapInfo = SysAllocStringByteLen(reinterpret_cast<const char*>(&info), sizeof info);
    if (!*bitmapInfo) {
        call.Log(L_ERROR, "No memory for the bitmap header");
        return call.Fail(Message::BitmapHeaderAllocationFailed);
    }
    return S_OK;
}

HRESULT CDecompress::AudioDecompress(IPacket& input, IPacket** output)
{
    const Call call = CallOf("AudioDecompress");
    const Trace trace(call, L_LOOP);
    *output = Contained(kClassName, call.name, [&] { return WidenAudio(input); }).Detach();
    return S_OK;
}

bool CDecompress::CreateDecoder(const Place& place)
{
    dm4v::DM4V_delete(m_dm4vHandle);
    m_dm4vOutArgs = {};
    m_displayOrder = {};
    m_dm4vDecodeStatus = dm4v::DM4V_create({m_header.m_nWidth, m_header.m_nHeight}, m_dm4vHandle);
    if (m_dm4vDecodeStatus != dm4v::DM4V_STATUS_OK)
        place.Log(L_ERROR, "Can't instantiate the MPEG4 Decoder");
    return m_dm4vDecodeStatus == dm4v::DM4V_STATUS_OK;
}

} // namespace vantorix
