// SPDX-License-Identifier: GPL-3.0-or-later
#include "task/NoActionOpt.h"

#include "text/Resource.h"

// Refuses each run with the same error and no detail.
ErrorNumber CNoActionOpt::Validate() {
    m_strErrorDetail.clear();
    return IDS_ERR_NO_ACTION;
}
