// Pass-through to the outside add-in server.
#include "ExcelBridgeClient.h"

// Forwards calls to the add-in server's global functions, but only between a successful Init and
// Fini. One flag, m_bServerInit, carries that state: Init sets it when the server answers
// non-zero, Fini clears it, and the forwarding methods test it first. A failed Init leaves the
// flag clear, so a later call tries again, while a repeated Init after success does not reach the
// server.
BOOL CExcelBridgeClient::Init()
{
    if (!m_bServerInit && InitExcelAddInServer() != 0) m_bServerInit = TRUE;
    return m_bServerInit;
}

void CExcelBridgeClient::Fini()
{
    if (!m_bServerInit) return;
    FiniExcelAddInServer();
    m_bServerInit = FALSE;
}

long CExcelBridgeClient::OnExcelAddInNotify(unsigned int nCode, long nIndex)
{
    // The leading :: picks the server's global function; without it the name would find this
    // method and recurse.
    return m_bServerInit ? ::OnExcelAddInNotify(nCode, nIndex) : 0;
}

int CExcelBridgeClient::CallQuoteWizard()
{
    return m_bServerInit ? ::CallQuoteWizard() : 0;
}

int CExcelBridgeClient::fnGetQuoteWizardData(CStringArray* pSymbols, CUIntArray* pFieldIDs)
{
    return m_bServerInit ? ::fnGetQuoteWizardData(pSymbols, pFieldIDs) : 0;
}

int CExcelBridgeClient::fnGetTitleName(const CUIntArray* pFieldIDs, CStringArray* pTitles)
{
    return m_bServerInit ? ::fnGetTitleName(pFieldIDs, pTitles) : 0;
}

int CExcelBridgeClient::CallKDataHelper()
{
    return m_bServerInit ? ::CallKDataHelper() : 0;
}

// Without the server the reference arguments are left untouched, so check the result before using
// them.
int CExcelBridgeClient::fnGetKData(CString& strSymbol, FreqType& nFreq, int& nCount)
{
    return m_bServerInit ? ::fnGetKData(strSymbol, nFreq, nCount) : 0;
}

int CExcelBridgeClient::CallHistDataHelper()
{
    return m_bServerInit ? ::CallHistDataHelper() : 0;
}

int CExcelBridgeClient::fnGetHistData(CString& strSymbol, FreqType& nFreq, int& nCount, CUIntArray* pFieldIDs)
{
    return m_bServerInit ? ::fnGetHistData(strSymbol, nFreq, nCount, pFieldIDs) : 0;
}

int CExcelBridgeClient::fnGetHistFieldName(const CUIntArray* pFieldIDs, CStringArray* pNames, CStringArray* pTitles)
{
    return m_bServerInit ? ::fnGetHistFieldName(pFieldIDs, pNames, pTitles) : 0;
}

int CExcelBridgeClient::fnGetSymbolDisplayText(const CStringArray* pSymbols, CStringArray* pTexts)
{
    return m_bServerInit ? ::fnGetSymbolDisplayText(pSymbols, pTexts) : 0;
}
