// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/HashThreads.h"
#include "platform/FileServices.h"
#include "support/FaultFileServices.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <future>
#include <mutex>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace {

constexpr std::size_t B = CHashThreads::BLOCK_SIZE;
const std::string EMPTY_SHA256 = "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855";

// What sha256sum says of the file.
std::string Sha256sum(const std::string& strPath) {
    const CProgramRun run = RunShell("sha256sum < \"$1\" >&2", {strPath});
    EXPECT_EQ(run.m_nStatus, 0) << run.m_strErr;
    return run.m_strErr.substr(0, 64);
}

// Blocks that the hashes reach, counted per hash; one hash can be held at its first block until
// Release, another failed at a given block.
class CBlockGate {
public:
    static constexpr std::size_t NONE = SIZE_MAX;
    std::size_t m_nHold = NONE;
    std::size_t m_nFail = NONE;
    std::size_t m_nFailAtBlock = 0;

    std::function<void(std::size_t)> Hook() {
        return [this](std::size_t nHash) {
            std::unique_lock<std::mutex> lock(m_mutex);
            const std::size_t nBlock = m_reached[nHash]++;
            m_changed.notify_all();
            if (nHash == m_nFail && nBlock == m_nFailAtBlock)
                throw std::runtime_error("hash failed");
            if (nHash == m_nHold)
                m_changed.wait(lock, [&] { return m_bReleased; });
        };
    }
    // Waits until hash k has reached n blocks; false when that does not happen within a minute,
    // which only a copy that waits where it must not would take.
    bool WaitReached(std::size_t nHash, std::size_t n) {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::minutes(1),
                                  [&] { return m_reached[nHash] >= n; });
    }
    std::size_t Reached(std::size_t nHash) {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_reached[nHash];
    }
    void Release() {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_bReleased = true;
        m_changed.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::size_t m_reached[2] = {0, 0};
    bool m_bReleased = false;
};

// Runs fn on a thread of its own and tells, once it is known, whether it waits: the thread
// then sleeps, and stays asleep, while every other thread is idle (the held hash on the gate,
// the rest out of work), or it has ended without waiting. A copy or a cut that must wait for a
// held hash shows which it does without a guess at how long it takes.
class CWaitingCall {
public:
    explicit CWaitingCall(std::function<void()> fn)
        : m_done(std::async(std::launch::async, [this, fn = std::move(fn)] {
              m_nThread = static_cast<pid_t>(::gettid());
              fn();
          })) {}
    // True when the call sleeps for good, false when it ended first (or a minute went by).
    bool Waits() {
        int nAsleep = 0;
        for (int i = 0; i < 60000 && nAsleep < 20; ++i) {
            if (m_done.wait_for(std::chrono::milliseconds(1)) == std::future_status::ready)
                return false;
            nAsleep = IsAsleep() ? nAsleep + 1 : 0;
        }
        return nAsleep >= 20;
    }
    // Rethrows what the call threw.
    void Get() { m_done.get(); }

private:
    bool IsAsleep() const {
        const pid_t nThread = m_nThread;
        if (nThread == 0)
            return false;
        std::ifstream stat("/proc/self/task/" + std::to_string(nThread) + "/stat");
        std::string strLine;
        std::getline(stat, strLine);
        // The state follows the name, which ends with the last ')'.
        const auto nEnd = strLine.rfind(')');
        return nEnd != std::string::npos && nEnd + 2 < strLine.size() && strLine[nEnd + 2] == 'S';
    }

    std::atomic<pid_t> m_nThread{0};
    std::future<void> m_done;
};

// Releases the gate before the hashes are stopped, whatever the test did: a held hash would
// keep its thread from ending.
struct CReleaseAtEnd {
    CBlockGate& m_gate;
    ~CReleaseAtEnd() { m_gate.Release(); }
};

// A copy whose hashes pass through a gate.
class HashThreadsGateTest : public ::testing::Test {
protected:
    // A source of nLength random bytes open for reading, and its copy open for writing; the
    // source's path.
    std::string OpenSource(std::size_t nLength, std::uint32_t nSeed,
                           IFileServices& files = PosixFileServices()) {
        const std::string strSource = m_dir.WriteRandom("source", nLength, nSeed);
        m_pSource = files.OpenRead(strSource);
        m_pCopy = files.CreateWrite(m_dir / "copy");
        return strSource;
    }

