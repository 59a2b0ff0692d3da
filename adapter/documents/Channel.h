#pragma once

namespace vantorix {

// The channel of a live stream. No document describes one, so it has no members.
class CChannel {
public:
    virtual ~CChannel() = default;
};

} // namespace vantorix
