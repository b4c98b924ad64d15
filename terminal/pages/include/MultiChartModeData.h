/*
 * Keeps the state of one chart grid as plain values: its columns and rows, display and cycling
 * options, the active symbol's ID and a reference to the watch list. The virtual overrides let
 * code that knows only CModeData load, save, copy and check these settings or change the active
 * symbol, while typed accessors reach the fields directly. Helpers without arguments pass the
 * stored list reference to the base class.
 */
#pragma once
// CMultiChartModeData: settings of the multi-chart pane (mode 12): a grid of small charts for
// the symbols of a watch list.
#include "ModeData.h"

class CMultiChartModeData : public CModeData
{
    DECLARE_DYNCREATE(CMultiChartModeData)

public:
    // Creation by run-time class goes through this constructor, so it must stay callable without
    // arguments. The int fields have no initialisers in the class body.
    CMultiChartModeData();

    void Validate() override;
    void CopyFrom(const CModeData& src) override;
    void ApplyListParam(const CString& strParam) override;
    // "MC,<columns>,<rows>" (any text may follow "MC" before the first ",").
    void ApplyModeParam(const CString& strParam) override;
    BOOL Save(IPropNode* pNode, int nVersion) override;
    BOOL Load(IPropNode* pNode, int nVersion) override;
    CSymbolListRef* GetWatchList() override;
    BOOL HasWatchList() override { return TRUE; }
    // The argument is ignored, so a list of any type number is accepted.
    BOOL AcceptsListType(int) override { return TRUE; }
    BOOL GetActiveSymbol(CString& strSymbol) override;
    BOOL SetActiveSymbol(const CString& strSymbol, BOOL bAcceptUnknown, BOOL bKeepIfKnown) override;
    BOOL CanTakeSymbol(const CString& strSymbol) override;
    // Empties the stored ID alone; the watch list reference and the grid shape stay as they were.
    void ClearActiveSymbol() override { m_strSymbolID.Empty(); }

    int GetLockSymbol() const { return m_nLockSymbol; }
    void SetLockSymbol(int n) { m_nLockSymbol = n; }
    int GetCols() const { return m_nCol; }
    // Stores the number as given, like the other setters here: no range check happens at this
    // point.
    void SetCols(int n) { m_nCol = n; }
    int GetRows() const { return m_nRow; }
    void SetRows(int n) { m_nRow = n; }
    int GetMark() const { return m_nMark; }
    void SetMark(int n) { m_nMark = n; }
    CString GetMarkID() const { return m_strMarkID; }
    void SetMarkID(const CString& str) { m_strMarkID = str; }
    int GetVolChart() const { return m_nVolChart; }
    void SetVolChart(int n) { m_nVolChart = n; }
    int GetCycleMode() const { return m_nCycleMode; }
    void SetCycleMode(int n) { m_nCycleMode = n; }
    int GetCycleTime() const { return m_nCycleTime; }
    void SetCycleTime(int n) { m_nCycleTime = n; }
    int GetScreenStart() const { return m_nScreenStart; }
    void SetScreenStart(int n) { m_nScreenStart = n; }
    int GetLineWidth() const { return m_nLineWidth; }
    void SetLineWidth(int n) { m_nLineWidth = n; }
    int GetShowSymbolID() const { return m_nShowSymbolID; }
    void SetShowSymbolID(int n) { m_nShowSymbolID = n; }
    CString GetSymbolID() const { return m_strSymbolID; }

    void SetWatchList(const CSymbolListRef& ref) { m_listID = ref; }
    // Hides the base function of the same name, so the call must be qualified; unqualified lookup
    // would stop at this version, which takes no argument.
    int RegisterWatchList() { return CModeData::RegisterWatchList(m_listID); }
    void SyncWatchList() { CModeData::SyncWatchList(m_listID); }
    const CSymbolListRef& GetListID() const { return m_listID; }

private:
    CSymbolListRef m_listID;
    int m_nLockSymbol;
    int m_nCol;
    int m_nRow;
    int m_nMark;
    CString m_strMarkID;
    CString m_strSymbolID;
    int m_nVolChart;
    int m_nCycleMode;
    int m_nCycleTime;
    int m_nScreenStart;
    int m_nLineWidth;
    int m_nShowSymbolID;
};
