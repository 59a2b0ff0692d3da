// What a host cannot see of the decoder: header fields, times, and the converter's bounds.
#include "platform/dm4v/Dm4v.h"
#include "platform/dm4v/ImageOutput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bitset>
#include <string>
#include <vector>

namespace vantorix::dm4v {
namespace {

using Data = std::vector<std::uint8_t>;

// The lowest count bits of value, highest first: Bits(5, 22) is "10110". Higher bits are dropped
// without notice.
std::string Bits(int count, unsigned value)
{
    return std::bitset<32>(value).to_string().substr(32 - count);
}

// A start code, the bits (blanks are for the reader), and stuffing up to a whole byte.
Data Object(std::uint8_t code, std::string bits = {})
{
    std::erase(bits, ' ');
    // Stuffing is a 0 followed by ones. Five bits get "011", and eight bits get a whole extra byte
    // "01111111". With no bits at all, the object is just its start code.
    if (!bits.empty())
        bits += '0' + std::string(7 - bits.size() % 8, '1');
    Data object{0, 0, 1, code};
    for (std::size_t at = 0; at < bits.size(); at += 8)
        object.push_back(static_cast<std::uint8_t>(std::bitset<8>(bits, at, 8).to_ulong()));
    return object;
}

// 25 ticks a second, so a time increment has five bits.
Data Layer(int width, int height, const std::string& front = "0 00000001 0 0001 0", const std::string& rate = "0")
{
    // Ones stand between the numbers as marker bits. Width and height have 13 bits each, so 8191
    // is the largest size a header can state.
    return Object(0x20, front + "00 1" + Bits(16, 25) + "1" + rate + "1" + Bits(13, width) + "1" + Bits(13, height) +
                            "1 0 1 0 0 0 1 1 0 0");
}

// A grey picture of one macroblock.
Data Vop(VopType type, int seconds, int ticks, bool coded = true)
{
    // Indexed by picture type in the order I, P, B, the same number that is written as the first
    // two bits.
    const char* const kContent[] = {"1 000 00100 1 0 0011 011 011 011 011 11 11", "1 0 000 00100 001 1",
                                    "1 000 00100 001 001"};
    const auto index = static_cast<unsigned>(type);
    // Whole seconds are a row of ones ended by a 0, so two seconds are "110". The ticks follow in
    // five bits.
    return Object(0xB6, Bits(2, index) + std::string(seconds, '1') + "0 1" + Bits(5, ticks) + "1" +
                            (coded ? kContent[index] : "0"));
}

class Dm4vTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(DM4V_create({}, m_handle), DM4V_STATUS_OK); }

    // Each call also checks that status and error code agree and that the whole object was
    // consumed, even when decoding failed.
    ErrorCode Decode(const Data& object)
    {
        const DM4V_Status status = DM4V_decodeObject(m_handle, {object}, m_out);
        EXPECT_EQ(status == DM4V_STATUS_OK, m_out.errorCode == ErrorCode::None);
        EXPECT_EQ(m_out.bytesConsumed, object.size());
        return m_out.errorCode;
    }

    DM4V_Handle m_handle;
    DM4V_OutArgs m_out;
};

TEST_F(Dm4vTest, HandsBackOneObjectPerCall)
{
    // The content 1, 0, 1 comes close to a start code but must not split the object.
    const Data userData{0, 0, 1, 0xB2, 1, 0, 1, 7};
    // The same user data appears three times, and its output type depends on the header in front
    // of it.
    const std::pair<Data, DM4V_OutputType> objects[] = {
        {{9, 0, 1}, DM4V_OUT_MARKER},          {{0, 0, 1, 0xB0, 0xF5}, DM4V_OUT_VOS},
        {userData, DM4V_OUT_VOS_USER_DATA},    {Object(0xB5, "0 0001 0"), DM4V_OUT_VO},
        {userData, DM4V_OUT_VO_USER_DATA},     {Object(0x00), DM4V_OUT_MARKER},
        {Layer(16, 16), DM4V_OUT_VOL},         {userData, DM4V_OUT_VOL_USER_DATA},
        {Vop(VopType::I, 0, 0), DM4V_OUT_VOP}, {Object(0xB1), DM4V_OUT_VOS_END},
    };
    Data packet;
    for (const auto& [bytes, type] : objects)
        packet.insert(packet.end(), bytes.begin(), bytes.end());

    DM4V_InArgs in{packet};
    for (const auto& [bytes, type] : objects) {
        ASSERT_EQ(DM4V_decodeObject(m_handle, in, m_out), DM4V_STATUS_OK) << type;
        EXPECT_EQ(m_out.outputType, type);
        // A wrong count would put all later objects out of step, so the test stops here.
        ASSERT_EQ(m_out.bytesConsumed, bytes.size());
        EXPECT_EQ(Data(m_out.userData.begin(), m_out.userData.end()), (bytes == userData ? Data{1, 0, 1, 7} : Data{}));
        in.data = in.data.subspan(m_out.bytesConsumed);
    }
    // The level came with the second object and is still reported after the last.
    EXPECT_EQ(m_out.profileLevel, 0xF5);
    // A start code without its final byte cannot be recognised.
    EXPECT_EQ(Decode({0, 0, 1}), ErrorCode::UnrecognisedMarker);
}

