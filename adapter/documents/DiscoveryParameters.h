/*
 * Keeps a timeout and two texts behind virtual accessors, with Parse and Read as the ways in from
 * XML.
 */
#pragma once

#include <cstdint>
#include <string>

class XMLNode;

namespace vantorix {

// The host's "discoveryParameters" document.
class CDiscoveryParameters {
public:
    virtual ~CDiscoveryParameters() = default;

    virtual void SetTimeout(int value) { m_nTimeout = value; }
    virtual int GetTimeout() const { return m_nTimeout; }
    // The text must not be null, because std::string copies it up to its terminator.
    virtual void SetMode(const char* text) { m_strMode = text; }
    // The pointer leads into the member's own buffer, so a later SetMode can invalidate it.
    virtual const char* GetMode() const { return m_strMode.c_str(); }
    virtual void SetDeviceType(const char* text) { m_strDeviceType = text; }
    virtual const char* GetDeviceType() const { return m_strDeviceType.c_str(); }

    bool Parse(const char* text);
    bool Read(XMLNode* root);

    bool m_bParsed = false;

private:
    std::int32_t m_nTimeout = 0;
    std::string m_strMode;
    std::string m_strDeviceType;
};

} // namespace vantorix
