/*
 * Names the manager and passes every window message on to CMgrBase.
 */
#include "MgrAlert.h"

BEGIN_MESSAGE_MAP(CMgrAlert, CMgrBase)
END_MESSAGE_MAP()

CMgrAlert::CMgrAlert()
{
    m_strName = "MgrAlert";
}

CMgrAlert::~CMgrAlert()
{
}
