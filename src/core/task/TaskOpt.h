// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "task/FileList.h"
#include "task/TaskAction.h"

#include <memory>
#include <string>

// The options of one task. Validate answers 0 when the task may run, or an error number.
class CTaskOpt {
public:
    explicit CTaskOpt(IFileServices& files);
    virtual ~CTaskOpt() = default;
    CTaskOpt(const CTaskOpt&) = delete;
    CTaskOpt& operator=(const CTaskOpt&) = delete;

    virtual ErrorNumber Validate();
    // What the last Validate found wrong, "path: reason", empty where it names nothing.
    const std::string& GetErrorDetail() const { return m_strErrorDetail; }
    // The entry of the file list that the last Validate refused and what was wrong with it;
    // PathFault::None when no entry was at fault.
    const std::string& GetRefusedEntry() const { return m_strRefusedEntry; }
    PathFault GetRefusedFault() const { return m_refusedFault; }

    CFileList* GetFileList() const { return m_pFileList.get(); }
    IFileServices& Files() const { return m_pFileList->Files(); }
    std::string GetDestFolder() const { return m_strDestFolder; }
    void SetDestFolder(std::string strFolder) { m_strDestFolder = std::move(strFolder); }

    const std::unique_ptr<CFileList> m_pFileList;
    std::string m_strDestFolder;
    bool m_bDeleteOriginals = false;
    // The run waits until what it wrote is on the disk, also where it deletes nothing and
    // replaces nothing (for a stick pulled out right after).
    bool m_bSync = false;

protected:
    // The destination folder's part of Validate.
    ErrorNumber ValidateDestination();
    // Why strName cannot be the name of a file in a folder, empty when it can.
    static std::string WhyNoFileName(const std::string& strName);

    std::string m_strErrorDetail;
    std::string m_strRefusedEntry;
    PathFault m_refusedFault = PathFault::None;

private:
    // A file that passed the path check is a file in a folder, and, where the originals go, the
    // file itself rather than a link to it; otherwise false with strReason. strCheckedFolder is
    // the folder already known to be no system folder, and becomes this file's.
    bool IsFileInFolder(const std::string& strPath, std::string& strCheckedFolder,
                        std::string& strReason) const;
};
