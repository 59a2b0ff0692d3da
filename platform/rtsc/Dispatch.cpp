/*
 * Turns received bytes into calls on a Receiver: the parser yields one message at a time, a final
 * response is passed on by its CSeq, and a request is judged first so that its data arrives
 * together with the finished answer.
 */
#include "platform/rtsc/Dispatch.h"

namespace vantorix::rtsc {
namespace {

StatusCode VerdictOn(const Message& request) noexcept
{
    if (!request.cseq)
        return StatusCode::BadRequest;
    if (request.method != kSetParameter)
        return StatusCode::NotImplemented;
    return request.bodyTooLarge ? StatusCode::EntityTooLarge : StatusCode::Ok;
}

Status DispatchRequest(const Message& request, Receiver& receiver)
{
    const StatusCode verdict = VerdictOn(request);
    // A refused request still reaches the receiver, without user data, so that its 400, 413 or 501
    // can be sent.
    const std::string_view userData = verdict == StatusCode::Ok ? request.body : std::string_view();
    return receiver.OnRequest(userData, FormatResponse(verdict, request.cseq));
}

void DispatchResponse(const Message& response, Receiver& receiver)
{
    // A status below 200 only announces the real one.
    if (response.cseq && response.status >= StatusCode::Ok)
        receiver.OnResponse(*response.cseq, response.status);
}

} // namespace

Status Dispatch(MessageParser& parser, std::string_view bytes, Receiver& receiver)
{
    while (const auto message = parser.Next(bytes)) {
        if (!message->IsRequest())
            DispatchResponse(*message, receiver);
        else if (const Status status = DispatchRequest(*message, receiver); Failed(status))
            return status;
    }
    // Next gives nothing both when the bytes run out and on garbage; Failed tells the two apart.
    return parser.Failed() ? Status::ProtocolError : Status::Ok;
}

} // namespace vantorix::rtsc
