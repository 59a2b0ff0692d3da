#pragma once

#include "platform/dm4v/Bitstream.h"
#include "platform/dm4v/Libav.h"

#include <initializer_list>

namespace vantorix::dm4v {

// One instance of libavcodec's MPEG-4 decoder, and the pictures it has given.
class Codec {
public:
    // Null when libavcodec has no such decoder or memory runs out. Allocates no picture yet.
    static std::unique_ptr<Codec> Open(int width, int height);

    // The pieces together are one VOP with the headers that go before it. False leaves LastPicture() as it was.
    bool Decode(std::initializer_list<Bytes> pieces, const VopHeader& vop, const LayerHeader& layer);

    bool HasKeyPicture() const { return m_anchor != nullptr; }
    Picture LastPicture() const { return m_last ? ViewOf(*m_last) : Picture{}; }
    Picture AnchorPicture() const { return m_anchor ? ViewOf(*m_anchor) : Picture{}; }

private:
    bool Send(std::initializer_list<Bytes> pieces);
    LibavPtr<AVFrame> Receive();
    void Keep(LibavPtr<AVFrame> frame, VopType type);
    bool Repeat(VopType type);

    LibavPtr<AVCodecContext> m_context;
    LibavPtr<AVPacket> m_packet;
    LibavPtr<AVFrame> m_olderAnchor;
    LibavPtr<AVFrame> m_anchor;
    LibavPtr<AVFrame> m_bPicture;
    const AVFrame* m_last = nullptr; // one of the three
};

} // namespace vantorix::dm4v
