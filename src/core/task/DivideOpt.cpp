/*
 * Checks a divide's options before the task starts and guards its part count and size. The base
 * checks run first and their error wins; the setters ignore zero, so neither value can become zero
 * through them.
 */
#include "task/DivideOpt.h"

#include "task/BatchName.h"
#include "task/PartName.h"
#include "text/Resource.h"

ErrorNumber CDivideOpt::Validate() {
    if (const ErrorNumber nError = CTaskOpt::Validate())
        return nError;
    // A name the batch file cannot carry is refused before the task starts.
    if (m_bCreateBatch && !CBatchName::CanCarryName(LastPathComponent(m_pFileList->GetText(0)))) {
        m_strErrorDetail = m_pFileList->GetText(0);
        return IDS_ERR_BATCH_NAME;
    }
    return 0;
}

std::uint32_t CDivideOpt::SetPartCount(std::uint32_t n) {
    if (n != 0)
        m_nPartCount = n;
    return m_nPartCount;
}

std::uint32_t CDivideOpt::SetPartSize(std::uint32_t n) {
    if (n != 0)
        m_nPartSize = n;
    return m_nPartSize;
}
