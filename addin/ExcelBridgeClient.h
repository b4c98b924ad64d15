#pragma once
// Pass-through to the outside add-in server: each call answers 0 without calling the server
// while the server is not initialised.
#include "ExcelBridge.h"

class CExcelBridgeClient
{
public:
    // Initialises the server once; TRUE when it is initialised.
    BOOL Init();
    // Ends the server when it was initialised.
    void Fini();
    BOOL IsInit() const { return m_bServerInit; }

    long OnExcelAddInNotify(unsigned int nCode, long nIndex);
    int CallQuoteWizard();
    int fnGetQuoteWizardData(CStringArray* pSymbols, CUIntArray* pFieldIDs);
    int fnGetTitleName(const CUIntArray* pFieldIDs, CStringArray* pTitles);
    int CallKDataHelper();
    int fnGetKData(CString& strSymbol, FreqType& nFreq, int& nCount);
    int CallHistDataHelper();
    int fnGetHistData(CString& strSymbol, FreqType& nFreq, int& nCount, CUIntArray* pFieldIDs);
    int fnGetHistFieldName(const CUIntArray* pFieldIDs, CStringArray* pNames, CStringArray* pTitles);
    int fnGetSymbolDisplayText(const CStringArray* pSymbols, CStringArray* pTexts);

private:
    BOOL m_bServerInit = FALSE;
};
