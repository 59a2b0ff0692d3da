#include "adapter/media/DisplayOrder.h"

#include <algorithm>
#include <tuple>

namespace vantorix {
namespace {

// In whole seconds: two times within one second are not earlier either way.
bool IsVopTimeNotEarlier(dm4v::VopTime first, dm4v::VopTime second)
{
    return std::tie(first.hours, first.minutes, first.seconds) >=
           std::tie(second.hours, second.minutes, second.seconds);
}

} // namespace

Delivery DisplayOrder::Select(const dm4v::DM4V_OutArgs& vop)
{
    // The host need not wait for the first picture; it gets it a second time with the next anchor.
    if (vop.vopCount == 1) {
        Save(vop.picture);
        m_stSavedVopTime = vop.vopTime;
        return Delivery::DecodedPicture;
    }

    if (vop.vopType == dm4v::VopType::B) {
        if (!IsVopTimeNotEarlier(vop.vopTime, m_stLastVopTime))
            return Delivery::Nothing;
        m_stLastVopTime = vop.vopTime;
        return Delivery::DecodedPicture;
    }

    if (m_bFirstAnchor || IsVopTimeNotEarlier(m_stSavedVopTime, m_stLastVopTime)) {
        m_bFirstAnchor = false;
        m_stLastVopTime = m_stSavedVopTime;
    }
    m_stSavedVopTime = vop.vopTime;
    return Delivery::SavedPicture;
}

void DisplayOrder::Save(const dm4v::Picture& anchor)
{
    m_stSavedPicture = {}; // It must not point at freed planes when memory runs out half-way.
    dm4v::Picture copy = anchor;
    for (int plane = 0; plane < 3; ++plane) {
        const int width = anchor.PlaneWidth(plane);
        const int height = anchor.PlaneHeight(plane);
        m_planes[plane].resize(width * height);
        for (int row = 0; row < height; ++row)
            std::copy_n(anchor.Row(plane, row), width, &m_planes[plane][row * width]);
        copy.planes[plane] = m_planes[plane].data();
        copy.strides[plane] = width;
    }
    m_stSavedPicture = copy;
}

} // namespace vantorix
