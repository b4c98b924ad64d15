#pragma once
// The main frame's four dialog bars: price inspect (59425, "查價"), news reader (59429, "新聞"),
// notice (59430, "公告") and news ticker (59431, "公告"). Each is a dialog bar made hidden from
// an empty template, captioned with its title string and given the frame's shared bar font; the
// bars fill their content when they are shown.
#include <afxext.h>

#include <vector>

#include "FontSetting.h"
#include "ToolPaneBase.h"

class CFontSetting;
class CFontEntry;

class CFrameDialogBar : public CDialogBar
{
public:
    CFrameDialogBar(UINT nTemplateID, DWORD dwBarStyle);
    // Hidden bar of the frame: FALSE when the template or the window cannot be made.
    virtual BOOL Create(CFrameWnd* pFrame, UINT nTitleID, UINT nBarID, CFontSetting* pFontSetting);
    CFontSetting* GetFontSetting() const { return m_pFontSetting; }
    UINT GetTemplateID() const { return m_nTemplateID; }

private:
    UINT m_nTemplateID;
    DWORD m_dwBarStyle;
    CFontSetting* m_pFontSetting;
};

// Template 9504, CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM | CBRS_SIZE_DYNAMIC. The price inspector's
// rows (label and value in colour) in one or more columns, in a floating CInspectFrame placed
// beside the chart window and off the inspected point.
class CInspectBar : public CFrameDialogBar
{
public:
    enum
    {
        kMaxRows = 172,
        kFallbackFontSize = 15,
        kHiddenFreq = 8
    };
    // A layout of the rows in columns, filled column by column.
    struct Shape
    {
        int cx = 0;
        int cy = 0;
        int rows = 0;
        int cols = 0;
        std::vector<int> labelWidths;
        std::vector<int> valueWidths;   // with one gap
    };

    CInspectBar();
    ~CInspectBar() override;

    // Floated hidden in a CInspectFrame at (0, 0), docking off, with a copy of the font setting.
    BOOL Create(CFrameWnd* pFrame, UINT nTitleID, UINT nBarID, CFontSetting* pFontSetting) override;
    // Shows the rows of the source's bar at pos, placing the frame beside the source.
    BOOL Show(CToolPaneBase* pSource, const ChartPos& pos, int nFreq, int nPanel, int nCount,
              const InspectItem* pItems, BOOL bFollow);
    // By height with LM_LENGTHY, the current size with LM_MRUWIDTH, else by width.
    CSize CalcDynamicLayout(int nLength, DWORD dwMode) override;
    void DoPaint(CDC* pDC) override;
    // The screen position for the frame's top-left corner beside the source, off the point's x.
    CPoint Placement(int xPoint);

    // The floating frame holding the bar.
    CFrameWnd* GetInspectFrame() const;
    int GetRowCount() const { return (int)m_rows.size(); }
    const InspectItem& GetRow(int i) const { return m_rows[i]; }
    int GetShapeCount() const { return (int)m_shapes.size(); }
    const Shape& GetShape(int i) const { return m_shapes[i]; }
    int GetCurrentShape() const { return m_nShape; }
    CSize GetCurrentSize() const { return m_sizeCurrent; }
    CToolPaneBase* GetSource() const;
    int GetShownFreq() const { return m_nFreq; }
    int GetLineHeight() const { return m_nLineHeight; }
    int GetGap() const { return m_nGap; }

protected:
    afx_msg void OnPaint();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnWindowPosChanged(WINDOWPOS* lpwndpos);
    DECLARE_MESSAGE_MAP()

private:
    CFontEntry* GetBarFont();
    // Widest label and value of rows measured with the bar's font.
    void MeasureWidest(const std::vector<InspectItem>& rows, int& nLabel, int& nValue);
    BOOL WidthsGrew(const std::vector<InspectItem>& oldRows, const std::vector<InspectItem>& newRows);
    BOOL BuildMetrics();
    BOOL BuildShapes();
    // Metrics and shapes, with the fallback size when the shapes fit nowhere.
    BOOL Relayout();
    void ClearRows();
    // Moves the frame to (3000, 3000), shows it and the bar, and lays the main window out.
    void ShowFrameAside();
    void MoveFrameTo(CPoint pt);
    CRect GetMDIClientRect();

    std::vector<InspectItem> m_rows;
    HWND m_hSource;
    ChartPos m_pos;
    int m_nFreq;
    CFontSetting m_fontSetting;
    int m_nGap;
    int m_nLineHeight;
    int m_nSpacing;
    std::vector<Shape> m_shapes;
    int m_nShape;
    BOOL m_bRelayout;
    CSize m_sizeCurrent;
};

class CNewsReadBar : public CFrameDialogBar
{
public:
    enum { kHeadlineRecord = 156 };

    CNewsReadBar() : CFrameDialogBar(9506, 0x2804), m_bShown(FALSE) { memset(m_headline, 0, sizeof(m_headline)); }
    // Shows one headline (its 156-byte record) in the bar and the bar in its frame; FALSE for a
    // null record or without the bar's window.
    BOOL ShowNews(const BYTE* pRecord);
    // The record shown last; null before any.
    const BYTE* GetShownNews() const { return m_bShown ? m_headline : NULL; }

private:
    BYTE m_headline[kHeadlineRecord];
    BOOL m_bShown;
};

class CNewsTickerBar : public CFrameDialogBar
{
public:
    CNewsTickerBar() : CFrameDialogBar(9506, 0x42804) {}
};
