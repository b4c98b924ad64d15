// COrderHelper: the fee and tax rate texts of the login service.
#include "ovTrade.h"

namespace {
CString g_strFeeSpec;
CString g_strTaxSpec;
}

void COrderHelper::SetFeeSpec(LPCSTR pszSpec)
{
    g_strFeeSpec = pszSpec != NULL ? pszSpec : "";
}

void COrderHelper::SetTaxSpec(LPCSTR pszSpec)
{
    g_strTaxSpec = pszSpec != NULL ? pszSpec : "";
}

CString COrderHelper::GetFeeSpec()
{
    return g_strFeeSpec;
}

CString COrderHelper::GetTaxSpec()
{
    return g_strTaxSpec;
}
