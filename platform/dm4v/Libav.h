// What the decoder and the converter share in their use of the FFmpeg libraries.
#pragma once

#include "platform/dm4v/Picture.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <memory>

namespace vantorix::dm4v {

struct LibavDeleter {
    void operator()(AVCodecContext* context) const noexcept { avcodec_free_context(&context); }
    void operator()(AVFrame* frame) const noexcept { av_frame_free(&frame); }
    void operator()(AVPacket* packet) const noexcept { av_packet_free(&packet); }
    void operator()(SwsContext* context) const noexcept { sws_freeContext(context); }
};

template <typename T>
using LibavPtr = std::unique_ptr<T, LibavDeleter>;

inline Picture ViewOf(const AVFrame& frame)
{
    return {{frame.data[0], frame.data[1], frame.data[2]},
            {frame.linesize[0], frame.linesize[1], frame.linesize[2]},
            frame.width,
            frame.height};
}

// MMX code leaves the x87 registers marked as full, which would spoil the host's next floating-point operation.
inline void ClearMmxState() noexcept
{
#if defined(__i386__) || defined(__x86_64__)
    __asm__ volatile("emms" ::: "memory");
#endif
}

} // namespace vantorix::dm4v
