#include "adapter/documents/DecompressParameters.h"

#include "adapter/documents/DocumentReader.h"

namespace vantorix {

bool CDecompressParameters::Parse(const char* text)
{
    return ParseDocument(text, XmlTag::decompressParameters, *this, &CDecompressParameters::Read);
}

bool CDecompressParameters::Read(XMLNode* root)
{
    static constexpr Field<CDecompressParameters> kFields[] = {
        {XmlTag::width, &CDecompressParameters::m_nWidth},
        {XmlTag::height, &CDecompressParameters::m_nHeight},
    };
    if (!ReadFields(root, *this, kFields))
        return false;
    m_strResolution = std::to_string(m_nWidth) + 'x' + std::to_string(m_nHeight);
    return true;
}

} // namespace vantorix
