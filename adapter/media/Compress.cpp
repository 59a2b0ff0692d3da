#include "adapter/media/Compress.h"

#include "adapter/media/Audio.h"
#include "platform/com/Bstr.h"

namespace vantorix {
namespace {

constexpr std::string_view kActualParameters = "<compressParameters><sourceFormat>"
                                               "<audioStandard>PCM</audioStandard>"
                                               "<audioBitsPerSample>16</audioBitsPerSample>"
                                               "<audioSamplesPerSecond>8000</audioSamplesPerSecond>"
                                               "<audioChannels>1</audioChannels>"
                                               "</sourceFormat></compressParameters>";

HRESULT FailInGeneral(const Call& call) noexcept
{
    LogGeneralError(call.className, call.name);
    return call.Fail(Message::GeneralException);
}

} // namespace

HRESULT CCompress::FinalConstruct()
{
    const Trace trace(CallOf("FinalConstruct"));
    return S_OK;
}

void CCompress::FinalRelease()
{
    const Trace trace(CallOf("FinalRelease"));
}

HRESULT CCompress::Initialize(BSTR CompressionParameters, BSTR* ActualCompressionParameters)
{
    return Guarded("Initialize", [&](const Call& call) {
        call.Log(L_LOG, com::ToText(CompressionParameters));
        if (!ActualCompressionParameters)
            return call.Fail(Message::InvalidParameters);
        *ActualCompressionParameters = com::Bstr(kActualParameters).Detach();
        return S_OK;
    });
}

// Not Guarded: a packet object that cannot be made is a general failure here, like every other.
HRESULT CCompress::Compress(IPacket* UncompressedPacket, IPacket** CompressedPacket)
{
    const Call call = CallOf("Compress");
    if (!UncompressedPacket)
        return FailInGeneral(call);
    try {
        auto packet = NarrowAudio(*UncompressedPacket);
        if (!packet)
            return call.Fail(Message::InvalidParameters, E_FAIL);
        if (!CompressedPacket)
            return FailInGeneral(call);
        *CompressedPacket = packet.Detach();
        return S_OK;
    } catch (...) {
        return FailInGeneral(call);
    }
}

} // namespace vantorix
