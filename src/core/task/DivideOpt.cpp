#include "task/DivideOpt.h"

std::uint32_t CDivideOpt::SetPartCount(std::uint32_t n) {
    if (n != 0)
        m_nPartCount = n;
    return m_nPartCount;
}

std::uint32_t CDivideOpt::SetPartSize(std::uint32_t n) {
    if (n != 0)
        m_nPartSize = n;
    return m_nPartSize;
}
