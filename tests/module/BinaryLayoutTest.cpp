// What a host sees that was not compiled with our headers. The other tests share those headers with the adapter and so
// cannot notice a slip in them. The Windows build holds these figures against Windows' own declarations, the Linux
// build holds the stand-in against the figures.

#include "VantorixAdapter.h"
#include "platform/com/Com.h"

#include <gmock/gmock.h>

#include <array>
#include <bit>
#include <cstddef>
#include <cstdio>

namespace vantorix::test {
namespace {

using testing::ElementsAre;

// OLECHAR must have two bytes even where wchar_t has four, because strings cross the interface as
// UTF-16.
static_assert(sizeof(LONG) == 4 && sizeof(OLECHAR) == 2 && sizeof(GUID) == 16);
static_assert(sizeof(LOG_LEVEL) == 4 && sizeof(PACKET_TYPE) == 4);
// An eight-byte head with the type at its start, then room for two pointers: 16 bytes in a 32-bit
// build and 24 in a 64-bit one.
static_assert(sizeof(VARIANT) == 8 + 2 * sizeof(void*) && offsetof(VARIANT, vt) == 0 && offsetof(VARIANT, lVal) == 8);
// Two pointers come before the argument count, which puts it at offset 8 in a 32-bit build and 16
// in a 64-bit one.
static_assert(offsetof(DISPPARAMS, rgvarg) == 0 && offsetof(DISPPARAMS, cArgs) == 2 * sizeof(void*));
static_assert(offsetof(CONNECTDATA, dwCookie) == sizeof(void*));
// These numbers travel as plain integers in calls between host and adapter, so both sides must
// agree on the values and not just on the names.
static_assert(VT_I4 == 3 && VT_BSTR == 8 && DISPATCH_METHOD == 1 && GUIDKIND_DEFAULT_SOURCE_DISP_IID == 1);

// On x86 a pointer to a virtual method starts with the method's offset in the table, plus one.
template <typename... Methods>
std::vector<std::size_t> SlotsOf(Methods... methods)
{
    // The division also drops the extra one: AddRef in slot 1 of a 64-bit table is stored as 8 +
    // 1, and 9 / 8 is 1. The second word of such a pointer adjusts the object's address and is
    // ignored. bit_cast does not compile where a method pointer is not two words long.
    return {std::bit_cast<std::array<std::size_t, 2>>(methods)[0] / sizeof(void*)...};
}

std::string TextOf(REFGUID id)
{
    // The size of the pattern includes its terminating zero, so the buffer holds exactly one
    // identifier.
    char text[sizeof "00000000-0000-0000-0000-000000000000"];
    const auto& tail = id.Data4;
    // The first three fields are printed as numbers and the last eight bytes in memory order. The
    // cast is there because %X takes an unsigned int, while Data1 may be declared with another
    // type. The digits are upper case, as in the table below.
    std::snprintf(text, sizeof text, "%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X",
                  static_cast<unsigned>(id.Data1), id.Data2, id.Data3, tail[0], tail[1], tail[2], tail[3], tail[4],
                  tail[5], tail[6], tail[7]);
    return text;
}

TEST(BinaryLayout, TheStandardInterfacesHaveTheirSlots)
{
    using Point = IConnectionPoint;
    using Container = IConnectionPointContainer;
    using Builder = ICreateErrorInfo;
    EXPECT_THAT(SlotsOf(&IUnknown::AddRef, &IUnknown::Release), ElementsAre(1, 2));

    // The methods of each interface are listed in the order of its table. The first must be in
    // slot 3, because IUnknown takes slots 0 to 2, and the others must follow without a gap. For
    // IProvideClassInfo2 this covers the inherited GetClassInfo in slot 3 as well as its own
    // GetGUID in slot 4.
    for (const std::vector<std::size_t>& slots : {
             SlotsOf(&IClassFactory::CreateInstance, &IClassFactory::LockServer),
             SlotsOf(&IDispatch::GetTypeInfoCount, &IDispatch::GetTypeInfo, &IDispatch::GetIDsOfNames,
                     &IDispatch::Invoke),
             SlotsOf(&IErrorInfo::GetGUID, &IErrorInfo::GetSource, &IErrorInfo::GetDescription,
                     &IErrorInfo::GetHelpFile, &IErrorInfo::GetHelpContext),
             SlotsOf(&Builder::SetGUID, &Builder::SetSource, &Builder::SetDescription, &Builder::SetHelpFile,
                     &Builder::SetHelpContext),
             SlotsOf(&Container::EnumConnectionPoints, &Container::FindConnectionPoint),
             SlotsOf(&Point::GetConnectionInterface, &Point::GetConnectionPointContainer, &Point::Advise,
                     &Point::Unadvise, &Point::EnumConnections),
             SlotsOf(&IEnumConnections::Next, &IEnumConnections::Skip, &IEnumConnections::Reset,
                     &IEnumConnections::Clone),
             SlotsOf(&IProvideClassInfo2::GetClassInfo, &IProvideClassInfo2::GetGUID),
         }) {
        for (std::size_t i = 0; i < slots.size(); ++i)
            EXPECT_EQ(slots[i], 3 + i) << testing::PrintToString(slots);
    }
}

// A method put into the middle of an interface, or into its base, moves the last one.
TEST(BinaryLayout, TheLastMethodOfEachInterfaceKeepsItsSlot)
{
    // Slots count from 0 and include IUnknown's three, so a 3 means that no other method comes
    // first, and a 7 means that four do. The figures are fixed for hosts already built: a changed
    // number here means that those hosts would call the wrong method. A method added after the
    // last one is not noticed.
    EXPECT_THAT(SlotsOf(&IAdaptor2::AssignAddress, &IStreamDevice2::GetStreamDeviceAnalytics,
                        &IStreamDeviceAnalytics::SetConfiguration, &IAdmin::UploadFirmware),
                ElementsAre(7, 25, 7, 3));
    EXPECT_THAT(SlotsOf(&IPacket2::GetMetadata, &ILiveStream2::TransmitPacket, &IRetrievalStream::CancelBlockingCalls),
                ElementsAre(9, 9, 8));
    EXPECT_THAT(SlotsOf(&IDecompress2::Initialize2, &ICompress::Compress, &IDrawAnnotations::GetBitmapInfo),
                ElementsAre(6, 4, 5));
    EXPECT_THAT(SlotsOf(&ICameraHead2::SpecialCommand, &ICameraHeadComs::CancelBlockingCalls), ElementsAre(36, 7));
}

TEST(BinaryLayout, TheStandardIdentifiersAndResultsHaveTheirValues)
{
    // QueryInterface goes by these bytes alone. A single wrong digit would not stop the build, but
    // the interface would no longer be found by a host that uses the true identifier.
    const std::pair<GUID, const char*> identifiers[] = {
        {__uuidof(IUnknown), "00000000-0000-0000-C000-000000000046"},
        {__uuidof(IClassFactory), "00000001-0000-0000-C000-000000000046"},
        {__uuidof(IDispatch), "00020400-0000-0000-C000-000000000046"},
        {__uuidof(IErrorInfo), "1CF2B120-547D-101B-8E65-08002B2BD119"},
        {__uuidof(ICreateErrorInfo), "22F03340-547D-101B-8E65-08002B2BD119"},
        {__uuidof(ISupportErrorInfo), "DF0B3D60-548F-101B-8E65-08002B2BD119"},
        {__uuidof(IProvideClassInfo), "B196B283-BAB4-101A-B69C-00AA00341D07"},
        {__uuidof(IProvideClassInfo2), "A6BC3AC0-DBAA-11CE-9DE3-00AA004BB851"},
        {__uuidof(IConnectionPointContainer), "B196B284-BAB4-101A-B69C-00AA00341D07"},
        {__uuidof(IEnumConnectionPoints), "B196B285-BAB4-101A-B69C-00AA00341D07"},
        {__uuidof(IConnectionPoint), "B196B286-BAB4-101A-B69C-00AA00341D07"},
        {__uuidof(IEnumConnections), "B196B287-BAB4-101A-B69C-00AA00341D07"},
    };
    for (const auto& [id, text] : identifiers)
        EXPECT_EQ(TextOf(id), text);

    // An HRESULT is a signed 32-bit number and these failures have the top bit set, so they are
    // negative: E_FAIL is -2147467259. The table keeps the usual hexadecimal form, and the
    // comparison converts the result to unsigned.
    const std::pair<HRESULT, std::uint32_t> results[] = {
        {E_NOTIMPL, 0x80004001},
        {E_NOINTERFACE, 0x80004002},
        {E_POINTER, 0x80004003},
        {E_FAIL, 0x80004005},
        {E_ACCESSDENIED, 0x80070005},
        {E_OUTOFMEMORY, 0x8007000E},
        {E_INVALIDARG, 0x80070057},
        {TYPE_E_CANTLOADLIBRARY, 0x80029C4A},
        {CLASS_E_NOAGGREGATION, 0x80040110},
        {CLASS_E_CLASSNOTAVAILABLE, 0x80040111},
        {CONNECT_E_NOCONNECTION, 0x80040200},
        {CONNECT_E_CANNOTCONNECT, 0x80040202},
    };
    for (const auto& [result, value] : results)
        EXPECT_EQ(static_cast<std::uint32_t>(result), value);
}

} // namespace
} // namespace vantorix::test
