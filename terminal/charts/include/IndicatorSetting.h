#pragma once
// CIndicatorSetting: one indicator entry of a frequency of the K-line chart (shown flag, group
// and indicator id, three numbers, text, extra number, laid-out height), saved as the
// attributes of one element.
#include <afxwin.h>

class IPropNode;

class CIndicatorSetting
{
public:
    CIndicatorSetting();
    CIndicatorSetting(const CIndicatorSetting& src);
    // Copies every saved field; the layout state stays.
    CIndicatorSetting& operator=(const CIndicatorSetting& src);
    virtual ~CIndicatorSetting();

    // 0 while another item fills the chart, else the stored flag.
    int GetSubChart() const;
    int GetStoredSubChart() const { return m_nSubChart; }
    void SetSubChart(int nShown) { m_nSubChart = nShown; }
    // ID 0 group code, 1 indicator id; nParam 0-2. A read out of range answers -1, a write out
    // of range is ignored.
    int GetID(int i) const;
    void SetID(int i, int nValue);
    int GetParam(int i) const;
    void SetParam(int i, int nValue);
    const CString& GetTextParam() const { return m_strParam; }
    void SetTextParam(const CString& strParam) { m_strParam = strParam; }
    int GetLabelShowType() const { return m_nLabelShowType; }
    void SetLabelShowType(int n) { m_nLabelShowType = n; }
    int GetY() const { return m_nY; }
    void SetY(int nY) { m_nY = nY; }
    int GetLayoutState() const { return m_nLayoutState; }
    void SetLayoutState(int nState) { m_nLayoutState = nState; }

    // As CChartPanelSetting's: the element's "Index" is the caller's.
    BOOL Save(IPropNode* pNode, int nVersion);
    BOOL Load(IPropNode* pNode, int nVersion);

    BOOL IsEqual(const CIndicatorSetting& other) const;

private:
    int m_nSubChart;
    int m_nID[2];
    int m_nParam[3];
    CString m_strParam;
    int m_nLabelShowType;
    int m_nY;
    int m_nLayoutState;
};
