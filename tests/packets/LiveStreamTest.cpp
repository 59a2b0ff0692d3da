/*
 * A live stream that the host creates has no device, so its streaming calls must fail with
 * matching error information, while the parameter calls are not implemented and leave none.
 */
#include "tests/support/Host.h"

namespace vantorix::test {
namespace {

using LiveStreams = HostTest;

TEST_F(LiveStreams, HaveNoDevice)
{
    const auto stream = Create<ILiveStream2>(CLSID_LiveStream);
    const auto expectNoDevice = [](const char* source, HRESULT result) {
        EXPECT_EQ(result, E_FAIL) << source;
        // Taken after each call, so that no later check can meet an old error.
        EXPECT_EQ(TakeError(), Error(CLSID_LiveStream, source, Message::NotInitialized));
    };
    expectNoDevice("StopStreaming", stream->StopStreaming());
    expectNoDevice("StartStreaming", stream->StartStreaming());
    expectNoDevice("RequestReferenceFrame", stream->RequestReferenceFrame());
    expectNoDevice("CancelBlockingCalls", stream->CancelBlockingCalls());
    // The missing device is reported even though the packet is null.
    expectNoDevice("TransmitPacket", stream->TransmitPacket(nullptr));

    EXPECT_EQ(stream->GetStreamParameters(nullptr), E_NOTIMPL);
    EXPECT_EQ(stream->ChangeStreamParameters(nullptr), E_NOTIMPL);
    EXPECT_EQ(TakeError(), std::nullopt);
}

} // namespace
} // namespace vantorix::test
