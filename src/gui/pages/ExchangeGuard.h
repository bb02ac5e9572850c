// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Set while a page pulls or pushes its values: the page's change handlers see it and stay
// quiet, so that writing a value into a control never runs them again.
class CExchangeGuard {
public:
    explicit CExchangeGuard(bool& bExchanging) : m_bExchanging(bExchanging), m_bOld(bExchanging) {
        m_bExchanging = true;
    }
    ~CExchangeGuard() { m_bExchanging = m_bOld; }
    CExchangeGuard(const CExchangeGuard&) = delete;
    CExchangeGuard& operator=(const CExchangeGuard&) = delete;

private:
    bool& m_bExchanging;
    bool m_bOld;
};
