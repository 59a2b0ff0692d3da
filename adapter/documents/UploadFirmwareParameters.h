#pragma once

#include <cstdint>
#include <string>

class XMLNode;

namespace vantorix {

// The parameters of a firmware upload. Its two documents differ only in the name of their root element.
class CUploadFirmwareParameters {
public:
    virtual ~CUploadFirmwareParameters() = default;

    virtual void SetAddress(const char* text) { m_strAddress = text; }
    virtual const char* GetAddress() const { return m_strAddress.c_str(); }
    virtual void SetUsername(const char* text) { m_strUsername = text; }
    virtual const char* GetUsername() const { return m_strUsername.c_str(); }
    virtual void SetPassword(const char* text) { m_strPassword = text; }
    virtual const char* GetPassword() const { return m_strPassword.c_str(); }
    virtual void SetPath(const char* text) { m_strPath = text; }
    virtual const char* GetPath() const { return m_strPath.c_str(); }
    virtual void SetReboot(bool value) { m_bReboot = value; }
    virtual bool GetReboot() const { return m_bReboot; }
    virtual void SetForceUpgrade(bool value) { m_bForceUpgrade = value; }
    virtual bool GetForceUpgrade() const { return m_bForceUpgrade; }
    virtual void SetProductName(const char* text) { m_strProductName = text; }
    virtual const char* GetProductName() const { return m_strProductName.c_str(); }
    virtual void SetProductVersion(std::int32_t value) { m_nProductVersion = value; }
    virtual std::int32_t GetProductVersion() const { return m_nProductVersion; }

    // A document with a text too long to read is refused and changes nothing.
    bool ParseMulticastUpload(const char* text);
    bool ParseUpload(const char* text);
    bool Read(XMLNode* root);

    bool m_bParsed = false;

private:
    bool m_bReboot = false;
    bool m_bForceUpgrade = false;
    std::string m_strAddress;
    std::string m_strUsername;
    std::string m_strPassword;
    std::string m_strPath;
    std::string m_strProductName;
    std::int32_t m_nProductVersion = 0;
};

} // namespace vantorix
