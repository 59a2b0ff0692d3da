/*
 * Covers what happens around decoding: which stream headers are accepted, what size they give,
 * when an initialization replaces the decoder, and how bad arguments are answered. VideoDecoder
 * wraps the COM object, and tests reach through its object member where they need null pointers or
 * packets of their own. A refused call leaves an error report that TakeError removes, so tests
 * take it before the next call that they examine. A missing picture is not an error: Decompress
 * can return S_OK and give a null packet.
 */
#include "tests/media/VideoDecoder.h"

namespace vantorix::test {
namespace {

constexpr char kAudioAndVideo[] = "<STREAMHEADER><MEDIATYPE>2</MEDIATYPE></STREAMHEADER>";
constexpr char kUnknownMediaType[] = "<STREAMHEADER><MEDIATYPE>3</MEDIATYPE></STREAMHEADER>";

class VideoSetupTest : public HostTest {
protected:
    // The report expected from a method that refused its arguments.
    static Error Invalid(const char* method) { return {CLSID_Decompress, method, Message::InvalidParameters}; }

    VideoDecoder m_decoder;
};

TEST_F(VideoSetupTest, ANewObjectDescribesNothingAndDecodesNothing)
{
    EXPECT_EQ(m_decoder.DescribedSize(), PictureSize());
    EXPECT_FALSE(m_decoder.Decode(PacketsOf("352x288")[0]));
}

// The decoder starts with 352x288 and gets a header for 704x480 with one change in it. Changing
// the height tag leaves 704x288: the width was read before the mismatch and 288 is still the old
// height. A space before the closing width tag does the same, since the number came first. A
// changed codec name or a plus sign before the number stops nothing. Every variant is accepted
// with S_OK.
TEST_F(VideoSetupTest, TheHeaderIsReadUpToTheFirstMismatch)
{
    const struct {
        std::string_view from;
        const char* to;
        PictureSize described;
    } cases[] = {{"MP4V", "MP4V", {704, 480}},          {"MP4V", "ACompressionWithAVeryLongName", {704, 480}},
                 {"<Width>", "<Width> +", {704, 480}},  {"</Width>", " </Width>", {704, 288}},
                 {"<Height>", "<height>", {704, 288}},  {"<BITMAPINFO>", "\n<BITMAPINFO>", kCif},
                 {"<MEDIATYPE>1", "<MEDIATYPE>2", kCif}};
    for (const auto& expected : cases) {
        std::string header = StreamHeader({704, 480});
        // Only the first occurrence is changed. A text that the header does not contain makes
        // replace throw, so a case cannot pass by changing nothing.
        header.replace(header.find(expected.from), expected.from.size(), expected.to);
        VideoDecoder decoder(kCif);
        EXPECT_EQ(decoder.Initialize(header), S_OK) << header;
        EXPECT_EQ(decoder.DescribedSize(), expected.described) << header;
    }
}

TEST_F(VideoSetupTest, BothInitializersRefuseAHeaderWithoutAKnownMediaType)
{
    // The match starts at the first character and respects case, so a leading blank or lower-case
    // tags are refused like an unknown type.
    for (const char* header : {"", " <STREAMHEADER><MEDIATYPE>1", "<streamheader><mediatype>1", kUnknownMediaType}) {
        SCOPED_TRACE(header);
        EXPECT_EQ(m_decoder.Initialize(header), E_FAIL);
        EXPECT_EQ(TakeError(), Invalid("Initialize"));
        // Initialize2 reports a bad header under the name Initialize. Its own name appears only
        // for a missing answer pointer.
        EXPECT_EQ(m_decoder.Initialize2(header, ""), E_FAIL);
        EXPECT_EQ(TakeError(), Invalid("Initialize"));
    }
    EXPECT_EQ(m_decoder.object->Initialize(nullptr), E_FAIL);
    EXPECT_EQ(TakeError(), Invalid("Initialize"));
}

TEST_F(VideoSetupTest, ARefusedHeaderKeepsTheDecoderAndAnAcceptedOneReplacesIt)
{
    const std::vector<Bytes> packets = PacketsOf("352x288");
    VideoDecoder decoder(kCif);
    ASSERT_TRUE(decoder.Decode(packets[0]));

    EXPECT_EQ(decoder.Initialize(kUnknownMediaType), E_FAIL);
    TakeError();
    EXPECT_EQ(decoder.DescribedSize(), kCif);
    // Picture 1 builds on picture 0, so decoding it correctly shows that the refused header left
    // the reference pictures in place.
    EXPECT_TRUE(LooksLike(decoder.Pixels(packets[1]), BgrPictures("352x288", kCif)[1]));

    EXPECT_EQ(decoder.Initialize(StreamHeader(kCif)), S_OK);
    // Even the same header starts a new decoder. Packet 2 has nothing to build on there, so
    // playing has to begin again at the key packet.
    EXPECT_FALSE(decoder.Decode(packets[2]));
    decoder.ExpectToPlay(kCif);
}

TEST_F(VideoSetupTest, Initialize2SucceedsOnlyWhenThereIsADecoder)
{
    // Zero, negative and huge sizes. 100,000 squared is 10,000,000,000, more than 32 bits hold, so
    // a product of the two numbers must not decide unchecked.
    for (const PictureSize announced : {PictureSize{0, 0}, {-352, -288}, {100'000, 100'000}, {INT32_MAX, INT32_MIN}}) {
        SCOPED_TRACE(announced.Name());
        VideoDecoder decoder;
        const HRESULT result = decoder.Initialize2(StreamHeader(announced), "");
        // The test does not fix which sizes are accepted. It demands that both initializers agree
        // and that a picture comes out exactly when the result was S_OK.
        EXPECT_EQ(result, VideoDecoder().Initialize(StreamHeader(announced)));
        Bstr description;
        EXPECT_EQ(decoder.object->GetBitmapInfo(description.Put()), S_OK);
        EXPECT_EQ(static_cast<bool>(decoder.Decode(PacketsOf("352x288")[0])), result == S_OK);
    }
}

// A header of media type 2 carries no size here, so the description stays empty until the stream's
// own headers arrive.
TEST_F(VideoSetupTest, AnAudioAndVideoStreamRevealsItsOwnSize)
{
    ASSERT_EQ(m_decoder.Initialize(kAudioAndVideo), S_OK);
    EXPECT_EQ(m_decoder.DescribedSize(), PictureSize());
    m_decoder.ExpectToPlay(kCif);
}

TEST_F(VideoSetupTest, Initialize2AnswersOneTextWhateverTheRequest)
{
    // The cast gives the list one element type. A bare nullptr next to string literals would keep
    // it from compiling.
    for (const char* request : {static_cast<const char*>(nullptr), "<unclosed>",
                                "<decompressParameters><width>1</width></decompressParameters>"}) {
        Bstr answer;
        const Bstr text = request ? Bstr(request) : Bstr();
        EXPECT_EQ(m_decoder.object->Initialize2(Bstr(StreamHeader(kCif)).Get(), text.Get(), answer.Put()), S_OK);
        EXPECT_EQ(answer.Text(),
                  "<decompressParameters><destinationFormat><isBottomUpBitmap>TRUE</isBottomUpBitmap>"
                  "<colorSpace>RGB24</colorSpace><pixelLayout>PixelOriented</pixelLayout>"
                  "<byteOrder>LittleEndian</byteOrder><audioStandard>PCM</audioStandard>"
                  "<audioBitsPerSample>16</audioBitsPerSample><audioSamplesPerSecond>8000</audioSamplesPerSecond>"
                  "<audioChannels>1</audioChannels></destinationFormat></decompressParameters>");
    }
}

TEST_F(VideoSetupTest, NullPointersAreRefused)
{
    IDecompress2& object = *m_decoder.object;
    ASSERT_EQ(m_decoder.Initialize(StreamHeader(kCif)), S_OK);
    HostPacket input(PacketsOf("352x288")[0]);

    // A missing output pointer is answered with E_INVALIDARG and a report. A missing input packet
    // further down gives E_FAIL without any report, and hosts can tell the two apart.
    EXPECT_EQ(object.Decompress(&input, nullptr), E_INVALIDARG);
    EXPECT_EQ(TakeError(), Invalid("Decompress"));
    EXPECT_EQ(object.GetBitmapInfo(nullptr), E_INVALIDARG);
    EXPECT_EQ(TakeError(), Invalid("GetBitmapInfo"));
    EXPECT_EQ(object.Initialize2(Bstr(StreamHeader(kCif)).Get(), nullptr, nullptr), E_INVALIDARG);
    EXPECT_EQ(TakeError(), Invalid("Initialize2"));

    // Starts non-null to prove that the failing call clears it, so that a host does not release a
    // stale pointer.
    IPacket* output = &input;
    EXPECT_EQ(object.Decompress(nullptr, &output), E_FAIL);
    EXPECT_EQ(output, nullptr);
    EXPECT_EQ(TakeError(), std::nullopt);
}

TEST_F(VideoSetupTest, EveryTypeButAudioIsVideo)
{
    const Bytes key = PacketsOf("352x288")[0];
    VideoDecoder decoder(kCif);
    // The same key packet is sent under each type in turn. Three bytes for each pixel means a full
    // picture came out, whatever the type said.
    for (const PACKET_TYPE type : {VIDEO_REFERENCE_PACKET, VIDEO_CONFIG_PACKET, OTHER, DATA_PACKET})
        EXPECT_EQ(decoder.Pixels(key, type).size(), PixelCount(kCif) * 3) << type;
}

TEST_F(VideoSetupTest, APacketThatWithholdsItsDataOrSizeGivesNoPictureButItsTypeIsNotNeeded)
{
    // Each of these packets fails in one getter and inherits the rest, so a missing picture can be
    // traced to that getter.
    struct WithoutData : HostPacket {
        using HostPacket::HostPacket;
        HRESULT STDMETHODCALLTYPE GetData(BYTE**) override { return E_FAIL; }
    };
    struct WithoutSize : HostPacket {
        using HostPacket::HostPacket;
        HRESULT STDMETHODCALLTYPE GetSize(ULONG*) override { return E_FAIL; }
    };
    struct WithoutType : HostPacket {
        using HostPacket::HostPacket;
        HRESULT STDMETHODCALLTYPE GetType(PACKET_TYPE*) override { return E_FAIL; }
    };

    VideoDecoder decoder(kCif);
    const auto delivers = [&](HostPacket&& input) {
        // Preset to the input, so that a call which leaves the pointer alone counts as a delivery
        // and fails the checks for no picture.
        IPacket* output = &input;
        EXPECT_EQ(decoder.object->Decompress(&input, &output), S_OK);
        if (output)
            output->Release();
        return output != nullptr;
    };
    const Bytes key = PacketsOf("352x288")[0];
    // A type that cannot be read does not stop the picture, in line with every type but audio
    // being taken as video.
    EXPECT_TRUE(delivers(WithoutType(key)));
    EXPECT_FALSE(delivers(WithoutData(key)));
    EXPECT_FALSE(delivers(WithoutSize(key)));
    EXPECT_FALSE(delivers(HostPacket(ByteView())));
}

} // namespace
} // namespace vantorix::test
