// The add-in server's exports: the three dialogs (answered by the user or a script), their
// answers, the field titles and the notifications passed on by the add-in.
#include "ExcelBridge.h"
#include "BridgeDialogs.h"
#include "ExcelBridgeState.h"
#include "RivirDdeServer.h"
#include "ovStock.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

namespace
{
// Splits a line at blanks into at most nMax words (the last takes the rest).
int SplitWords(const CString& strLine, CStringArray& words, int nMax)
{
    words.RemoveAll();
    CString rest = strLine;
    rest.Trim();
    while (!rest.IsEmpty()) {
        // The limit is tested before the next word is cut: with nMax 3, "display ABC Some long
        // name" gives "display", "ABC" and "Some long name".
        if (words.GetSize() == nMax - 1) {
            words.Add(rest);
            break;
        }
        int n = rest.Find(' ');
        if (n < 0) {
            words.Add(rest);
            break;
        }
        words.Add(rest.Left(n));
        rest = rest.Mid(n + 1);
        // A run of blanks counts as one separator, so no empty words arise.
        rest.TrimLeft();
    }
    return (int)words.GetSize();
}

// The next script line of a dialog: its words after the dialog's name; FALSE when the script
// holds no line for it (the dialog is then cancelled). Lines of other dialogs stay queued.
BOOL TakeAnswer(LPCSTR pszDialog, CStringArray& words, int nMax)
{
    CExcelBridgeState& s = BridgeState();
    for (auto it = s.script.begin(); it != s.script.end(); ++it) {
        CStringArray all;
        // One word more than the answer may have, for the dialog's name in front: "kdata" with
        // nMax 3 splits into at most four words.
        SplitWords(*it, all, nMax + 1);
        if (all.GetSize() > 0 && all[0] == pszDialog) {
            // The erase invalidates the iterator, so the function must leave the loop here. The
            // words are still at hand because they were copied into "all" before.
            s.script.erase(it);
            words.RemoveAll();
            for (int i = 1; i < all.GetSize(); i++) words.Add(all[i]);
            return TRUE;
        }
    }
    return FALSE;
}

// Runs a dialog: the user's, or the script's next line for it (none: cancelled unshown).
int RunDialog(LPCSTR pszDialog, char chKind, int nWords, CBridgeChoice& choice)
{
    CExcelBridgeState& s = BridgeState();
    if (!s.bScripted) return RunBridgeDialog(chKind, nullptr, choice);
    CStringArray words;
    if (!TakeAnswer(pszDialog, words, nWords)) return 0;
    return RunBridgeDialog(chKind, &words, choice);
}

// Adds the call and its result to the log, for example "CallQuoteWizard 1". A line longer than the
// buffer is cut, not overrun.
void LogResult(LPCSTR pszCall, int nResult)
{
    char line[128];
    snprintf(line, sizeof(line), "%s %d", pszCall, nResult);
    BridgeState().Log(line);
}
} // namespace

CExcelBridgeState& BridgeState()
{
    // Created at the first call and shared by the exports and the link server, so both see the
    // same flags and answers.
    static CExcelBridgeState state;
    return state;
}

int InitExcelAddInServer()
{
    CExcelBridgeState& s = BridgeState();
    // A repeated call skips the set-up and keeps the notification counts, but is still logged and
    // returns 1.
    if (!s.bInit) {
        s.bInit = TRUE;
        s.notifies.clear();
        // The stock library's tables, read from the market-data client of the process.
        CStockAttr::SetSpreadInfo();
        CStockKey::SetExchInfo();
        CStockKey::SetSymbolTypeInfo();
        RivirDdeServer().Start();
    }
    LogResult("InitExcelAddInServer", 1);
    return 1;
}

void FiniExcelAddInServer()
{
    CExcelBridgeState& s = BridgeState();
    // The links end before the flag falls. The last answers, the script and the log are kept; the
    // getters refuse them while bInit is FALSE and serve them again after the next init.
    RivirDdeServer().Stop();
    s.bInit = FALSE;
    LogResult("FiniExcelAddInServer", 0);
}

long OnExcelAddInNotify(unsigned int nCode, long nIndex)
{
    CExcelBridgeState& s = BridgeState();
    // Before init a notification is neither counted nor logged.
    if (!s.bInit) return 0;
    s.notifies[nCode]++;
    char line[64];
    snprintf(line, sizeof(line), "notify %u %ld", nCode, nIndex);
    s.Log(line);
    // The exchange and group lists changed: the symbols' tables are read anew.
    RivirDdeServer().Refresh();
    return 1;
}

int CallQuoteWizard()
{
    CExcelBridgeState& s = BridgeState();
    CBridgeChoice choice;
    int result = 0;
    // bInit is tested first, so a call before init takes no line from the script. On cancel the
    // answer of the last confirmed dialog stays as it was.
    if (s.bInit && RunDialog("quote", 'q', 2, choice)) {
        s.quoteSymbols.Copy(choice.symbols);
        s.quoteFields.Copy(choice.fields);
        result = 1;
    }
    LogResult("CallQuoteWizard", result);
    return result;
}

int fnGetQuoteWizardData(CStringArray* pSymbols, CUIntArray* pFieldIDs)
{
    CExcelBridgeState& s = BridgeState();
    // An empty symbol list means that no quote choice was confirmed yet. On 0 the caller's arrays
    // are left untouched.
    if (!s.bInit || pSymbols == nullptr || pFieldIDs == nullptr || s.quoteSymbols.GetSize() == 0) return 0;
    pSymbols->Copy(s.quoteSymbols);
    pFieldIDs->Copy(s.quoteFields);
    return 1;
}

