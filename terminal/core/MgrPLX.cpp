/*
 * Routes notification 1154 through the message map; the manager stays unnamed.
 */
#include "MgrPLX.h"

BEGIN_MESSAGE_MAP(CMgrPLX, CMgrBase)
    ON_MGR_NOTIFY(1154)
END_MESSAGE_MAP()

CMgrPLX::CMgrPLX()
{
    // no manager name
}

CMgrPLX::~CMgrPLX()
{
}
