#pragma once

#include <cstdint>
#include <string>

class XMLNode;

namespace vantorix {

// The connection document: where a device is, and how to log in to it.
class CConfiguration {
public:
    virtual ~CConfiguration() = default;

    virtual void SetAddress(const char* text) { m_strAddress = text; }
    virtual void SetUsername(const char* text) { m_strUsername = text; }
    virtual void SetPassword(const char* text) { m_strPassword = text; }

    // The buffer must hold the member and its NUL. From a document an address has at most 30 characters, the
    // other two at most 128.
    virtual void CopyAddress(char* buffer) const;
    virtual void CopyUsername(char* buffer) const;
    virtual void CopyPassword(char* buffer) const;

    virtual const char* GetAddress() const { return m_strAddress.c_str(); }
    virtual const char* GetUsername() const { return m_strUsername.c_str(); }
    virtual const char* GetPassword() const { return m_strPassword.c_str(); }
    // 0 until an address has named a port. Not checked against any range.
    int GetPort() const { return m_nPort; }

    // A document with an address of unfit length, or with a text too long to read, is refused and changes nothing.
    bool Parse(const char* text);
    bool Read(XMLNode* root);

    // Takes the address and the port from "host:port". What the text lacks stays as it was.
    void SplitAddress(std::string text);

    bool m_bParsed = false;

private:
    std::string m_strAddress;
    std::string m_strUsername;
    std::string m_strPassword;
    std::int32_t m_nPort = 0;
};

} // namespace vantorix
