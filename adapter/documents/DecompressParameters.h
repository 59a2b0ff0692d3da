#pragma once

#include <cstdint>
#include <string>

class XMLNode;

namespace vantorix {

// The picture size that the host asks the decompressor for.
class CDecompressParameters {
public:
    virtual ~CDecompressParameters() = default;

    // The text alone, such as "704x576"; every Read forms it anew from the width and the height.
    virtual void SetResolution(const char* text) { m_strResolution = text; }
    virtual const char* GetResolution() const { return m_strResolution.c_str(); }

    bool Parse(const char* text);
    bool Read(XMLNode* root);

    std::int32_t m_nHeight = 0;
    std::int32_t m_nWidth = 0;
    bool m_bParsed = false;

private:
    std::string m_strResolution;
};

} // namespace vantorix
