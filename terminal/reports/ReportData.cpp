/*
 * Holds the steps that reports share: setting up the grid, filling it, refreshing quotes and
 * building cells. Setup installs the paint manager, the header and the columns and comes before
 * Fill, which calls the report's own FillRows, then fits the columns, populates the grid and sends
 * a scroll message. Quote updates find the records in view by the stock name in their cell and
 * pass them to UpdateQuoteCells. Other functions turn codes, times and quantities into text and
 * look up colours by id and scheme.
 */
#include "ReportData.h"

#include <Order.h>
#include <QuoteDataMgr.h>
#include <StockKeyCache.h>
#include <ovStock.h>
#include <ovTrade.h>

#include <algorithm>

#include "AuthMatchReportRecordItemText.h"
#include "OvkReportColumn.h"
#include "OvkReportCtrl.h"
#include "OvkReportHeader.h"
#include "OvkReportPaintManager.h"
#include "ReportPainter.h"
#include "ReportScheme.h"

#include <FontEntry.h>


BOOL CReportData::Setup(COvkReportCtrl* pCtrl)
{
    if (pCtrl == NULL || pCtrl->GetSafeHwnd() == NULL)
        return FALSE;
    return SetupPaintManager(pCtrl) && SetupHeader(pCtrl) && SetupColumns(pCtrl);
}

BOOL CReportData::Fill(COvkReportCtrl* pCtrl, COrderHelper* pHelper, CStockKeyCache* pCache, int nScheme, int nScrollCode,
                       int nScrollPos, BOOL bClear)
{
    if (pCtrl == NULL || pCtrl->GetSafeHwnd() == NULL)
        return FALSE;
    // Names the kit's version, since COvkReportCtrl's own ResetContent would drop the columns too.
    // Without bClear the new records are added to the old ones.
    if (bClear)
        pCtrl->CXTPReportControl::ResetContent(FALSE);
    // Fails before the fit and Populate; with bClear the old records are gone by then.
    if (!FillRows(pCtrl, pHelper, pCache, nScheme))
        return FALSE;
    pCtrl->FitColumns();
    pCtrl->Populate();
    WPARAM wParam = (WPARAM)nScrollCode;
    // Thumb codes carry their position in the high word; the others are sent as the bare code. The
    // message follows Populate, so the new rows are in place when the control scrolls.
    if (nScrollCode == SB_THUMBPOSITION || nScrollCode == SB_THUMBTRACK)
        wParam = MAKEWPARAM(nScrollCode, (WORD)(short)nScrollPos);
    pCtrl->SendMessage(WM_VSCROLL, wParam, 0);
    return TRUE;
}

// Gives an inclusive range of row indexes. With the scroll bar at position 10 and a page of 20 it
// is 10 to 29, or 10 to 30 with bWholePage, cut at the last row. Without a usable scroll bar all
// rows count, and an empty grid gives 0 to -1, so that loops over it do not run.
void CReportData::GetConsideredRows(COvkReportCtrl* pCtrl, BOOL bWholePage, int& nFirst, int& nLast)
{
    const int nRows = pCtrl->GetRowCount();
    nFirst = 0;
    nLast = nRows - 1;
    SCROLLINFO si = {};
    si.cbSize = sizeof(si);
    si.fMask = SIF_ALL;
    const BOOL bBar = pCtrl->GetSafeHwnd() != NULL && (pCtrl->GetStyle() & WS_VSCROLL) != 0 &&
                      pCtrl->GetScrollInfo(SB_VERT, &si, SIF_ALL) && si.nPage > 0 && si.nMax >= (int)si.nPage;
    if (!bBar)
        return;
    nFirst = std::max(0, si.nPos);
    nLast = std::min(nRows - 1, si.nPos + (int)si.nPage - 1 + (bWholePage ? 1 : 0));
}

