// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

// An environment variable set for the life of the object, and put back afterwards.
class CScopedEnv {
public:
    CScopedEnv(const char* pszName, const std::string& strValue) : m_pszName(pszName) {
        if (const char* pszOld = std::getenv(pszName))
            m_old = pszOld;
        ::setenv(pszName, strValue.c_str(), 1);
    }
    ~CScopedEnv() {
        if (m_old)
            ::setenv(m_pszName, m_old->c_str(), 1);
        else
            ::unsetenv(m_pszName);
    }
    CScopedEnv(const CScopedEnv&) = delete;
    CScopedEnv& operator=(const CScopedEnv&) = delete;

private:
    const char* m_pszName;
    std::optional<std::string> m_old;
};
