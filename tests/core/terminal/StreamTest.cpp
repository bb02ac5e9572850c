// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/RunProgram.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/wait.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

#include <string>
#include <vector>

#ifndef QUARVEL_BINARY
#error "QUARVEL_BINARY names the program under test"
#endif

// The real program in the pipelines a user builds: sh runs them with the program as $1 and the
// test's folder as $2.

namespace {

CProgramRun RunPipeline(const std::string& strScript, const CTempDir& dir) {
    return RunShell("cd \"$2\" || exit 99\n" + strScript, {QUARVEL_BINARY, dir.Path()});
}

bool Contains(const std::string& strText, const std::string& strPart) {
    return strText.find(strPart) != std::string::npos;
}

} // namespace

// What arrives on standard input becomes parts and a list in the working folder; the join
// writes exactly the bytes that arrived onto standard output, checked against the list; a named
// pipe and /dev/stdin are streams too.
TEST(StreamTest, DividesWhatArrivesAndJoinsItOntoStandardOutput) {
    CTempDir dir;
    CProgramRun run = RunPipeline(
        "head -c 2500000 /dev/urandom | tee orig | \"$1\" -c --bytes=1M --name=x --checksums - "
        "|| exit 1\n"
        "sha256sum -c --quiet x.sha256 2>/dev/null | grep -v '^x: FAILED' && exit 2\n"
        "\"$1\" -c -j x.001 --stdout | cmp - orig || exit 3\n"
        "mkfifo fifo && { cat orig >fifo & } && \"$1\" -c --bytes=2M --name=y fifo || exit 4\n"
        "\"$1\" -c --bytes=2M --name=z /dev/stdin <orig || exit 5\n"
        "cat y.001 y.002 | cmp - orig && cat z.001 z.002 | cmp - orig || exit 6\n",
        dir);
    EXPECT_EQ(run.m_nStatus, 0) << run.m_strErr;
    EXPECT_TRUE(Contains(run.m_strErr, "Dividing part 1...\nDividing part 2...\nDividing part "
                                       "3...\nCreating checksum list...\nx: 3 parts of 1.0 MiB "
                                       "in " +
                                           dir.Path() + ", 2.4 MiB read from standard input\n"))
        << run.m_strErr;
    EXPECT_TRUE(Contains(run.m_strErr, "Joined 2.4 MiB onto standard output, parts: 3, checked "
                                       "against x.sha256\n"))
        << run.m_strErr;
    EXPECT_TRUE(Contains(run.m_strErr, "y: 2 parts of 2.0 MiB in " + dir.Path() +
                                           ", 2.4 MiB read from " + dir / "fifo\n"))
        << run.m_strErr;
    EXPECT_EQ(CTempDir::List(dir.Path()),
              (std::vector<std::string>{"fifo", "orig", "x.001", "x.002", "x.003", "x.sha256",
                                        "y.001", "y.002", "z.001", "z.002"}));
}

// A stream is the terminal's also where -c would show the progress window (a display, standard
// error no terminal): the window never opens for it.
TEST(StreamTest, AStreamNeverOpensTheWindow) {
    CTempDir dir;
    const CProgramRun run = RunProgram(
        QUARVEL_BINARY, {"-c", "--bytes=2", "--name=x", "--dest=" + dir.Path(), "-"}, "abc", [] {
            ::setenv("DISPLAY", ":4711", 1);
            ::unsetenv("QT_QPA_PLATFORM");
        });
    EXPECT_EQ(run.m_nStatus, 0) << run.m_strErr;
    EXPECT_TRUE(Contains(run.m_strErr, "read from standard input\n")) << run.m_strErr;
}