CString CReportData::CellText(CXTPReportRecord* pRecord, int nColumn)
{
    CXTPReportRecordItemText* pItem =
        pRecord != NULL ? dynamic_cast<CXTPReportRecordItemText*>(pRecord->GetItem(nColumn)) : NULL;
    return pItem != NULL ? pItem->GetValue() : CString();
}

// Does nothing here; OnQuoteNotify and RefreshVisibleQuotes call it for the records they find, so
// a report with live prices has to supply its own.
void CReportData::UpdateQuoteCells(CXTPReportRecord*, CStockKey*, int) {}

std::vector<CXTPReportRecord*> CReportData::RecordsShowing(COvkReportCtrl* pCtrl, int nColumn, const CString& strName)
{
    std::vector<CXTPReportRecord*> records;
    int nFirst = 0, nLast = -1;
    GetConsideredRows(pCtrl, FALSE, nFirst, nLast);
    CXTPReportRows* pRows = pCtrl->GetRows();
    for (int i = nFirst; i <= nLast; ++i)
    {
        CXTPReportRecord* pRecord = pRows->GetAt(i)->GetRecord();
        if (CellText(pRecord, nColumn) == strName)
            records.push_back(pRecord);
    }
    return records;
}

// The symbol is turned into the stock's name first, because that is what StockName puts in the
// cell. Rows scrolled out of view do not count.
BOOL CReportData::UsesSymbol(COvkReportCtrl* pCtrl, COrderHelper*, CStockKeyCache* pCache, LPCTSTR pszSymbol)
{
    const int nColumn = GetStockColumn();
    if (nColumn < 0 || pCtrl == NULL || pCache == NULL || pszSymbol == NULL)
        return FALSE;
    CStockKey* pStock = pCache->FindByName(pszSymbol);
    if (pStock == NULL)
        return FALSE;
    return !RecordsShowing(pCtrl, nColumn, pStock->GetName()).empty();
}

BOOL CReportData::OnQuoteNotify(COvkReportCtrl* pCtrl, COrderHelper*, CStockKeyCache* pCache, LPCTSTR pszSymbol, int nScheme)
{
    const int nColumn = GetStockColumn();
    // Without a stock column there is nothing to refresh, which counts as success; in UsesSymbol
    // the same case gives FALSE.
    if (nColumn < 0)
        return TRUE;
    if (pCtrl == NULL || pCache == NULL || pszSymbol == NULL)
        return FALSE;
    CStockKey* pStock = pCache->FindByName(pszSymbol);
    if (pStock == NULL)
        return FALSE;
    for (CXTPReportRecord* pRecord : RecordsShowing(pCtrl, nColumn, pStock->GetName()))
        UpdateQuoteCells(pRecord, pStock, nScheme);
    pCtrl->RedrawControl();
    return TRUE;
}

BOOL CReportData::RefreshVisibleQuotes(COvkReportCtrl* pCtrl, COrderHelper*, CStockKeyCache* pCache, int nScheme)
{
    const int nColumn = GetStockColumn();
    if (nColumn < 0)
        return TRUE;
    if (pCtrl == NULL || pCache == NULL)
        return FALSE;
    int nFirst = 0, nLast = -1;
    GetConsideredRows(pCtrl, TRUE, nFirst, nLast);
    CXTPReportRows* pRows = pCtrl->GetRows();
    for (int i = nFirst; i <= nLast; ++i)
    {
        CXTPReportRecord* pRecord = pRows->GetAt(i)->GetRecord();
        const CString strName = CellText(pRecord, nColumn);
        CStockKey* pStock = strName.IsEmpty() ? NULL : pCache->FindByName(strName);
        if (pStock == NULL)
            continue;
        // Comes before UpdateQuoteCells so that the cells are built from the stock after its
        // update.
        pStock->UpdateQuote();
        UpdateQuoteCells(pRecord, pStock, nScheme);
    }
    pCtrl->RedrawControl();
    return TRUE;
}

