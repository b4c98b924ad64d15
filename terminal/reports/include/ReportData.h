#pragma once
// CReportData: a report window's strategy for what depends on the kind of report: the grid's
// set-up and colours, its rows, live prices and the title. One per window, replaced when the
// display mode changes.
#include <afxwin.h>

#include <vector>

class COvkReportCtrl;
class COrderHelper;
class CStockKeyCache;
class CStockKey;
class CAuthMatchReportRecordItemText;
class CXTPReportRecord;

// One column of a strategy's table.
struct ReportColumnDef
{
    CRuntimeClass* pClass;
    int nItemIndex;
    UINT nCaptionId;
    int nWidth;
    int nIconId;
    int nFlag1;
    int nAlignment;       // 0 left, 1 centre, 2 right
    int nEditable;
    int nFlag2;
    int nUnused;
};

// A text column of a strategy's table (COvkReportColumn, width 80, no icon); needs OvkReportColumn.h.
#define REPORT_TEXT_COLUMN(i, caption, align) {RUNTIME_CLASS(COvkReportColumn), i, caption, 80, -1, 0, align, 0, 1, 0}

class CReportData
{
public:
    virtual ~CReportData() {}

    // SetupPaintManager, SetupHeader and SetupColumns in that order; FALSE without the grid.
    virtual BOOL Setup(COvkReportCtrl* pCtrl);
    // FillRows (all records removed first with bClear), then the columns fitted, the rows
    // rebuilt and the grid scrolled by the code (4 and 5 with the position).
    virtual BOOL Fill(COvkReportCtrl* pCtrl, COrderHelper* pHelper, CStockKeyCache* pCache, int nScheme, int nScrollCode,
                      int nScrollPos, BOOL bClear);
    virtual BOOL RefreshVisibleQuotes(COvkReportCtrl* pCtrl, COrderHelper* pHelper, CStockKeyCache* pCache, int nScheme);
    virtual BOOL OnQuoteNotify(COvkReportCtrl* pCtrl, COrderHelper* pHelper, CStockKeyCache* pCache, LPCTSTR pszSymbol,
                               int nScheme);
    virtual BOOL UsesSymbol(COvkReportCtrl* pCtrl, COrderHelper* pHelper, CStockKeyCache* pCache, LPCTSTR pszSymbol);
    virtual CString GetTitle() = 0;
    // Caption text, header gradient, divider and row colours from the strategy's colour ids.
    virtual void ApplyColors(COvkReportCtrl* pCtrl, int nScheme);
    // Colour of a fills-summary caption (50011 to 50016); id 1 for any other.
    virtual COLORREF GetSummaryColor(UINT nCaption, int nScheme, BOOL bNonNegative);
    virtual BOOL SetupPaintManager(COvkReportCtrl* pCtrl);
    virtual BOOL SetupHeader(COvkReportCtrl* pCtrl);
    virtual BOOL SetupColumns(COvkReportCtrl* pCtrl) = 0;
    virtual BOOL FillRows(COvkReportCtrl* pCtrl, COrderHelper* pHelper, CStockKeyCache* pCache, int nScheme) = 0;

    // The first colour id of the strategy's range (its summary captions, then +8 the header
    // gradient, +10 the caption text, +11 the divider, +12 and +13 the rows).
    virtual int GetColorBase() const = 0;

    // Cell texts shared by the fills reports.
    static CString TimeText(time_t t);
    static CString KindText(int nTradeType, char cSide);
    static CString SideText(char cSide);
    // Odd shares "@" and the shares, else lots of 1,000; in display form.
    static CString QuantityText(int nShares, int nOddLot);
    static CString NoteText(int nNote);
    static CString StatusText(int nStatus);
    static CString SourceText(const CString& strSource);
    static CString CurrentPriceText(CStockKey* pStock);
    // By the stock's change (field 78): up, unchanged (also without a stock or value), down.
    static int ChangeColor(CStockKey* pStock, int nUp, int nSame, int nDown);
    static CString DisplayNumber(const CString& strNumber);
    // A scheme-coloured cell: both schemes' colours of the id, showing the scheme's.
    static CAuthMatchReportRecordItemText* AddCell(CXTPReportRecord* pRecord, LPCTSTR pszText, int nColorId, int nScheme);
    static void SetCellColor(CAuthMatchReportRecordItemText* pItem, int nColorId, int nScheme);
    // Name of the row's stock (the code without a cached stock) and its link text.
    static CString StockName(CStockKey* pStock, const CString& strCode);
    static CString StockLink(CStockKey* pStock, const CString& strCode);

protected:
    // Live prices: the column that names a row's stock (-1: none, no live prices), and the
    // current-price cells of a row rewritten from its stock.
    virtual int GetStockColumn() const { return -1; }
    virtual void UpdateQuoteCells(CXTPReportRecord* pRecord, CStockKey* pStock, int nScheme);
    // The rows live prices look at: those of the visible page while the grid shows its vertical
    // scroll bar (one more for a whole-page refresh), else all.
    static void GetConsideredRows(COvkReportCtrl* pCtrl, BOOL bWholePage, int& nFirst, int& nLast);
    static CString CellText(CXTPReportRecord* pRecord, int nColumn);
    // The considered rows' records whose column nColumn shows strName, in row order.
    static std::vector<CXTPReportRecord*> RecordsShowing(COvkReportCtrl* pCtrl, int nColumn, const CString& strName);

    // Creates, initialises (auto-size on) and adds each column of the table; FALSE at the
    // first entry without a class or whose object cannot be made.
    static BOOL SetupColumnTable(COvkReportCtrl* pCtrl, const ReportColumnDef* pColumns, int nCount);
    template <int N>
    static BOOL SetupColumnTable(COvkReportCtrl* pCtrl, const ReportColumnDef (&columns)[N])
    {
        return SetupColumnTable(pCtrl, columns, N);
    }
    // The string resource nID; empty when there is none.
    static CString LoadText(UINT nID);
};
