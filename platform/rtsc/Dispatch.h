// What the client does with the bytes that it receives, apart from any socket.
#pragma once

#include "platform/rtsc/Message.h"
#include "platform/rtsc/Rtsc.h"

namespace vantorix::rtsc {

class Receiver {
public:
    // The final response to one of our requests.
    virtual void OnResponse(CSeq cseq, StatusCode status) = 0;

    // A request of the peer: deliver its user data, if there is any, and then send the response.
    virtual Status OnRequest(std::string_view userData, std::string_view response) = 0;

protected:
    ~Receiver() = default;
};

// Hands over every message that `bytes` complete. After a failure, garbage or the receiver's, the connection must end.
Status Dispatch(MessageParser& parser, std::string_view bytes, Receiver& receiver);

} // namespace vantorix::rtsc