int fnGetTitleName(const CUIntArray* pFieldIDs, CStringArray* pTitles)
{
    if (!BridgeState().bInit || pFieldIDs == nullptr || pTitles == nullptr) return 0;
    // Old contents go first, so title i belongs to field i.
    pTitles->RemoveAll();
    for (int i = 0; i < pFieldIDs->GetSize(); i++) pTitles->Add(BridgeFieldTitle((int)pFieldIDs->GetAt(i)));
    return 1;
}

int CallKDataHelper()
{
    CExcelBridgeState& s = BridgeState();
    CBridgeChoice choice;
    int result = 0;
    if (s.bInit && RunDialog("kdata", 'k', 3, choice)) {
        // Index 0 relies on a confirmed K-line choice holding one symbol; RunDialog must not
        // return nonzero without it.
        s.strKSymbol = choice.symbols[0];
        s.nKFreq = choice.nFreq;
        s.nKCount = choice.nCount;
        result = 1;
    }
    LogResult("CallKDataHelper", result);
    return result;
}

int fnGetKData(CString& strSymbol, FreqType& nFreq, int& nCount)
{
    CExcelBridgeState& s = BridgeState();
    // The symbol doubles as the mark of a confirmed choice; frequency and count have no meaning
    // without it.
    if (!s.bInit || s.strKSymbol.IsEmpty()) return 0;
    strSymbol = s.strKSymbol;
    nFreq = s.nKFreq;
    nCount = s.nKCount;
    return 1;
}

int CallHistDataHelper()
{
    CExcelBridgeState& s = BridgeState();
    CBridgeChoice choice;
    int result = 0;
    // Four answer words at most, the last taking the rest: "hist a b c d e" hands the dialog "a",
    // "b", "c" and "d e".
    if (s.bInit && RunDialog("hist", 'h', 4, choice)) {
        s.strHSymbol = choice.symbols[0];
        s.nHFreq = choice.nFreq;
        s.nHCount = choice.nCount;
        s.histFields.Copy(choice.fields);
        result = 1;
    }
    LogResult("CallHistDataHelper", result);
    return result;
}

int fnGetHistData(CString& strSymbol, FreqType& nFreq, int& nCount, CUIntArray* pFieldIDs)
{
    CExcelBridgeState& s = BridgeState();
    if (!s.bInit || s.strHSymbol.IsEmpty() || pFieldIDs == nullptr) return 0;
    strSymbol = s.strHSymbol;
    nFreq = s.nHFreq;
    nCount = s.nHCount;
    pFieldIDs->Copy(s.histFields);
    return 1;
}

int fnGetHistFieldName(const CUIntArray* pFieldIDs, CStringArray* pNames, CStringArray* pTitles)
{
    if (!BridgeState().bInit || pFieldIDs == nullptr || pNames == nullptr || pTitles == nullptr) return 0;
    pNames->RemoveAll();
    pTitles->RemoveAll();
    for (int i = 0; i < pFieldIDs->GetSize(); i++) {
        const int nField = (int)pFieldIDs->GetAt(i);
        CString strName;
        // Names come from the feed alone, while titles try the fixed table first. With the feed's
        // table empty, field 3 has the name "F3" but the title "日期".
        if (!BridgeFieldName(nField, strName)) strName.Format("F%d", nField);
        pNames->Add(strName);
        pTitles->Add(BridgeFieldTitle(nField));
    }
    return 1;
}

int fnGetSymbolDisplayText(const CStringArray* pSymbols, CStringArray* pTexts)
{
    CExcelBridgeState& s = BridgeState();
    if (!s.bInit || pSymbols == nullptr || pTexts == nullptr) return 0;
    pTexts->RemoveAll();
    for (int i = 0; i < pSymbols->GetSize(); i++) {
        auto it = s.display.find(pSymbols->GetAt(i));
        // A symbol without a display line gets an empty text, so the texts stay in step with the
        // symbols.
        pTexts->Add(it != s.display.end() ? it->second : CString());
    }
    return 1;
}

void ExcelBridgeSetScript(const char* pszScript)
{
    CExcelBridgeState& s = BridgeState();
    // Set before the null test: a null script leaves scripted mode on with no answers, and the
    // dialogs are then cancelled unshown until ExcelBridgeEndScript.
    s.bScripted = TRUE;
    s.script.clear();
    s.display.clear();
    if (pszScript == nullptr) return;
    CString text = pszScript;
    int start = 0;
    while (start < text.GetLength()) {
        int n = text.Find('\n', start);
        // The last line may lack a newline; its end is then the text's end, and start moves past
        // it, which ends the loop.
        if (n < 0) n = text.GetLength();
        CString line = text.Mid(start, n - start);
        // Also removes the carriage return of a CR LF line end.
        line.Trim();
        start = n + 1;
        if (line.IsEmpty()) continue;
        CStringArray words;
        // Display lines go to the map, where a later one for the same symbol replaces the earlier.
        // The rest is queued in order as dialog answers; so is a "display" line with fewer than
        // three words.
        if (SplitWords(line, words, 3) == 3 && words[0] == "display")
            s.display[words[1]] = words[2];
        else
            s.script.push_back(line);
    }
}

void ExcelBridgeEndScript()
{
    CExcelBridgeState& s = BridgeState();
    // Dialogs go back to the user. The log and the stored answers stay.
    s.bScripted = FALSE;
    s.script.clear();
    s.display.clear();
}

CString ExcelBridgeCallLog()
{
    return BridgeState().strLog;
}

int ExcelBridgeNotifyCount(unsigned int nCode)
{
    auto& m = BridgeState().notifies;
    // Looked up with find, as operator[] would add a zero entry for a code never notified.
    auto it = m.find(nCode);
    return it == m.end() ? 0 : it->second;
}

BOOL ExcelBridgeIsInit()
{
    return BridgeState().bInit;
}
