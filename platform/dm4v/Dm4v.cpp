#include "platform/dm4v/Dm4v.h"

#include "platform/dm4v/Codec.h"
#include "platform/os/Library.h"

#include <algorithm>
#include <new>
#include <utility>

namespace vantorix::dm4v {
namespace {

constexpr std::size_t kPictureEndZeros = 2;

// A header kept for the VOP that it goes before, which may come in a later packet.
class StoredHeader {
public:
    void Assign(Bytes object)
    {
        m_size = std::min(object.size(), m_bytes.size());
        std::copy_n(object.begin(), m_size, m_bytes.begin());
    }

    Bytes View() const { return Bytes(m_bytes).first(m_size); }

private:
    std::array<std::uint8_t, 256> m_bytes{}; // a layer header with both quantiser matrices takes under 200
    std::size_t m_size = 0;
};

// Zeros may pad an object. The first few stay, for they can be the end of a picture that has no stuffing.
Bytes WithoutPadding(Bytes object, std::size_t zerosToKeep)
{
    std::size_t end = object.size();
    while (end > 0 && object[end - 1] == 0)
        --end;
    return object.first(std::min(object.size(), end + zerosToKeep));
}

// What tells one layer from another.
Bytes SettingsOf(const StoredHeader& stored, const LayerHeader& layer)
{
    return WithoutPadding(stored.View().subspan(kStartCodeBytes + layer.settingsOffset), 0);
}

} // namespace

class Decoder {
public:
    explicit Decoder(std::unique_ptr<Codec> codec) : m_codec(std::move(codec)) {}

    ErrorCode DecodeObject(Bytes input, DM4V_OutArgs& out);
    Picture LastPicture() const { return m_codec->LastPicture(); }
    Picture AnchorPicture() const { return m_codec->AnchorPicture(); }

private:
    ErrorCode Dispatch(Bytes object, DM4V_OutArgs& out);
    ErrorCode ReadSequenceHeader(Bytes body, DM4V_OutArgs& out);
    ErrorCode ReadLayerHeader(Bytes object, DM4V_OutArgs& out);
    ErrorCode ReadGroupHeader(Bytes object, DM4V_OutArgs& out);
    ErrorCode DecodeVop(Bytes object, DM4V_OutArgs& out);
    VopTime AdvanceTime(const VopHeader& vop);
    bool RenewCodecIfStale();

