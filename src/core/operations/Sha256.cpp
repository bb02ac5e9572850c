#include "operations/Sha256.h"

#include <openssl/evp.h>

#include <new>
#include <stdexcept>

namespace {

void Start(EVP_MD_CTX* pContext) {
    if (EVP_DigestInit_ex(pContext, EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("SHA-256 is not available");
}

} // namespace

CSha256::CSha256() : m_pContext(EVP_MD_CTX_new()) {
    if (!m_pContext)
        throw std::bad_alloc();
    try {
        Start(m_pContext);
    } catch (...) {
        EVP_MD_CTX_free(m_pContext);
        throw;
    }
}

CSha256::~CSha256() {
    EVP_MD_CTX_free(m_pContext);
}

void CSha256::Update(const void* pData, std::size_t nCount) {
    if (nCount > 0 && EVP_DigestUpdate(m_pContext, pData, nCount) != 1)
        throw std::runtime_error("SHA-256 update failed");
}

std::string CSha256::Finish() {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int nSize = 0;
    if (EVP_DigestFinal_ex(m_pContext, digest, &nSize) != 1)
        throw std::runtime_error("SHA-256 final failed");
    Start(m_pContext);
    static const char HEX[] = "0123456789abcdef";
    std::string strHex;
    strHex.reserve(2 * nSize);
    for (unsigned int i = 0; i < nSize; ++i) {
        strHex += HEX[digest[i] >> 4];
        strHex += HEX[digest[i] & 0x0F];
    }
    return strHex;
}

std::string CSha256::Of(const std::string& strBytes) {
    CSha256 hash;
    hash.Update(strBytes.data(), strBytes.size());
    return hash.Finish();
}
