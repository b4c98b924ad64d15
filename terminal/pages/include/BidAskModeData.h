#pragma once
// CBidAskModeData: settings of the bid/ask analysis pane (mode 7) of one symbol: chart and
// table parts, frequency and type, rotation through charts, thirteen column switches.
#include "ModeData.h"

#include <afxcoll.h>

class CBidAskModeData : public CModeData
{
    DECLARE_DYNCREATE(CBidAskModeData)

public:
    enum { kShowColCount = 13 };

    CBidAskModeData();

    void Validate() override;
    void CopyFrom(const CModeData& src) override;
    BOOL Save(IPropNode* pNode, int nVersion) override;
    BOOL Load(IPropNode* pNode, int nVersion) override;
    // 1 when the symbol is the last symbol of a kind-4 sub-group.
    BOOL CanTakeSymbol(const CString& strSymbol) override;

    int GetShowTitle() const { return m_nShowTitle; }
    void SetShowTitle(int n) { m_nShowTitle = n; }
    CString GetID() const { return m_strID; }
    void SetID(const CString& str) { m_strID = str; }
    int GetShowChart() const { return m_nShowChart; }
    void SetShowChart(int n) { m_nShowChart = n; }
    int GetShowTable() const { return m_nShowTable; }
    void SetShowTable(int n) { m_nShowTable = n; }
    int GetShowTab() const { return m_nShowTab; }
    void SetShowTab(int n) { m_nShowTab = n; }
    int GetFreq() const { return m_nFreq; }
    void SetFreq(int n) { m_nFreq = n; }
    int GetType() const { return m_nType; }
    void SetType(int n) { m_nType = n; }
    int GetRotate() const { return m_nRotate; }
    void SetRotate(int n) { m_nRotate = n; }
    int GetCycleTime() const { return m_nCycleTime; }
    void SetCycleTime(int n) { m_nCycleTime = n; }
    int GetLineWidth() const { return m_nLineWidth; }
    void SetLineWidth(int n) { m_nLineWidth = n; }
    int GetDataMode() const { return m_nDataMode; }
    void SetDataMode(int n) { m_nDataMode = n; }
    void GetSizes(int& nTop, int& nDown) const
    {
        nTop = m_nTopSize;
        nDown = m_nDownSize;
    }
    void SetSizes(int nTop, int nDown)
    {
        m_nTopSize = nTop;
        m_nDownSize = nDown;
    }
    // Element i of 0-12, else 1; other indexes are ignored by the setter.
    int GetShowCol(int i) const { return i >= 0 && i < kShowColCount ? m_nShowCol[i] : 1; }
    void SetShowCol(int i, int n)
    {
        if (i >= 0 && i < kShowColCount)
            m_nShowCol[i] = n;
    }
    CUIntArray& GetChartIDs() { return m_arrChartID; }
    void SetChartIDs(const CUIntArray& arr) { m_arrChartID.Copy(arr); }
    CUIntArray& GetSelectChartIDs() { return m_arrSelectChartID; }
    void SetSelectChartIDs(const CUIntArray& arr) { m_arrSelectChartID.Copy(arr); }
    // Every chart when ChartID is empty, else the selection when there is one.
    CUIntArray& GetActiveChartIDs();

private:
    int m_nShowTitle;
    int m_nTopSize;
    int m_nDownSize;
    CString m_strID;
    int m_nShowChart;
    int m_nShowTab;
    int m_nShowTable;
    int m_nFreq;
    int m_nType;
    int m_nDataMode;
    int m_nRotate;
    int m_nCycleTime;
    int m_nLineWidth;
    int m_nShowCol[kShowColCount];
    CUIntArray m_arrChartID;
    CUIntArray m_arrSelectChartID;
    CUIntArray m_arrAllCharts;
};
