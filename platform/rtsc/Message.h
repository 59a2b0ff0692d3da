// RTSP 1.0 messages (RFC 2326) as bytes, for either end of a connection.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vantorix::rtsc {

inline constexpr std::size_t kMaxLineBytes = 2048;
inline constexpr std::size_t kMaxHeaderLines = 64;
inline constexpr std::size_t kMaxBodyBytes = 2560;

inline constexpr std::string_view kSetParameter = "SET_PARAMETER";

enum class StatusCode {
    Ok = 200,
    BadRequest = 400,
    Unauthorized = 401,
    EntityTooLarge = 413,
    InternalError = 500,
    NotImplemented = 501,
};

using CSeq = std::uint32_t;

struct Message {
    std::string method; // Empty in a response.
    std::string uri;
    StatusCode status{}; // Of a response: any three digits.
    std::optional<CSeq> cseq;
    std::string contentType;
    std::string body;
    bool bodyTooLarge = false; // The body is over kMaxBodyBytes and is skipped.

    bool IsRequest() const noexcept { return !method.empty(); }
};

// A SET_PARAMETER request with an "application/octet-stream" body.
std::string FormatUserData(std::string_view uri, CSeq cseq, std::string_view body);
std::string FormatResponse(StatusCode status, std::optional<CSeq> cseq);

// Finds the messages in a stream of bytes, wherever it is cut. It keeps at most one line and one body:
//
//     while (const auto message = parser.Next(bytes)) ...
//     if (parser.Failed()) ...
class MessageParser {
public:
    // Takes bytes off the front of `bytes` until a message is complete. Nothing when they run out first, or on garbage.
    std::optional<Message> Next(std::string_view& bytes);

    // The stream is not RTSP or breaks a limit. There is no telling where the next message starts, so this is final.
    bool Failed() const noexcept { return m_state == State::Failed; }

private:
    enum class State { StartLine, Headers, Body, Complete, Failed };

    void SkipBody(std::string_view& bytes) noexcept;
    void ReadBody(std::string_view& bytes);
    void ReadLine(std::string_view& bytes);
    State OnStartLine(std::string_view line);
    State OnHeaderLine(std::string_view line);
    State OnEndOfHeaders();

    State m_state = State::StartLine;
    Message m_message;
    std::string m_line;
    bool m_afterCarriageReturn = false;
    std::size_t m_headerLines = 0;
    std::optional<std::uint64_t> m_contentLength;
    std::uint64_t m_bytesToSkip = 0;
};

} // namespace vantorix::rtsc
