#include "simulator/FirmwarePort.h"
#include "tests/admin/Uploader.h"

namespace vantorix::test {
namespace {

using simulator::FirmwarePort;
using Reply = FirmwarePort::Reply;
using Then = Reply::Then;

constexpr std::size_t kBlock = 512;
constexpr std::size_t kLargestBlock = 16 << 20;
constexpr const char* kSteps[] = {"CC", "AA", "HH", "VV", "SS", "TT", "PP", "RR"};

const std::string kSent = Tag("streamDeviceStatus", Tag("description", "Firmware-Upload-completed"));
const std::string kConnectionError = Result(-1, "Connection Error.");
const std::string kProtocolError = Result(-1, "Failure: Unable to upload, Protocol Error");

// Of the usual file, which has 1300 bytes.
const Texts kSuccess = {Progress(78), Progress(100), Progress(100), kSent, kCompleted};

// Fills one receive of the adapter, so that what is sent behind it is a message of its own.
std::string Whole(std::string message)
{
    message.resize(100, ' ');
    return message;
}

std::string LastOf(const Texts& texts)
{
    return texts.empty() ? "" : texts.back();
}

class TcpUpload : public HostTest {
protected:
    // Nothing may follow the status that ended the last upload.
    void TearDown() override
    {
        m_host.Release();
        EXPECT_EQ(m_host.Statuses(), Texts{});
    }

    static std::string Only(const std::string& elements) { return Tag("uploadFirmwareParameters", elements); }

    std::string Document(const std::string& password = "secret", const std::string& reboot = "true") const
    {
        return Only(Tag("address", m_address.text) + Tag("password", password) + Tag("path", m_file.path) +
                    Tag("reboot", reboot));
    }

    void At(const std::string& code, FirmwarePort::Hook hook)
    {
        m_device->SetHook([=](Reply& reply) {
            if (reply.text.starts_with(code))
                hook(reply);
        });
    }

    void Replace(const std::string& code, const Reply& other)
    {
        At(code, [=](Reply& reply) { reply = other; });
    }

    // The codes of the host's messages, once the connection has ended.
    std::string Codes() const
    {
        EXPECT_TRUE(Eventually([&] { return m_device->LastUpload().hasEnded; }));
        std::string codes;
        for (const std::string& message : m_device->LastUpload().messages)
            codes += message.substr(0, 2);
        return codes;
    }

    void ExpectNextUploadToSucceed()
    {
        m_device->SetHook({});
        const std::string bytes = m_file.Write(1300);
        EXPECT_EQ(m_host.Run(Document()), kSuccess);
        EXPECT_TRUE(m_device->LastUpload().File() == bytes);
    }

    void UseBlockSize(std::size_t size) { m_device.emplace(FirmwarePort::Settings{m_address.number, "secret", size}); }

