#pragma once

#include "adapter/documents/DocumentReader.h"
#include "adapter/documents/Model.h"
#include "adapter/documents/StreamerConfig.h"

#include <list>
#include <string>

namespace vantorix {

// A text that may hold several documents back to back, as devices send them and as GetConfiguration returns them.
// It is parsed once, however many records read from it.
class DeviceDocuments {
public:
    explicit DeviceDocuments(const std::string& text);

    // A malformed text holds no documents. A blank one holds none either, but is well-formed.
    bool IsWellFormed() const noexcept { return m_wellFormed; }

    // Has the record read the first element named `root`, in whichever top-level element it stands.
    template <typename Record>
    bool Read(ElementName root, Record& record, bool (Record::*read)(XMLNode*))
    {
        for (XMLElement& topLevel : m_topLevel) {
            const Elements found(topLevel, root);
            if (found.First())
                return (record.*read)(found.First());
        }
        return false;
    }

private:
    std::list<XMLElement> m_topLevel;
    bool m_wellFormed;
};

// One of the documents in which a CStreamerConfig travels.
struct ConfigurationDocument {
    bool IsKnownTo(const ModelTraits& model) const noexcept { return !needs || model.*needs; }

    StreamerTag root;
    bool ModelTraits::*needs; // Null when every model has it.
    bool (CStreamerConfig::*read)(XMLNode*);
    bool (CStreamerConfig::*build)(char**) const;
};

// Reads the configuration documents that the model knows, and lists those found in the order in which they are sent.
std::vector<ConfigurationDocument> ReadConfigurationDocuments(DeviceDocuments& documents, const ModelTraits& model,
                                                              CStreamerConfig& record);

} // namespace vantorix
