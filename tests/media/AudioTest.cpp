/*
 * Tests the audio conversion in both directions: a Compress object narrows 16-bit samples to 8
 * bits, and a Decompress object widens them again. The fixture wraps each direction in a helper
 * that makes the source packet, checks that no reference to it is kept, and copies the samples out
 * of the result. Packets that lie about their data or size supply the bad input. The two
 * directions fail differently: narrowing returns E_FAIL, records an error and leaves the caller's
 * pointer alone, while widening returns S_OK and a null packet.
 */
#include "tests/media/fixtures/HostPacket.h"
#include "tests/support/Host.h"

#include <numeric>
#include <vector>

namespace vantorix::test {
namespace {

using Samples = std::vector<std::uint8_t>;

// Claims `size` bytes at `data`, whether they are there or not.
class BoastingPacket : public HostPacket {
public:
    // The base class gets no bytes at all; only the two getters below make the claim.
    BoastingPacket(BYTE* data, ULONG size) : HostPacket({}, AUDIO_PACKET), m_data(data), m_size(size) {}

    HRESULT STDMETHODCALLTYPE GetData(BYTE** data) override
    {
        *data = m_data;
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE GetSize(ULONG* size) override
    {
        *size = m_size;
        return S_OK;
    }

private:
    BYTE* const m_data;
    const ULONG m_size;
};

// Throws on a null packet, since an EXPECT would let the test run on into the dereference. The
// samples are copied because the packet may go away with the parameter.
Samples TakeSamples(ComPtr<IPacket> packet)
{
    if (!packet)
        throw std::runtime_error("no packet");
    PACKET_TYPE type = OTHER;
    packet->GetType(&type);
    EXPECT_EQ(type, AUDIO_PACKET);
    const auto data = DataOf(*packet);
    return {data.begin(), data.end()};
}

class Audio : public HostTest {
protected:
    Samples Narrow(const Samples& samples)
    {
        HostPacket source(samples, OTHER);
        ComPtr<IPacket> result;
        EXPECT_EQ(m_compress->Compress(&source, result.Put()), S_OK);
        EXPECT_EQ(source.References(), 1u);
        return TakeSamples(std::move(result));
    }

    // Uses a new object each time and does not initialize it, which is part of what the widening
    // test claims.
    Samples Widen(const Samples& samples)
    {
        HostPacket source(samples, AUDIO_PACKET);
        ComPtr<IPacket> result;
        EXPECT_EQ(Create<IDecompress>(CLSID_Decompress)->Decompress(&source, result.Put()), S_OK);
        EXPECT_EQ(source.References(), 1u);
        return TakeSamples(std::move(result));
    }

    const ComPtr<ICompress> m_compress = Create<ICompress>(CLSID_Compress);
};

TEST_F(Audio, NarrowingKeepsTheHighByteOfWholeSamples)
{
    // Samples are little-endian and signed, and the result is the high byte with its top bit
    // flipped. 0x8000, the lowest value, gives 0x00; 0x7FFF gives 0xFF; 0xFFFF, which is -1, gives
    // 0x7F; 0x00FF gives 0x80.
    EXPECT_EQ(Narrow({0x00, 0x80, 0xFF, 0x7F, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x01}),
              (Samples{0x00, 0xFF, 0x7F, 0x80, 0x81}));
    // An odd byte at the end is dropped. A single byte therefore yields a packet without samples,
    // whereas a source with no bytes is an error, as a later test shows.
    EXPECT_EQ(Narrow({0x00, 0x01, 0x55}), Samples{0x81});
    EXPECT_EQ(Narrow({0x55}), Samples{});
}

TEST_F(Audio, WideningNeedsNoInitializationAndLosesNothing)
{
    // The reverse: the top bit is flipped back and the low byte is 0, so 0x00 becomes 0x8000,
    // stored as 0x00, 0x80.
    EXPECT_EQ(Widen({0x80, 0x00, 0xFF, 0x7F}), (Samples{0x00, 0x00, 0x00, 0x80, 0x00, 0x7F, 0x00, 0xFF}));

    Samples many(100000);
    // The counter wraps from 255 to 0, so all 256 values occur.
    std::iota(many.begin(), many.end(), std::uint8_t{0});
    EXPECT_TRUE(Narrow(Widen(many)) == many);
}

TEST_F(Audio, CompressReportsWhatItCannotNarrow)
{
    HostPacket empty({}), good(Samples{1, 2});
    BoastingPacket withoutData(nullptr, 2);
    // Points at a known packet beforehand, so that the comparison after each failure shows whether
    // the place was written to.
    IPacket* result = &good;
    const struct {
        IPacket* source;
        IPacket** place;
        Message message;
    } cases[] = {{&empty, &result, Message::InvalidParameters},
                 {nullptr, &result, Message::GeneralException},
                 {&withoutData, &result, Message::GeneralException},
                 {&good, nullptr, Message::GeneralException}};
    for (const auto& tested : cases) {
        SCOPED_TRACE(&tested - cases);
        EXPECT_EQ(m_compress->Compress(tested.source, tested.place), E_FAIL);
        EXPECT_EQ(TakeError(), Error(CLSID_Compress, "Compress", tested.message));
        EXPECT_EQ(result, &good);
    }
}

TEST_F(Audio, WhatCannotBeWidenedGivesNoPacketAndNoError)
{
    BYTE sample = 0;
    // In turn: no bytes, no data, and a size that doubles to 2^32, one more than 32 bits can hold.
    BoastingPacket sources[] = {{&sample, 0}, {nullptr, 2}, {&sample, 0x80000000}};
    for (BoastingPacket& source : sources) {
        SCOPED_TRACE(&source - sources);
        // Not null at the start, so that the null found afterwards must come from the call.
        IPacket* result = &source;
        EXPECT_EQ(Create<IDecompress>(CLSID_Decompress)->Decompress(&source, &result), S_OK);
        EXPECT_EQ(result, nullptr);
        EXPECT_EQ(TakeError(), std::nullopt);
    }
}

TEST_F(Audio, CompressAnswersEveryRequestWithItsOneFormat)
{
    // Neither a null request nor one that is not XML changes the answer or fails the call.
    for (const Bstr& request : {Bstr(), Bstr("<not xml")}) {
        Bstr answer;
        EXPECT_EQ(m_compress->Initialize(request.Get(), answer.Put()), S_OK);
        EXPECT_EQ(answer.Text(), "<compressParameters><sourceFormat><audioStandard>PCM</audioStandard>"
                                 "<audioBitsPerSample>16</audioBitsPerSample>"
                                 "<audioSamplesPerSecond>8000</audioSamplesPerSecond>"
                                 "<audioChannels>1</audioChannels></sourceFormat></compressParameters>");
    }
    EXPECT_EQ(m_compress->Initialize(nullptr, nullptr), E_INVALIDARG);
    EXPECT_EQ(TakeError(), Error(CLSID_Compress, "Initialize", Message::InvalidParameters));
}

} // namespace
} // namespace vantorix::test
