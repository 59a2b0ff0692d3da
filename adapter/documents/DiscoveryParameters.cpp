#include "adapter/documents/DiscoveryParameters.h"

#include "adapter/documents/DocumentReader.h"

namespace vantorix {

bool CDiscoveryParameters::Parse(const char* text)
{
    return ParseDocument(text, XmlTag::discoveryParameters, *this, &CDiscoveryParameters::Read);
}

bool CDiscoveryParameters::Read(XMLNode* root)
{
    static constexpr Field<CDiscoveryParameters> kFields[] = {
        {XmlTag::timeout, &CDiscoveryParameters::m_nTimeout},
        {XmlTag::mode, &CDiscoveryParameters::m_strMode},
        {XmlTag::deviceType, &CDiscoveryParameters::m_strDeviceType},
    };
    return ReadFields(root, *this, kFields);
}

} // namespace vantorix
