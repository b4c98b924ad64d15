#pragma once
// The main frame's four dialog bars: price inspect (59425, "查價"), news reader (59429, "新聞"),
// notice (59430, "公告") and the bottom news bar (59431, "公告", BottomNewsBar.h). Each is a dialog bar made hidden from
// an empty template, captioned with its title string and given the frame's shared bar font; the
// bars fill their content when they are shown.
#include <afxext.h>

#include <vector>

#include "ColorSet.h"
#include "FontSetting.h"
#include "MapiLibrary.h"
#include "OVHtmlCtrl.h"
#include "OVIconButton.h"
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

class COvDockFrame;

// Base of the frame's floating dialog bars: a bar with a docked and a floating size that floats
// in a COvDockFrame, which edits its floating size and asks it to save its state on close.
class CFloatingBar : public CFrameDialogBar
{
public:
    CFloatingBar(UINT nTemplateID, DWORD dwBarStyle);
    ~CFloatingBar() override;

    // The content size while floating.
    virtual CSize GetFloatSize() = 0;
    virtual void SetFloatSize(int cx, int cy) = 0;
    // Called by the dock frame before it hides the bar.
    virtual BOOL SaveState() = 0;

    // Docking off; floated at the screen point with the bar style in a COvDockFrame (the frame's
    // floating-frame class is restored) which is told the bar. FALSE when no dock frame came.
    BOOL FloatInDockFrame(CFrameWnd* pFrame, CPoint pt, DWORD dwStyle);
    COvDockFrame* GetDockFrame() const { return m_pDockFrame; }
    // Docked and floating sizes from the template's size; bDockedFollows: a new length also
    // changes the docked size.
    void InitSizes(BOOL bDockedFollows);
    // The work area of the monitor nearest the window; FALSE when none is found.
    static BOOL GetWorkArea(CWnd* pWnd, CRect& rcWork);
    // Docked (LM_HORZDOCK / LM_VERTDOCK): stretched to 32767 along the edge or the docked size.
    // Floating: the floating size for LM_MRUWIDTH; else the length is a new floating height
    // (LM_LENGTHY) or width, which the docked size follows when it is meant to.
    CSize CalcDynamicLayout(int nLength, DWORD dwMode) override;

    CSize m_sizeDocked;
    CSize m_sizeFloat;
    BOOL m_bDockedFollows;
    COvDockFrame* m_pDockFrame;

protected:
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()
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

// Template 9506, floating only in a COvDockFrame: one news item's body as a styled page in the
// HTML control (9580) under four buttons (9590-9593: save as, print, mail, close). Shows either a
// headline record (156 bytes) or a stock-news item (122 bytes); bodies that arrive later (market
// data events 20 and 22) render it again.
class CNewsReadBar : public CFloatingBar
{
public:
    enum
    {
        kHeadlineRecord = 156,
        kStockItem = 122,
        kHtmlID = 9580,
        kSaveID = 9590,
        kPrintID = 9591,
        kMailID = 9592,
        kCloseID = 9593,
        kButtonsBitmap = 9600,
        kButtonHeight = 20
    };

    CNewsReadBar();
    ~CNewsReadBar() override;

    // Floats hidden in a COvDockFrame beside the frame, with the HTML control and the buttons;
    // FALSE when any of them cannot be made.
    BOOL Create(CFrameWnd* pFrame, UINT nTitleID, UINT nBarID, CFontSetting* pFontSetting) override;
    // Shows one headline (its 156-byte record) in the bar and the bar in its frame; FALSE for a
    // null record or without the bar's window.
    BOOL ShowNews(const BYTE* pRecord);
    // Shows one stock-news item (122 bytes) through a stock-news handle of its symbol and day.
    BOOL SetNewsItem(const BYTE* pItem);
    // Forgets the record, the item, the handle and the body.
    void Clear();
    // The record shown last; null before any.
    const BYTE* GetShownNews() const { return m_bShown ? m_headline : NULL; }
    const BYTE* GetShownItem() const { return m_item; }
    void* GetStockNewsHandle() const { return m_hStockNews; }
    const BYTE* GetBody() const { return m_pBody; }
    int GetBodyLength() const { return m_nBody; }

    CSize GetFloatSize() override { return m_sizeFloat; }
    void SetFloatSize(int cx, int cy) override { m_sizeFloat = CSize(cx, cy); }
    BOOL SaveState() override { return TRUE; }
    virtual void OnPaintContent(CDC* pDC);
    // Floating: the floating size (the buttons laid out for it on LM_MRUWIDTH); stretched: 32767
    // along the stretch; else the docked size.
    CSize CalcDynamicLayout(int nLength, DWORD dwMode) override;

    // The style sheet of news pages.
    static CString BuildStyle(COLORREF crBack, COLORREF crText, LPCSTR pszFace, int nSizePx);
    // The bar's own sheet: its scheme's "ChartBG" (41) and "Text" (21), the default face and the
    // font setting's size.
    CString GetPageStyle() const;
    // The name a chosen save-as path gets: ".htm" appended unless its last four characters
    // hold ".htm" in any case.
    static CString SaveAsName(const CString& strPath);
    // The texts of the fixed-width fields (never past their widths).
    static CString ItemText(const BYTE* p, int nWidth);

    COVHtmlCtrl& GetHtmlCtrl() { return m_html; }
    COVIconButton& GetButton(int i) { return m_buttons[i]; }
    CColorSet& GetColorSet() { return m_colors; }
    const CFontSetting& GetReaderFontSetting() const { return m_fontSetting; }
    CMapiLibrary& GetMailLibrary() { return m_mail; }
    void LayoutButtons(int cx, int cy);

protected:
    void ShowHeadline();
    void ShowStockItem();
    void ShowBody(const CString& strTitle, const CString& strBody);
    void FreeBody();
    CString BodyText() const;
    // Moves the hidden dock frame, not activated, to the frame's left tenth and top quarter.
    void PlaceDockFrame();
    void ApplyPageStyle();
    void OnSaveAs();
    void OnPrint();
    void OnMail();
    void OnCloseBar();
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnPaint();
    afx_msg void OnDestroy();
    afx_msg LRESULT OnMarketData(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT On0x606(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    CFontSetting m_fontSetting;
    COVHtmlCtrl m_html;
    COVIconButton m_buttons[4];
    BYTE m_headline[kHeadlineRecord];
    BOOL m_bShown;
    void* m_hStockNews;
    BYTE m_item[kStockItem];
    BYTE* m_pBody;
    int m_nBody;
    CMapiLibrary m_mail;
    CColorSet m_colors;
    CFrameWnd* m_pMainFrame;
};