// Needs the paint manager installed by Setup and returns quietly without it. The ids count from
// the report's base: with a base of 100 this uses 108 to 113, and GetSummaryColor uses 100 to 107.
void CReportData::ApplyColors(COvkReportCtrl* pCtrl, int nScheme)
{
    COvkReportPaintManager* pPaint = pCtrl != NULL ? dynamic_cast<COvkReportPaintManager*>(pCtrl->GetPaintManager()) : NULL;
    if (pPaint == NULL)
        return;
    const int b = GetColorBase();
    pPaint->m_clrCaptionText = CReportScheme::GetColor(b + 10, nScheme);
    pPaint->SetHeaderGradient(CReportScheme::GetColor(b + 8, nScheme), CReportScheme::GetColor(b + 9, nScheme));
    pPaint->SetDividerColor(CReportScheme::GetColor(b + 11, nScheme));
    pPaint->SetRowColors(CReportScheme::GetColor(b + 12, nScheme), CReportScheme::GetColor(b + 13, nScheme));
}

COLORREF CReportData::GetSummaryColor(UINT nCaption, int nScheme, BOOL bNonNegative)
{
    const int b = GetColorBase();
    int nId = 1;
    switch (nCaption)
    {
    case 50011: nId = b; break;
    case 50012: nId = b + 1; break;
    case 50013: nId = b + 2; break;
    case 50014: nId = b + 3; break;
    case 50015: nId = bNonNegative ? b + 4 : b + 5; break;
    case 50016: nId = bNonNegative ? b + 6 : b + 7; break;
    default: break;
    }
    return CReportScheme::GetColor(nId, nScheme);
}

BOOL CReportData::SetupPaintManager(COvkReportCtrl* pCtrl)
{
    COvkReportPaintManager* pPaint = new COvkReportPaintManager;
    pCtrl->SetPaintManager(pPaint);
    CFontEntry* pFont = GetReportTextFont();
    if (pFont != NULL && pFont->GetFont() != NULL)
    {
        LOGFONT lf = {};
        pFont->GetFont()->GetLogFont(&lf);
        // Text and captions share one font, so the widths FitColumns measures with the text font
        // also hold for captions drawn with the caption font. Without a report font the kit's own
        // fonts stay.
        pPaint->SetTextFont(lf);
        pPaint->SetCaptionFont(lf);
    }
    pPaint->SetGridStyle(TRUE, 0);
    pPaint->SetGridStyle(FALSE, 0);
    return TRUE;
}

BOOL CReportData::SetupHeader(COvkReportCtrl* pCtrl)
{
    pCtrl->SetReportHeader(new COvkReportHeader(pCtrl, pCtrl->GetColumns(), 1));
    return TRUE;
}

BOOL CReportData::SetupColumnTable(COvkReportCtrl* pCtrl, const ReportColumnDef* pColumns, int nCount)
{
    for (int i = 0; i < nCount; ++i)
    {
        const ReportColumnDef& def = pColumns[i];
        if (def.pClass == NULL)
            return FALSE;
        COvkReportColumn* pColumn = dynamic_cast<COvkReportColumn*>(def.pClass->CreateObject());
        if (pColumn == NULL)
            return FALSE;
        if (!pColumn->Init(def.nItemIndex, LoadText(def.nCaptionId), def.nWidth, TRUE, def.nIconId, def.nFlag1,
                           def.nAlignment, def.nEditable, def.nFlag2))
        {
            delete pColumn;
            return FALSE;
        }
        pCtrl->AddColumn(pColumn);
    }
    return TRUE;
}

CString CReportData::LoadText(UINT nID)
{
    CString str;
    str.LoadString(nID);
    return str;
}

CString CReportData::TimeText(time_t t)
{
    // Zero stands for no time and leaves the cell blank instead of showing the epoch.
    if (t == 0)
        return CString();
    return CTime(t).Format("%H:%M:%S");
}

CString CReportData::SideText(char cSide)
{
    return cSide == 'B' ? LoadText(37200) : cSide == 'S' ? LoadText(37201) : CString();
}

