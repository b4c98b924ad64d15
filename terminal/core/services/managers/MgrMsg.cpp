#include "MgrMsg.h"

BEGIN_MESSAGE_MAP(CMgrMsg, CMgrBase)
    ON_MGR_NOTIFY(1144)
END_MESSAGE_MAP()

CMgrMsg::CMgrMsg()
{
    m_strName = "MgrMsg";
}

CMgrMsg::~CMgrMsg()
{
}
