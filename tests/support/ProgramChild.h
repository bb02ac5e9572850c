// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

// A program started with its standard input, output and error on pipes of the test, so that a
// test can wait for what it prints and act at that very point (answer, send a signal).
class CProgramChild {
public:
    // fnEnvironment changes the child's environment or working folder before the program
    // starts; the default takes the display away, as for a script or a terminal without X.
    CProgramChild(const std::string& strProgram, const std::vector<std::string>& args,
                  const std::function<void()>& fnEnvironment = {});
    // Ends a child that still runs.
    ~CProgramChild();
    CProgramChild(const CProgramChild&) = delete;
    CProgramChild& operator=(const CProgramChild&) = delete;

    void WriteIn(const std::string& strText);
    void CloseIn();
    // Reads standard error until it holds strText; false when it ends first.
    bool WaitForErr(const std::string& strText);
    // To the program, or with nThread to that thread of it, whose handler then takes it.
    void Signal(int nSignal, pid_t nThread = 0);
    pid_t Pid() const { return m_pid; }
    // Closes standard input, reads both outputs to their end and waits for the program's end;
    // answers its wait status.
    int Wait();

    const std::string& Out() const { return m_strOut; }
    const std::string& Err() const { return m_strErr; }

private:
    // Reads what is there on the open outputs, waiting for at least one of them.
    void ReadOutputs();

    pid_t m_pid = -1;
    int m_fdIn = -1;
    int m_fdOut = -1;
    int m_fdErr = -1;
    std::string m_strOut;
    std::string m_strErr;
};
