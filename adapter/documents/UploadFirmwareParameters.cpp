#include "adapter/documents/UploadFirmwareParameters.h"

#include "adapter/documents/DocumentReader.h"

namespace vantorix {

bool CUploadFirmwareParameters::ParseMulticastUpload(const char* text)
{
    return ParseDocument(text, XmlTag::uploadMulticastFirmwareParameters, *this, &CUploadFirmwareParameters::Read);
}

bool CUploadFirmwareParameters::ParseUpload(const char* text)
{
    return ParseDocument(text, XmlTag::uploadFirmwareParameters, *this, &CUploadFirmwareParameters::Read);
}

bool CUploadFirmwareParameters::Read(XMLNode* root)
{
    static constexpr Field<CUploadFirmwareParameters> kFields[] = {
        {XmlTag::address, &CUploadFirmwareParameters::m_strAddress},
        {XmlTag::username, &CUploadFirmwareParameters::m_strUsername},
        {XmlTag::password, &CUploadFirmwareParameters::m_strPassword},
        {XmlTag::path, &CUploadFirmwareParameters::m_strPath},
        {XmlTag::reboot, &CUploadFirmwareParameters::m_bReboot},
        {XmlTag::forceUpgrade, &CUploadFirmwareParameters::m_bForceUpgrade},
        {XmlTag::ProductName, &CUploadFirmwareParameters::m_strProductName},
        {XmlTag::ProductVersion, &CUploadFirmwareParameters::m_nProductVersion},
    };
    return ReadFieldsOrRefuse(root, *this, kFields);
}

} // namespace vantorix
