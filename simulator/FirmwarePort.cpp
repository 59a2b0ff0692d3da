#include "simulator/FirmwarePort.h"

#include <charconv>

namespace vantorix::simulator {
namespace {

constexpr std::uint16_t kPort = 9999;
constexpr std::size_t kReceiveBytes = 64 * 1024;
constexpr std::size_t kNumberDigits = 8;

constexpr char kGreeting[] = "CC000000010201"; // Protocol version 1, revision 2.1.
constexpr char kRevision[] = "0241";
constexpr char kGood[] = "0000";
constexpr char kBad[] = "0100";

// The connection has ended, or the host has sent what no device would understand.
struct SessionOver {};

std::size_t NumberIn(std::string_view digits)
{
    std::size_t number = 0;
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (result.ec != std::errc{} || result.ptr != digits.data() + digits.size())
        throw SessionOver{};
    return number;
}

std::string Padded(std::size_t number)
{
    const std::string digits = std::to_string(number);
    return std::string(kNumberDigits - std::min(kNumberDigits, digits.size()), '0') + digits;
}

} // namespace

class FirmwarePort::Session {
public:
    Session(FirmwarePort& port, os::Socket& socket) : m_port(port), m_socket(socket) {}

    void Run()
    {
        Record([](Upload& upload) { upload = {}; });
        try {
            Say(kGreeting);
            for (;;) {
                m_message.clear();
                std::string reply = Answer(Field(2));
                Record([&](Upload& upload) { upload.messages.push_back(m_message); });
                Say(std::move(reply));
            }
        } catch (const SessionOver&) {
            Record([](Upload& upload) { upload.hasEnded = true; });
        }
    }

private:
    std::string Answer(const std::string& code)
    {
        if (code == "AA") {
            m_loggedIn = Field(NumberIn(Field(4))) == m_port.m_settings.password;
            return code + Status(true);
        }
        if (code == "HH") {
            Field(2); // Whether to upgrade whatever the hardware's revision.
            return code + "0001" + Status(true);
        }
        if (code == "VV")
            return code + "0001" + Status(true) + kRevision;
        if (code == "SS")
            return code + BlockReply(TakeSize());
        if (code == "TT")
            return code + BlockReply(TakeBlock());
        if (code == "PP")
            return code + kRevision + Status(Field(4) == kRevision && HasWholeFile());
        if (code == "RR")
            return code + Status(true);
        throw SessionOver{};
    }

    std::string Status(bool good) const { return m_loggedIn && good ? kGood : kBad; }
    std::string BlockReply(bool good) const { return kRevision + Padded(m_port.m_settings.blockSize) + Status(good); }

    bool TakeSize()
    {
        const bool good = Field(4) == kRevision;
        // A large file's size has more digits, and only the end of what has arrived tells how many.
        std::string digits = Field(kNumberDigits);
        digits += Field(m_received.size());
        Record([size = NumberIn(digits)](Upload& upload) { upload.announcedSize = size; });
        return good;
    }

    bool TakeBlock()
    {
        const bool good = Field(4) == kRevision;
        const std::string block = Take(NumberIn(Field(kNumberDigits)));
        Record([&](Upload& upload) { upload.blocks += block; });
        return good && block.size() == m_port.m_settings.blockSize;
    }

    bool HasWholeFile() const
    {
        return m_port.m_state.Read(
            [](const State& state) { return state.upload.blocks.size() >= state.upload.announcedSize; });
    }

    void Say(std::string text)
    {
        Reply reply{std::move(text)};
        if (const Hook hook = m_port.m_state.Read([](const State& state) { return state.hook; }))
            hook(reply);
        if (!reply.text.empty() && m_socket.Send(reply.text, os::kNever, {&m_port.m_stop}) != os::Io::Done)
            throw SessionOver{};
        if (reply.then == Reply::Then::StopReading)
            m_port.m_stop.Wait();
        if (reply.then != Reply::Then::GoOn)
            throw SessionOver{};
    }

    // The next bytes, which are recorded as a part of the current message.
    std::string Field(std::size_t size)
    {
        std::string field = Take(size);
        m_message += field;
        return field;
    }

    std::string Take(std::size_t size)
    {
        while (m_received.size() < size) {
            const auto [status, bytes] = m_socket.Receive(m_buffer, os::kNever, {&m_port.m_stop});
            if (status != os::Io::Done)
                throw SessionOver{};
            m_received += bytes;
        }
        std::string taken = m_received.substr(0, size);
        m_received.erase(0, size);
        return taken;
    }

    void Record(const std::function<void(Upload&)>& change)
    {
        m_port.m_state.Change([&](State& state) { change(state.upload); });
    }

    FirmwarePort& m_port;
    os::Socket& m_socket;
    std::vector<char> m_buffer = std::vector<char>(kReceiveBytes);
    std::string m_received;
    std::string m_message;
    bool m_loggedIn = false;
};

FirmwarePort::FirmwarePort(Settings settings)
    : m_settings(std::move(settings)),
      m_listener({m_settings.address, kPort},
                 [this](std::unique_ptr<os::Socket> socket) { Session(*this, *socket).Run(); })
{
    m_listener.Open();
}

FirmwarePort::~FirmwarePort()
{
    m_stop.Set();
}

void FirmwarePort::SetHook(Hook hook)
{
    m_state.Change([&](State& state) { state.hook = std::move(hook); });
}

Upload FirmwarePort::LastUpload() const
{
    return m_state.Read([](const State& state) { return state.upload; });
}

} // namespace vantorix::simulator
