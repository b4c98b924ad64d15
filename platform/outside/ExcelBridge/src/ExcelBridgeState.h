#pragma once
// State of the add-in server shared by its exports and its link server.
#include <afx.h>
#include <afxcoll.h>

#include <deque>
#include <map>
#include <string>
#include <vector>

struct CExcelBridgeState
{
    BOOL bInit = FALSE;
    BOOL bScripted = FALSE;              // a script answers the dialogs (none: the user does)
    std::deque<CString> script;          // dialog answers not taken yet
    std::map<CString, CString> display;  // symbol -> display text
    CString strLog;
    std::map<unsigned int, int> notifies;

    // The answer of the last confirmed dialog of each kind.
    CStringArray quoteSymbols;
    CUIntArray quoteFields;
    CString strKSymbol;
    int nKFreq = 0, nKCount = 0;
    CString strHSymbol;
    int nHFreq = 0, nHCount = 0;
    CUIntArray histFields;

    void Log(LPCSTR pszLine)
    {
        strLog += pszLine;
        strLog += "\n";
    }
};

CExcelBridgeState& BridgeState();

// The feed's field table (numbers and names) as the market-data client gives it; empty until
// the client runs.
BOOL BridgeFieldNumber(LPCSTR pszName, int& nField);
BOOL BridgeFieldName(int nField, CString& strName);
// The column title of a field: the quote tables' title where there is one, else its name.
CString BridgeFieldTitle(int nField);
// The fields a user may choose: the feed's table in its order, the titled fields while it is empty.
void BridgeFieldNumbers(std::vector<int>& fields);
