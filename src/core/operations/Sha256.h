// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>

struct evp_md_ctx_st;

// SHA-256 of a stream of bytes, fed block by block as they are copied. The library picks the
// processor's SHA instructions where there are any.
class CSha256 {
public:
    CSha256();
    ~CSha256();
    CSha256(const CSha256&) = delete;
    CSha256& operator=(const CSha256&) = delete;

    void Update(const void* pData, std::size_t nCount);
    // The digest of everything fed since the start or the last Finish, as 64 lower-case hex
    // digits; starts a new stream.
    std::string Finish();

    // The digest of one piece of bytes.
    static std::string Of(const std::string& strBytes);

private:
    evp_md_ctx_st* m_pContext;
};
