/*
 * Keeps one pane's choices as plain members behind inline accessors, while copying, validating,
 * loading and saving go through overrides of CModeData, so code that holds only a base pointer can
 * drive them. The inline setters store what they are given, with no range check and no notice to a
 * window. The static functions work without an instance and hand their results back through
 * reference parameters.
 */
#pragma once
// COptionModeData: settings of the option-chain pane (mode 6): the chain shown, column set and
// widths, sorting, rotation interval.
#include "ModeData.h"

#include <afxcoll.h>

class COptionModeData : public CModeData
{
    // Lets MFC create the object from its runtime class, which needs the constructor without
    // arguments to stay.
    DECLARE_DYNCREATE(COptionModeData)

public:
    enum { kMaxColumns = 33 };

    COptionModeData();

    void Validate() override;
    void CopyFrom(const CModeData& src) override;
    void ApplyParam(const CString& strParam) override;
    BOOL Save(IPropNode* pNode, int nVersion) override;
    BOOL Load(IPropNode* pNode, int nVersion) override;
    BOOL GetSymbol(CString& strSymbol) override;
    BOOL GetActiveSymbol(CString& strSymbol) override;
    BOOL SetActiveSymbol(const CString& strSymbol, BOOL bAcceptUnknown, BOOL bKeepIfKnown) override;
    BOOL CanTakeSymbol(const CString& strSymbol) override;
    // Only the symbol ID is emptied; the active item, scroll position and sort state keep their
    // values.
    void ClearActiveSymbol() override { m_strSymbolID.Empty(); }

    static int GetSymbolKind() { return SYMBOL_KIND_OPTION; }
    // Every symbol of every sub-group of the kind-5 groups, joined by ",".
    static BOOL ListChainSymbols(CString& strOut);
    // 1 (out := text) when the text occurs in the joined chain list.
    static BOOL FindChainSymbol(const CString& strText, CString& strOut);
    static void SetDefaultTitleIDs(CUIntArray& arr);
    // The symbol IDs of sub-group "kind,group,sub-group" (IDs compared without case).
    static BOOL ResolveSubGroup(const CString& strPath, CString& strIDs);

    CString GetSymbolID() const { return m_strSymbolID; }
    int GetType() const { return m_nType; }
    void SetType(int n) { m_nType = n; }
    int GetCycleMode() const { return m_nCycleMode; }
    void SetCycleMode(int n) { m_nCycleMode = n; }
    int GetCycleSec() const { return m_nCycleSec; }
    void SetCycleSec(int n) { m_nCycleSec = n; }
    // Hands out the live array, so a change made through the reference changes the settings at
    // once.
    CUIntArray& GetTitleIDs() { return m_arrTitleID; }
    // Copy replaces contents and size: three IDs copied over eight leave three. MFC arrays cannot
    // be assigned with =.
    void SetTitleIDList(const CUIntArray& arr) { m_arrTitleID.Copy(arr); }
    CUIntArray& GetColumnWidths() { return m_arrColumnWidth; }
    void SetColumnWidths(const CUIntArray& arr) { m_arrColumnWidth.Copy(arr); }
    CString GetActiveItem() const { return m_strActiveItem; }
    void SetActiveItem(const CString& str) { m_strActiveItem = str; }
    CString GetScrollPosInfo() const { return m_strScrollPosInfo; }
    void SetScrollPosInfo(const CString& str) { m_strScrollPosInfo = str; }
    int GetCall() const { return m_nCall; }
    int GetSortColumn() const { return m_nSortColumn; }
    int GetAscending() const { return m_nAscending; }
    // The three sort values have no setters of their own, so a new column cannot be stored with
    // the old direction left behind.
    void SetSort(int nCall, int nColumn, int nAscending)
    {
        m_nCall = nCall;
        m_nSortColumn = nColumn;
        m_nAscending = nAscending;
    }
    int GetFirstCol() const { return m_nFirstCol; }
    void SetFirstCol(int n) { m_nFirstCol = n; }
    int GetGridAlign() const { return m_nGridAlign; }
    void SetGridAlign(int n) { m_nGridAlign = n; }
    int GetFitColumnWidth() const { return m_nFitColumnWidth; }
    void SetFitColumnWidth(int n) { m_nFitColumnWidth = n; }

private:
    CString m_strSymbolID;
    int m_nType;
    int m_nCycleMode;
    int m_nCycleSec;
    CUIntArray m_arrTitleID;
    CUIntArray m_arrColumnWidth;
    CString m_strActiveItem;
    CString m_strScrollPosInfo;
    int m_nCall;
    int m_nSortColumn;
    int m_nAscending;
    int m_nFirstCol;
    int m_nGridAlign;
    int m_nFitColumnWidth;
};
