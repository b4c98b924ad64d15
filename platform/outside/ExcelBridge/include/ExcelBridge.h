#pragma once
// ExcelBridge.dll: the outside add-in server of the spreadsheet add-in. It owns the three
// choice dialogs (quote fields; K-line symbol, frequency and count; history with fields), hands
// their answers to the add-in, takes the market-data notifications the add-in passes on and
// serves the DDE link items of application "RIVIR" (topics Quote, Kline and Hist) from the
// market-data client of the process. The arrays and texts are the MFC layer's, filled here and
// owned by the caller.
#include <afx.h>
#include <afxcoll.h>

#include "KNProxyApi.h"

#ifdef EXCELBRIDGE_EXPORTS
#define EXCELBRIDGE_API __declspec(dllexport)
#else
#define EXCELBRIDGE_API __declspec(dllimport)
#endif

EXCELBRIDGE_API int InitExcelAddInServer();
EXCELBRIDGE_API void FiniExcelAddInServer();
EXCELBRIDGE_API long OnExcelAddInNotify(unsigned int nCode, long nIndex);

EXCELBRIDGE_API int CallQuoteWizard();
EXCELBRIDGE_API int fnGetQuoteWizardData(CStringArray* pSymbols, CUIntArray* pFieldIDs);
EXCELBRIDGE_API int fnGetTitleName(const CUIntArray* pFieldIDs, CStringArray* pTitles);
EXCELBRIDGE_API int CallKDataHelper();
EXCELBRIDGE_API int fnGetKData(CString& strSymbol, FreqType& nFreq, int& nCount);
EXCELBRIDGE_API int CallHistDataHelper();
EXCELBRIDGE_API int fnGetHistData(CString& strSymbol, FreqType& nFreq, int& nCount, CUIntArray* pFieldIDs);
EXCELBRIDGE_API int fnGetHistFieldName(const CUIntArray* pFieldIDs, CStringArray* pNames, CStringArray* pTitles);
EXCELBRIDGE_API int fnGetSymbolDisplayText(const CStringArray* pSymbols, CStringArray* pTexts);

// The dialogs' answers given by a script instead of a user, one line per dialog run, taken in
// order by the dialog it names (the dialog fills its controls from the line and presses its OK
// button, or Cancel for "cancel" or words that do not fit it):
//   quote <symbol>[,<symbol>...] <field id>[,<field id>...]
//   kdata <symbol> <frequency code> <count>
//   hist <symbol> <frequency code> <count> <field id>[,<field id>...]
//   <dialog> cancel
//   display <symbol> <text>           (a symbol's display text; not a dialog run)
// A dialog whose script has no line left is cancelled without showing. Null clears the script
// (every dialog is then cancelled). Until a script is set, and after ExcelBridgeEndScript, the
// dialogs wait for the user.
EXCELBRIDGE_API void ExcelBridgeSetScript(const char* pszScript);
EXCELBRIDGE_API void ExcelBridgeEndScript();
// Every dialog run and notification taken, one line each ("CallQuoteWizard 1", "notify 13 5").
EXCELBRIDGE_API CString ExcelBridgeCallLog();
// Notifications of a code passed to the server since it started.
EXCELBRIDGE_API int ExcelBridgeNotifyCount(unsigned int nCode);
EXCELBRIDGE_API BOOL ExcelBridgeIsInit();