// A stream that ends with nothing is said to have been empty, and leaves nothing behind.
TEST(StreamTest, AnEmptyStreamWritesNoPart) {
    CTempDir dir;
    const CProgramRun run =
        RunPipeline(": | \"$1\" -c --bytes=1M --name=e --checksums --script -", dir);
    EXPECT_EQ(run.m_nStatus, 0) << run.m_strErr;
    EXPECT_EQ(run.m_strErr, "e: standard input was empty, no part written in " + dir.Path() + "\n");
    EXPECT_TRUE(CTempDir::List(dir.Path()).empty());

    // The parts' name is a name in the folder, never a path out of it.
    const CProgramRun outside = RunPipeline("echo x | \"$1\" -c --bytes=1M --name=../e -", dir);
    EXPECT_EQ(outside.m_nStatus, 1);
    EXPECT_EQ(outside.m_strErr, "quarvel: The name of the stream's parts is not correct.\n  "
                                "../e: A name cannot hold a /\n");
}

// The pipeline is stopped while its writer is still writing: the divide is no whole stream. The
// parts so far stay and say how far they go, no list is written, and the run ends by the signal,
// never with its last line.
TEST(StreamTest, AWriterKilledMidStreamEndsNoWhole) {
    CTempDir dir;
    const CProgramRun run = RunPipeline(
        // The pipeline's shell outlives the signal to tell the program's status.
        "setsid sh -c 'trap : TERM; { head -c 1500000 /dev/urandom; sleep 10; } | \"$1\" -c "
        "--bytes=1M --name=x --checksums - 2>err; echo $? >status' sh \"$1\" &\n"
        "group=$!\n"
        "for i in $(seq 100); do [ -s x.002 ] && break; sleep 0.1; done\n"
        "kill -s TERM -- -$group\n"
        "wait $group\n"
        "cat status; cat err >&2\n",
        dir);
    EXPECT_EQ(run.m_strOut, "143\n") << run.m_strErr;
    EXPECT_TRUE(
        Contains(run.m_strErr,
                 "quarvel: The operation was aborted by the user.\nNote: " + dir / "x.001 to " +
                     dir / "x.002 stay, with the first 1.4 MiB of the stream.\n"))
        << run.m_strErr;
    EXPECT_FALSE(Contains(run.m_strErr, "read from standard input")) << run.m_strErr;
    EXPECT_EQ(CTempDir::Read(dir / "x.001").size(), 1048576u);
    EXPECT_EQ(CTempDir::Read(dir / "x.002").size(), 1500000u - 1048576u);
    EXPECT_FALSE(CTempDir::Exists(dir / "x.sha256"));
}

// A stream whose reading fails (a terminal whose other end closes answers EIO) keeps the parts
// written so far and says how far they go; the list is not written and the status is 1.
TEST(StreamTest, AFailedReadKeepsThePartsSoFar) {
    CTempDir dir;
    const int fdMaster = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(fdMaster, 0);
    ASSERT_EQ(::grantpt(fdMaster), 0);
    ASSERT_EQ(::unlockpt(fdMaster), 0);
    const int fdSlave = ::open(::ptsname(fdMaster), O_RDWR | O_NOCTTY);
    ASSERT_GE(fdSlave, 0);
    // Bytes as they are written, no line editing.
    termios raw{};
    ASSERT_EQ(::tcgetattr(fdSlave, &raw), 0);
    ::cfmakeraw(&raw);
    ASSERT_EQ(::tcsetattr(fdSlave, TCSANOW, &raw), 0);
    int fdErr[2];
    ASSERT_EQ(::pipe(fdErr), 0);
    const std::string strDest = "--dest=" + dir.Path();
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        if (::dup2(fdSlave, 0) < 0 || ::dup2(fdErr[1], 2) < 0)
            ::_exit(120);
        ::close(fdMaster);
        ::execl(QUARVEL_BINARY, QUARVEL_BINARY, "-c", "--bytes=1000", "--name=x", "--checksums",
                strDest.c_str(), "-", static_cast<char*>(nullptr));
        ::_exit(121);
    }
    ::close(fdSlave);
    ::close(fdErr[1]);
    const std::string strBytes(2500, 'q');
    ASSERT_EQ(::write(fdMaster, strBytes.data(), strBytes.size()),
              static_cast<ssize_t>(strBytes.size()));
    // Once the third part has begun, the rest of the bytes have been read or are on their way.
    for (int i = 0; i < 100 && !CTempDir::Exists(dir / "x.003"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    ::close(fdMaster);
    std::string strErr;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fdErr[0], buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR);)
        if (n > 0)
            strErr.append(buffer, static_cast<std::size_t>(n));
    ::close(fdErr[0]);
    int nStatus = 0;
    ASSERT_EQ(::waitpid(pid, &nStatus, 0), pid);
    ASSERT_TRUE(WIFEXITED(nStatus)) << strErr;
    EXPECT_EQ(WEXITSTATUS(nStatus), 1) << strErr;
    EXPECT_TRUE(Contains(strErr, "quarvel: An error occurred during the operation.\n  standard "
                                 "input: Input/output error\nNote: " +
                                     dir / "x.001 to " +
                                     dir / "x.003 stay, with the first 2.4 KiB of the stream.\n"))
        << strErr;
    EXPECT_EQ(CTempDir::Read(dir / "x.001") + CTempDir::Read(dir / "x.002") +
                  CTempDir::Read(dir / "x.003"),
              strBytes);
    EXPECT_FALSE(CTempDir::Exists(dir / "x.sha256"));
}

