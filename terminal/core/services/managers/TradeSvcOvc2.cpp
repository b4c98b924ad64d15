#include "TradeSvcOvc2.h"

CTradeSvcOvc2::CTradeSvcOvc2(int nIndex, LPCTSTR pszLabel, ITSObject* pTS)
    : m_nIndex(nIndex), m_strLabel(pszLabel != NULL ? pszLabel : ""), m_pTS(pTS)
{
    if (m_pTS != NULL)
        m_pTS->AddRef();
}

CTradeSvcOvc2::~CTradeSvcOvc2()
{
    if (m_pTS != NULL)
        m_pTS->Release();
}
