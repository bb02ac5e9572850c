#include "task/NoActionOpt.h"

#include "res/Resource.h"

ErrorNumber CNoActionOpt::Validate() {
    return IDS_ERR_NO_ACTION;
}
