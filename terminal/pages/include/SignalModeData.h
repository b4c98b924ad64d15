/*
 * Keeps what one signal pane scans for and how it shows the result. Limits and their filter
 * switches sit in four parallel arrays that share one market index, while alerts, exchanges and
 * fields are lists of free length. Through the CModeData overrides the object also answers for a
 * watch list and an active symbol, but it refuses a symbol offered through SetActiveSymbol. The
 * inline setters store values and notify nobody.
 */
#pragma once
// CSignalModeData: settings of the signal (alert scan) pane (mode 8): alert definitions,
// markets, per-market price and average-volume thresholds, watch list and shown fields.
#include "ModeData.h"

#include <afxcoll.h>

class CSignalModeData : public CModeData
{
    DECLARE_DYNCREATE(CSignalModeData)

public:
    // Markets of the threshold arrays: Shanghai A, Shanghai B, Shenzhen A, Shenzhen B, HK, TWC.
    enum { kMarketCount = 6 };

    CSignalModeData();

    // MFC arrays cannot be copied by assignment, so a copy has to go member by member, with Copy
    // for each array.
    void CopyFrom(const CModeData& src) override;
    BOOL Save(IPropNode* pNode, int nVersion) override;
    BOOL Load(IPropNode* pNode, int nVersion) override;
    CSymbolListRef* GetWatchList() override;
    BOOL HasWatchList() override { return TRUE; }
    BOOL AcceptsListType(int) override { return TRUE; }
    BOOL GetActiveSymbol(CString& strSymbol) override;
    // Refuses every symbol and ignores its arguments; SetActiveSymbolText is the setter that
    // really stores the text.
    BOOL SetActiveSymbol(const CString&, BOOL, BOOL) override { return FALSE; }
    BOOL CanTakeSymbol(const CString& strSymbol) override;
    // Empties the text only; the watch list reference stays as it is.
    void ClearActiveSymbol() override { m_strActiveSymbol.Empty(); }

    // By market index 0-5: -1 (getters) or nothing (setters) for another index.
    int GetPriceLimit(int i) const { return Get(m_nPrice, i); }
    // Setters take any number, so a stored -1 cannot be told from the answer for a bad index.
    int GetAvgVolLimit(int i) const { return Get(m_nAvgVol, i); }
    int GetFilterByPrice(int i) const { return Get(m_nFilterByPrice, i); }
    int GetFilterByAvgVol(int i) const { return Get(m_nFilterByAvgVol, i); }
    // Value first, market index second: SetPriceLimit(50, 4) puts 50 in m_nPrice[4]. Swapped,
    // index 50 is dropped without notice, and two small numbers such as 2 and 5 would change the
    // wrong market.
    void SetPriceLimit(int n, int i) { Set(m_nPrice, n, i); }
    void SetAvgVolLimit(int n, int i) { Set(m_nAvgVol, n, i); }
    void SetFilterByPrice(int n, int i) { Set(m_nFilterByPrice, n, i); }
    void SetFilterByAvgVol(int n, int i) { Set(m_nFilterByAvgVol, n, i); }

    // Hands out the live array, so edits through the reference change the settings directly;
    // SetAlertIDs instead replaces the whole content with a copy.
    CStringArray& GetAlertIDs() { return m_arrAlertID; }
    void SetAlertIDs(const CStringArray& arr) { m_arrAlertID.Copy(arr); }
    CStringArray& GetAlertSelectIDs() { return m_arrAlertSelectID; }
    void SetAlertSelectIDs(const CStringArray& arr) { m_arrAlertSelectID.Copy(arr); }
    CUIntArray& GetExchIDs() { return m_arrExchID; }
    void SetExchIDs(const CUIntArray& arr) { m_arrExchID.Copy(arr); }
    CUIntArray& GetSelectFields() { return m_arrSelectField; }
    void SetSelectFields(const CUIntArray& arr) { m_arrSelectField.Copy(arr); }
    int GetShowDB() const { return m_nShowDB; }
    void SetShowDB(int n) { m_nShowDB = n; }
    int GetTSE() const { return m_nTSE; }
    void SetTSE(int n) { m_nTSE = n; }
    int GetOTC() const { return m_nOTC; }
    void SetOTC(int n) { m_nOTC = n; }
    int GetFilterByExch() const { return m_nFilterByExch; }
    void SetFilterByExch(int n) { m_nFilterByExch = n; }
    int GetType() const { return m_nType; }
    void SetType(int n) { m_nType = n; }
    int GetSpeed() const { return m_nSpeed; }
    void SetSpeed(int n) { m_nSpeed = n; }
    int GetShowTab() const { return m_nShowTab; }
    void SetShowTab(int n) { m_nShowTab = n; }
    int GetRotate() const { return m_nRotate; }
    void SetRotate(int n) { m_nRotate = n; }
    int GetCycleTime() const { return m_nCycleTime; }
    void SetCycleTime(int n) { m_nCycleTime = n; }
    int GetSymbolList() const { return m_nSymbolList; }
    void SetSymbolList(int n) { m_nSymbolList = n; }
    void SetActiveSymbolText(const CString& str) { m_strActiveSymbol = str; }

    // Stores the reference and does no more; SyncWatchList is a separate call.
    void SetWatchList(const CSymbolListRef& ref) { m_watchListID = ref; }
    // This name hides the base method, so the CModeData:: prefix is needed: without it the call
    // with an argument would not compile.
    void SyncWatchList() { CModeData::SyncWatchList(m_watchListID); }
    const CSymbolListRef& GetWatchListID() const { return m_watchListID; }

private:
    // Checks the index but not the array: p must have kMarketCount elements, as the four market
    // arrays do.
    static int Get(const int* p, int i) { return i >= 0 && i < kMarketCount ? p[i] : -1; }
    static void Set(int* p, int n, int i)
    {
        if (i >= 0 && i < kMarketCount)
            p[i] = n;
    }
    // The first alert of the Hong Kong market group, else "AL000001.HK".
    void FillDefaultAlert();

    CStringArray m_arrAlertID;
    CUIntArray m_arrExchID;
    int m_nTSE;
    int m_nOTC;
    // Element i of this array, m_nAvgVol and the two filter arrays belongs to the same market, so
    // their order must stay the same.
    int m_nPrice[kMarketCount];
    int m_nAvgVol[kMarketCount];
    int m_nFilterByExch;
    int m_nFilterByPrice[kMarketCount];
    int m_nFilterByAvgVol[kMarketCount];
    int m_nType;
    int m_nSpeed;
    CString m_strActiveSymbol;
    CStringArray m_arrAlertSelectID;
    int m_nShowTab;
    int m_nRotate;
    int m_nCycleTime;
    int m_nSymbolList;
    CSymbolListRef m_watchListID;
    CUIntArray m_arrSelectField;
    int m_nShowDB;
};
