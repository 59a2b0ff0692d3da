#include "simulator/AddressResponder.h"
#include "tests/support/Session.h"

#include <future>

namespace vantorix::test {
namespace {

using namespace std::string_literals;
using testing::SizeIs;

const std::string kDevice = "0A1B2C3D4E5F";
const std::string kNobody = "FFEEDDCCBBAA";
const std::string kRequester = "02005E100001"; // The interface of the tests' private network.
constexpr std::size_t kLongestDocument = 4065;
constexpr auto kBrokenOff = static_cast<HRESULT>(0xFFFFFFFF);

std::string DocumentFor(const std::string& target, const std::string& rest = "<address>192.0.2.7</address>")
{
    return "<assignAddressParameters><hardwareAddress>" + target + "</hardwareAddress>" + rest +
           "</assignAddressParameters>";
}

std::string DocumentOfSize(std::size_t size)
{
    return DocumentFor(kDevice, std::string(size - DocumentFor(kDevice, "").size(), 'x'));
}

std::string RequestOf(const std::string& target, const std::string& document)
{
    std::string request = "SET_" + target + '_' + kRequester + '_' + document;
    request.resize(4096);
    return request;
}

class AddressAssignment : public HostTest {
protected:
    HRESULT Assign(const std::string& document) { return m_adaptor->AssignAddress(Bstr(document).Get()); }

    // Returns once the request is out, so that the test can answer it.
    std::future<HRESULT> Begin(const std::string& document)
    {
        const std::size_t earlier = m_device.Requests().size();
        auto result = std::async(std::launch::async, [adaptor = m_adaptor.Get(), document] {
            return adaptor->AssignAddress(Bstr(document).Get());
        });
        EXPECT_TRUE(Eventually([&] { return m_device.Requests().size() > earlier; }));
        return result;
    }

    void Answer(const std::string& outcome) { EXPECT_TRUE(m_device.Send("STATUS_" + kRequester + '_' + outcome)); }

    // It has the port first, so every case also shows that the adapter shares it.
    simulator::AddressResponder m_device{kDevice};
    ComPtr<IAdaptor2> m_adaptor = Create<IAdaptor2>(CLSID_Adaptor);
};

TEST_F(AddressAssignment, SendsOnePaddedRequestForEachCall)
{
    const std::string usual = DocumentFor(kDevice);
    const std::string longest = DocumentOfSize(kLongestDocument);
    EXPECT_EQ(Assign(usual), S_OK);
    EXPECT_EQ(Assign(longest), S_OK);
    EXPECT_THAT(m_device.Requests(), testing::ElementsAre(RequestOf(kDevice, usual), RequestOf(kDevice, longest)));
}

TEST_F(AddressAssignment, TheTargetIsTheFirstWordCutToTwelveCharacters)
{
    const std::pair<std::string, std::string> cases[] = {
        {"0A:1B:2C:3D:4E:5F", "0A:1B:2C:3D:"},
        {" \r\n\taabbccddeeff", "aabbccddeeff"},
        {"AB12 CD", "AB12"},
        {"AB12", "AB12</hardwa"},
    };
    for (const auto& [written, target] : cases) {
        auto result = Begin(DocumentFor(written));
        Answer("<SUCCESS>");
        EXPECT_EQ(result.get(), S_OK);
        EXPECT_EQ(m_device.Requests().back(), RequestOf(target, DocumentFor(written)));
    }
}

TEST_F(AddressAssignment, SendsNothingForAnUnfitDocument)
{
    EXPECT_EQ(m_adaptor->AssignAddress(nullptr), E_INVALIDARG);
    EXPECT_EQ(TakeError(), Error(CLSID_Adaptor, "AssignAddress", Message::InvalidParameters));

    for (const std::string& document :
         {""s, ' ' + DocumentFor(kDevice), "<?xml version=\"1.0\"?>" + DocumentFor(kDevice),
          "<assignAddressParameters><address/><hardwareAddress>" + kDevice,
          "<assignAddressParameters><hardwareAddress> \n"s}) {
        EXPECT_EQ(Assign(document), E_FAIL) << document;
        EXPECT_EQ(TakeError(), Error(CLSID_Adaptor, "AssignAddress", Message::ParseFailed));
    }
    EXPECT_EQ(Assign(DocumentOfSize(kLongestDocument + 1)), E_FAIL);

    // Whatever had been sent would be recorded before this one.
    EXPECT_EQ(Assign(DocumentFor(kDevice)), S_OK);
    EXPECT_THAT(m_device.Requests(), SizeIs(1));
}

TEST_F(AddressAssignment, TakesOnlyAStatusThatNamesTheRequester)
{
    // Its own request comes back from the group and has all three marks.
    auto result = Begin(DocumentFor(kNobody, "<name>STATUS_</name><SUCCESS></SUCCESS>"));
    const std::string success = "STATUS_" + kRequester + "_<SUCCESS>";
    for (const std::string& other : {""s, "STATUS_" + kNobody + "_<SUCCESS>", "status_" + kRequester + "_<SUCCESS>",
                                     "x\0"s + success, std::string(4096, 'x') + success})
        EXPECT_TRUE(m_device.Send(other));
    Answer("<FAILURE>\0<SUCCESS>"s);
    EXPECT_TRUE(result.wait_for(kPatience) == std::future_status::ready) << "a refusal ends the wait";
    EXPECT_EQ(result.get(), E_FAIL);

    result = Begin(DocumentFor(kNobody));
    Answer("<SUCCESS>" + std::string(5000, 'x'));
    EXPECT_EQ(result.get(), S_OK);
}

TEST_F(AddressAssignment, OtherTrafficDoesNotProlongTheWait)
{
    const auto time = TimeOf([&] {
        auto result = Begin(DocumentFor(kNobody));
        EXPECT_TRUE(Eventually(
            [&] { return m_device.Send("chatter") && result.wait_for(100ms) == std::future_status::ready; }, 60s));
        EXPECT_EQ(result.get(), E_FAIL);
    });
    EXPECT_GE(time, 25s);
    EXPECT_EQ(Assign(DocumentFor(kDevice)), S_OK);
}

TEST_F(AddressAssignment, OverlappingCallsEachGetTheirOwnAnswer)
{
    auto refused = Begin(DocumentFor(kNobody));
    auto confirmed = std::async(std::launch::async, [&] { return Assign(DocumentFor(kDevice)); });
    EXPECT_TRUE(confirmed.wait_for(300ms) == std::future_status::timeout);
    Answer("<FAILURE>");
    EXPECT_EQ(refused.get(), E_FAIL);
    EXPECT_EQ(confirmed.get(), S_OK);
}

TEST_F(AddressAssignment, TheReleaseEndsAWaitingCall)
{
    auto result = Begin(DocumentFor(kNobody));
    m_adaptor.Reset();
    EXPECT_EQ(result.get(), kBrokenOff);
}

} // namespace
} // namespace vantorix::test
