/*
 * Feeds byte streams to MessageParser and Dispatch in pieces of chosen sizes and compares what
 * reaches the Receiver. Transcript turns each call into a line of text, so that a whole stream can
 * be checked against a list of lines. One test joins well-formed and refused messages into a
 * single stream and cuts it at many sizes; the other checks that malformed input ends the stream
 * for good.
 */
#include "platform/rtsc/Dispatch.h"

#include <gtest/gtest.h>

#include <vector>

namespace vantorix::rtsc {
namespace {

using namespace std::string_literals;
using Lines = std::vector<std::string>;

class Transcript final : public Receiver {
public:
    void OnResponse(CSeq cseq, StatusCode status) override
    {
        lines.push_back(std::to_string(cseq) + " got " + std::to_string(static_cast<int>(status)));
    }

    // The response is the complete answer as it would go out. Returning Ok lets the dispatch carry
    // on.
    Status OnRequest(std::string_view userData, std::string_view response) override
    {
        lines.push_back(std::string(userData) + "|" + std::string(response));
        return Status::Ok;
    }

    Lines lines;
};

// The parser lives across the pieces and keeps unfinished messages. Only the status of the last
// piece is returned, so an earlier error shows only if the later calls report it again.
std::pair<Status, Lines> DispatchInPieces(std::string_view stream, std::size_t pieceSize)
{
    MessageParser parser;
    Transcript transcript;
    Status status = Status::Ok;
    for (std::size_t at = 0; at < stream.size(); at += pieceSize)
        status = Dispatch(parser, stream.substr(at, pieceSize), transcript);
    return {status, transcript.lines};
}

std::string Repeated(const std::string& text, std::size_t times)
{
    std::string repeated;
    while (times-- > 0)
        repeated += text;
    return repeated;
}

TEST(RtspMessages, AreTheSameWhereverTheStreamIsCut)
{
    // The largest body that is accepted; one byte more gets a 413.
    const std::string largest(2560, 'x');
    // These 29 bytes stand inside bodies and must not be taken for a message. In the 413 case they
    // end a body of 2532 + 29 = 2561 bytes, so even a refused body has to be skipped to its last
    // byte.
    const std::string lookAlike = "RTSP/1.0 200 OK\r\nCSeq: 99\r\n\r\n";
    // Each entry yields one line. In the entry that expects "6 got 451", the 100 and the response
    // without a CSeq leave no trace.
    const std::pair<std::string, std::string> messages[] = {
        {"SET_PARAMETER rtsp://h/ RTSP/1.0\r\nCSeq: 1\r\nContent-Length: 6\r\n\r\na\r\n\r\n\0"s,
         "a\r\n\r\n\0|RTSP/1.0 200 OK\r\nCSeq: 1\r\n\r\n"s},
        {"\r\nSET_PARAMETER * RTSP/1.0\ncseq:2\nServer: a,\n b\nCONTENT-length :\t1 \n\nb",
         "b|RTSP/1.0 200 OK\r\nCSeq: 2\r\n\r\n"},
        {"SET_PARAMETER * RTSP/1.0\r\nCSeq: 3\r\nContent-Length: 2560\r\n\r\n" + largest,
         largest + "|RTSP/1.0 200 OK\r\nCSeq: 3\r\n\r\n"},
        {"SET_PARAMETER * RTSP/1.0\r\nCSeq: 4\r\nContent-Length: 2561\r\n\r\n" + largest.substr(28) + lookAlike,
         "|RTSP/1.0 413 Request Entity Too Large\r\nCSeq: 4\r\n\r\n"},
        {"ANNOUNCE * RTSP/1.0\r\nCSeq: 5\r\nContent-Length: 1\r\n\r\nc",
         "|RTSP/1.0 501 Not Implemented\r\nCSeq: 5\r\n\r\n"},
        {"SET_PARAMETER * RTSP/1.0\r\nContent-Length: 1\r\n\r\nd", "|RTSP/1.0 400 Bad Request\r\n\r\n"},
        {"RTSP/1.0 100 Continue\r\nCSeq: 6\r\n\r\nRTSP/1.0 200 OK\r\n\r\nRTSP/1.0 451\r\nCSeq: 6\r\n\r\n", "6 got 451"},
        {"RTSP/1.0 200 OK\r\nCSeq: 7\r\nContent-Length: 29\r\n\r\n" + lookAlike, "7 got 200"},
        {"SET_PARAMETER * RTSP/1.0\r\nCSeq: 8\r\n\r\n", "|RTSP/1.0 200 OK\r\nCSeq: 8\r\n\r\n"},
    };
    // Joined into one stream, so that a message whose length is misjudged spoils the ones after
    // it.
    std::string stream;
    Lines expected;
    for (const auto& [bytes, outcome] : messages) {
        stream += bytes;
        expected.push_back(outcome);
    }

    // Tries each size from 1 to 100 and then 197, 294 and so on. These steps can miss the full
    // length, which is therefore checked separately below.
    for (std::size_t size = 1; size <= stream.size(); size += size < 100 ? 1 : 97)
        ASSERT_EQ(DispatchInPieces(stream, size), std::pair(Status::Ok, expected)) << size;
    EXPECT_EQ(DispatchInPieces(stream, stream.size()), std::pair(Status::Ok, expected));
}

TEST(RtspMessages, GarbageIsFinal)
{
    const std::string start = "SET_PARAMETER * RTSP/1.0\r\nCSeq: 1\r\n";
    // Entries built on start continue an unfinished header. 18446744073709551617 is 2 to the 64th
    // plus 1 and would wrap around to a length of 1. The last entry is one line too many because
    // start already holds the CSeq.
    const std::string garbage[] = {
        "\x16\x03",
        "HTTP/1.1 200 OK\r\n",
        "RTSP/1.0 20 OK\r\n",
        "RTSP/1.0 2x0 OK\r\n",
        "SET_PARAMETER RTSP/1.0\r\n",
        std::string(kMaxLineBytes + 1, 'a'),
        start + "No colon\r\n",
        start + "A: b\rc\r\n",
        start + "Content-Length: -1\r\n",
        start + "Content-Length:\r\n",
        start + "Content-Length: 18446744073709551617\r\n",
        start + "Content-Length: 1\r\nContent-Length: 2\r\n",
        start + Repeated("A: b\r\n", kMaxHeaderLines),
    };
    for (const std::string& bytes : garbage) {
        EXPECT_EQ(DispatchInPieces(bytes, 1).first, Status::ProtocolError) << bytes;
        // A valid request follows the garbage, and the empty list shows that it is not dispatched.
        EXPECT_EQ(DispatchInPieces(bytes + "\r\n" + start + "\r\n", 4096), std::pair(Status::ProtocolError, Lines()))
            << bytes;
    }
}

} // namespace
} // namespace vantorix::rtsc