TEST_F(Dm4vTest, FindsTheSizeBehindEveryOptionalFieldAndRefusesAHeaderCutShort)
{
    // Front and rate switch on the optional fields, which shift the size far back in the header.
    const Data layer =
        Layer(704, 288, "0 00010001 1 0001 001 1111 00001100 00001011 1 01 0 1" + std::string(79, '1'), "1 00001");
    ASSERT_EQ(Decode(layer), ErrorCode::None);
    EXPECT_EQ(std::pair(m_out.width, m_out.height), std::pair(704, 288));
    // The layer has 28 bytes: 4 of start code and 192 bits, of which the height ends at bit 175.
    // The longest cut tried has 25 bytes, or 168 bits, and so still breaks off inside the height.
    for (auto end = layer.begin() + 4; end < layer.end() - 2; ++end)
        EXPECT_EQ(Decode(Data(layer.begin(), end)), ErrorCode::LayerHeader) << end - layer.begin();
    EXPECT_EQ(Decode(Layer(0, 288)), ErrorCode::LayerHeader);
}

TEST_F(Dm4vTest, TimesAndCountsFollowTheStream)
{
    // The first picture adds 22 ticks to the group's 1:59:59. A P picture counts seconds from the
    // reference before it, so one second gives 2:00:00. The B pictures count from the older
    // reference: zero seconds is still 1:59:59, one second is 2:00:00. A picture that is not coded
    // counts too. A new layer resets neither time nor count, while the end of the sequence
    // restarts the count but not the time.
    const struct {
        Data before;
        Data vop;
        std::array<std::uint32_t, 5> timeAndCount;
    } steps[] = {
        {Object(0xB3, "00001 111011 1 111011 0 0"), Vop(VopType::I, 0, 22), {1, 59, 59, 22, 1}},
        {{}, Vop(VopType::P, 1, 1), {2, 0, 0, 1, 2}},
        {{}, Vop(VopType::B, 0, 24), {1, 59, 59, 24, 3}},
        {{}, Vop(VopType::B, 1, 0), {2, 0, 0, 0, 4}},
        {{}, Vop(VopType::P, 2, 3, false), {2, 0, 2, 3, 5}},
        {Layer(16, 16), Vop(VopType::P, 0, 4), {2, 0, 2, 4, 6}},
        {Object(0xB1), Vop(VopType::I, 0, 5), {2, 0, 2, 5, 1}},
    };
    Decode(Layer(16, 16));
    for (const auto& step : steps) {
        SCOPED_TRACE(&step - steps);
        Decode(step.before);
        ASSERT_EQ(Decode(step.vop), ErrorCode::None);
        const VopTime time = m_out.vopTime;
        EXPECT_EQ((std::array{time.hours, time.minutes, time.seconds, time.timeIncrement, m_out.vopCount}),
                  step.timeAndCount);
        // The type is in the top two bits of the byte after the start code.
        EXPECT_EQ(static_cast<int>(m_out.vopType), step.vop[4] >> 6);
        EXPECT_EQ(m_out.picture.planes[0][0], 128);
    }
}

