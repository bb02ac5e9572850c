// SPDX-License-Identifier: GPL-3.0-or-later
#include "task/DivideOpt.h"

#include "platform/FileServices.h"
#include "task/BatchName.h"
#include "task/PartName.h"
#include "text/Resource.h"
#include "text/StringTable.h"

#include <cerrno>

// Checks a divide's options and stops at the first failure, returning its error number with the
// detail in m_strErrorDetail; 0 means that all passed. A stream, known by its non-empty
// m_strStreamName, goes through ValidateStream instead, since the list's path check refuses pipes
// and devices. With a batch file wanted, both routes end by testing the name it must carry: the
// path's last component, or the stream's name.
ErrorNumber CDivideOpt::Validate() {
    if (IsStream())
        return ValidateStream();
    if (const ErrorNumber nError = CTaskOpt::Validate())
        return nError;
    // A name the batch file cannot carry is refused before the task starts.
    if (m_bCreateBatch && !CBatchName::CanCarryName(LastPathComponent(m_pFileList->GetText(0)))) {
        m_strErrorDetail = m_pFileList->GetText(0);
        return IDS_ERR_BATCH_NAME;
    }
    return 0;
}

ErrorNumber CDivideOpt::ValidateStream() {
    // This route does not run the base Validate, so what an earlier check left is cleared here.
    m_strErrorDetail.clear();
    m_strRefusedEntry.clear();
    m_refusedFault = PathFault::None;
    const std::string strStream = m_pFileList->GetText(0);
    CFileStatus status;
    if (!NamesStandardInput(strStream)) {
        const bool bFound = Files().GetStatus(strStream, status);
        // Existing is not enough: a folder is refused as Folder and a regular file as Other.
        if (!bFound || !status.m_bStream) {
            m_strRefusedEntry = strStream;
            m_refusedFault = !bFound                                     ? PathFault::Missing
                             : status.m_attributes & FILE_ATTR_DIRECTORY ? PathFault::Folder
                                                                         : PathFault::Other;
            m_strErrorDetail =
                ErrorDetail(strStream, bFound ? LoadText(IDS_REASON_NOT_STREAM) : ErrnoText(errno));
            return IDS_ERR_NO_FILES;
        }
    }
    // The parts' names are files of the destination folder, never a path out of it.
    if (const std::string strWhy = WhyNoFileName(m_strStreamName); !strWhy.empty()) {
        m_strErrorDetail = ErrorDetail(m_strStreamName, strWhy);
        return IDS_ERR_STREAM_NAME;
    }
    if (const ErrorNumber nError = ValidateDestination())
        return nError;
    if (m_bCreateBatch && !CBatchName::CanCarryName(m_strStreamName)) {
        m_strErrorDetail = m_strStreamName;
        return IDS_ERR_BATCH_NAME;
    }
    return 0;
}

std::uint32_t CDivideOpt::SetPartCount(std::uint32_t n) {
    // Starting from 5, a call with 0 answers 5 and a call with 3 answers 3.
    if (n != 0)
        m_nPartCount = n;
    return m_nPartCount;
}

std::uint32_t CDivideOpt::SetPartSize(std::uint32_t n) {
    // The initial size is not 0 either, so GetPartSize never returns 0.
    if (n != 0)
        m_nPartSize = n;
    return m_nPartSize;
}
