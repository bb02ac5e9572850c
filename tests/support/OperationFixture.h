// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "operations/Progress.h"
#include "operations/RunTask.h"
#include "support/RecordingWnd.h"
#include "support/TempDir.h"
#include "task/TaskChoices.h"
#include "task/TaskSet.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>

// A task set with a source (or parts) in a temporary folder, run through the worker with a
// recording window.
class COperationFixture : public ::testing::Test {
public:
    COperationFixture() : m_taskSet(CTaskChoices()) {}

    CDivideOpt& Divide() { return *m_taskSet.GetDivideOpt(); }
    CJoinOpt& Join() { return *m_taskSet.GetJoinOpt(); }

    // A divide of strSource into the folder out/.
    void SetUpDivide(const std::string& strSource) {
        m_taskSet.SetAction(TaskAction::Divide);
        Divide().GetFileList()->Add(strSource);
        Divide().SetDestFolder(m_dir.MakeFolder("out"));
    }

    // A divide of nLength random bytes named strName into parts of nSize in a fresh out/, with
    // the checksum list and the rejoin script; returns the source's bytes.
    std::string SetUpDivideWithListAndScript(const std::string& strName, std::size_t nLength,
                                             std::uint32_t nSize) {
        std::filesystem::remove_all(m_dir / "out");
        Divide().GetFileList()->RemoveAll();
        const std::string strSource = m_dir.WriteRandom(strName, nLength);
        SetUpDivide(strSource);
        Divide().SetPartSize(nSize);
        Divide().m_bCreateChecksums = true;
        Divide().m_bCreateScript = true;
        return CTempDir::Read(strSource);
    }

    // A join of the files into out/joined.
    void SetUpJoin(const std::vector<std::string>& parts, const std::string& strName = "joined") {
        m_taskSet.SetAction(TaskAction::Join);
        for (const auto& strPart : parts)
            Join().GetFileList()->Add(strPart);
        Join().SetDestFolder(m_dir.MakeFolder("out"));
        Join().SetJoinedName(strName);
    }

    ErrorNumber Run(std::vector<Answer> answers = {}, std::size_t nAbortAtCheck = SIZE_MAX) {
        m_pWnd = std::make_unique<CRecordingWnd>(std::move(answers), nAbortAtCheck);
        m_result = RunTask(*m_pWnd, m_taskSet);
        return m_result.m_error;
    }

    CRecordingWnd& Wnd() { return *m_pWnd; }

    // The worker's last act is to tell the result, after every box.
    void ExpectDoneLast(ErrorNumber nResult) {
        ASSERT_FALSE(Wnd().m_told.empty());
        const auto& last = Wnd().m_told.back();
        EXPECT_EQ(last.m_call, CRecordingWnd::Told::TaskDone);
        EXPECT_EQ(last.m_value, nResult);
        EXPECT_EQ(Wnd().Calls(CRecordingWnd::Told::TaskDone).size(), 1u);
        for (const std::size_t nBefore : Wnd().m_toldBeforeBox)
            EXPECT_LT(nBefore, Wnd().m_told.size());
    }

    // The captions of the boxes shown, in order.
    std::vector<std::string> Captions() const {
        std::vector<std::string> out;
        for (const auto& box : m_pWnd->m_boxes)
            out.push_back(box.m_strCaption);
        return out;
    }

    std::string Out(const std::string& strName) const { return m_dir / ("out/" + strName); }

    CTempDir m_dir;
    CTaskSet m_taskSet;
    std::unique_ptr<CRecordingWnd> m_pWnd;
    // What the last Run answered.
    CTaskResult m_result;
};
