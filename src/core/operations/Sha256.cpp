// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/Sha256.h"

#include "operations/Error.h"
#include "text/Resource.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/macros.h>
#include <openssl/opensslv.h>

#include <dlfcn.h>
#include <new>
#include <stdexcept>
#include <string>

namespace {

// The library is loaded when the first hash is made, not with the program: most runs hash
// nothing, and loading it would double the memory of a run in the terminal.
struct CCrypto {
    decltype(&::OPENSSL_init_crypto) OPENSSL_init_crypto = nullptr;
    decltype(&::EVP_MD_CTX_new) EVP_MD_CTX_new = nullptr;
    decltype(&::EVP_MD_CTX_free) EVP_MD_CTX_free = nullptr;
    decltype(&::EVP_sha256) EVP_sha256 = nullptr;
    decltype(&::EVP_DigestInit_ex) EVP_DigestInit_ex = nullptr;
    decltype(&::EVP_DigestUpdate) EVP_DigestUpdate = nullptr;
    decltype(&::EVP_DigestFinal_ex) EVP_DigestFinal_ex = nullptr;
    // The loader's reason when the library or one of its functions could not be had.
    std::string m_strWhy;

    static constexpr const char* LIBRARY = "libcrypto.so." OPENSSL_MSTR(OPENSSL_VERSION_MAJOR);

    CCrypto() {
        // Never unloaded: hashes may be made to the end of the process.
        void* pLibrary = ::dlopen(LIBRARY, RTLD_NOW | RTLD_LOCAL);
        if (!pLibrary) {
            Failed();
            return;
        }
        Bind(pLibrary, OPENSSL_init_crypto, "OPENSSL_init_crypto");
        Bind(pLibrary, EVP_MD_CTX_new, "EVP_MD_CTX_new");
        Bind(pLibrary, EVP_MD_CTX_free, "EVP_MD_CTX_free");
        Bind(pLibrary, EVP_sha256, "EVP_sha256");
        Bind(pLibrary, EVP_DigestInit_ex, "EVP_DigestInit_ex");
        Bind(pLibrary, EVP_DigestUpdate, "EVP_DigestUpdate");
        Bind(pLibrary, EVP_DigestFinal_ex, "EVP_DigestFinal_ex");
        // Before any other call: the system's openssl.cnf has nothing a SHA-256 needs, and
        // reading it costs more than the rest of the start. Where the start fails, the calls
        // after it fail and say so.
        if (OPENSSL_init_crypto)
            OPENSSL_init_crypto(OPENSSL_INIT_NO_LOAD_CONFIG, nullptr);
    }
    template <class F> void Bind(void* pLibrary, F& pfn, const char* pszName) {
        pfn = reinterpret_cast<F>(::dlsym(pLibrary, pszName));
        if (!pfn && m_strWhy.empty())
            Failed();
    }
    void Failed() {
        const char* pszWhy = ::dlerror();
        m_strWhy = pszWhy ? pszWhy : "";
        // The loader names the library first where it could not open it: said once is enough.
        const std::string strPrefix = std::string(LIBRARY) + ": ";
        if (m_strWhy.rfind(strPrefix, 0) == 0)
            m_strWhy.erase(0, strPrefix.size());
    }
    bool IsLoaded() const {
        return OPENSSL_init_crypto && EVP_MD_CTX_new && EVP_MD_CTX_free && EVP_sha256 &&
               EVP_DigestInit_ex && EVP_DigestUpdate && EVP_DigestFinal_ex;
    }
};

const CCrypto& Crypto() {
    static const CCrypto crypto;
    if (!crypto.IsLoaded())
        throw CError::Failed(IDS_ERR_OPERATION, CCrypto::LIBRARY, crypto.m_strWhy);
    return crypto;
}

void Start(EVP_MD_CTX* pContext) {
    if (Crypto().EVP_DigestInit_ex(pContext, Crypto().EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("SHA-256 is not available");
}

} // namespace

CSha256::CSha256() : m_pContext(Crypto().EVP_MD_CTX_new()) {
    if (!m_pContext)
        throw std::bad_alloc();
    try {
        Start(m_pContext);
    } catch (...) {
        Crypto().EVP_MD_CTX_free(m_pContext);
        throw;
    }
}

CSha256::~CSha256() {
    Crypto().EVP_MD_CTX_free(m_pContext);
}

void CSha256::Update(const void* pData, std::size_t nCount) {
    if (nCount > 0 && Crypto().EVP_DigestUpdate(m_pContext, pData, nCount) != 1)
        throw std::runtime_error("SHA-256 update failed");
}

std::string CSha256::Finish() {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int nSize = 0;
    if (Crypto().EVP_DigestFinal_ex(m_pContext, digest, &nSize) != 1)
        throw std::runtime_error("SHA-256 final failed");
    Start(m_pContext);
    static const char HEX[] = "0123456789abcdef";
    std::string strHex;
    strHex.reserve(std::size_t{2} * nSize);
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
