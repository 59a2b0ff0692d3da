#pragma once

#include "adapter/documents/DecompressParameters.h"
#include "adapter/media/DisplayOrder.h"
#include "adapter/media/StreamHeader.h"
#include "adapter/module/Guarded.h"
#include "platform/com/ComPtr.h"
#include "platform/dm4v/Dm4v.h"
#include "platform/dm4v/ImageOutput.h"

#include <span>

namespace vantorix {

// Turns the packets of one stream into raw ones: MPEG-4 video into 24-bit pictures, 8-bit audio into 16-bit audio.
// It takes no lock, as the host calls one object from one thread at a time, and it fires no event.
class CDecompress : public AdapterClass<"CDecompress", CLSID_Decompress, IDecompress2, IDecompress>,
                    public com::ClassInfo<CLSID_Decompress, DIID__IDecompressEvents>,
                    public com::EventSource {
public:
    CDecompress() : EventSource(DIID__IDecompressEvents) {}

    HRESULT FinalConstruct();
    void FinalRelease();

    HRESULT STDMETHODCALLTYPE Initialize(BSTR streamHeader) override;
    HRESULT STDMETHODCALLTYPE Decompress(IPacket* compressedPacket, IPacket** uncompressedPacket) override;
    HRESULT STDMETHODCALLTYPE GetBitmapInfo(BSTR* bitmapInfo) override;
    HRESULT STDMETHODCALLTYPE Initialize2(BSTR streamHeader, BSTR decompressParameters,
                                          BSTR* actualDecompressParameters) override;

private:
    // The devices announce it in the layer's user data. With any other value no picture is delivered.
    enum class StreamMode : std::uint8_t { EveryPicture = 1, ReorderBPictures = 3 };

    // Starts afresh with a new decoder for the size in m_header. After a failure there is none.
    bool CreateDecoder(const Place& place);

    static HRESULT AudioDecompress(IPacket& input, IPacket** output);

    // DecompressVideo.cpp
    HRESULT VideoDecompress(IPacket& input, IPacket** output);
    Delivery DecodeObjects(std::span<const std::uint8_t> packet);
    bool DecodeObject(std::span<const std::uint8_t> rest);
    bool AdoptLayerSize();
    void ReadLayerUserData(std::span<const std::uint8_t> userData);
    Delivery SelectPicture();
    com::ComPtr<IPacket> ConvertToPacket(const dm4v::Picture& picture, IPacket& input);
    std::size_t ConvertImage(const dm4v::Picture& picture, std::span<BYTE> destination);
    bool DoublesRowsOf(const dm4v::Picture& picture) const;

    StreamHeader m_header; // Its size follows the stream's.
    CDecompressParameters m_oDecompressParameters;

    dm4v::DM4V_Handle m_dm4vHandle;
    dm4v::DM4V_OutArgs m_dm4vOutArgs;
    dm4v::DM4V_Status m_dm4vDecodeStatus = dm4v::DM4V_STATUS_OK;
    dm4v::ImageConverter m_converter;
    DisplayOrder m_displayOrder;

    // Only the stream changes these two; Initialize does not.
    int m_nProfileLevel = 3;
    StreamMode m_nStreamMode = StreamMode::EveryPicture;
};

} // namespace vantorix