    const OwnAddress m_address;
    const FirmwareFile m_file{};
    const std::string m_bytes = m_file.Write(1300);
    os::Event m_reached;
    os::Event m_goOn;
    std::optional<FirmwarePort> m_device{FirmwarePort::Settings{m_address.number, "secret", kBlock}};
    Uploader m_host;
};

TEST_F(TcpUpload, RefusesWhatIsNoUploadDocument)
{
    const Error invalid(CLSID_Admin, "UploadFirmware", Message::InvalidParameters);
    EXPECT_EQ(m_host.Admin().UploadFirmware(nullptr), E_INVALIDARG);
    EXPECT_EQ(TakeError(), invalid);
    EXPECT_EQ(m_host.Start(""), E_INVALIDARG);
    EXPECT_EQ(TakeError(), invalid);
    for (const char* text : {"no XML", "<other></other>"}) {
        EXPECT_EQ(m_host.Start(text), E_FAIL);
        EXPECT_EQ(TakeError(), Error(CLSID_Admin, "UploadFirmware", Message::ParseFailed));
    }
    ExpectNextUploadToSucceed();
}

TEST_F(TcpUpload, TheFileArrivesExactlyWhateverItsSize)
{
    const std::pair<std::size_t, std::vector<int>> cases[] = {
        {0, {}},
        {1, {}},
        {511, {}},
        {512, {100}},
        {513, {100}},
        {1023, {100}},
        {1024, {100, 100}},
        {1025, {99, 100}},
        {2600, {39, 59, 78, 98, 100}},
    };
    for (const bool reboot : {false, true}) {
        for (const auto& [size, percentages] : cases) {
            SCOPED_TRACE(std::to_string(size) + (reboot ? " bytes, reboot" : " bytes"));
            Texts expected;
            for (const int percentage : percentages)
                expected.push_back(Progress(percentage));
            expected.insert(expected.end(), {Progress(100), kSent, kCompleted});
            std::string bytes = m_file.Write(size);
            EXPECT_EQ(m_host.Run(Document("secret", reboot ? "true" : "false")), expected);

            EXPECT_TRUE(Codes().ends_with(reboot ? "TTPPRR" : "TTPP"));
            EXPECT_EQ(m_device->LastUpload().announcedSize, size);
            // A file that fills its last block is followed by a block of zeros.
            bytes.resize((size / kBlock + 1) * kBlock);
            EXPECT_TRUE(m_device->LastUpload().blocks == bytes);
        }
    }
}

TEST_F(TcpUpload, SendsTheseMessagesAndKeepsParametersForTheNextDocument)
{
    const std::string block = "TT024100000512";
    Texts expected = {"AA0006secret", "HH00", "VV", "SS024100001300", block, block, block, "PP0241", "RR"};
    EXPECT_EQ(m_host.Run(Document()), kSuccess);
    EXPECT_EQ(m_device->LastUpload().messages, expected);

    expected[1] = "HH01";
    EXPECT_EQ(m_host.Run(Only(Tag("forceUpgrade", "TRUE"))), kSuccess);
    EXPECT_EQ(m_device->LastUpload().messages, expected);
}

TEST_F(TcpUpload, ThePathAndThePasswordMayGoBeyondAscii)
{
    // The file system has the name in Unicode; the document and the wire have one byte for each character.
    const auto file = std::filesystem::path(testing::TempDir()) / u8"cam\u00E9ra \u00FF.bin";
    std::filesystem::rename(m_file.path, file);
    const std::string password = "gr\xFCn";
    m_device.emplace(FirmwarePort::Settings{m_address.number, password, kBlock});

    EXPECT_EQ(m_host.Run(Only(Tag("address", m_address.text) + Tag("password", password) +
                              Tag("path", testing::TempDir() + "cam\xE9ra \xFF.bin"))),
              kSuccess);
    EXPECT_EQ(m_device->LastUpload().messages.at(0), "AA0004" + password);
    EXPECT_TRUE(m_device->LastUpload().File() == m_bytes);
    std::filesystem::remove(file);
}

TEST_F(TcpUpload, ABlockThatNoSocketTakesAtOnceGoesOutWhole)
{
    UseBlockSize(kLargestBlock);
    const std::string bytes = m_file.Write(kLargestBlock - 1);
    EXPECT_EQ(m_host.Run(Document()), (Texts{Progress(100), kSent, kCompleted}));
    EXPECT_TRUE(m_device->LastUpload().File() == bytes);
}

TEST_F(TcpUpload, PassesOverMessagesThatAskForNothing)
{
    // No code; "BB", which wins over a later code; a protocol revision that is not known.
    m_device->SetHook(
        [](Reply& reply) { reply.text = Whole("??") + Whole("TT BB") + Whole("CC000000010300") + reply.text; });
    EXPECT_EQ(m_host.Run(Document()), kSuccess);
    EXPECT_EQ(Codes(), "AAHHVVSSTTTTTTPPRR");
}

TEST_F(TcpUpload, TellsOfAWrongPasswordAndOfADeviceOutOfReach)
{
    EXPECT_EQ(m_host.Run(Document("wrong")), Texts{Result(-1, "Authentication Failed.")});
    EXPECT_EQ(Codes(), "AA");
    ExpectNextUploadToSucceed();

    EXPECT_EQ(m_host.Run(Only(Tag("address", "localhost"))), Texts{kConnectionError});
    m_device->Close();
    EXPECT_EQ(m_host.Run(Document()), Texts{kConnectionError});
    m_device->Open();
    ExpectNextUploadToSucceed();
}

TEST_F(TcpUpload, EachBadReplyEndsInItsStatus)
{
    const struct {
        const char* step;
        const char* reply;
        std::string status;
        const char* sent;
    } cases[] = {
        {"CC", "CC000000020201", kProtocolError, ""},
        {"HH", "HH00010100", kUnableToUpload, "AAHH"},
        {"VV", "VV000101000241", kUnableToUpload, "AAHHVV"},
        {"VV", "TT0241000005120000", kProtocolError, "AAHHVV"},
        {"SS", "SS0241000005120100", kUnableToUpload, "AAHHVVSS"},
        {"SS", "SS0241000000000000", kProtocolError, "AAHHVVSS"},
        {"SS", "SS0241-00005120000", kProtocolError, "AAHHVVSS"},
        {"SS", "SS0241nonsense0000", kProtocolError, "AAHHVVSS"},
        {"SS", "SS0241167772170000", kProtocolError, "AAHHVVSS"},
        {"TT", "TT0241000005120100", kUnableToUpload, "AAHHVVSSTT"},
        {"TT", "TT02", kUnableToUpload, "AAHHVVSSTT"},
        {"PP", "PP02410600", Result(-1, "Upgrade Failure: Firmware file may be corrupted"), "AAHHVVSSTTTTTTPP"},
        {"RR", "RR0100", Result(-1, "Failure in request of reboot status"), "AAHHVVSSTTTTTTPPRR"},
    };
    for (const auto& row : cases) {
        for (const Then then : {Then::GoOn, Then::HangUp}) {
            SCOPED_TRACE(row.reply);
            Replace(row.step, {row.reply, then});
            EXPECT_EQ(LastOf(m_host.Run(Document())), row.status);
            EXPECT_EQ(Codes(), row.sent);
            ExpectNextUploadToSucceed();
        }
    }
}

TEST_F(TcpUpload, AConnectionCutAtAnyStepIsAFailure)
{
    for (const std::string step : kSteps) {
        SCOPED_TRACE(step);
        Replace(step, {"", Then::HangUp});
        EXPECT_EQ(LastOf(m_host.Run(Document())), kConnectionError);
        ExpectNextUploadToSucceed();
        if (step == "RR")
            continue;

        // Cut behind the reply, it is either the send or the next receive that notices.
        At(step, [](Reply& reply) { reply.then = Then::HangUp; });
        EXPECT_PRED1(IsFailure, LastOf(m_host.Run(Document())));
        ExpectNextUploadToSucceed();
    }
}

TEST_F(TcpUpload, TheLastMessageCountsAndWhatFollowsItDoesNot)
{
    for (int round = 0; round < 20; ++round) {
        const bool reboot = round % 2 != 0;
        At(reboot ? "RR" : "PP", [round](Reply& reply) {
            if (round % 4 >= 2)
                reply.text = Whole(reply.text) + Whole("PP02410600") + "AA0100";
            reply.then = Then::HangUp;
        });
        ASSERT_EQ(m_host.Run(Document("secret", reboot ? "true" : "false")), kSuccess) << round;
    }
}

TEST_F(TcpUpload, AFileThatIsMissingOrTooLargeIsNeverAnnounced)
{
    m_file.Remove();
    EXPECT_EQ(m_host.Run(Document()), Texts{Result(-1, "File Not Found.")});
    EXPECT_EQ(Codes(), "AAHHVV");
    ExpectNextUploadToSucceed();

    m_file.WriteSparse(1LL << 31);
    EXPECT_PRED1(IsFailure, LastOf(m_host.Run(Document())));
    EXPECT_EQ(Codes(), "AAHHVV");

    m_file.WriteSparse((1LL << 31) - 1);
    Replace("SS", {"", Then::HangUp});
    EXPECT_EQ(m_host.Run(Document()), Texts{kConnectionError});
    EXPECT_EQ(LastOf(m_device->LastUpload().messages), "SS02412147483647");
    ExpectNextUploadToSucceed();
}

TEST_F(TcpUpload, AFileThatCannotBeReadToItsEndIsNeverProgrammed)
{
    for (const std::size_t left : {0, 1024, 1299}) {
        SCOPED_TRACE(left);
        At("SS", [this, left](Reply&) { m_file.Write(left); });
        EXPECT_EQ(LastOf(m_host.Run(Document())), kUnableToUpload);
        EXPECT_EQ(Codes().find("PP"), std::string::npos);
        ExpectNextUploadToSucceed();
    }
    EXPECT_PRED1(IsFailure, LastOf(m_host.Run(Only(Tag("path", testing::TempDir())))));
    EXPECT_EQ(Codes().find("TT"), std::string::npos);
}

TEST_F(TcpUpload, AReadErrorIsNotTakenForTheEndOfTheFile)
{
    // It opens as an empty file, and reading its start fails.
    const std::string path = "/proc/self/mem";
    if (!std::ifstream(path))
        GTEST_SKIP() << "There is no " << path;
    EXPECT_EQ(m_host.Run(Only(Tag("address", m_address.text) + Tag("password", "secret") + Tag("path", path))),
              Texts{kUnableToUpload});
    EXPECT_EQ(Codes(), "AAHHVVSS");
}

TEST_F(TcpUpload, ASecondCallLeavesTheRunningUploadAlone)
{
    At("CC", [this](Reply&) { m_goOn.Wait(kPatience); });
    ASSERT_EQ(m_host.Start(Document()), S_OK);
    EXPECT_EQ(m_host.Start(Document("wrong", "false")), E_FAIL);
    EXPECT_EQ(m_host.Start(Tag("uploadMulticastFirmwareParameters", Tag("path", "missing"))), E_FAIL);
    m_goOn.Set();
    EXPECT_EQ(m_host.Finish(), kSuccess);
    EXPECT_EQ(m_host.Run(Only(Tag("username", "anyone"))), kSuccess);
    EXPECT_TRUE(Codes().ends_with("RR"));
}

TEST_F(TcpUpload, TheNextCallWaitsNeitherForTheLastSinkNorForItsThread)
{
    // As a sink does that hands the final status to the window which starts the next upload, and waits for that.
    os::Event nextStarted;
    Uploader host([&](const std::string& status) {
        if (IsFailure(status))
            nextStarted.Wait(kPatience);
    });
    ASSERT_EQ(host.Start(Document("wrong")), S_OK);
    EXPECT_PRED1(IsFailure, LastOf(host.Finish()));
    const os::Deadline limit = 1s;
    EXPECT_EQ(host.Start(Document()), S_OK);
    EXPECT_FALSE(limit.HasPassed());
    nextStarted.Set();
    EXPECT_EQ(host.Finish(), kSuccess);
}

TEST_F(TcpUpload, ACallFromInsideTheFinalStatusStartsTheNextUpload)
{
    std::atomic<int> started = 0; // By the final statuses so far.
    Uploader host([&](const std::string& status) {
        if (status != kCompleted) {
            EXPECT_EQ(host.Start(Document("wrong")), E_FAIL) << status;
        } else if (started++ < 2) {
            EXPECT_EQ(host.Start(Document()), S_OK);
        }
    });
    ASSERT_EQ(host.Start(Document()), S_OK);
    ASSERT_TRUE(Eventually([&] { return started == 3; }));
    Texts threeUploads;
    for (int i = 0; i < 3; ++i)
        threeUploads.insert(threeUploads.end(), kSuccess.begin(), kSuccess.end());
    EXPECT_EQ(host.Finish(), threeUploads);
}

TEST_F(TcpUpload, ReleaseEndsAHangingConnectWithoutAStatus)
{
    // A port that accepts nobody stops answering once its backlog is full.
    const simulator::Network network;
    m_device.reset();
    const os::Endpoint port{m_address.number, 9999};
    const auto deaf = os::Socket::Tcp();
    ASSERT_TRUE(deaf->ReuseAddress() && deaf->Bind(port) && deaf->Listen());
    os::Io connected = os::Io::Done;
    while (connected == os::Io::Done)
        connected = os::Socket::Tcp()->Connect(port, 1s);
    if (connected != os::Io::TimedOut)
        GTEST_SKIP() << "This system refuses connections instead";

    ASSERT_EQ(m_host.Start(Document()), S_OK);
    std::this_thread::sleep_for(500ms);
    const os::Deadline limit = 2s;
    m_host.Release();
    EXPECT_FALSE(limit.HasPassed());
}

TEST_F(TcpUpload, ReleaseEndsAWaitForTheDeviceWithoutAStatus)
{
    At("TT", [this](Reply& reply) {
        reply.text.clear();
        m_reached.Set();
    });
    ASSERT_EQ(m_host.Start(Document()), S_OK);
    ASSERT_TRUE(m_reached.Wait(kPatience));
    m_host.Release();
    EXPECT_EQ(Codes(), "AAHHVVSSTT");
}

TEST_F(TcpUpload, ReleaseEndsABlockedSendWithoutAStatus)
{
    UseBlockSize(kLargestBlock);
    At("SS", [this](Reply& reply) {
        reply.then = Then::StopReading;
        m_reached.Set();
    });
    ASSERT_EQ(m_host.Start(Document()), S_OK);
    ASSERT_TRUE(m_reached.Wait(kPatience));
    // Lets the socket fill up; a release that comes sooner must do just as well.
    std::this_thread::sleep_for(500ms);
    m_host.Release();
}

TEST_F(TcpUpload, TheHostMayReleaseTheObjectInsideAStatus)
{
    for (const std::string& last : {Progress(78), kSent, kCompleted}) {
        SCOPED_TRACE(last);
        os::Event started;
        os::Event released;
        Uploader host([&](const std::string& status) {
            if (status == last && started.Wait(kPatience)) {
                host.Release();
                released.Set();
            }
        });
        ASSERT_EQ(host.Start(Document()), S_OK);
        started.Set();
        ASSERT_TRUE(released.Wait(kPatience));
        Codes();
        for (const std::string& status : host.Statuses())
            EXPECT_FALSE(IsFailure(status)) << status;
    }
}

} // namespace
} // namespace vantorix::test
