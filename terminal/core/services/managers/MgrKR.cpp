#include "MgrKR.h"

BEGIN_MESSAGE_MAP(CMgrKR, CMgrBase)
    ON_MESSAGE(WM_MGRKR_SETUPCA, OnCertificateNotice)
    ON_MESSAGE(WM_MGRKR_PASSWORDNOTICE, OnPasswordNotice)
END_MESSAGE_MAP()

CMgrKR::CMgrKR()
{
    m_strName = "MgrKR2";
}

CMgrKR::~CMgrKR()
{
    RemoveAllTradeServices();
}

CString CMgrKR::GetServiceUserID(int nService) const
{
    CString strUser;
    m_serviceUsers.Lookup(nService, strUser);
    return strUser;
}

void CMgrKR::SetServiceUserID(int nService, LPCTSTR pszUserID)
{
    if (pszUserID == NULL || *pszUserID == 0)
        m_serviceUsers.RemoveKey(nService);
    else
        m_serviceUsers.SetAt(nService, pszUserID);
}
