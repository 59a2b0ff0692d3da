/*
 * Turns a planar 4:2:0 picture into packed B, G, R rows with libswscale, without letting it read
 * or write outside the caller's memory. image_output checks the sizes, then keeps or replaces a
 * Scaler made for exactly one picture size. The Scaler holds the conversion context and the padded
 * frames, and decides once, when it is built, how many rows may skip the copying.
 */
#include "platform/dm4v/ImageOutput.h"

#include "platform/dm4v/Libav.h"

#include <cstring>
#include <new>

namespace vantorix::dm4v {
namespace {

constexpr int kBytesPerPixel = 3;

// libswscale converts this many pixels at a time, and fetches the next group before it knows that the row has ended.
constexpr int kPixelsPerGroup = 16;

// With room for whole groups after each row.
LibavPtr<AVFrame> AllocatePadded(AVPixelFormat format, int width, int height)
{
    LibavPtr<AVFrame> frame(av_frame_alloc());
    if (!frame)
        return nullptr;
    frame->format = format;
    // The buffer is laid out for 32 pixels more than the picture has, which leaves 16 spare in
    // each chroma row. The true width is put back below, so that ViewOf() reports the picture
    // alone.
    frame->width = width + 2 * kPixelsPerGroup;
    frame->height = height;
    if (av_frame_get_buffer(frame.get(), 0) < 0)
        return nullptr;
    // Pad() fills only the picture's own pixels, so what is fetched beyond them stays zero.
    std::memset(frame->buf[0]->data, 0, frame->buf[0]->size);
    frame->width = width;
    return frame;
}

// The first row is even.
Picture RowsOf(Picture picture, int first, int count)
{
    // Chroma has half the rows: from luma row 574 on, its planes start at row 287.
    for (int plane = 0; plane < 3; ++plane)
        picture.planes[plane] += std::ptrdiff_t{plane == 0 ? first : first / 2} * picture.strides[plane];
    picture.height = count;
    return picture;
}

} // namespace

// A picture whose rows are whole groups is converted in place, all but its last two rows, after which the planes may
// end. Any other picture goes through padded copies on both sides.
class ImageConverter::Scaler {
public:
    // At 720 x 576, 574 rows are converted in place and 2 through the padded source. A width of
    // 724 or an odd height gives no direct rows, and the whole picture is copied.
    Scaler(int width, int height)
        : m_width(width), m_height(height),
          m_directRows(width % kPixelsPerGroup == 0 && height % 2 == 0 ? height - 2 : 0),
          m_context(sws_getContext(width, height, AV_PIX_FMT_YUV420P, width, height, AV_PIX_FMT_BGR24, SWS_BICUBIC,
                                   nullptr, nullptr, nullptr)),
          m_paddedSource(AllocatePadded(AV_PIX_FMT_YUV420P, width, height - m_directRows)),
          m_paddedOutput(m_directRows > 0 ? nullptr : AllocatePadded(AV_PIX_FMT_BGR24, width, height))
    {
    }

    bool IsReadyFor(const Picture& source) const
    {
        return source.width == m_width && source.height == m_height && m_context && m_paddedSource &&
               (m_directRows > 0 || m_paddedOutput);
    }

    bool Convert(const Picture& source, std::uint8_t* destination)
    {
        const int rowBytes = m_width * kBytesPerPixel;
        const Picture padded = Pad(RowsOf(source, m_directRows, m_height - m_directRows));
        // The slices of one picture must reach libswscale in order, from the top down. Both get
        // the start of the whole destination, since firstRow places their output.
        if (m_directRows > 0)
            return ConvertSlice(RowsOf(source, 0, m_directRows), 0, destination, rowBytes) &&
                   ConvertSlice(padded, m_directRows, destination, rowBytes);

        const AVFrame& output = *m_paddedOutput;
        if (!ConvertSlice(padded, 0, output.data[0], output.linesize[0]))
            return false;
        // Takes only the row's own bytes and leaves the padding behind.
        av_image_copy_plane(destination, rowBytes, output.data[0], output.linesize[0], rowBytes, m_height);
        return true;
    }

private:
    Picture Pad(const Picture& rows)
    {
        for (int plane = 0; plane < 3; ++plane)
            av_image_copy_plane(m_paddedSource->data[plane], m_paddedSource->linesize[plane], rows.planes[plane],
                                rows.strides[plane], rows.PlaneWidth(plane), rows.PlaneHeight(plane));
        return ViewOf(*m_paddedSource);
    }

    bool ConvertSlice(const Picture& slice, int firstRow, std::uint8_t* output, int outputStride)
    {
        const std::uint8_t* const planes[4] = {slice.planes[0], slice.planes[1], slice.planes[2]};
        const int strides[4] = {slice.strides[0], slice.strides[1], slice.strides[2]};
        std::uint8_t* const outputs[4] = {output};
        const int outputStrides[4] = {outputStride};
        // The result is the number of rows written, so zero and negative values both mean failure.
        return sws_scale(m_context.get(), planes, strides, firstRow, slice.height, outputs, outputStrides) > 0;
    }

    // m_directRows must stay declared before the two frames, whose initialisers use it.
    int m_width;
    int m_height;
    int m_directRows;
    LibavPtr<SwsContext> m_context;
    LibavPtr<AVFrame> m_paddedSource;
    LibavPtr<AVFrame> m_paddedOutput;
};

// Both are defined here because destroying the Scaler needs its complete type.
ImageConverter::ImageConverter() noexcept = default;
ImageConverter::~ImageConverter() = default;

bool ImageConverter::image_output(const Picture& source, std::span<std::uint8_t> destination) noexcept
{
    // The size comes first, for it rules out negative values before the cast. A 720 x 576 picture
    // needs 1,244,160 bytes.
    if (!IsSupportedSize(source.width, source.height) ||
        destination.size() < static_cast<std::size_t>(source.width) * source.height * kBytesPerPixel)
        return false;
    // A Scaler that lacks a part is not ready either, so a shortage of memory is tried again at
    // the next call.
    if (!m_scaler || !m_scaler->IsReadyFor(source))
        m_scaler.reset(new (std::nothrow) Scaler(source.width, source.height));
    const bool converted = m_scaler && m_scaler->IsReadyFor(source) && m_scaler->Convert(source, destination.data());
    ClearMmxState();
    return converted;
}

} // namespace vantorix::dm4v
