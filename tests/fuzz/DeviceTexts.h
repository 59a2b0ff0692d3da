// Seeds and words for the fuzzers whose input is, or carries, XML.
#pragma once

#include "adapter/documents/ElementNames.h"
#include "simulator/Documents.h"
#include "tests/fuzz/Fuzzer.h"

namespace vantorix::fuzz {

inline Texts DeviceReplies()
{
    const simulator::Documents documents("BRANTON");
    Texts replies;
    for (const char* name : {"StreamerCapabilities", "LocalDeviceConfiguration", "GlobalDeviceConfiguration",
                             "CameraSettings", "GPIOAlarmSettings", "CodecParams"})
        replies.push_back(documents.Text(name));
    replies.push_back("<Alarms><VideoFailure><FailureType>Loss</FailureType><SlotId>1</SlotId></VideoFailure>"
                      "<Trigger><PinNumber>1</PinNumber></Trigger><Relay><Duration>5</Duration></Relay></Alarms>");
    return replies;
}

// The markup, and each element of the devices as a whole, so that inserting it leaves a document well-formed.
inline Texts XmlWords(Texts words)
{
    words.insert(words.end(), {"<a>", "</a>", "<a/>", " a='b'", " a=\"b\"", "<!--", "-->", "<![CDATA[", "]]>", "<?xml ",
                               "?>", "<!", "&amp;", "&lt;", "&gt;", "&quot;", "&apos;", "-2147483649", "4294967296"});
    for (const std::string name : StreamerXmlTags)
        words.push_back('<' + name + ">1</" + name + '>');
    return words;
}

} // namespace vantorix::fuzz
