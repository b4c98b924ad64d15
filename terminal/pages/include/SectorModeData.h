/*
 * Keeps one pane's settings as private values that callers reach through inline accessors. A plain
 * setter stores its number at once, with no range check and no notice to the pane, so a caller
 * that changes a setting has to see to any redraw itself. Whole objects go through the CModeData
 * overrides: CopyFrom takes another object's settings, and Save and Load exchange them with a
 * property node.
 */
#pragma once
// CSectorModeData: settings of the sector (money-flow) pane (mode 9): the sector group,
// table/chart/tab layout, sorting, rotation and shown fields.
#include "ModeData.h"

class CSectorModeData : public CModeData
{
    DECLARE_DYNCREATE(CSectorModeData)

public:
    // Sizes m_nShowField and bounds both of its accessors, so the three change together; the last
    // usable index is 7.
    enum { kShowFieldCount = 8 };

    // The int members have no initialisers in the class, so the constructor has to give them their
    // values; m_strGroupID starts empty by itself.
    CSectorModeData();

    // The members are private, so base code cannot reach them: a new setting needs its own
    // handling here and in Save and Load, or it is lost on a copy or a reload.
    void CopyFrom(const CModeData& src) override;
    BOOL Save(IPropNode* pNode, int nVersion) override;
    BOOL Load(IPropNode* pNode, int nVersion) override;

    int GetShowTitle() const { return m_nShowTitle; }
    void SetShowTitle(int n) { m_nShowTitle = n; }
    CString GetGroupID() const { return m_strGroupID; }
    void SetGroupID(const CString& str) { m_strGroupID = str; }
    int GetShowTable() const { return m_nShowTable; }
    void SetShowTable(int n) { m_nShowTable = n; }
    int GetShowChart() const { return m_nShowChart; }
    void SetShowChart(int n) { m_nShowChart = n; }
    int GetLayout() const { return m_nLayout; }
    void SetLayout(int n) { m_nLayout = n; }
    int GetShowTab() const { return m_nShowTab; }
    void SetShowTab(int n) { m_nShowTab = n; }
    int GetType() const { return m_nType; }
    void SetType(int n) { m_nType = n; }
    int GetSortType() const { return m_nSortType; }
    void SetSortType(int n) { m_nSortType = n; }
    int GetCycleMode() const { return m_nCycleMode; }
    void SetCycleMode(int n) { m_nCycleMode = n; }
    int GetCycleSec() const { return m_nCycleSec; }
    void SetCycleSec(int n) { m_nCycleSec = n; }
    int GetShowHeader() const { return m_nShowHeader; }
    void SetShowHeader(int n) { m_nShowHeader = n; }
    int GetShowUpDownSymbol() const { return m_nShowUpDownSymbol; }
    void SetShowUpDownSymbol(int n) { m_nShowUpDownSymbol = n; }
    int GetShowSuttle() const { return m_nShowSuttle; }
    void SetShowSuttle(int n) { m_nShowSuttle = n; }
    int GetShowScrollbar() const { return m_nShowScrollbar; }
    void SetShowScrollbar(int n) { m_nShowScrollbar = n; }
    int GetChartRotate() const { return m_nChartRotate; }
    void SetChartRotate(int n) { m_nChartRotate = n; }
    int GetChartCycleTime() const { return m_nChartCycleTime; }
    void SetChartCycleTime(int n) { m_nChartCycleTime = n; }
    // Element i of 0-7, else 0; other indexes are ignored by the setter.
    int GetShowField(int i) const { return i >= 0 && i < kShowFieldCount ? m_nShowField[i] : 0; }
    // Index first, value second: SetShowField(7, 1) writes the last element, SetShowField(8, 1)
    // changes nothing.
    void SetShowField(int i, int n)
    {
        if (i >= 0 && i < kShowFieldCount)
            m_nShowField[i] = n;
    }
    BOOL HasShownField() const;

private:
    int m_nShowTitle;
    CString m_strGroupID;
    int m_nShowTable;
    int m_nShowChart;
    int m_nLayout;
    int m_nShowTab;
    int m_nType;
    int m_nSortType;
    int m_nCycleMode;
    int m_nCycleSec;
    int m_nShowField[kShowFieldCount];
    int m_nShowHeader;
    int m_nShowUpDownSymbol;
    int m_nShowSuttle;
    int m_nShowScrollbar;
    int m_nChartRotate;
    int m_nChartCycleTime;
};
