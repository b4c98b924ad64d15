#pragma once
// CChartPanelSetting: the main-chart settings of one frequency of the K-line chart (chart type,
// value axis, point-and-figure boxes, averages and overlays, laid-out height, comparison
// symbol), saved as the attributes of one element.
#include <afxwin.h>

class IPropNode;

// Layout states of a panel or indicator entry: as laid out, filling the chart, hidden because
// another item fills it.
enum
{
    KCHART_LAYOUT_NORMAL = 1,
    KCHART_LAYOUT_MAXIMIZED = 2,
    KCHART_LAYOUT_HIDDEN = 3
};

// Main-chart types.
enum
{
    KCHART_TYPE_LINE = 0,
    KCHART_TYPE_CANDLE = 1,
    KCHART_TYPE_BAR = 2,
    KCHART_TYPE_OX = 3,
    KCHART_TYPE_DUAL = 4,
    KCHART_TYPE_NONE = 5
};

class CChartPanelSetting
{
public:
    CChartPanelSetting();
    CChartPanelSetting(const CChartPanelSetting& src);
    // Copies every saved field; the layout state stays.
    CChartPanelSetting& operator=(const CChartPanelSetting& src);
    virtual ~CChartPanelSetting();

    // 5 (no main chart) while another item fills the chart, else the stored type.
    int GetType() const;
    int GetStoredType() const { return m_nType; }
    // 0-5; other values are ignored.
    void SetType(int nType);
    // The value axis drawn: always linear (1); the stored kind is kept for the file.
    int GetCoord() const { return 1; }
    int GetStoredCoord() const { return m_nCoord; }
    // 1 linear or 2 logarithmic; other values are ignored.
    void SetCoord(int nCoord);

    // Indexed values: OX, MAChannel, BBand, SAR 0-2, bMA and MA 0-5. A read out of range answers
    // -1 (bMA 0), a write out of range is ignored.
    int GetOX(int i) const;
    void SetOX(int i, int nValue);
    int GetShowMA(int i) const;
    void SetShowMA(int i, int nShow);
    int GetMA(int i) const;
    void SetMA(int i, int nPeriod);
    int GetMAChannel(int i) const;
    void SetMAChannel(int i, int nValue);
    int GetBBand(int i) const;
    void SetBBand(int i, int nValue);
    int GetSAR(int i) const;
    void SetSAR(int i, int nValue);

    int GetAlligator() const { return m_nAlligator; }
    void SetAlligator(int n) { m_nAlligator = n; }
    int GetShowMAChannel() const { return m_nShowMAChannel; }
    void SetShowMAChannel(int n) { m_nShowMAChannel = n; }
    int GetShowBBand() const { return m_nShowBBand; }
    void SetShowBBand(int n) { m_nShowBBand = n; }
    int GetShowSAR() const { return m_nShowSAR; }
    void SetShowSAR(int n) { m_nShowSAR = n; }
    int GetY() const { return m_nY; }
    void SetY(int nY) { m_nY = nY; }
    const CString& GetCompareSymbol() const { return m_strCompareSymbol; }
    void SetCompareSymbol(const CString& strSymbol) { m_strCompareSymbol = strSymbol; }
    int GetLayoutState() const { return m_nLayoutState; }
    void SetLayoutState(int nState) { m_nLayoutState = nState; }

    // 1 on success, 0 when an MFC exception was raised inside. A missing required key or a
    // failed write throws the property reader's failure (a long) on to the caller.
    BOOL Save(IPropNode* pNode, int nVersion);
    BOOL Load(IPropNode* pNode, int nVersion);

    BOOL IsEqual(const CChartPanelSetting& other) const;

private:
    int m_nType;
    int m_nCoord;
    int m_nOX[3];
    int m_nShowMA[6];
    int m_nMA[6];
    int m_nAlligator;
    int m_nShowMAChannel;
    int m_nMAChannel[3];
    int m_nShowBBand;
    int m_nBBand[3];
    int m_nShowSAR;
    int m_nSAR[3];
    int m_nY;
    CString m_strCompareSymbol;
    int m_nLayoutState;
};
