// Decompress through COM, against the least that turns the same packets into the same pixels.
#include "benchmarks/Measure.h"
#include "examples/ComClient.h"
#include "tests/media/fixtures/HostPacket.h"
#include "tests/media/fixtures/Streams.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <deque>
#include <future>

namespace vantorix::benchmark {
namespace {

constexpr test::PictureSize kSize{704, 576};
constexpr std::uint8_t kResolutionCode = 4;
constexpr int kRounds = 30;
constexpr int kThreads = 8;
constexpr double kGoal = 1.10;

// One deleter serves all four types, chosen by the pointer's type. The first three functions take
// the address of a pointer and null it, which here touches only the parameter.
struct FFmpegDeleter {
    void operator()(AVCodecContext* context) const { avcodec_free_context(&context); }
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
    void operator()(SwsContext* scaler) const { sws_freeContext(scaler); }
};

template <typename T>
using FFmpegPtr = std::unique_ptr<T, FFmpegDeleter>;

// Has every advantage: its packets are padded beforehand, and all its pictures go into one aligned buffer.
class BareLoop {
public:
    // Whatever can be done once is done here, so that Decode pays for decoding and conversion
    // alone.
    explicit BareLoop(const std::vector<test::Bytes>& packets)
    {
        // The members' initialisers have already run, so one check covers all four allocations.
        Require(m_decoder && m_scaler && m_frame && m_output, "FFmpeg cannot be set up");
        // Decode expects a picture straight after each packet, so the decoder must not hold any
        // back for reordering. Frame threads would delay pictures too, and would blur the count of
        // threads in the parallel measure.
        m_decoder->flags |= AV_CODEC_FLAG_LOW_DELAY;
        m_decoder->thread_count = 1;
        Require(avcodec_open2(m_decoder.get(), nullptr, nullptr) == 0, "avcodec_open2 failed");

        m_output->format = AV_PIX_FMT_BGR24;
        m_output->width = kSize.width;
        m_output->height = kSize.height;
        // The format and size must be set before this call, which derives the planes from them; 0
        // picks an alignment that suits the processor.
        Require(av_frame_get_buffer(m_output.get(), 0) == 0, "av_frame_get_buffer failed");

        for (const test::Bytes& bytes : packets) {
            AVPacket* packet = m_packets.emplace_back(av_packet_alloc()).get();
            // av_new_packet adds the zeroed padding that libavcodec may read beyond the end of the
            // data.
            Require(packet && av_new_packet(packet, static_cast<int>(bytes.size())) == 0, "av_new_packet failed");
            std::ranges::copy(bytes, packet->data);
        }
    }

    // The decoder keeps reference pictures from call to call, so the packets must come in the
    // stream's order. The view points into m_output, and the next call overwrites it.
    test::ByteView Decode(int index)
    {
        Require(avcodec_send_packet(m_decoder.get(), m_packets[index].get()) == 0 &&
                    avcodec_receive_frame(m_decoder.get(), m_frame.get()) == 0,
                "libavcodec gave no picture");
        sws_scale(m_scaler.get(), m_frame->data, m_frame->linesize, 0, kSize.height, m_output->data,
                  m_output->linesize);
        // A row takes 704 x 3 = 2112 bytes, a multiple of 64, so alignment to 64 adds no padding
        // and the view is exactly 2112 x 576 = 1,216,512 bytes of pixels. A width that brought
        // padding would break the comparison in MeasureDecompress.
        return {m_output->data[0], static_cast<std::size_t>(m_output->linesize[0]) * kSize.height};
    }

private:
    const FFmpegPtr<AVCodecContext> m_decoder{avcodec_alloc_context3(avcodec_find_decoder(AV_CODEC_ID_MPEG4))};
    // The adapter's flags. Without scaling they choose no filter, but a different one would look like an advantage.
    const FFmpegPtr<SwsContext> m_scaler{sws_getContext(kSize.width, kSize.height, AV_PIX_FMT_YUV420P, kSize.width,
                                                        kSize.height, AV_PIX_FMT_BGR24, SWS_BICUBIC, nullptr, nullptr,
                                                        nullptr)};
    const FFmpegPtr<AVFrame> m_frame{av_frame_alloc()};
    const FFmpegPtr<AVFrame> m_output{av_frame_alloc()};
    std::vector<FFmpegPtr<AVPacket>> m_packets;
};

class Host {
public:
    explicit Host(const std::vector<test::Bytes>& packets) : m_packets(packets.begin(), packets.end())
    {
        CreateObject(CLSID_Decompress, IID_IDecompress, Out(m_decompress));
        Check(m_decompress->Initialize(ToBstr(test::StreamHeader(kSize)).get()), "Initialize");
    }

