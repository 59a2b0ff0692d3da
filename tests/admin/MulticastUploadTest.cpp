#include "simulator/FirmwareCollector.h"
#include "tests/admin/Uploader.h"

namespace vantorix::test {
namespace {

constexpr char kFamily[] = "FRM_PX4IP";

std::string Datagram(std::string start)
{
    start.resize(4096);
    return start;
}

class MulticastUpload : public HostTest {
protected:
    std::string Document(const std::string& product = "PX4DIP", const std::string& version = "7") const
    {
        return Tag("uploadMulticastFirmwareParameters",
                   Tag("path", m_file.path) + Tag("ProductName", product) + Tag("ProductVersion", version));
    }

    // With an object of its own, whose release cuts the last pause short.
    static Texts Upload(const std::string& document) { return Uploader().Run(document, Progress(100)); }

    Texts Datagrams(std::size_t count) const
    {
        EXPECT_TRUE(Eventually([&] { return m_device.Datagrams().size() >= count; }));
        return m_device.Datagrams();
    }

    bool Receives(const std::string& bytes) const
    {
        return Eventually([&] { return m_device.File() == bytes; });
    }

    const FirmwareFile m_file{};
    // It has the port first, so every case also shows that the adapter shares it.
    simulator::FirmwareCollector m_device{kFamily};
};

TEST_F(MulticastUpload, SendsTheseDatagramsTwoSecondsApart)
{
    const std::string bytes = m_file.Write(10000);
    const auto start = os::Clock::now();
    EXPECT_EQ(Upload(Document()), (Texts{Progress(40), Progress(81), Progress(100)}));
    EXPECT_GE(os::Clock::now() - start, 4s);
    EXPECT_TRUE(Datagrams(3) == (Texts{Datagram("FRM_PX4IPSTR_7_10000_1_#_" + bytes.substr(0, 4071)),
                                       Datagram("FRM_PX4IPCNT_7_10000_2_#_" + bytes.substr(4071, 4071)),
                                       Datagram("FRM_PX4IPEND_7_10000_3_#_" + bytes.substr(8142))}));
}

TEST_F(MulticastUpload, TheFileArrivesExactlyWhateverItsSize)
{
    // With a size of four digits a datagram holds 4072 bytes.
    const std::pair<std::size_t, std::size_t> cases[] = {{1, 1}, {4071, 1}, {4072, 1}, {4073, 2}, {8144, 2}, {8145, 3}};
    std::size_t total = 0;
    for (const auto& [size, datagrams] : cases) {
        SCOPED_TRACE(size);
        const std::string bytes = m_file.Write(size);
        EXPECT_EQ(Upload(Document()).size(), datagrams);
        EXPECT_TRUE(Receives(bytes));
        EXPECT_EQ(m_device.Datagrams().size(), total += datagrams);
    }
}

TEST_F(MulticastUpload, ALongerSequenceNumberLeavesLessRoom)
{
    const std::string bytes = m_file.Write(10 * 4071);
    EXPECT_EQ(Upload(Document()).size(), 11u);
    EXPECT_TRUE(Receives(bytes));
    EXPECT_TRUE(Datagrams(11).back() == Datagram(std::string("FRM_PX4IPEND_7_40710_11_#_") + bytes.back()));
}

TEST_F(MulticastUpload, ThePausesBecomeShortAfterTheThirtiethDatagram)
{
    const std::string bytes = m_file.Write(31 * 4000);
    std::vector<os::Clock::time_point> sent;
    os::Event finished;
    Uploader host([&](const std::string& status) {
        sent.push_back(os::Clock::now());
        if (status == Progress(100) || IsFailure(status))
            finished.Set();
    });
    ASSERT_EQ(host.Start(Document()), S_OK);
    ASSERT_TRUE(finished.Wait(100s));
    ASSERT_EQ(sent.size(), 31u);
    EXPECT_GE(sent[29] - sent[28], 2s);
    EXPECT_GE(sent[30] - sent[29], 100ms);
    EXPECT_LT(sent[30] - sent[29], 2s);
    EXPECT_TRUE(Receives(bytes));
}

TEST_F(MulticastUpload, TheProductNameChoosesTheFamily)
{
    const std::pair<std::string, std::string> cases[] = {
        {"VORDA IP", "FRM_VORDA"}, {"TMS317IP", "FRM_TMSIP"},        {"TMD317IP", "FRM_TMDIP"},
        {"KTLB1", "FRM_KTLB1"},    {"px4dip", std::string(9, '\0')},
    };
    const std::string bytes = m_file.Write(5);
    std::size_t count = 0;
    for (const auto& [product, tag] : cases) {
        EXPECT_EQ(Upload(Document(product)), Texts{Progress(100)});
        EXPECT_TRUE(Datagrams(++count).back() == Datagram(tag + "STR_7_5_1_#_" + bytes)) << product;
    }
    EXPECT_FALSE(m_device.File());
}

TEST_F(MulticastUpload, WinsOverATcpUploadInTheSameDocument)
{
    // Nothing listens on this address, so a TCP upload would end in a connection error.
    const std::string bytes = m_file.Write(5);
    EXPECT_EQ(Upload(Tag("uploadFirmwareParameters", Tag("address", OwnAddress().text) + Document())),
              Texts{Progress(100)});
    EXPECT_TRUE(Receives(bytes));
}

TEST_F(MulticastUpload, TheVersionGoesOutWithoutASign)
{
    const std::string bytes = m_file.Write(5);
    EXPECT_EQ(Upload(Document("PX4DIP", "-1")), Texts{Progress(100)});
    EXPECT_TRUE(Datagrams(1).at(0) == Datagram("FRM_PX4IPSTR_4294967295_5_1_#_" + bytes));
}

TEST_F(MulticastUpload, WhatCannotBeSentFailsBeforeAnyDatagram)
{
    Uploader host;
    const std::string document = Document("PX4DIP", "2000000000");
    EXPECT_EQ(host.Run(document), Texts{kUnableToUpload}) << "missing";
    m_file.Write(0);
    EXPECT_EQ(host.Run(document), Texts{kUnableToUpload}) << "empty";
    m_file.WriteSparse(50'000'000);
    EXPECT_EQ(host.Run(document), Texts{kUnableToUpload}) << "the header has 32 characters from datagram 10000 on";
    m_file.WriteSparse(1LL << 31);
    EXPECT_EQ(host.Run(Document()), Texts{kUnableToUpload}) << "too large";

    // Its longest header has 31 characters.
    m_file.WriteSparse(10'000'000);
    EXPECT_EQ(host.Run(document, Progress(0)).at(0), Progress(0));
    EXPECT_TRUE(Datagrams(1).at(0) == Datagram("FRM_PX4IPSTR_2000000000_10000000_1_#_"));
}

TEST_F(MulticastUpload, AFileThatBecomesShorterFailsAndTheObjectUploadsAgain)
{
    m_file.Write(40000);
    Uploader host([this](const std::string& status) {
        if (status == Progress(10))
            m_file.Write(5000);
    });
    EXPECT_EQ(host.Run(Document(), Progress(100)).back(), kUnableToUpload);
    EXPECT_FALSE(m_device.File());

    for (const std::size_t size : {100, 200}) {
        const std::string bytes = m_file.Write(size);
        EXPECT_EQ(host.Run(Document(), Progress(100)), Texts{Progress(100)});
        EXPECT_TRUE(Receives(bytes));
    }
}

TEST_F(MulticastUpload, FollowsATcpUploadAndRefusesASecondCall)
{
    const std::string bytes = m_file.Write(5000);
    os::Event refused;
    Uploader host([&](const std::string& status) { IsFailure(status) || refused.Wait(kPatience); });
    const std::string tcp = Tag("uploadFirmwareParameters", Tag("address", OwnAddress().text));
    EXPECT_EQ(host.Run(tcp), Texts{Result(-1, "Connection Error.")});

    EXPECT_EQ(host.Start(Document()), S_OK);
    EXPECT_EQ(host.Start(Document("KTLB1")), E_FAIL);
    EXPECT_EQ(host.Start(tcp), E_FAIL);
    refused.Set();
    EXPECT_EQ(host.Finish(Progress(100)), (Texts{Progress(81), Progress(100)}));
    EXPECT_TRUE(Receives(bytes));
}

TEST_F(MulticastUpload, TheNextCallReturnsAtOnceAndItsDatagramsKeepTheirDistance)
{
    std::mutex mutex;
    std::vector<os::Clock::time_point> fired;
    Uploader host([&](const std::string&) {
        const std::lock_guard lock(mutex);
        fired.push_back(os::Clock::now());
    });
    const std::string first = m_file.Write(5);
    EXPECT_EQ(host.Run(Document(), Progress(100)), Texts{Progress(100)});
    EXPECT_TRUE(Receives(first));

    const std::string second = m_file.Write(6);
    const os::Deadline limit = 500ms;
    EXPECT_EQ(host.Start(Document()), S_OK);
    EXPECT_FALSE(limit.HasPassed());
    EXPECT_EQ(host.Finish(Progress(100)), Texts{Progress(100)});
    EXPECT_TRUE(Receives(second));
    EXPECT_TRUE(Eventually([&] {
        const std::lock_guard lock(mutex);
        return fired.size() == 2 && fired[1] - fired[0] >= 1900ms;
    }));
}

TEST_F(MulticastUpload, ReleaseEndsItWithoutAStatus)
{
    m_file.Write(400'000);
    for (const bool insideStatus : {false, true}) {
        os::Event started;
        os::Event fired;
        Uploader host([&](const std::string&) {
            if (insideStatus && started.Wait(kPatience))
                host.Release();
            fired.Set();
        });
        ASSERT_EQ(host.Start(Document()), S_OK);
        started.Set();
        ASSERT_TRUE(fired.Wait(kPatience));
        host.Release();
        EXPECT_TRUE(Eventually([] { return CanUnloadAdapter() == S_OK; }));
        EXPECT_EQ(host.Statuses(), Texts{Progress(1)});
    }
}

} // namespace
} // namespace vantorix::test
