/*
 * Sets the manager name; the empty message map leaves messages to CMgrBase.
 */
#include "MgrDDE.h"

BEGIN_MESSAGE_MAP(CMgrDDE, CMgrBase)
END_MESSAGE_MAP()

CMgrDDE::CMgrDDE()
{
    m_strName = "MgrDDE";
}

CMgrDDE::~CMgrDDE()
{
}
