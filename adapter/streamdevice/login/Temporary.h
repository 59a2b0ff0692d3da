#pragma once

#include "adapter/streamdevice/login/BigNumber.h"

#include <algorithm>

namespace vantorix {

// Never optimised away, so it also serves to wipe a secret.
template <class Element>
void Wipe(Element* a, std::size_t n)
{
    volatile Element* const elements = a;
    for (std::size_t i = 0; i < n; ++i)
        elements[i] = 0;
}

// A number that starts as zero and leaves no key material on the stack.
template <class Element, std::size_t Capacity>
class BasicTemporary {
public:
    explicit BasicTemporary(std::size_t n) : m_count(n) { std::fill_n(m_elements, n, 0); }
    BasicTemporary(const BasicTemporary&) = delete;
    BasicTemporary& operator=(const BasicTemporary&) = delete;
    ~BasicTemporary() { Wipe(m_elements, m_count); }

    operator Element*() { return m_elements; }
    operator const Element*() const { return m_elements; }

private:
    // Only the elements in use are cleared: this is the arithmetic's inner loop.
    Element m_elements[Capacity];
    const std::size_t m_count;
};

using Temporary = BasicTemporary<Digit, 2 * kMaxDigits>;

} // namespace vantorix
