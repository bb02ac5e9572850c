// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <thread>
#include <vector>

class CFileHandle;
class CSha256;

// SHA-256 hashes of the bytes a copy moves, each on a thread of its own, so that a copy with
// two hashes takes as long as one hash and not as the copy and both hashes one after the other.
// Where the source can be read again where its bytes lie, the kernel copies them (sharing blocks
// where the file system can) a span at a time, and the span is read again into the buffers for
// the hashes, from the page cache; otherwise a block is read once into one of BLOCKS buffers,
// handed to the hashes where it lies and written on while they hash it. A buffer is read into
// again only once every hash has passed it, so the copy waits only when a hash is that many
// blocks behind.
class CHashThreads {
public:
    static constexpr std::size_t BLOCK_SIZE = std::size_t{256} * 1024;
    static constexpr std::size_t BLOCKS = 8;
    // What the kernel copies at a time before the span is read again for the hashes: half the
    // buffers, so that the hashes have the other half to work on while it copies.
    static constexpr std::uint64_t KERNEL_SPAN = BLOCKS / 2 * BLOCK_SIZE;
    // Copy's nFed for every hash.
    static constexpr unsigned ALL = ~0u;

    // nHashes hashes (at most 32), numbered from 0; the library is loaded here. beforeBlock,
    // when given, is called on a hash's thread with its number before it hashes a block: tests
    // hold a hash or fail it there.
    explicit CHashThreads(std::size_t nHashes,
                          std::function<void(std::size_t)> beforeBlock = nullptr);
    // Stops the threads; what they have not hashed yet is dropped.
    ~CHashThreads();
    CHashThreads(const CHashThreads&) = delete;
    CHashThreads& operator=(const CHashThreads&) = delete;

    // Moves up to nCount bytes from source's position to dest's, fewer only where the source
    // ends first; the bytes moved, 0 at the end. Hash k sees them where bit k of nFed is set.
    // Throws what the files throw, and a hash's failure.
    std::uint64_t Copy(CFileHandle& source, CFileHandle& dest, std::uint64_t nCount,
                       unsigned nFed = ALL);
    // Ends hash k's stream after the bytes copied so far; the next ones begin a new stream.
    // Waits only as a copy waits for a buffer.
    void Cut(std::size_t nHash);
    // The digest of hash k's oldest stream that was cut and not yet taken, as 64 lower-case hex
    // digits, once its thread has hashed it. Throws a hash's failure.
    std::string Digest(std::size_t nHash);
    // Cut and Digest: the digest of what hash k saw since the start or its last cut.
    std::string Finish(std::size_t nHash);

private:
    // One block handed over: its bytes, the hashes that hash them, the hashes whose stream
    // ends after them.
    struct CEntry {
        std::size_t m_nCount = 0;
        unsigned m_nFed = 0;
        unsigned m_nCut = 0;
    };
    struct CHash {
        std::unique_ptr<CSha256> m_pSha;
        // Entries hashed so far, streams cut and digests ready, in order.
        std::uint64_t m_nPassed = 0;
        std::uint64_t m_nCuts = 0;
        std::deque<std::string> m_digests;
        std::thread m_thread;
    };

    void Run(std::size_t nHash);
    // The copy through the buffers: each block read once, hashed and written.
    std::uint64_t CopyThroughBuffers(CFileHandle& source, CFileHandle& dest, std::uint64_t nCount,
                                     unsigned nFed);
    // Hands the nCount bytes at nAt of source, which the kernel just copied, to the hashes.
    void HashAgain(CFileHandle& source, std::uint64_t nAt, std::uint64_t nCount, unsigned nFed);
    // Stops and joins the threads that run.
    void Stop();
    // The buffer of the next entry, once every hash has passed what it held before.
    char* NextBuffer();
    void Hand(const CEntry& entry);
    // The fewest entries that any hash has passed; with the lock held.
    std::uint64_t SlowestPassed() const;
    // Throws the first failure of a hash; with the lock held.
    void ThrowFailure() const;

    // The system copies to and from whole pages several times faster than to a buffer that
    // begins a few bytes into one, as the heap's large blocks do.
    static constexpr std::align_val_t BUFFER_ALIGNMENT{4096};
    struct CFreeBuffers {
        void operator()(char* pBuffers) const;
    };

    const std::function<void(std::size_t)> m_beforeBlock;
    // BLOCKS buffers for the hashes, and after them one for a kernel copy that has to go through
    // the program (another file system).
    std::unique_ptr<char[], CFreeBuffers> m_pBuffers;
    CEntry m_entries[BLOCKS];
    std::vector<CHash> m_hashes;
    std::mutex m_mutex;
    // A new entry or the stop, for the hashes; an entry passed, for the copy.
    std::condition_variable m_handed;
    std::condition_variable m_passed;
    // Entries handed so far; written by the copy only, with the lock held.
    std::uint64_t m_nHanded = 0;
    // While the copy waits for buffers: the entries every hash must have passed; 0 otherwise.
    std::uint64_t m_nWanted = 0;
    bool m_bStop = false;
    std::exception_ptr m_failure;
};
