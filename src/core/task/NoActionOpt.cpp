#include "task/NoActionOpt.h"

#include "text/Resource.h"

ErrorNumber CNoActionOpt::Validate() {
    return IDS_ERR_NO_ACTION;
}
