#include "platform/dm4v/Codec.h"

#include <algorithm>
#include <new>
#include <utility>

namespace vantorix::dm4v {
namespace {

// Several times what the largest picture takes at the finest quantiser.
constexpr std::size_t kMaxPacketBytes = 8 << 20;

// libavcodec holds its scratch area, 280 padded rows of up to 8191 pixels, against the same limit as its pictures.
constexpr int kMaxPaddedPixels = 280 * (8192 + 256);

// Moves this context's messages beyond every log level. The process-wide level and callback are the host's.
constexpr int kSilence = 2 * AV_LOG_TRACE;

bool IsIntact(const AVFrame& frame, const LayerHeader& layer)
{
    return frame.decode_error_flags == 0 && frame.format == AV_PIX_FMT_YUV420P && frame.width == layer.width &&
           frame.height == layer.height;
}

} // namespace

std::unique_ptr<Codec> Codec::Open(int width, int height)
{
    const AVCodec* mpeg4 = avcodec_find_decoder(AV_CODEC_ID_MPEG4);
    std::unique_ptr<Codec> codec(new (std::nothrow) Codec);
    if (!mpeg4 || !codec)
        return nullptr;
    codec->m_context.reset(avcodec_alloc_context3(mpeg4));
    codec->m_packet.reset(av_packet_alloc());
    if (!codec->m_context || !codec->m_packet)
        return nullptr;

    AVCodecContext& context = *codec->m_context;
    context.log_level_offset = kSilence;
    context.max_pixels = kMaxPaddedPixels;
    // These two make it give every picture at once, in decoding order.
    context.flags |= AV_CODEC_FLAG_LOW_DELAY;
    context.thread_count = 1;
    // A picture may end without proper stuffing, but not many bytes early. Left to guess which kind of encoder it has,
    // libavcodec changes its mind after damaged data and then takes a sound picture for a damaged one.
    context.workaround_bugs = FF_BUG_NO_PADDING;
    context.err_recognition = AV_EF_BUFFER;
    if (IsSupportedSize(width, height)) {
        context.width = width;
        context.height = height;
    }
    return avcodec_open2(&context, mpeg4, nullptr) < 0 ? nullptr : std::move(codec);
}

bool Codec::Decode(std::initializer_list<Bytes> pieces, const VopHeader& vop, const LayerHeader& layer)
{
    // A VOP that is not coded gives no frame, but libavcodec needs its time for the B-pictures that follow.
    const bool sent = Send(pieces);
    LibavPtr<AVFrame> frame = Receive();
    if (!sent)
        return false;
    if (!vop.coded)
        return Repeat(vop.type);
    if (!frame || !IsIntact(*frame, layer))
        return false;
    Keep(std::move(frame), vop.type);
    return true;
}

bool Codec::Send(std::initializer_list<Bytes> pieces)
{
    std::size_t size = 0;
    for (const Bytes piece : pieces)
        size += piece.size();
    // The packet is padded and counts its references, so libavcodec does not copy it again.
    if (size > kMaxPacketBytes || av_new_packet(m_packet.get(), static_cast<int>(size)) < 0)
        return false;
    std::uint8_t* end = m_packet->data;
    for (const Bytes piece : pieces)
        end = std::copy(piece.begin(), piece.end(), end);
    const int result = avcodec_send_packet(m_context.get(), m_packet.get());
    av_packet_unref(m_packet.get());
    return result >= 0;
}

LibavPtr<AVFrame> Codec::Receive()
{
    LibavPtr<AVFrame> frame(av_frame_alloc());
    if (frame && avcodec_receive_frame(m_context.get(), frame.get()) >= 0)
        return frame;
    // A frame left waiting for want of memory would be taken for the next VOP's.
    if (!frame)
        avcodec_flush_buffers(m_context.get());
    return nullptr;
}

void Codec::Keep(LibavPtr<AVFrame> frame, VopType type)
{
    m_last = frame.get();
    if (type == VopType::B)
        m_bPicture = std::move(frame);
    else
        m_olderAnchor = std::exchange(m_anchor, std::move(frame));
}

// A VOP that is not coded shows the anchor that precedes it in display order.
bool Codec::Repeat(VopType type)
{
    m_last = type == VopType::B && m_olderAnchor ? m_olderAnchor.get() : m_anchor.get();
    return m_last != nullptr;
}

} // namespace vantorix::dm4v
