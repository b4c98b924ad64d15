/*
 * Gives CMgrKR an empty message map and the name "MgrKR2".
 */
#include "MgrKR.h"

BEGIN_MESSAGE_MAP(CMgrKR, CMgrBase)
END_MESSAGE_MAP()

CMgrKR::CMgrKR()
{
    m_strName = "MgrKR2";
}

CMgrKR::~CMgrKR()
{
}