    CTempDir m_dir;
    CBlockGate m_gate;
    std::unique_ptr<CFileHandle> m_pSource;
    std::unique_ptr<CFileHandle> m_pCopy;
};

} // namespace

// Sources around the buffers' size, copied part by part: hash 0 cut after each part, hash 1
// over the whole. Each digest is sha256sum's of the file the copy wrote.
TEST(HashThreadsTest, DigestsOfPartsAndWhole) {
    const struct {
        std::size_t nLength;
        std::size_t nPart;
    } cases[] = {
        {0, 1},
        {1, 1},
        {5, 1},
        {B - 1, B},
        {B, B},
        {B + 1, B},
        {4 * B, B - 1},
        {4 * B + 1, 4 * B},
        {9 * B + 7, 3 * B + 1},
        {(3u << 20) + 5, 1u << 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nLength << " in parts of " << c.nPart);
        CTempDir dir;
        const std::string strSource = dir.WriteRandom("source", c.nLength, 7);
        auto pSource = PosixFileServices().OpenRead(strSource);
        CHashThreads hashes(2);
        std::vector<std::pair<std::string, std::string>> parts;
        for (std::size_t k = 0;; ++k) {
            const std::string strPart = dir / ("part" + std::to_string(k));
            auto pPart = PosixFileServices().CreateWrite(strPart);
            // Spans shorter than the part, as the divide's, where they are.
            std::uint64_t nLeft = c.nPart;
            while (nLeft > 0) {
                const std::uint64_t n =
                    hashes.Copy(*pSource, *pPart, std::min<std::uint64_t>(nLeft, 3 * B / 2));
                if (n == 0)
                    break;
                nLeft -= n;
            }
            pPart->Close();
            if (nLeft == c.nPart && k > 0)
                break;
            parts.emplace_back(strPart, hashes.Finish(0));
        }
        EXPECT_EQ(parts.size(), std::max<std::size_t>(1, (c.nLength + c.nPart - 1) / c.nPart));
        for (const auto& [strPart, strDigest] : parts)
            EXPECT_EQ(strDigest, Sha256sum(strPart)) << strPart;
        EXPECT_EQ(hashes.Finish(1), Sha256sum(strSource));
        if (c.nLength == 0) {
            EXPECT_EQ(parts[0].second, EMPTY_SHA256);
        }
    }
}

// A hash sees only the copies it is fed; the stream it was not fed is empty. Digests cut one
// after another come out in order.
TEST(HashThreadsTest, OnlyTheCopiesFed) {
    CTempDir dir;
    const std::string strFirst = dir.WriteRandom("first", B + 3, 1);
    const std::string strSecond = dir.WriteRandom("second", 2 * B, 2);
    CHashThreads hashes(2);
    auto pJoined = PosixFileServices().CreateWrite(dir / "joined");
    auto pFirst = PosixFileServices().OpenRead(strFirst);
    EXPECT_EQ(hashes.Copy(*pFirst, *pJoined, UINT64_MAX, 1u << 1), B + 3);
    hashes.Cut(0);
    auto pSecond = PosixFileServices().OpenRead(strSecond);
    EXPECT_EQ(hashes.Copy(*pSecond, *pJoined, UINT64_MAX), 2 * B);
    hashes.Cut(0);
    pJoined->Close();
    EXPECT_EQ(hashes.Digest(0), EMPTY_SHA256);
    EXPECT_EQ(hashes.Digest(0), Sha256sum(strSecond));
    EXPECT_EQ(hashes.Finish(1), Sha256sum(dir / "joined"));
    EXPECT_THROW(hashes.Digest(0), std::logic_error);
}

