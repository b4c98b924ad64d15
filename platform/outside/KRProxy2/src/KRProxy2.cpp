#include "KRProxy2.h"

#include <cstring>

ULONG CKRTradeStandIn::AddRef()
{
    return (ULONG)::InterlockedIncrement(&m_nRefs);
}

ULONG CKRTradeStandIn::Release()
{
    const LONG n = ::InterlockedDecrement(&m_nRefs);
    if (n == 0)
        delete this;
    return (ULONG)n;
}

void CKRTradeStandIn::AddBranch(const char* pszCode, const char* pszName)
{
    m_branches.emplace_back(pszCode != NULL ? pszCode : "", pszName != NULL ? pszName : "");
}

int CKRTradeStandIn::GetBranch(int nIndex, BYTE* pRecord)
{
    if (pRecord == NULL || nIndex < 0 || nIndex >= (int)m_branches.size())
        return 0;
    memset(pRecord, 0, KR_BRANCH_RECORD);
    strncpy((char*)pRecord, m_branches[nIndex].first.c_str(), KR_BRANCH_NAME_AT - 1);
    strncpy((char*)pRecord + KR_BRANCH_NAME_AT, m_branches[nIndex].second.c_str(),
            KR_BRANCH_RECORD - KR_BRANCH_NAME_AT - 1);
    return 1;
}

int CKRTradeStandIn::GetProductPage(BYTE* pRecord)
{
    if (pRecord == NULL || m_strPage.empty())
        return 0;
    memset(pRecord + 4, 0, KR_PAGE_RECORD - 4);
    strncpy((char*)pRecord + 4, m_strPage.c_str(), KR_PAGE_RECORD - 5);
    return 1;
}

int CKRTradeStandIn::GetCAInfo(int nKind, BYTE* pRecord)
{
    if (pRecord == NULL || nKind < 1 || nKind > 3 || m_caInfo[nKind - 1].empty())
        return 0;
    memcpy(pRecord, m_caInfo[nKind - 1].data(), KR_CA_RECORD);
    return 1;
}

void CKRTradeStandIn::SetCAInfo(int nKind, const BYTE* pRecord)
{
    if (nKind < 1 || nKind > 3)
        return;
    if (pRecord == NULL)
        m_caInfo[nKind - 1].clear();
    else
        m_caInfo[nKind - 1].assign(pRecord, pRecord + KR_CA_RECORD);
}

BOOL KRGetCAText(const BYTE* pRecord, int nAt, std::string& strText)
{
    strText.clear();
    int nEnd = 0;
    if (nAt == KR_CA_PLUGIN_AT)
        nEnd = KR_CA_KEY_AT;
    else if (nAt == KR_CA_KEY_AT)
        nEnd = KR_CA_TEXT2_AT;
    else if (nAt == KR_CA_TEXT2_AT)
        nEnd = KR_CA_RECORD;
    if (pRecord == NULL || nEnd == 0)
        return FALSE;
    const void* pZero = memchr(pRecord + nAt, 0, nEnd - nAt);
    if (pZero == NULL)
        return FALSE;
    strText.assign((const char*)pRecord + nAt, (const BYTE*)pZero - (pRecord + nAt));
    return TRUE;
}

HBITMAP KRLoadBitmap(LPCSTR pszLabel)
{
    if (pszLabel == NULL || *pszLabel == 0)
        return NULL;
    char szPath[MAX_PATH] = "";
    ::GetModuleFileNameA(NULL, szPath, MAX_PATH);
    char* pSlash = strrchr(szPath, '\\');
    if (pSlash == NULL)
        return NULL;
    pSlash[1] = 0;
    std::string strPath = std::string(szPath) + "KR\\" + pszLabel + ".bmp";
    return (HBITMAP)::LoadImageA(NULL, strPath.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE);
}