    std::unique_ptr<Codec> m_codec;
    bool m_codecIsStale = false;
    std::optional<LayerHeader> m_layer;
    StoredHeader m_layerBytes;
    StoredHeader m_groupBytes;
    DM4V_OutputType m_userDataType = DM4V_OUT_VOS_USER_DATA; // user data belongs to the header before it
    std::uint32_t m_anchorSeconds = 0;
    std::uint32_t m_olderAnchorSeconds = 0;
    std::uint32_t m_vopCount = 0;
};

ErrorCode Decoder::DecodeObject(Bytes input, DM4V_OutArgs& out)
{
    const std::size_t start = FindStartCode(input);
    if (input.size() - start < kStartCodeBytes) {
        out.bytesConsumed = input.size();
        return ErrorCode::UnrecognisedMarker;
    }
    if (start > 0) {
        out.bytesConsumed = start;
        return ErrorCode::None;
    }
    out.bytesConsumed = kStartCodeBytes + FindStartCode(input.subspan(kStartCodeBytes));
    return Dispatch(input.first(out.bytesConsumed), out);
}

ErrorCode Decoder::Dispatch(Bytes object, DM4V_OutArgs& out)
{
    const std::uint8_t code = object[kStartCodeBytes - 1];
    const Bytes body = object.subspan(kStartCodeBytes);
    if (code <= StartCode::LastVideoObject)
        return ErrorCode::None;
    if (code <= StartCode::LastLayer)
        return ReadLayerHeader(object, out);

    switch (code) {
    case StartCode::Sequence:
        return ReadSequenceHeader(body, out);
    case StartCode::SequenceEnd:
        out.outputType = DM4V_OUT_VOS_END;
        m_vopCount = 0;
        return ErrorCode::None;
    case StartCode::UserData:
        // Not passed on: for some texts libavcodec would hold pictures back or work around other encoders' faults.
        out.outputType = m_userDataType;
        out.userData = body;
        return ErrorCode::None;
    case StartCode::Group:
        return ReadGroupHeader(object, out);
    case StartCode::VisualObject:
        out.outputType = DM4V_OUT_VO;
        m_userDataType = DM4V_OUT_VO_USER_DATA;
        return ErrorCode::None;
    case StartCode::Vop:
        return DecodeVop(object, out);
    default:
        return ErrorCode::UnrecognisedMarker;
    }
}

ErrorCode Decoder::ReadSequenceHeader(Bytes body, DM4V_OutArgs& out)
{
    out.outputType = DM4V_OUT_VOS;
    m_userDataType = DM4V_OUT_VOS_USER_DATA;
    if (body.empty())
        return ErrorCode::SequenceHeader;
    out.profileLevel = body.front();
    return ErrorCode::None;
}

ErrorCode Decoder::ReadLayerHeader(Bytes object, DM4V_OutArgs& out)
{
    out.outputType = DM4V_OUT_VOL;
    m_userDataType = DM4V_OUT_VOL_USER_DATA;
    const auto layer = ParseLayerHeader(object.subspan(kStartCodeBytes));
    if (!layer)
        return ErrorCode::LayerHeader;

    const StoredHeader previous = m_layerBytes;
    m_layerBytes.Assign(object);
    if (m_layer &&
        (*m_layer != *layer || !std::ranges::equal(SettingsOf(previous, *m_layer), SettingsOf(m_layerBytes, *layer))))
        m_codecIsStale = true;
    m_layer = layer;
    out.width = layer->width;
    out.height = layer->height;
    return ErrorCode::None;
}

ErrorCode Decoder::ReadGroupHeader(Bytes object, DM4V_OutArgs& out)
{
    out.outputType = DM4V_OUT_GOV;
    m_userDataType = DM4V_OUT_GOV_USER_DATA;
    const auto seconds = ParseGroupSeconds(object.subspan(kStartCodeBytes));
    if (!seconds)
        return ErrorCode::GroupHeader;
    m_anchorSeconds = *seconds;
    m_groupBytes.Assign(object);
    return ErrorCode::None;
}

ErrorCode Decoder::DecodeVop(Bytes object, DM4V_OutArgs& out)
{
    out.outputType = DM4V_OUT_VOP;
    const StoredHeader group = std::exchange(m_groupBytes, {});
    if (!m_layer)
        return ErrorCode::LayerHeader;
    if (!IsSupportedSize(m_layer->width, m_layer->height))
        return ErrorCode::PictureSize;
    const auto vop = ParseVopHeader(object.subspan(kStartCodeBytes), *m_layer);
    if (!vop || !RenewCodecIfStale())
        return ErrorCode::Vop;

    out.vopType = vop->type;
    out.vopTime = AdvanceTime(*vop);
    const bool isKey = vop->type == VopType::I;
    if (!isKey && !m_codec->HasKeyPicture())
        return vop->type == VopType::B ? ErrorCode::UnexpectedBVop : ErrorCode::UnexpectedPVop;
    // Every key picture takes the layer header along, which undoes whatever libavcodec guessed from damaged data.
    if (!m_codec->Decode(
            {isKey ? m_layerBytes.View() : Bytes{}, group.View(), WithoutPadding(object, kPictureEndZeros)}, *vop,
            *m_layer))
        return ErrorCode::Vop;
    out.vopCount = ++m_vopCount;
    return ErrorCode::None;
}

// An anchor counts its seconds from the anchor before it; a B-picture from the anchor that is shown before it.
VopTime Decoder::AdvanceTime(const VopHeader& vop)
{
    if (vop.type != VopType::B)
        m_olderAnchorSeconds = std::exchange(m_anchorSeconds, m_anchorSeconds + vop.moduloTimeBase);
    const std::uint32_t seconds = m_olderAnchorSeconds + vop.moduloTimeBase;
    return {seconds / 3600, seconds / 60 % 60, seconds % 60, vop.timeIncrement};
}

// libavcodec carries some settings over from one layer to the next, so one damaged header could spoil the stream for
// good. The change waits for a VOP because the last picture has to stay valid until then.
bool Decoder::RenewCodecIfStale()
{
    if (!m_codecIsStale)
        return true;
    auto codec = Codec::Open(m_layer->width, m_layer->height);
    if (!codec)
        return false;
    m_codec = std::move(codec);
    m_codecIsStale = false;
    return true;
}

void DecoderDeleter::operator()(Decoder* decoder) const noexcept
{
    delete decoder;
    ClearMmxState();
}

DM4V_Status DM4V_create(const DM4V_Params& params, DM4V_Handle& handle) noexcept
{
    auto codec = Codec::Open(params.width, params.height);
    ClearMmxState();
    if (!codec)
        return DM4V_STATUS_RESOURCE;
    DM4V_Handle decoder(new (std::nothrow) Decoder(std::move(codec)));
    if (!decoder)
        return DM4V_STATUS_MEMORY;
    handle = std::move(decoder);
    return DM4V_STATUS_OK;
}

DM4V_Status DM4V_decodeObject(const DM4V_Handle& handle, const DM4V_InArgs& in, DM4V_OutArgs& out) noexcept
{
    out.outputType = DM4V_OUT_MARKER;
    out.errorCode = ErrorCode::None;
    out.bytesConsumed = 0;
    out.userData = {};
    out.picture = {};
    out.anchor = {};
    if (!handle)
        return DM4V_STATUS_POINTER;

    out.errorCode = handle->DecodeObject(in.data, out);
    out.picture = handle->LastPicture();
    out.anchor = handle->AnchorPicture();
    ClearMmxState();
    return out.errorCode == ErrorCode::None ? DM4V_STATUS_OK : DM4V_STATUS_DECODE_ERROR;
}

void DM4V_delete(DM4V_Handle& handle) noexcept
{
    handle.reset();
}

std::uint32_t DM4V_getVersion() noexcept
{
    return avcodec_version() << 8; // major, minor, micro, 0
}

void KeepCodecLoaded() noexcept
{
    os::MakeSystemLibraryResident(reinterpret_cast<const void*>(&avcodec_version));
}

} // namespace vantorix::dm4v
