// The MPEG-4 Part 2 decoder: one bitstream object per call, every picture at once and in decoding order. No operation
// throws, and each leaves the processor's MMX state cleared.
#pragma once

#include "platform/dm4v/Picture.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace vantorix::dm4v {

enum DM4V_Status : int {
    DM4V_STATUS_OK = 0,
    DM4V_STATUS_DECODE_ERROR = 1, // the object was not decoded; the error code says which part failed
    DM4V_STATUS_MEMORY = 4,
    DM4V_STATUS_POINTER = 6,
    DM4V_STATUS_RESOURCE = 7,
};

enum DM4V_OutputType : int {
    DM4V_OUT_MARKER = 0,
    DM4V_OUT_VOS = 1,
    DM4V_OUT_VOS_USER_DATA = 2,
    DM4V_OUT_VOS_END = 3,
    DM4V_OUT_VO = 4,
    DM4V_OUT_VO_USER_DATA = 5,
    DM4V_OUT_GOV = 6,
    DM4V_OUT_GOV_USER_DATA = 7,
    DM4V_OUT_VOL = 8,
    DM4V_OUT_VOL_USER_DATA = 9,
    DM4V_OUT_VIDEO_PACKET = 10, // never reported: a VOP is decoded whole
    DM4V_OUT_VOP = 11,
};

enum class ErrorCode {
    None = 0,
    SequenceHeader = 1,
    LayerHeader = 3,
    GroupHeader = 4,
    Vop = 6,
    UnexpectedPVop = 11,
    UnexpectedBVop = 12,
    PictureSize = 13,
    UnrecognisedMarker = 14,
};

enum class VopType { I = 0, P = 1, B = 2, S = 3 };

struct VopTime {
    std::uint32_t hours = 0;
    std::uint32_t minutes = 0;
    std::uint32_t seconds = 0;
    std::uint32_t timeIncrement = 0;
};

// The size to expect. Any value is accepted and none allocates: the stream's layer header decides.
struct DM4V_Params {
    int width = 0;
    int height = 0;
};

struct DM4V_InArgs {
    std::span<const std::uint8_t> data; // the rest of the packet; needs no padding
};

struct DM4V_OutArgs {
    // After every call.
    DM4V_OutputType outputType = DM4V_OUT_MARKER;
    ErrorCode errorCode = ErrorCode::None;
    std::size_t bytesConsumed = 0;          // 0 only without input or without a decoder
    std::span<const std::uint8_t> userData; // points into the input

    // After DM4V_OUT_VOS.
    int profileLevel = 0;

    // After DM4V_OUT_VOL: the announced size, 1 to 8191 each. A layer beyond IsSupportedSize() is reported like any
    // other, but each of its VOPs fails with ErrorCode::PictureSize.
    int width = 0;
    int height = 0;

    // After DM4V_OUT_VOP. A VOP that fails does so with DM4V_STATUS_DECODE_ERROR, whatever the cause.
    VopTime vopTime;
    VopType vopType = VopType::I;
    std::uint32_t vopCount = 0; // from 1; starts again after a sequence end code

    // The last picture decoded, and the last I-, P- or S-picture, always of a supported size. Valid until the next VOP
    // or the decoder's deletion.
    Picture picture;
    Picture anchor;
};

class Decoder;

struct DecoderDeleter {
    void operator()(Decoder* decoder) const noexcept;
};

using DM4V_Handle = std::unique_ptr<Decoder, DecoderDeleter>;

// Sets the handle only on success.
DM4V_Status DM4V_create(const DM4V_Params& params, DM4V_Handle& handle) noexcept;

// Decodes the object at the start of the input, which reaches to the next start code or to the input's end.
DM4V_Status DM4V_decodeObject(const DM4V_Handle& handle, const DM4V_InArgs& in, DM4V_OutArgs& out) noexcept;

// Leaves the handle null.
void DM4V_delete(DM4V_Handle& handle) noexcept;

// One byte per component, the first in the top byte.
std::uint32_t DM4V_getVersion() noexcept;

// Call it when the library is loaded. A distribution's libavcodec brings dozens of libraries along, some of which lose
// memory every time they are unloaded.
void KeepCodecLoaded() noexcept;

} // namespace vantorix::dm4v