// With the list, a damaged part is found before any of its bytes is written: the reader has the
// parts before it, byte for byte, and nothing after. Without the list, a part of another size
// than its set's is refused before the first byte.
TEST(StreamTest, ADamagedPartEndsTheOutputBeforeItsFirstByte) {
    CTempDir dir;
    const CProgramRun run = RunPipeline(
        "head -c 2500 /dev/urandom >orig && \"$1\" -c --quiet --bytes=1000 --checksums orig || "
        "exit 9\n"
        "printf X | dd of=orig.002 bs=1 seek=500 conv=notrunc 2>/dev/null\n"
        "\"$1\" -c -j orig.001 --stdout >out; echo $?\n"
        "head -c 1000 orig | cmp - out && echo same\n"
        "mv orig.sha256 list; printf X >>orig.002\n"
        "\"$1\" -c -j orig.001 --stdout >out2; echo $?; wc -c <out2\n",
        dir);
    EXPECT_EQ(run.m_strOut, "1\nsame\n1\n0\n") << run.m_strErr;
    EXPECT_TRUE(Contains(run.m_strErr, "quarvel: The part " + dir / "orig.002" +
                                           " is damaged: its checksum does not match.\n"))
        << run.m_strErr;
    EXPECT_TRUE(Contains(run.m_strErr, "  " + dir / "orig.002" +
                                           ": Holds 1001 bytes where the parts of its set hold "
                                           "1000\n"))
        << run.m_strErr;
    EXPECT_FALSE(Contains(run.m_strErr, "onto standard output,")) << run.m_strErr;
}

// A reader that has read enough and goes away ends the join with a word and status 1, not by the
// signal and never with the last line.
TEST(StreamTest, AReaderThatGoesAwayEndsTheJoin) {
    CTempDir dir;
    const CProgramRun run = RunPipeline(
        "head -c 3000000 /dev/urandom >orig && \"$1\" -c --quiet --bytes=1M orig || exit 9\n"
        "{ \"$1\" -c -j orig.001 --stdout 2>err; echo $? >status; } | head -c 10 >/dev/null\n"
        "cat status; cat err >&2\n",
        dir);
    EXPECT_EQ(run.m_strOut, "1\n") << run.m_strErr;
    EXPECT_TRUE(Contains(run.m_strErr, "quarvel: The reader of standard output went away before "
                                       "the join ended; what it read is incomplete.\n"))
        << run.m_strErr;
    EXPECT_FALSE(Contains(run.m_strErr, "onto standard output,")) << run.m_strErr;
}