TEST_F(Dm4vTest, ThePictureKeepsItsOwnSizeThroughLayersThatCannotBeDecoded)
{
    const Data key = Vop(VopType::I, 0, 0);
    // No layer has been decoded yet, so the size is unknown.
    EXPECT_EQ(Decode(key), ErrorCode::LayerHeader);
    Decode(Layer(16, 16));
    // A P picture builds on an earlier one, and there is none yet.
    EXPECT_EQ(Decode(Vop(VopType::P, 0, 1)), ErrorCode::UnexpectedPVop);
    ASSERT_EQ(Decode(key), ErrorCode::None);

    Decode(Layer(8191, 8191));
    EXPECT_EQ(Decode(key), ErrorCode::PictureSize);
    EXPECT_EQ(m_out.picture.width, 16);
    // Reads the last pixel of the old picture: its memory must outlive the failed attempt at the
    // new size.
    EXPECT_EQ(m_out.picture.planes[0][15 * m_out.picture.strides[0] + 15], 128);

    Decode(Layer(64, 64));
    // 64 by 64 takes 4 by 4 macroblocks, and the data holds only one.
    EXPECT_EQ(Decode(key), ErrorCode::Vop) << "one macroblock of sixteen";

    Decode(Layer(9, 7));
    // 9 by 7 fits into one macroblock, so the same data decodes, and the picture must report its
    // real size, not 16 by 16.
    ASSERT_EQ(Decode(key), ErrorCode::None);
    EXPECT_EQ(std::pair(m_out.picture.width, m_out.picture.height), std::pair(9, 7));
}

TEST_F(Dm4vTest, PaddingIsNoDamageButAPictureThatEndsEarlyIs)
{
    // Zeros are accepted at any length tried and so are three stray bytes, but a hundred bytes of
    // 0xAA are not. The last case shows that the decoder recovers after that failure.
    const struct {
        Data tail;
        ErrorCode expected;
    } cases[] = {{Data(1, 0), ErrorCode::None},
                 {Data(100, 0), ErrorCode::None},
                 {Data(3, 0xAA), ErrorCode::None},
                 {Data(100, 0xAA), ErrorCode::Vop},
                 {{}, ErrorCode::None}};
    Decode(Layer(16, 16));
    for (const auto& [tail, expected] : cases) {
        Data vop = Vop(VopType::I, 0, 0);
        std::ranges::copy(tail, std::back_inserter(vop));
        EXPECT_EQ(Decode(vop), expected) << tail.size();
    }
}

void ExpectExactOutput(ImageConverter& converter, int width, int height)
{
    SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
    constexpr std::uint8_t kYuv[] = {100, 90, 170};
    // Blue, for example, is 1.164 * (100 - 16) + 2.018 * (90 - 128), about 21. The check below
    // allows a difference of 3 for rounding.
    constexpr int kBgr[] = {21, 79, 165};
    Picture picture{.width = width, .height = height};
    Data planes[3];
    for (int plane = 0; plane < 3; ++plane) {
        planes[plane].assign(picture.PlaneWidth(plane) * picture.PlaneHeight(plane), kYuv[plane]);
        picture.planes[plane] = planes[plane].data();
        picture.strides[plane] = picture.PlaneWidth(plane);
    }

    // An odd number, so the pixels start at an unaligned address.
    constexpr std::size_t kGuardBytes = 129;
    constexpr std::uint8_t kGuard = 0xEE;
    Data buffer(width * height * 3 + 2 * kGuardBytes, kGuard);
    const auto pixels = std::span(buffer).subspan(kGuardBytes, width * height * 3);
    // One byte too few must be refused.
    EXPECT_FALSE(converter.image_output(picture, pixels.subspan(1)));
    ASSERT_TRUE(converter.image_output(picture, pixels));
    for (std::size_t at = 0; at < pixels.size(); ++at)
        ASSERT_NEAR(pixels[at], kBgr[at % 3], 3) << "byte " << at;
    // The expected colours stay far below 0xEE, so only untouched guard bytes are counted. A write
    // outside the pixels lowers the count.
    EXPECT_EQ(static_cast<std::size_t>(std::ranges::count(buffer, kGuard)), 2 * kGuardBytes);
}

TEST(ImageOutputTest, WritesEveryPixelAndNothingElseAtAnySize)
{
    // One converter serves all 72 sizes, so nothing it keeps from one size may disturb the next.
    ImageConverter converter;
    for (const int width : {1, 2, 3, 7, 8, 15, 16, 17, 24, 48, 350, 704})
        for (const int height : {1, 2, 3, 4, 17, 18})
            ExpectExactOutput(converter, width, height);
    Data pixels(3);
    EXPECT_FALSE(converter.image_output({}, pixels));
}

} // namespace
} // namespace vantorix::dm4v
