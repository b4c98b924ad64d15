/*
 * Keeps the options of one quote pane as plain members behind inline accessors, so a pane or
 * dialog can read and change them without touching storage. The virtual overrides are how code
 * that holds a CModeData pointer loads, saves, copies, defaults and checks them. Setters store
 * what they get and neither save nor redraw; Validate is a separate call. The watch list is held
 * as a reference that the base class helpers register and synchronise.
 */
#pragma once
// CQuoteModeData: settings of the quote-list pane (mode 4): watch list, column set and widths,
// sorting, rotation through the list, layout switches.
#include "ModeData.h"

#include <afxcoll.h>

class CQuoteModeData : public CModeData
{
    DECLARE_DYNCREATE(CQuoteModeData)

public:
    CQuoteModeData();

    void Validate() override;
    // CUIntArray members cannot be copied by assignment, so the settings are copied through this
    // method rather than with "=".
    void CopyFrom(const CModeData& src) override;
    void ApplyDefaults() override;
    void ApplyParam(const CString& strParam) override;
    BOOL Save(IPropNode* pNode, int nVersion) override;
    BOOL Load(IPropNode* pNode, int nVersion) override;
    CSymbolListRef* GetWatchList() override;
    BOOL HasWatchList() override { return TRUE; }
    // The type is ignored, so a list of any type is accepted.
    BOOL AcceptsListType(int) override { return TRUE; }
    BOOL GetActiveSymbol(CString& strSymbol) override;
    BOOL SetActiveSymbol(const CString& strSymbol, BOOL bAcceptUnknown, BOOL bKeepIfKnown) override;
    BOOL CanTakeSymbol(const CString& strSymbol) override;
    // Empties the ID directly, without the acceptance flags or result of SetActiveSymbol.
    void ClearActiveSymbol() override { m_strActiveSymbolID.Empty(); }
    BOOL QueryTitleListID(CString& strID) override;

    int GetShowTitle() const { return m_nShowTitle; }
    void SetShowTitle(int n) { m_nShowTitle = n; }
    int GetLockSymbol() const { return m_nLockSymbol; }
    void SetLockSymbol(int n) { m_nLockSymbol = n; }
    int GetColumn() const { return m_nColumn; }
    void SetColumn(int n) { m_nColumn = n; }
    int GetCycleMode() const { return m_nCycleMode; }
    void SetCycleMode(int n) { m_nCycleMode = n; }
    int GetCycleTime() const { return m_nCycleTime; }
    void SetCycleTime(int n) { m_nCycleTime = n; }
    int GetFirstCol() const { return m_nFirstCol; }
    void SetFirstCol(int n) { m_nFirstCol = n; }
    int GetScreenStart() const { return m_nScreenStart; }
    void SetScreenStart(int n) { m_nScreenStart = n; }
    int GetGridAlign() const { return m_nGridAlign; }
    void SetGridAlign(int n) { m_nGridAlign = n; }
    int GetShowHeader() const { return m_nShowHeader; }
    void SetShowHeader(int n) { m_nShowHeader = n; }
    int GetShowUpDownSymbol() const { return m_nShowUpDownSymbol; }
    void SetShowUpDownSymbol(int n) { m_nShowUpDownSymbol = n; }
    int GetShowSuttle() const { return m_nShowSuttle; }
    void SetShowSuttle(int n) { m_nShowSuttle = n; }
    int GetRuntimeOption() const { return m_nRuntimeOption; }
    void SetRuntimeOption(int n) { m_nRuntimeOption = n; }
    // Set while the pane still measures its columns: Save leaves the widths out.
    int IsProvisionalWidths() const { return m_nProvisionalWidths; }
    // Set it back to 0 once the widths are final, or Save goes on leaving them out.
    void SetProvisionalWidths(int n) { m_nProvisionalWidths = n; }

    CString GetTitleListID() const { return m_strTitleListID; }
    void SetTitleListID(const CString& strID) { m_strTitleListID = strID; }
    CString GetActiveSymbolID() const { return m_strActiveSymbolID; }

    int GetSortColumn() const { return m_nSortColumn; }
    int GetAscending() const { return m_nAscending; }
    // Column and direction change together, so a new column cannot keep the old one's direction by
    // accident. The array behind GetSortIdxInList is not touched.
    void SetSort(int nColumn, int nAscending)
    {
        m_nSortColumn = nColumn;
        m_nAscending = nAscending;
    }

    // The array itself, not a copy: writing through it bypasses the index check of SetColumnWidth.
    CUIntArray& GetColumnWidths() { return m_arrColumnWidth; }
    int GetColumnWidthCount() const { return (int)m_arrColumnWidth.GetSize(); }
    void SetColumnWidthCount(int nCount);
    // Stores width + 6 when padded; an index outside the array stores nothing (0).
    BOOL SetColumnWidth(int nIndex, int nWidth, int nPadded);
    CUIntArray& GetSortIdxInList() { return m_arrSortIdxInList; }

    // Replaces the stored reference alone; registering and synchronising are separate calls.
    void SetWatchList(const CSymbolListRef& ref) { m_listID = ref; }
    // The base name is qualified because this overload hides it.
    int RegisterWatchList() { return CModeData::RegisterWatchList(m_listID); }
    void SyncWatchList() { CModeData::SyncWatchList(m_listID); }
    const CSymbolListRef& GetListID() const { return m_listID; }

private:
    // The int members have no initialisers here, so a new one needs its value in the constructor
    // and its own handling in CopyFrom.
    int m_nShowTitle;
    int m_nLockSymbol;
    int m_nColumn;
    CString m_strTitleListID;
    int m_nCycleMode;
    // Elements are unsigned, so a negative width would read back as a huge one.
    CUIntArray m_arrColumnWidth;
    int m_nSortColumn;
    int m_nAscending;
    int m_nRuntimeOption;
    CSymbolListRef m_listID;
    CString m_strActiveSymbolID;
    int m_nCycleTime;
    CUIntArray m_arrSortIdxInList;
    int m_nFirstCol;
    int m_nScreenStart;
    int m_nGridAlign;
    int m_nShowHeader;
    int m_nShowUpDownSymbol;
    int m_nShowSuttle;
    int m_nProvisionalWidths;
};
