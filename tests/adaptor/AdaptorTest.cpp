#include "tests/support/Session.h"

#include <future>

namespace vantorix::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr DISPID kLogEvent = 1;
constexpr DISPID kErrorEvent = 3;

FiredEvent LogEvent(const char* line, const char* message, LOG_LEVEL level)
{
    return {kLogEvent, {"CAdaptor::OpenStreamDevice", line, message, '#' + std::to_string(level)}};
}

FiredEvent ErrorEvent(const char* text)
{
    return {kErrorEvent, {text}};
}

Error OpenError(Message message)
{
    return {CLSID_Adaptor, "OpenStreamDevice", message};
}

class Adaptor : public HostTest {
protected:
    HRESULT Open(std::string_view connection, ComPtr<IStreamDevice>& device)
    {
        return m_adaptor->OpenStreamDevice(Bstr(connection).Get(), device.Put());
    }

    const FiredEvent m_success = LogEvent("394", "OpenStreamDevice Success.", L_LOG);
    simulator::Device m_simulated;
    const std::string m_connection = m_simulated.ConnectionDocument();
    ComPtr<IAdaptor> m_adaptor = Create<IAdaptor>(CLSID_Adaptor);
    EventRecorder m_events{m_adaptor.Get(), DIID__IAdaptorEvents};
    ComPtr<IStreamDevice> m_device;
};

TEST_F(Adaptor, TheUniqueNameOfADeviceIsItsAddress)
{
    Bstr name;
    EXPECT_EQ(m_adaptor->GetUniqueDeviceName(Bstr("10.0.0.5").Get(), name.Put()), S_OK);
    EXPECT_EQ(name.Text(), "10.0.0.5");
    EXPECT_EQ(m_adaptor->GetUniqueDeviceName(name.Get(), nullptr), S_OK);

    for (const Bstr& address : {Bstr(), Bstr("")}) {
        EXPECT_EQ(m_adaptor->GetUniqueDeviceName(address.Get(), name.Put()), E_INVALIDARG);
        EXPECT_EQ(m_adaptor->DiscoverStreamDevices(), E_NOTIMPL) << "and leaves the error object alone";
        EXPECT_EQ(TakeError(), Error(CLSID_Adaptor, "GetUniqueDeviceName", Message::InvalidParameters));
    }
}

TEST_F(Adaptor, AnOpenedDeviceBelongsToTheHostAlone)
{
    ASSERT_EQ(Open(m_connection, m_device), S_OK);
    EXPECT_THAT(m_events.Events(), ElementsAre(m_success));

    m_adaptor.Reset();
    EXPECT_EQ(m_device->GetConfiguration(Bstr().Put()), S_OK);
    EXPECT_FALSE(OpenDevice(m_connection)) << "it is still registered";
    EXPECT_EQ(TakeError(), OpenError(Message::OpenDeviceFailed));
    EXPECT_EQ(m_device.Detach()->Release(), 0u);
    EXPECT_TRUE(m_simulated.WaitForOpenConnections(0));
}

TEST_F(Adaptor, AnAddressIsOpenOnlyOnceInTheProcess)
{
    auto first = OpenDevice(m_connection);
    ASSERT_TRUE(first);
    IStreamDevice* second = first.Get();
    EXPECT_EQ(m_adaptor->OpenStreamDevice(Bstr(m_connection).Get(), &second), E_FAIL);
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(TakeError(), OpenError(Message::OpenDeviceFailed));
    EXPECT_THAT(m_events.Events(),
                ElementsAre(ErrorEvent("CAdaptor::OpenStreamDevice() Requested IP already present.")));
    EXPECT_EQ(m_simulated.Logins(), 1);

    const simulator::Device onAnotherPort;
    EXPECT_EQ(Open(onAnotherPort.ConnectionDocument(), m_device), S_OK);
    first.Reset();
    EXPECT_EQ(Open(m_connection, m_device), S_OK);
}