CString CReportData::KindText(int nTradeType, char cSide)
{
    CString strKind;
    switch (nTradeType)
    {
    case 0: strKind = LoadText(37202); break;
    case 5: strKind = LoadText(37203); break;
    case 6: strKind = LoadText(37204); break;
    default: break;
    }
    // An unlisted trade type gives the side text alone.
    return strKind + SideText(cSide);
}

CString CReportData::DisplayNumber(const CString& strNumber)
{
    return COrder::ConvertNumber(strNumber, -1);
}

CString CReportData::QuantityText(int nShares, int nOddLot)
{
    CString strNumber;
    // Odd lots show the share count after an @, other orders whole thousands: 250 becomes @250 and
    // 5000 becomes 5, and a remainder below a thousand is dropped.
    if (nOddLot == 1)
    {
        strNumber.Format("%d", nShares);
        return "@" + DisplayNumber(strNumber);
    }
    strNumber.Format("%d", nShares / 1000);
    return DisplayNumber(strNumber);
}

CString CReportData::NoteText(int nNote)
{
    return nNote == 1 ? LoadText(50354) : nNote == 2 ? LoadText(50353) : CString();
}

CString CReportData::StatusText(int nStatus)
{
    switch (nStatus)
    {
    case 500: return LoadText(50350);
    case 501: return LoadText(50351);
    case 502: return LoadText(50352);
    default: return CString();
    }
}

CString CReportData::SourceText(const CString& strSource)
{
    CQuoteDataMgr* pQuotes = GetQuoteDataMgr();
    CString strName;
    if (pQuotes != NULL && pQuotes->GetTradeName(0, strSource, strName))
        return strName;
    return "--";
}

CString CReportData::CurrentPriceText(CStockKey* pStock)
{
    CString strText;
    if (pStock == NULL || pStock->GetFieldString(48, strText, 0) <= 0)
        return "--";
    return strText;
}

CString CReportData::StockName(CStockKey* pStock, const CString& strCode)
{
    return pStock != NULL ? pStock->GetName() : strCode;
}

CString CReportData::StockLink(CStockKey* pStock, const CString& strCode)
{
    if (pStock == NULL)
        return strCode;
    char szID[64] = {0};
    pStock->GetID(szID);
    return szID[0] != 0 ? CString(szID) : strCode;
}

// Stores a colour for both schemes, so that a later change of scheme needs a new index and no new
// lookup. SetColorAt works on the scheme index set just before it, and the last call picks the
// scheme in use, so the order must stay.
void CReportData::SetCellColor(CAuthMatchReportRecordItemText* pItem, int nColorId, int nScheme)
{
    pItem->SetSchemeIndex(CReportScheme::Dark);
    pItem->SetColorAt(CReportScheme::GetColor(nColorId, CReportScheme::Dark));
    pItem->SetSchemeIndex(CReportScheme::Light);
    pItem->SetColorAt(CReportScheme::GetColor(nColorId, CReportScheme::Light));
    pItem->SetSchemeIndex(nScheme);
}

CAuthMatchReportRecordItemText* CReportData::AddCell(CXTPReportRecord* pRecord, LPCTSTR pszText, int nColorId, int nScheme)
{
    CAuthMatchReportRecordItemText* pItem = new CAuthMatchReportRecordItemText(pszText, 2);
    SetCellColor(pItem, nColorId, nScheme);
    pRecord->AddItem(pItem);
    return pItem;
}

int CReportData::ChangeColor(CStockKey* pStock, int nUp, int nSame, int nDown)
{
    if (pStock == NULL)
        return nSame;
    const INT32 nChange = pStock->GetField(78);
    // Tested before the sign, as the marker for a missing value could otherwise count as a rise or
    // a fall.
    if (nChange == OVSTOCK_NOVALUE)
        return nSame;
    return nChange > 0 ? nUp : nChange < 0 ? nDown : nSame;
}
