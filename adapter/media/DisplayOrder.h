#pragma once

#include "platform/dm4v/Dm4v.h"

#include <array>
#include <cstdint>
#include <vector>

namespace vantorix {

// What a packet gives the host. Where it holds several pictures, the highest of these counts.
enum class Delivery { Nothing, DecodedPicture, SavedPicture };

// Turns the decoding order of a stream with B-pictures into display order: a B-picture goes out at once, any other
// (an anchor) when the next anchor comes.
class DisplayOrder {
public:
    DisplayOrder() = default;
    DisplayOrder(DisplayOrder&&) = default;
    DisplayOrder& operator=(DisplayOrder&&) = default;

    // For each decoded VOP. After Delivery::SavedPicture the caller uses SavedPicture() and then saves the new anchor.
    Delivery Select(const dm4v::DM4V_OutArgs& vop);

    // Without planes until a picture has been saved.
    const dm4v::Picture& SavedPicture() const { return m_stSavedPicture; }
    void Save(const dm4v::Picture& anchor);

private:
    std::array<std::vector<std::uint8_t>, 3> m_planes;
    dm4v::Picture m_stSavedPicture;
    dm4v::VopTime m_stSavedVopTime;
    dm4v::VopTime m_stLastVopTime;
    bool m_bFirstAnchor = true;
};

} // namespace vantorix