TEST_F(Adaptor, OfTwoOverlappingOpensTheLaterOneLosesAndTheOtherStaysRegistered)
{
    // The first connection is held up in its login until the second has been opened.
    ComPtr<IStreamDevice> winner;
    os::Event isOpen;
    m_simulated.SetHook([&](const simulator::Message& message, simulator::Answer&) {
        if (message.connection == 1)
            isOpen.Wait();
    });
    auto loser = std::async(std::launch::async, [&] {
        EXPECT_EQ(Open(m_connection, m_device), E_FAIL);
        EXPECT_EQ(TakeError(), OpenError(Message::OpenDeviceFailed));
    });
    EXPECT_TRUE(m_simulated.WaitForOpenConnections(1));
    EXPECT_EQ(Open(m_connection, winner), S_OK);
    isOpen.Set();
    loser.get();

    EXPECT_FALSE(m_device);
    EXPECT_THAT(m_events.Events(),
                ElementsAre(m_success, ErrorEvent("CAdaptor::OpenStreamDevice() Unable to open the StreamDevice."),
                            LogEvent("386", "Unable to open the StreamDevice.", L_ERROR)));
    EXPECT_TRUE(m_simulated.WaitForOpenConnections(1));
    EXPECT_FALSE(OpenDevice(m_connection));
    EXPECT_EQ(TakeError(), OpenError(Message::OpenDeviceFailed));
    m_simulated.GoAway(); // The hook must not outlive its event.
}

TEST_F(Adaptor, AFailedLoginLeavesNothingBehind)
{
    m_simulated.GoAway();
    for (const std::string& connection : {m_connection, std::string()}) {
        EXPECT_EQ(Open(connection, m_device), E_FAIL);
        EXPECT_FALSE(m_device);
        EXPECT_EQ(TakeError(), OpenError(Message::InitializationFailed));
    }
    m_simulated.ComeBack();
    EXPECT_EQ(Open(m_connection, m_device), S_OK);

    const FiredEvent failure = LogEvent("408", "Stream Device Initialization fail.", L_ERROR);
    EXPECT_THAT(m_events.Events(), ElementsAre(failure, failure, m_success));
}

TEST_F(Adaptor, RefusesUnfitArgumentsBeforeItConnects)
{
    EXPECT_EQ(m_adaptor->OpenStreamDevice(Bstr(m_connection).Get(), nullptr), E_INVALIDARG);
    EXPECT_EQ(TakeError(), OpenError(Message::InvalidParameters));
    EXPECT_EQ(m_adaptor->OpenStreamDevice(nullptr, m_device.Put()), E_INVALIDARG);
    EXPECT_EQ(TakeError(), OpenError(Message::InvalidParameters));
    std::vector<FiredEvent> expected{ErrorEvent("Empty parameters for CAdaptor::OpenStreamDevice() ")};

    for (const std::string& connection : {m_connection + "<username>", WithValue(m_connection, "address", "1"),
                                          WithValue(m_connection, "address", std::string(31, '1'))}) {
        EXPECT_EQ(Open(connection, m_device), E_FAIL) << connection;
        EXPECT_EQ(TakeError(), OpenError(Message::ParseFailed));
        expected.push_back(ErrorEvent("CAdaptor::OpenStreamDevice() Unable to parse the input xml."));
    }
    EXPECT_EQ(m_events.Events(), expected);
    EXPECT_THAT(m_simulated.Messages(), IsEmpty());
}

TEST_F(Adaptor, ASinkThatRefusesEventsCostsTheReportButNotTheDevice)
{
    const EventRecorder refusing(m_adaptor.Get(), DIID__IAdaptorEvents, [](const FiredEvent&) { return E_NOTIMPL; });
    EXPECT_EQ(m_adaptor->OpenStreamDevice(nullptr, nullptr), E_FAIL);
    EXPECT_EQ(Open("<address>", m_device), E_FAIL);
    EXPECT_EQ(TakeError(), std::nullopt);
    EXPECT_EQ(Open(m_connection, m_device), S_OK);
}

TEST_F(Adaptor, ASinkMayReleaseTheAdaptorDuringAnOpen)
{
    const EventRecorder releasing(m_adaptor.Get(), DIID__IAdaptorEvents, [&](const FiredEvent&) {
        m_adaptor.Reset();
        return S_OK;
    });
    ASSERT_EQ(Open(m_connection, m_device), S_OK);
    EXPECT_FALSE(m_adaptor);
    EXPECT_EQ(m_device->GetCapabilities(Bstr().Put()), S_OK);
}

} // namespace
} // namespace vantorix::test