    // The caller owns the picture and releases it, so that release is part of the measured time.
    Owned<IPacket> Decode(int index)
    {
        Owned<IPacket> picture;
        m_decompress->Decompress(&m_packets[index], Out(picture));
        Require(picture != nullptr, "Decompress gave no picture");
        return picture;
    }

private:
    // Declared before the decompressor, so that the packets outlive it: members are destroyed in
    // reverse order.
    std::deque<test::HostPacket> m_packets;
    Owned<IDecompress> m_decompress;
};

std::vector<test::Bytes> CameraPackets()
{
    return test::WithUserData(test::PacketsOf("camera"), test::LayerUserData(kResolutionCode, test::kDeliverAtOnce));
}

// Every decoder goes through the whole stream on a thread of its own.
template <typename Decoder>
void DecodeSideBySide(std::deque<Decoder>& decoders, int count)
{
    std::vector<std::future<void>> threads;
    for (Decoder& decoder : decoders) {
        // The reference is to the element in the deque, not to the loop's variable, so it stays
        // valid after the iteration ends.
        threads.push_back(std::async(std::launch::async, [&decoder, count] {
            for (int index = 0; index < count; ++index)
                decoder.Decode(index);
        }));
    }
    // get waits for the thread and rethrows what its decoder threw, so a failure on a thread is
    // not lost.
    for (auto& thread : threads)
        thread.get();
}

} // namespace

Results MeasureDecompress()
{
    const auto packets = CameraPackets();
    const int count = static_cast<int>(packets.size());
    Host host(packets);
    BareLoop bare(packets);
    // This untimed pass proves that both sides give the same bytes for every packet, and leaves
    // both decoders warmed up.
    for (int index = 0; index < count; ++index)
        Require(std::ranges::equal(test::DataOf(*host.Decode(index)), bare.Decode(index)), "The two sides differ");

    // A step is one picture, so the costs need no division below.
    const Costs costs =
        Compare([&](int index) { host.Decode(index); }, [&](int index) { bare.Decode(index); }, count, kRounds);
    return {{"Decompress, 704 x 576", "us/picture", costs.figure, costs.baseline, kGoal}};
}

// The time until the last thread is done, for each picture of the stream: with a core for every thread and nothing
// shared, it would be the time of one decompressor alone.
Results MeasureParallelDecompress()
{
    constexpr int kPasses = 4;
    const auto packets = CameraPackets();
    const int count = static_cast<int>(packets.size());
    // A deque builds its elements in place and does not move them as it grows. BareLoop needs
    // that, as its const members rule out a move.
    std::deque<Host> hosts;
    std::deque<BareLoop> bare;
    for (int thread = 0; thread < kThreads; ++thread) {
        hosts.emplace_back(packets);
        bare.emplace_back(packets);
    }

    // A step is the whole stream on every thread, and includes starting and joining the threads on
    // both sides.
    const Costs costs = Compare([&](int) { DecodeSideBySide(hosts, count); },
                                [&](int) { DecodeSideBySide(bare, count); }, kPasses, kRounds);
    // Divided by the pictures of one stream, not by those of all threads: if 8 threads took
    // 200,000 us over 100 pictures each, the row would show 2,000 us.
    return {{"8 decompressors on 8 threads", "us/picture", costs.figure / count, costs.baseline / count, kGoal}};
}

} // namespace vantorix::benchmark
