/*
 * Checks what a host can read from a packet, whether the host created it by class id or the
 * adapter made it with data. ExpectContent reads type, size, data and metadata through the COM
 * interfaces. The remaining tests cover the timestamp and the refusal of null result pointers.
 */
#include "adapter/packets/Packet.h"

#include "platform/os/System.h"
#include "tests/support/Host.h"

namespace vantorix::test {
namespace {

void ExpectContent(IPacket& packet, PACKET_TYPE type, const BYTE* data, ULONG size, const std::string& resolution)
{
    // The start values differ from those of an empty packet, so a getter that returns S_OK without
    // writing is caught.
    BYTE other = 0;
    BYTE* givenData = &other;
    ULONG givenSize = 1;
    PACKET_TYPE givenType = GAP_PACKET;
    Bstr metadata;
    for (const HRESULT result : {packet.GetData(&givenData), packet.GetSize(&givenSize), packet.GetType(&givenType),
                                 Query<IPacket2>(&packet)->GetMetadata(metadata.Put())})
        EXPECT_EQ(result, S_OK);
    // Compares addresses, not bytes: the packet has to hand out the very block it was given.
    EXPECT_TRUE(givenData == data);
    EXPECT_EQ(givenSize, size);
    EXPECT_EQ(givenType, type);
    EXPECT_EQ(metadata.Text(), "<packetMetadata><resolution>" + resolution + "</resolution></packetMetadata>");
}

using Packets = HostTest;

TEST_F(Packets, OneThatTheHostCreatesIsEmpty)
{
    ExpectContent(*Create<IPacket>(CLSID_Packet), OTHER, nullptr, 0, "<width>0</width><height>0</height>");
}

TEST_F(Packets, APictureReachesTheHostUncopiedUnderOneReference)
{
    auto block = std::make_unique<BYTE[]>(16);
    // Must be taken before the move below, which leaves block empty. The block has 16 bytes but
    // the packet is told 9, and 9 is what it must report.
    const BYTE* data = block.get();
    auto packet =
        CPacket::Make({.type = VIDEO_PACKET, .data = std::move(block), .size = 9, .width = 704, .height = 576});
    ExpectContent(*packet, VIDEO_PACKET, data, 9, "<width>704</width><height>576</height>");
    // Detach passes on the reference without releasing it. A count of zero here proves that the
    // getters and the interface query kept none.
    EXPECT_EQ(packet.Detach()->Release(), 0u);
}

TEST_F(Packets, TheTimestampIsTheTimeOfAsking)
{
    const auto packet = Create<IPacket>(CLSID_Packet);
    LONGLONG timestamp = 0;
    // The packet already exists at this point, so a time stored at its creation would lie below
    // this reading.
    const auto before = os::ReadPerformanceCounter().value();
    ASSERT_EQ(packet->GetTimestamp(&timestamp), S_OK);
    EXPECT_GE(timestamp, before);
    EXPECT_LE(timestamp, os::ReadPerformanceCounter().value());
}

TEST_F(Packets, NullResultPlacesAreRefused)
{
    const auto packet = Create<IPacket2>(CLSID_Packet);
    const auto expectRefusal = [](const char* source, HRESULT result, HRESULT expected) {
        EXPECT_EQ(result, expected) << source;
        EXPECT_EQ(TakeError(), Error(CLSID_Packet, source, Message::InvalidParameters));
    };
    expectRefusal("get_Data", packet->GetData(nullptr), E_INVALIDARG);
    expectRefusal("get_Size", packet->GetSize(nullptr), E_INVALIDARG);
    expectRefusal("get_Type", packet->GetType(nullptr), E_INVALIDARG);
    // The only one of these five that answers E_POINTER instead of E_INVALIDARG.
    expectRefusal("GetTimestamp", packet->GetTimestamp(nullptr), E_POINTER);
    expectRefusal("GetMetadata", packet->GetMetadata(nullptr), E_INVALIDARG);

    EXPECT_EQ(packet->GetVideoSource(nullptr), E_NOTIMPL);
    EXPECT_EQ(packet->GetSubstreamId(nullptr), E_NOTIMPL);
    EXPECT_EQ(TakeError(), std::nullopt);
}

} // namespace
} // namespace vantorix::test
