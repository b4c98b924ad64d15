#pragma once
// The report windows' drawing helpers: report fonts and row heights, the page indicator, price
// texts, report codes, the scheme index of every text cell, and CReportPainter, which keeps a
// window's last maintenance ratio.
#include <afxwin.h>

#include <functional>

class CFontEntry;
class CStockKey;
class COvkReportCtrl;
class COrderHelper;
class CStockKeyCache;
class CCaptionValueBlock;
struct PLXParamQueryTDF;
class CReportData;
class CReportScheme;

// Report codes of the summary blocks: 1 "F022", 2 "F030", 3 "F031", 4 "F040", 5 "Q010", else 0.
int ReportKindFromCode(LPCTSTR pszCode);
// With a stock: its price text of the value in its price unit; without: "%.2f".
CString FormatReportPrice(double dValue, const CStockKey* pStock);
// Row heights: the taller of "國" in the text font and "W" in the digit font (big fonts for the
// big row), measured in the window's client DC.
int GetReportRowHeight(CWnd* pWnd);
int GetReportBigRowHeight(CWnd* pWnd);
// "page/pages" from the window's vertical scroll information; "1/1" without a page.
CString GetReportPageText(CWnd* pWnd);
// The four report fonts (process-wide face and size each): a non-zero size and a non-empty face
// replace the remembered ones (the big fonts are 3 larger). Null when no font can be made.
CFontEntry* GetReportTextFont(int nSize = 0, LPCTSTR pszFace = NULL);
CFontEntry* GetReportDigitFont(int nSize = 0, LPCTSTR pszFace = NULL);
CFontEntry* GetReportBigTextFont(int nSize = 0, LPCTSTR pszFace = NULL);
CFontEntry* GetReportBigDigitFont(int nSize = 0, LPCTSTR pszFace = NULL);
// Sets all four: faces and size.
void SetReportFonts(LPCTSTR pszTextFace, LPCTSTR pszDigitFace, int nSize);
// Every scheme-coloured text cell of the grid shows the scheme's colour.
void ApplySchemeToItems(COvkReportCtrl* pCtrl, int nScheme);
// The main frame's report scheme into the scheme, the strategy's colours (when there is one) and
// every scheme-coloured cell, then the grid and window are redrawn; nothing without a main frame.
void ApplyReportScheme(CWnd* pWnd, CReportScheme& scheme, CReportData* pData, COvkReportCtrl* pCtrl);
// Page, home, end, up and down keys scroll the grid vertically; left and right scroll it
// horizontally only when asked.
void ScrollReportGridByKey(CWnd* pGrid, UINT nChar, BOOL bHorizontal);
// Paints the window through a memory bitmap of its client area that the function draws.
void PaintReportBuffered(CWnd* pWnd, const std::function<void(CDC*)>& draw);
// The next band of the height from the top (or bottom) of what is left, deflated by the margin
// top and bottom; one that does not fit takes all that is left and leaves nothing below it.
CRect TakeReportBand(CRect& rcLeft, int nHeight, BOOL bBottom, int nMargin);

class CReportPainter
{
public:
    CReportPainter() : m_dMaintenanceRatio(0.0) {}
    double GetMaintenanceRatio() const { return m_dMaintenanceRatio; }
    void SetMaintenanceRatio(double d) { m_dMaintenanceRatio = d; }

    // The account's ratio from live prices: margin purchases add value to the numerator and the
    // loan to the denominator, short sales margin plus collateral and value; positions without a
    // price are left out, and a denominator of 0 keeps the previous ratio. Stored and returned.
    double CalcMaintenanceRatio(COrderHelper* pHelper, CStockKeyCache* pCache);
    // The credit summary of the helper: eight captions from string 50020 with one value each in
    // the colour; a negative credit status shows "--" for the ratio and amounts and no status.
    void DrawCreditSummary(CDC* pDC, CCaptionValueBlock* pTable, COrderHelper* pHelper, const CRect& rect,
                           const PLXParamQueryTDF* pParam, COLORREF clrValue);
    // The eight values DrawCreditSummary shows.
    void GetCreditSummaryTexts(COrderHelper* pHelper, const PLXParamQueryTDF* pParam, CString (&values)[8]) const;

private:
    double m_dMaintenanceRatio;
};
