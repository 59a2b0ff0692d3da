#include "adapter/media/Decompress.h"

#include "adapter/media/PacketBytes.h"
#include "adapter/media/RowDoubling.h"
#include "adapter/packets/Packet.h"

#include <algorithm>
#include <iterator>
#include <string>

namespace vantorix {
namespace {

using namespace dm4v;

constexpr Place kPlace{"CDecompress", "VideoDecompress"};

// Every picture gets a block for the largest, so a host that reads the size it asked for stays inside it.
constexpr std::size_t kOutputBlockBytes = kMaxPicturePixels * kBytesPerPixel + 128;

// What the devices put into the user data of a layer.
constexpr std::size_t kResolutionCodeOffset = 15;
constexpr std::size_t kStreamModeOffset = 16;
constexpr std::uint8_t kOtherCodeForEveryPicture = 11;

struct Resolution {
    std::uint8_t code;
    int width;
    int height;
};

constexpr Resolution kResolutions[] = {
    {1, 704, 480}, {2, 704, 240}, {3, 352, 240}, {4, 704, 576}, {5, 704, 288}, {6, 352, 288},
};

std::size_t ConvertedBytes(const Picture& picture)
{
    return picture.width * picture.height * kBytesPerPixel;
}

std::string SizeText(int width, int height)
{
    return std::to_string(width) + "x" + std::to_string(height);
}

} // namespace

// Only the loss of the decoder is a failure to the host. Any other trouble looks like a packet without a picture.
HRESULT CDecompress::VideoDecompress(IPacket& input, IPacket** output)
{
    const Trace trace(kPlace, L_LOOP);
    if (!m_dm4vHandle)
        return S_OK;
    try {
        const Delivery delivery = DecodeObjects(BytesOf(input));
        if (delivery == Delivery::DecodedPicture) {
            *output = ConvertToPacket(m_dm4vOutArgs.picture, input).Detach();
        } else if (delivery == Delivery::SavedPicture) {
            com::ComPtr<IPacket> previousAnchor = ConvertToPacket(m_displayOrder.SavedPicture(), input);
            // Not the last picture: a B-picture may have followed the anchor in the packet.
            m_displayOrder.Save(m_dm4vOutArgs.anchor);
            *output = previousAnchor.Detach();
        }
    } catch (...) {
        LogCurrentException(kPlace.className, kPlace.name);
        kPlace.Log(L_ERROR, "Decoder status " + std::to_string(m_dm4vDecodeStatus));
    }
    return m_dm4vHandle ? S_OK : E_FAIL;
}

Delivery CDecompress::DecodeObjects(std::span<const std::uint8_t> packet)
{
    Delivery delivery = Delivery::Nothing;
    // A new decoder needs the headers that lead up to its layer. It must not go back to the pictures and layers before
    // those, or two layers of different sizes in one packet would restart each other for ever.
    auto restartPoint = packet;
    for (auto rest = packet; !rest.empty();) {
        if (!DecodeObject(rest))
            return Delivery::Nothing;
        if (m_dm4vOutArgs.bytesConsumed == 0)
            break;
        rest = rest.subspan(m_dm4vOutArgs.bytesConsumed);

        switch (m_dm4vOutArgs.outputType) {
        case DM4V_OUT_VOS:
            m_nProfileLevel = m_dm4vOutArgs.profileLevel;
            break;
        case DM4V_OUT_VOL:
            if (AdoptLayerSize()) {
                if (!CreateDecoder(kPlace))
                    return Delivery::Nothing;
                delivery = Delivery::Nothing;
                rest = restartPoint;
            }
            restartPoint = rest;
            break;
        case DM4V_OUT_VOL_USER_DATA:
            ReadLayerUserData(m_dm4vOutArgs.userData);
            break;
        case DM4V_OUT_VOP:
            delivery = std::max(delivery, SelectPicture());
            restartPoint = rest;
            break;
        default:
            break;
        }
    }
    return delivery;
}

// False when the packet is to be given up. Bytes that are no object at all are only skipped.
bool CDecompress::DecodeObject(std::span<const std::uint8_t> rest)
{
    m_dm4vDecodeStatus = DM4V_decodeObject(m_dm4vHandle, {rest}, m_dm4vOutArgs);
    if (m_dm4vDecodeStatus != DM4V_STATUS_DECODE_ERROR)
        return true;
    kPlace.Log(L_ERROR, "Decoding failed with error code " + std::to_string(static_cast<int>(m_dm4vOutArgs.errorCode)));
    return m_dm4vOutArgs.outputType == DM4V_OUT_MARKER;
}

// True when the size has changed. One that is too large is not adopted, so that GetBitmapInfo never makes the host
// allocate for it; the decoder refuses its pictures.
bool CDecompress::AdoptLayerSize()
{
    const int width = m_dm4vOutArgs.width;
    const int height = m_dm4vOutArgs.height;
    if (!IsSupportedSize(width, height)) {
        kPlace.Log(L_ERROR, "Pictures of " + SizeText(width, height) + " are too large");
        return false;
    }
    if (width == m_header.m_nWidth && height == m_header.m_nHeight)
        return false;
    kPlace.Log(L_LOG, "Restarting the decoder for " + SizeText(width, height));
    m_header.m_nWidth = width;
    m_header.m_nHeight = height;
    return true;
}

void CDecompress::ReadLayerUserData(std::span<const std::uint8_t> userData)
{
    if (userData.size() > kStreamModeOffset) {
        const std::uint8_t mode = userData[kStreamModeOffset];
        m_nStreamMode = mode == kOtherCodeForEveryPicture ? StreamMode::EveryPicture : StreamMode{mode};
    }

    // The pictures are coded at the size of the layer header, whatever the resolution code says.
    if (userData.size() <= kResolutionCodeOffset)
        return;
    const Resolution* named = std::ranges::find(kResolutions, userData[kResolutionCodeOffset], &Resolution::code);
    if (named != std::end(kResolutions) && (named->width != m_header.m_nWidth || named->height != m_header.m_nHeight))
        kPlace.Log(L_LOG, "Ignoring the resolution code for " + SizeText(named->width, named->height));
}

Delivery CDecompress::SelectPicture()
{
    switch (m_nStreamMode) {
    case StreamMode::EveryPicture:
        return Delivery::DecodedPicture;
    case StreamMode::ReorderBPictures:
        return m_displayOrder.Select(m_dm4vOutArgs);
    }
    kPlace.Log(L_LOG, "Unknown stream mode; profile and level " + std::to_string(m_nProfileLevel));
    return Delivery::Nothing;
}

// No packet for an empty picture, which is what is saved when a stream turns to reordering in mid-course.
com::ComPtr<IPacket> CDecompress::ConvertToPacket(const Picture& picture, IPacket& input)
{
    // The height stays that of the picture when its rows are doubled.
    PacketContent content{.type = VIDEO_PACKET,
                          .data = std::make_unique_for_overwrite<BYTE[]>(kOutputBlockBytes),
                          .width = picture.width,
                          .height = picture.height};
    if (DoublesRowsOf(picture)) {
        YUV420ToRGB24(picture, content.data.get());
        content.size = static_cast<ULONG>(2 * ConvertedBytes(picture));
    } else {
        content.size = static_cast<ULONG>(ConvertImage(picture, {content.data.get(), kOutputBlockBytes}));
    }
    if (content.size == 0) {
        kPlace.Log(L_ERROR, "The picture could not be converted");
        return {};
    }
    input.GetTimestamp(&content.captureTime);
    return CPacket::Make(std::move(content));
}

// The number of bytes written; 0 after a failure.
std::size_t CDecompress::ConvertImage(const Picture& picture, std::span<BYTE> destination)
{
    return m_converter.image_output(picture, destination) ? ConvertedBytes(picture) : 0;
}

// A single field is stretched when the host has asked for whole frames, of either television standard.
bool CDecompress::DoublesRowsOf(const Picture& picture) const
{
    const auto isFrame = [](int width, int height) { return width == 704 && (height == 480 || height == 576); };
    return isFrame(m_oDecompressParameters.m_nWidth, m_oDecompressParameters.m_nHeight) &&
           isFrame(picture.width, 2 * picture.height);
}

} // namespace vantorix
