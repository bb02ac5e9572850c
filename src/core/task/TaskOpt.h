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

    CFileList* GetFileList() const { return m_pFileList.get(); }
    IFileServices& Files() const { return m_pFileList->Files(); }
    std::string GetDestFolder() const { return m_strDestFolder; }
    void SetDestFolder(std::string strFolder) { m_strDestFolder = std::move(strFolder); }

    const std::unique_ptr<CFileList> m_pFileList;
    std::string m_strDestFolder;
    bool m_bDeleteOriginals = false;

protected:
    std::string m_strErrorDetail;
};