// The copy goes on while a hash is still at its first block, until every buffer waits for it;
// then it stays waiting, the next block not read into the buffer held, until the hash catches
// up, and its digest is right.
TEST_F(HashThreadsGateTest, BlocksInFlightWhileAHashIsBehind) {
    const std::string strSource = OpenSource(CHashThreads::BLOCKS * B + 1, 3);
    m_gate.m_nHold = 0;
    CHashThreads hashes(2, m_gate.Hook());
    CReleaseAtEnd release{m_gate};
    std::uint64_t nCopied = 0;
    CWaitingCall copy([&] { nCopied = hashes.Copy(*m_pSource, *m_pCopy, UINT64_MAX); });
    // The other hash sees every buffer while the first still holds the first one, and no more:
    // the next block would be read into the buffer held.
    ASSERT_TRUE(m_gate.WaitReached(1, CHashThreads::BLOCKS));
    ASSERT_TRUE(m_gate.WaitReached(0, 1));
    EXPECT_TRUE(copy.Waits()) << "the copy went on over a buffer a hash still reads";
    EXPECT_EQ(m_gate.Reached(0), 1u);
    EXPECT_EQ(m_gate.Reached(1), CHashThreads::BLOCKS);
    m_gate.Release();
    copy.Get();
    EXPECT_EQ(nCopied, CHashThreads::BLOCKS * B + 1);
    m_pCopy->Close();
    EXPECT_EQ(hashes.Finish(0), Sha256sum(strSource));
    EXPECT_EQ(hashes.Finish(1), Sha256sum(strSource));
}

// A cut takes an entry as a block does: with every entry in flight behind a held hash, a cut
// waits for one to be free rather than write over one the held hash has not read, and each
// hash's digests stay those of its bytes.
TEST_F(HashThreadsGateTest, ACutWaitsForAFreeEntry) {
    const std::string strSource = OpenSource(CHashThreads::BLOCKS * B, 6);
    m_gate.m_nHold = 0;
    CHashThreads hashes(2, m_gate.Hook());
    CReleaseAtEnd release{m_gate};
    // Just the bytes there are: the next buffer is not asked for.
    ASSERT_EQ(hashes.Copy(*m_pSource, *m_pCopy, CHashThreads::BLOCKS * B),
              CHashThreads::BLOCKS * B);
    ASSERT_TRUE(m_gate.WaitReached(1, CHashThreads::BLOCKS));
    std::string strFirst;
    std::string strSecond;
    CWaitingCall cuts([&] {
        strFirst = hashes.Finish(1);
        strSecond = hashes.Finish(1);
    });
    EXPECT_TRUE(cuts.Waits()) << "a cut was handed on without a free entry";
    m_gate.Release();
    cuts.Get();
    m_pCopy->Close();
    EXPECT_EQ(strFirst, Sha256sum(strSource));
    EXPECT_EQ(strSecond, EMPTY_SHA256);
    EXPECT_EQ(hashes.Finish(0), Sha256sum(strSource));
}

// A hash that fails ends the copy with its failure, and no digest comes after it.
TEST_F(HashThreadsGateTest, AFailedHashEndsTheCopy) {
    OpenSource(20 * B, 4);
    m_gate.m_nFail = 1;
    m_gate.m_nFailAtBlock = 2;
    CHashThreads hashes(2, m_gate.Hook());
    EXPECT_THROW(hashes.Copy(*m_pSource, *m_pCopy, UINT64_MAX), std::runtime_error);
    EXPECT_LT(std::filesystem::file_size(m_dir / "copy"), 20 * B);
    EXPECT_THROW(hashes.Finish(0), std::runtime_error);
    EXPECT_THROW(hashes.Finish(1), std::runtime_error);
}

// A copy that fails while blocks wait for a hash leaves it without waiting for them, and the
// hashes stop without hashing the rest.
TEST_F(HashThreadsGateTest, AFailedReadWithBlocksInFlight) {
    CFaultFileServices faults;
    faults.m_failReadAfter["source"] = 2 * B + B / 2;
    OpenSource(10 * B, 5, faults);
    m_gate.m_nHold = 0;
    {
        CHashThreads hashes(2, m_gate.Hook());
        CReleaseAtEnd release{m_gate};
        EXPECT_THROW(hashes.Copy(*m_pSource, *m_pCopy, UINT64_MAX), CFileException);
        // Still held at its first block, with the others waiting behind it.
        EXPECT_TRUE(m_gate.WaitReached(0, 1));
        EXPECT_EQ(m_gate.Reached(0), 1u);
    }
    EXPECT_LE(m_gate.Reached(0), 3u);
    // Files of the fault-injecting services are closed while those are in place.
    m_pSource.reset();
    m_pCopy.reset();
}
