/*
 * Writes and reads RTSP messages. The Format functions build a whole message as text, while the
 * parser is a state machine: Next feeds it bytes, ReadLine gathers one line across calls for
 * OnStartLine or OnHeaderLine, which return the next state, and ReadBody fills the body. Progress
 * is kept in members between calls, so the bytes must come in the order received. The failed state
 * is never left.
 */
#include "platform/rtsc/Message.h"

#include <algorithm>
#include <charconv>
#include <utility>

namespace vantorix::rtsc {
namespace {

constexpr std::string_view kVersion = "RTSP/1.0";
constexpr std::string_view kBlanks = " \t";
constexpr std::size_t kStatusDigits = 3;
// Room for the lines of a request or a response besides its URI and body, so that each is made in one allocation.
constexpr std::size_t kHeaderBytes = 128;

std::string_view ReasonOf(StatusCode status) noexcept
{
    switch (status) {
    case StatusCode::Ok:
        return "OK";
    case StatusCode::BadRequest:
        return "Bad Request";
    case StatusCode::Unauthorized:
        return "Unauthorized";
    case StatusCode::EntityTooLarge:
        return "Request Entity Too Large";
    case StatusCode::InternalError:
        return "Internal Server Error";
    case StatusCode::NotImplemented:
        return "Not Implemented";
    }
    return "Unknown";
}

template <typename... Pieces>
void AppendLine(std::string& text, const Pieces&... pieces)
{
    (text.append(pieces), ...);
    text.append("\r\n");
}

bool IsControl(char c) noexcept
{
    // The cast keeps bytes from 0x80 up from counting as negative, and so as control characters,
    // where char is signed.
    return static_cast<unsigned char>(c) < ' ' && c != '\t';
}

std::string_view Trimmed(std::string_view text) noexcept
{
    // In text of blanks alone both searches give npos: min turns the first into the whole size,
    // and adding 1 wraps the second to 0, so the result is empty.
    text.remove_prefix(std::min(text.find_first_not_of(kBlanks), text.size()));
    return text.substr(0, text.find_last_not_of(kBlanks) + 1);
}

std::string_view TakeWord(std::string_view& text) noexcept
{
    text = Trimmed(text);
    const std::string_view word = text.substr(0, text.find_first_of(kBlanks));
    text.remove_prefix(word.size());
    return word;
}

// Not std::tolower, which follows the host's locale.
bool IsNamed(std::string_view name, std::string_view lowerCase) noexcept
{
    return std::equal(name.begin(), name.end(), lowerCase.begin(), lowerCase.end(),
                      [](char c, char lower) { return (c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c) == lower; });
}

template <typename Unsigned>
std::optional<Unsigned> ParseNumber(std::string_view text) noexcept
{
    Unsigned value = 0;
    const char* const end = text.data() + text.size();
    const auto parsed = std::from_chars(text.data(), end, value);
    // The number must fill the whole text: "12a", "-1", an empty text and a value too large for
    // the type all give nothing.
    if (parsed.ec != std::errc() || parsed.ptr != end)
        return std::nullopt;
    return value;
}

} // namespace

std::string FormatUserData(std::string_view uri, CSeq cseq, std::string_view body)
{
    std::string text;
    text.reserve(kHeaderBytes + uri.size() + body.size());
    AppendLine(text, kSetParameter, " ", uri, " ", kVersion);
    AppendLine(text, "CSeq: ", std::to_string(cseq));
    AppendLine(text, "Content-Type: application/octet-stream");
    AppendLine(text, "Content-Length: ", std::to_string(body.size()));
    AppendLine(text);
    text.append(body);
    return text;
}

std::string FormatResponse(StatusCode status, std::optional<CSeq> cseq)
{
    std::string text;
    text.reserve(kHeaderBytes);
    AppendLine(text, kVersion, " ", std::to_string(static_cast<int>(status)), " ", ReasonOf(status));
    if (cseq)
        AppendLine(text, "CSeq: ", std::to_string(*cseq));
    AppendLine(text);
    return text;
}

std::optional<Message> MessageParser::Next(std::string_view& bytes)
{
    // What is left of an oversized body goes first; otherwise its bytes would be read as a start
    // line.
    SkipBody(bytes);
    while (!bytes.empty() && !Failed()) {
        if (m_state == State::Body)
            ReadBody(bytes);
        else
            ReadLine(bytes);

        if (m_state == State::Complete) {
            // Resets for the next message, which may already follow in the same bytes.
            // m_bytesToSkip stays, since it belongs to the message being returned.
            m_state = State::StartLine;
            m_headerLines = 0;
            m_contentLength.reset();
            return std::exchange(m_message, {});
        }
    }
    return std::nullopt;
}

void MessageParser::SkipBody(std::string_view& bytes) noexcept
{
    // Compared in 64 bits, as the announced length may exceed size_t. With 5000 bytes to skip and
    // 1460 at hand, 3540 remain for later calls.
    const std::uint64_t skipped = std::min<std::uint64_t>(m_bytesToSkip, bytes.size());
    bytes.remove_prefix(static_cast<std::size_t>(skipped));
    m_bytesToSkip -= skipped;
}

void MessageParser::ReadBody(std::string_view& bytes)
{
    // Never zero, because the Body state is entered only for lengths from 1 to kMaxBodyBytes. With
    // a length of 10 and 4 bytes held, 6 are missing; of 8 new bytes, 2 are left for the next
    // message.
    const std::size_t missing = static_cast<std::size_t>(*m_contentLength) - m_message.body.size();
    const std::string_view piece = bytes.substr(0, missing);
    m_message.body.append(piece);
    bytes.remove_prefix(piece.size());
    if (piece.size() == missing)
        m_state = State::Complete;
}

// A line ends with CR LF or a bare LF. Binary garbage is known by its first control character, without a line's end.
void MessageParser::ReadLine(std::string_view& bytes)
{
    const auto length = static_cast<std::size_t>(std::find_if(bytes.begin(), bytes.end(), IsControl) - bytes.begin());
    // Checked before appending, so m_line never outgrows its limit. The flag carries a CR over to
    // the next call, where the LF may be the first byte; front() is valid because Next calls this
    // only with bytes left.
    if (m_line.size() + length > kMaxLineBytes || (m_afterCarriageReturn && bytes.front() != '\n')) {
        m_state = State::Failed;
        return;
    }
    m_line.append(bytes.substr(0, length));
    bytes.remove_prefix(length);
    if (bytes.empty())
        return;

    const char control = bytes.front();
    bytes.remove_prefix(1);
    m_afterCarriageReturn = control == '\r';
    if (control == '\n') {
        // The line's views point into m_line, so it is cleared only after the handler has copied
        // what it needs.
        m_state = m_state == State::StartLine ? OnStartLine(m_line) : OnHeaderLine(m_line);
        m_line.clear();
    } else if (!m_afterCarriageReturn) {
        m_state = State::Failed;
    }
}

MessageParser::State MessageParser::OnStartLine(std::string_view line)
{
    // Some peers put a line break after a body.
    if (line.empty())
        return State::StartLine;

    const std::string_view first = TakeWord(line);
    const std::string_view second = TakeWord(line);
    if (first == kVersion) {
        const auto status = ParseNumber<unsigned>(second);
        // The length check also refuses numbers such as "0200", which would parse as 200.
        if (!status || second.size() != kStatusDigits)
            return State::Failed;
        m_message.status = static_cast<StatusCode>(*status);
    } else {
        // The version can remain only after two non-empty words, so the method set below is never
        // empty and IsRequest can rely on it.
        if (Trimmed(line) != kVersion)
            return State::Failed;
        m_message.method = first;
        m_message.uri = second;
    }
    return State::Headers;
}

MessageParser::State MessageParser::OnHeaderLine(std::string_view line)
{
    if (line.empty())
        return OnEndOfHeaders();
    // Folded lines count too, and the empty line that ends the headers does not.
    if (++m_headerLines > kMaxHeaderLines)
        return State::Failed;
    // The rest of a folded header. Those that we read are too short for a peer to fold.
    if (kBlanks.find(line.front()) != std::string_view::npos)
        return State::Headers;

    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos)
        return State::Failed;
    const std::string_view name = Trimmed(line.substr(0, colon));
    const std::string_view value = Trimmed(line.substr(colon + 1));

    if (IsNamed(name, "cseq")) {
        // An unreadable number leaves no CSeq instead of failing the stream: Dispatch then answers
        // a request with 400 and drops a response.
        m_message.cseq = ParseNumber<CSeq>(value);
    } else if (IsNamed(name, "content-type")) {
        m_message.contentType = value;
    } else if (IsNamed(name, "content-length")) {
        const auto length = ParseNumber<std::uint64_t>(value);
        // A repeated length must agree with the first: 10 and 10 pass, 10 and 12 fail, since the
        // end of the body would be in doubt.
        if (!length || (m_contentLength && m_contentLength != length))
            return State::Failed;
        m_contentLength = length;
    }
    return State::Headers;
}

MessageParser::State MessageParser::OnEndOfHeaders()
{
    const std::uint64_t length = m_contentLength.value_or(0);
    if (length <= kMaxBodyBytes)
        return length == 0 ? State::Complete : State::Body;
    // The message completes before its body has arrived, so the refusal need not wait for it: 2560
    // bytes are still read, 2561 are skipped.
    m_message.bodyTooLarge = true;
    m_bytesToSkip = length;
    return State::Complete;
}

} // namespace vantorix::rtsc
