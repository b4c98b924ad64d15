// CQuotePaneWnd printing: the whole list as a table over column groups and row pages at scale
// 3, every value collected once before the first page; and the screen layout drawn into
// another DC.
#include "QuotePaneWnd.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "BackBuffer.h"
#include "ColorSet.h"
#include "ColumnTitle.h"
#include "DrawPrimitives.h"
#include "FontEntry.h"
#include "Lookups.h"
#include "MarketDataCalls.h"
#include "QuoteModeData.h"
#include "QuoteRowModel.h"
#include "SortDialogs.h"
#include "StockList.h"
#include "ovStock.h"

namespace
{
const int kPrintScale = 3;
// Marks a field without a value. It lies outside the range real values use, so code that keeps it
// can tell missing from 0.
const INT32 kNoValue = (INT32)0x80000000;

// Picks the alignment in PrintCell: listed fields go left, others right. It counts only for cells
// printed as plain framed text, since the special cells pass their own alignment.
BOOL IsTextField(int nField)
{
    static const int fields[] = {1, 2, 81, 99, 100, 134, 135, 155, 156, 157, 164};
    return std::find(std::begin(fields), std::end(fields), nField) != std::end(fields);
}

// A cell framed in black, its text one unit inside, single line and vertically centred.
void FramedText(CDC* pDC, const CRect& rc, const CString& strText, UINT nAlign, COLORREF crText, BOOL bColored)
{
    const COLORREF crOldText = pDC->GetTextColor();
    const COLORREF crOldBk = pDC->GetBkColor();
    pDC->Draw3dRect(&rc, RGB(0, 0, 0), RGB(0, 0, 0));
    CRect rcText = rc;
    rcText.DeflateRect(1, 1);
    if (bColored)
        pDC->SetTextColor(crText);
    pDC->DrawText(strText, &rcText, nAlign | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    pDC->SetTextColor(crOldText);
    pDC->SetBkColor(crOldBk);
}

// The extremes a print bar is drawn against.
class CPrintRange : public IGaugeRange
{
public:
    CPrintRange(int nMax, int nMin) : m_nMax(nMax), m_nMin(nMin) {}
    int GetRangeMax() const override { return m_nMax; }
    int GetRangeMin() const override { return m_nMin; }

private:
    int m_nMax, m_nMin;
};
}

// ---------------------------------------------------------------------------------------------
// The printing protocol

BOOL CQuotePaneWnd::GetPrintScale(int* pScale)
{
    if (pScale)
        *pScale = kPrintScale;
    return TRUE;
}

// Must run before each new collection, because the vectors are filled by appending. The page
// counts start at 1 rather than 0, since DrawForOutput divides by m_nPrintRowPages.
void CQuotePaneWnd::ResetPrintState()
{
    m_nPrintItems = 0;
    m_nPrintRowsPerPage = 1;
    m_nPrintRowPages = 1;
    m_nPrintLineHeight = 0;
    m_printWidths.clear();
    m_printGroupStarts.clear();
    m_printFields.clear();
    m_printRows.clear();
    m_printValues.clear();
}

// Prepares everything DrawForOutput reads, so it has to run before the first page is drawn. The
// result is column groups times row pages, and at least 1. When the font, list or title is missing
// it returns 1 with no rows collected, and DrawForOutput then returns 0 for that page.
int CQuotePaneWnd::CountPrintPages(int nScale, int nLeft, int nTop, int nWidth, int nHeight, BOOL bPreview, int)
{
    ResetPrintState();
    m_bPrintPreview = bPreview;
    CFontEntry* pFont = GetLargestTextFont();
    if (!pFont || !m_pList || !m_pTitle || nScale < 1)
        return 1;
    const int h = pFont->GetHeight();
    m_nPrintLineHeight = h + 20;
    m_nPrintItems = m_pList->GetCount();
    // At least one row a page, however tall the font.
    m_nPrintRowsPerPage = (nHeight - nTop) / (nScale * m_nPrintLineHeight);
    if (m_nPrintRowsPerPage < 1)
        m_nPrintRowsPerPage = 1;
    // Division rounded up: 45 items at 20 a page give 2 + 1 = 3 row pages, 40 items give exactly
    // 2.
    m_nPrintRowPages = m_nPrintItems / m_nPrintRowsPerPage + (m_nPrintItems % m_nPrintRowsPerPage ? 1 : 0);
    if (m_nPrintRowPages < 1)
        m_nPrintRowPages = 1;
    // The texts are collected first: the print columns are as wide as the widest in the print font.
    CollectPrintData();
    const int nGroups = PlanPrintColumns(nWidth - nLeft, nScale);
    return (nGroups > 0 ? nGroups : 1) * m_nPrintRowPages;
}

// Fills m_printWidths (unscaled) and m_printGroupStarts, and returns the number of groups. The
// starts end with nColumns as a sentinel, so group g covers the columns from starts[g] up to, not
// including, starts[g + 1].
int CQuotePaneWnd::PlanPrintColumns(int nPageWidth, int nScale)
{
    CQuoteModeData* pSettings = GetSettings();
    CFontEntry* pFont = GetLargestTextFont();
    const int nColumns = m_pTitle ? m_pTitle->GetColumnCount() : 0;
    if (!pSettings || !pFont || nColumns <= 0)
        return 0;
    // FitColumnWidths writes its result into the settings that the screen also uses, so the
    // present widths are saved here and copied back once the print widths are taken.
    CUIntArray screenWidths;
    screenWidths.Copy(pSettings->GetColumnWidths());
    FitColumnWidths(pFont, TRUE);
    m_printWidths.assign(nColumns, 0);
    for (int i = 0; i < nColumns && i < pSettings->GetColumnWidthCount(); ++i)
        m_printWidths[i] = (int)pSettings->GetColumnWidths()[i];
    const int nCharWidth = pFont->GetLetterWidth() > 0 ? pFont->GetLetterWidth() : pFont->GetDigitWidth();
    m_printGroupStarts.push_back(0);
    int nRunning = 1;
    for (int i = 0; i < nColumns; ++i)
    {
        char szName[128] = "";
        m_pTitle->GetFieldName(0, i, szName, sizeof(szName));
        // The caption's width is estimated as characters times letter width plus 20, while cell
        // texts below are measured exactly. The wider of fitted width, caption and widest text
        // wins.
        const int nCaption = (int)strlen(szName) * nCharWidth + 20;
        if (m_printWidths[i] < nCaption)
            m_printWidths[i] = nCaption;
        // Every collected row holds one text per title column, so row[i] is valid as long as the
        // title does not change between collecting and planning.
        for (const std::vector<CString>& row : m_printRows)
        {
            const int nText = pFont->GetTextExtent(NULL, row[i]).cx + 6;
            if (m_printWidths[i] < nText)
                m_printWidths[i] = nText;
        }
        // With a page width of 1000, scale 3 and widths 100, 150 and 120, the sum runs 301, 751,
        // 1111. The third column passes the limit and opens a new group with 360, giving starts 0,
        // 2, 3 and thus two groups.
        nRunning += nScale * m_printWidths[i];
        // The second condition keeps a group from being empty: a column wider than the page stays
        // in the group it opened, and the next column starts another.
        if (nRunning >= nPageWidth && i > m_printGroupStarts.back())
        {
            m_printGroupStarts.push_back(i);
            nRunning = nScale * m_printWidths[i];
        }
    }
    m_printGroupStarts.push_back(nColumns);
    // The screen keeps its widths as they were (fitted to its fonts, or set by hand).
    pSettings->GetColumnWidths().Copy(screenWidths);
    for (int g = 0; g < GetGridCount(); ++g)
        m_grids[g].SetColumns(&pSettings->GetColumnWidths());
    return (int)m_printGroupStarts.size() - 1;
}

// Fills m_printFields once, then m_printRows and m_printValues row by row. The texts serve both
// the column widths and the cells; the raw numbers serve the cells that draw marks, bars or
// colours. Pages are later drawn from these copies, so quotes arriving during printing do not
// change the collected values.
void CQuotePaneWnd::CollectPrintData()
{
    const int nColumns = m_pTitle ? m_pTitle->GetColumnCount() : 0;
    if (!m_pList || nColumns <= 0)
        return;
    for (int i = 0; i < nColumns; ++i)
        m_printFields.push_back(m_pTitle->GetFieldID(0, i));
    // Every item of the list is loaded, not only the screen's.
    char* pszIDs = m_pList->JoinSymbolIDs(NULL);
    if (pszIDs)
    {
        // DoModal holds the collection until the load dialog closes, and runs only if Start
        // succeeded. The joined IDs belong to this method and are released after the dialog is
        // done with them.
        CLoadProgressDlg dlg(m_pList->GetCount(), this);
        if (GetMarketDataCalls().BackProcAllItems && dlg.Start(pszIDs))
            dlg.DoModal();
        CStockList::FreeIDs(pszIDs);
    }
    // The list's quotes renewed after the load: stock objects for the items that lack one, the
    // current quotes of every item.
    m_pList->FetchSnapshots(NULL, TRUE);
    CQuoteRowModel model;
    CDWordArray indexes;
    // Rows are taken in the pane's row order, each pointing to its item through nListIndex, so the
    // print follows the order on screen rather than that of the list.
    for (int r = 0; r < m_nRowCount; ++r)
        indexes.Add((DWORD)m_pRows[r].nListIndex);
    model.BuildFromFields(m_pList, m_printFields.data(), (int)m_printFields.size(), indexes);
    for (int r = 0; r < m_nRowCount; ++r)
    {
        const int nIndex = m_pRows[r].nListIndex;
        CStockKey* pKey = m_pList->GetStockKey(nIndex);
        // An item without a key adds nothing to either vector. The two stay parallel, but a print
        // row number may then be smaller than the pane's row number.
        if (!pKey)
            continue;
        model.UpdateRow(pKey, nIndex, NULL, FALSE);
        std::vector<CString> texts;
        std::map<int, PrintValues> values;
        for (int c = 0; c < nColumns; ++c)
        {
            const int nField = m_printFields[c];
            CString strText;
            model.GetCellText(nIndex, nField, strText);
            texts.push_back(strText);
            // The same field may stand in several columns: its text is added for each column, its
            // numbers are worked out only once per row.
            if (values.count(nField))
                continue;
            PrintValues v = {{0, 0, 0}, CString()};
            // Turns a missing value into 0, which the drawing code treats as no price or an empty
            // gauge. Fields 78 and 80 bypass it, because their cells must still recognise kNoValue
            // to print "--".
            auto Raw = [&](int f) { const INT32 n = pKey->GetField(f); return n == kNoValue ? 0L : (long)n; };
            switch (nField)
            {
            case 48: v.v[0] = Raw(5), v.v[1] = Raw(82), v.v[2] = Raw(48); break;
            case 103: v.v[0] = Raw(103), v.v[1] = Raw(5), v.v[2] = Raw(82); break;
            case 78: v.v[0] = (long)pKey->GetField(78); break;
            case 80: v.v[0] = (long)pKey->GetField(80); break;
            case 161: v.v[0] = Raw(79); break;
            case 159:
            case 160:
            {
                double d = 0;
                // One call yields both the text that field 159 prints and the number that field
                // 160 draws as a gauge, cut to a whole number.
                ComputeStockValueRatio(nIndex, v.strText, d);
                v.v[0] = (long)d;
                break;
            }
            default: break;
            }
            values[nField] = v;
        }
        m_printRows.push_back(texts);
        m_printValues.push_back(values);
    }
}

// Draws one cell from the collected data. nRow indexes m_printRows and m_printValues, not the
// pane's rows. Cases that draw themselves return; those that break, and fields without a case, end
// in the plain framed text at the bottom.
void CQuotePaneWnd::PrintCell(CDC* pDC, const CRect& rc, int nField, int nRow, const CString& strText)
{
    CQuoteModeData* pSettings = GetSettings();
    CColorSet* pColors = m_pColorSet ? m_pColorSet : GetFrameColorSet(this);
    CFontEntry* pFont = GetLargestTextFont();
    const COLORREF crUp = pColors ? pColors->GetColor(28) : RGB(255, 0, 0);
    const COLORREF crDown = pColors ? pColors->GetColor(29) : RGB(0, 128, 0);
    const COLORREF crBlack = RGB(0, 0, 0);
    const UINT nAlign = IsTextField(nField) ? DT_LEFT : DT_RIGHT;
    const auto it = m_printValues[nRow].find(nField);
    const PrintValues* pv = it != m_printValues[nRow].end() ? &it->second : NULL;
    switch (nField)
    {
    case 48:
    case 103:
    {
        // Stored: 48 as (5, 82, 48), 103 as (103, 5, 82).
        const long nPrice = pv ? (nField == 48 ? pv->v[2] : pv->v[0]) : 0;
        const long nStatus = pv ? (nField == 48 ? pv->v[0] : pv->v[1]) : 0;
        const long nRef = pv ? (nField == 48 ? pv->v[1] : pv->v[2]) : 0;
        // Price 0 also covers a missing one, so the cell falls back to its plain text without a
        // mark.
        if (nPrice == 0 || pFont == NULL)
            break;
        // The mark two units from the right border, the price left of it in the mark's colour.
        CRect rcInner = rc;
        rcInner.DeflateRect(1, 1);
        rcInner.right -= 2;
        const CRect rcText = DrawCompareMark(pDC, pFont, rcInner, (int)nStatus, (int)nPrice, (int)nRef, crBlack,
                                             crUp, crDown);
        pDC->Draw3dRect(&rc, crBlack, crBlack);
        // Without a positive reference the price stays black; otherwise 1050 against 1000 takes
        // the up colour, 950 the down colour and 1000 black.
        const COLORREF crOld = pDC->SetTextColor(nRef > 0 && nPrice > nRef   ? crUp
                                                 : nRef > 0 && nPrice < nRef ? crDown
                                                                              : crBlack);
        CRect r = rcText;
        pDC->DrawText(strText, &r, DT_RIGHT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
        pDC->SetTextColor(crOld);
        return;
    }
    case 78:
        PrintChangeCell(pDC, rc, pv ? pv->v[0] : kNoValue, strText, pSettings != NULL && pSettings->GetShowUpDownSymbol(),
                        crUp, crDown);
        return;
    case 80:
    {
        const long v = pv ? pv->v[0] : kNoValue;
        if (v == kNoValue)
        {
            FramedText(pDC, rc, "--", DT_RIGHT, 0, FALSE);
            return;
        }
        // The outer share (10000 - v) x 0.01 in the up colour right of the inner share.
        const double dRight = v == -1 ? 0 : (10000 - v) * 0.01;
        const double dLeft = v == -1 ? 0 : 100 - dRight;
        DrawPercentBar(pDC, rc, m_crPrintDown, dLeft, m_crPrintUp, dRight, RGB(128, 128, 128), TRUE);
        // The bar is given the whole cell rectangle, so the frame is drawn last to remain visible
        // over it.
        FramedText(pDC, rc, "", DT_RIGHT, 0, FALSE);
        return;
    }
    case 126:
        if (strText == "--" || pFont == NULL)
            break;
        {
            CRect rcText = rc;
            rcText.DeflateRect(1, 1);
            DrawSpacedText(pDC, strText, rcText, pFont, crUp);
            FramedText(pDC, rc, "", DT_RIGHT, 0, FALSE);
        }
        return;
    case 159:
        FramedText(pDC, rc, pv ? pv->strText : CString(), DT_RIGHT, 0, FALSE);
        return;
    case 160:
    {
        // The gauge's upper end comes from the pane's own row model, not from the temporary one
        // used for collecting; without a model both ends are 0.
        const CPrintRange range(m_pRowModel ? (int)m_pRowModel->m_nRatioMax : 0, 0);
        DrawGaugeBar(pDC, &range, rc, m_crPrintUp, pv ? (int)pv->v[0] : 0);
        FramedText(pDC, rc, "", DT_RIGHT, 0, FALSE);
        return;
    }
    case 161:
    {
        const CPrintRange range(m_pRowModel ? (int)m_pRowModel->m_nChangeMax : 0,
                                m_pRowModel ? (int)m_pRowModel->m_nChangeMin : 0);
        DrawBalanceGauge(pDC, &range, rc, m_crPrintUp, m_crPrintDown, pv ? (int)pv->v[0] : 0,
                         pColors ? pColors->GetColor(302) : RGB(255, 255, 255));
        FramedText(pDC, rc, "", DT_RIGHT, 0, FALSE);
        return;
    }
    default:
        break;
    }
    FramedText(pDC, rc, strText, nAlign, 0, FALSE);
}

void CQuotePaneWnd::PrintChangeCell(CDC* pDC, const CRect& rc, long v, const CString& strText, BOOL bMarks,
                                    COLORREF crUp, COLORREF crDown)
{
    // The marker and anything below -100000 print as "--", whatever strText holds.
    if (v == kNoValue || v < -100000)
    {
        FramedText(pDC, rc, "--", DT_RIGHT, 0, FALSE);
        return;
    }
    if (v == 0)
    {
        FramedText(pDC, rc, "0.00", DT_RIGHT, 0, FALSE);
        return;
    }
    // Values from -100000 to -10000 are neither up nor down: they print strText without a triangle
    // and in the DC's current colour.
    const BOOL bUp = v >= 1, bDown = v >= -9999 && v <= -1;
    // A band as high as the font, vertically centred; the triangle at its left, the text right of it.
    CFontEntry* pFont = GetLargestTextFont();
    // In a cell 40 high with a font of 20, h is 20 and the band runs from 10 to 30. The triangle
    // is then 10 in size, from 15 to 25, centred on the same line as the text.
    const int h = std::min((int)rc.Height() - 2, pFont ? pFont->GetHeight() : (int)rc.Height() - 2);
    CRect rcBand(rc.left + 1, rc.top + (rc.Height() - h) / 2, rc.right - 1, rc.top + (rc.Height() - h) / 2 + h);
    if ((bUp || bDown) && bMarks)
    {
        const int s = std::max(4, h / 2);
        const CRect rcMark(rcBand.left + 2, rcBand.CenterPoint().y - s / 2, rcBand.left + 2 + s,
                           rcBand.CenterPoint().y - s / 2 + s);
        DrawTriangleMark(pDC, rcMark, bUp ? crUp : crDown, bUp);
        // The text keeps clear of the triangle (an ellipsis when it does not fit).
        rcBand.left = rcMark.right + 1;
    }
    pDC->Draw3dRect(&rc, RGB(0, 0, 0), RGB(0, 0, 0));
    const COLORREF crOld = pDC->SetTextColor(bUp ? crUp : bDown ? crDown : pDC->GetTextColor());
    pDC->DrawText(strText, &rcBand, DT_RIGHT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    pDC->SetTextColor(crOld);
}

// Draws one page, numbered from 1, and returns 0 when there is nothing for that number. nScale
// must be the one given to CountPrintPages, because the column groups were cut to fit the page at
// that scale.
int CQuotePaneWnd::DrawForOutput(CDC* pDC, int nScale, int nPage, int, int, int, int)
{
    if (!pDC || m_printRows.empty() || m_printGroupStarts.size() < 2 || nPage < 1)
        return 0;
    // All row pages of one column group come before the next group. With 3 row pages and 2 groups,
    // page 5 gives group 1 and row page 1, the second of each; page 7 gives group 2 and is
    // refused.
    const int nGroup = (nPage - 1) / m_nPrintRowPages;
    const int nRowPage = (nPage - 1) % m_nPrintRowPages;
    if (nGroup >= (int)m_printGroupStarts.size() - 1)
        return 0;
    const int nFirstRow = m_nPrintRowsPerPage * nRowPage;
    // The last row page may be short: with 45 rows at 20 a page it covers rows 40 to 44.
    const int nEndRow = std::min(nFirstRow + m_nPrintRowsPerPage, (int)m_printRows.size());
    const int nFirstCol = m_printGroupStarts[nGroup], nEndCol = m_printGroupStarts[nGroup + 1];

    // Print colours: the scheme's on a preview or a device of many colours, fixed ones else.
    CColorSet* pColors = m_pColorSet ? m_pColorSet : GetFrameColorSet(this);
    // A non-zero m_nPrintColors overrides the device. GetDeviceCaps reports -1 for NUMCOLORS on
    // devices deeper than 8 bits per pixel, hence the test for a negative count below.
    const int nColors = m_nPrintColors != 0 ? m_nPrintColors : pDC->GetDeviceCaps(NUMCOLORS);
    if (m_bPrintPreview || nColors < 0 || nColors > 256)
    {
        m_crPrintUp = pColors ? pColors->GetColor(28) : RGB(255, 0, 0);
        m_crPrintDown = pColors ? pColors->GetColor(33) : RGB(0, 128, 0);
    }
    else
    {
        m_crPrintUp = RGB(237, 27, 35);
        m_crPrintDown = RGB(186, 217, 128);
    }
    CFontEntry* pFont = GetLargestTextFont();
    CFont* pOldFont = pFont && pFont->GetFont() ? pDC->SelectObject(pFont->GetFont()) : NULL;
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF crOldText = pDC->SetTextColor(RGB(0, 0, 0));
    // The page is laid out in screen units and scaled to the device.
    const int nSaved = pDC->SaveDC();
    // GDI ignores the extent calls in fixed modes such as MM_TEXT, so this mode comes first. One
    // unit then covers nScale device units: at scale 3, x = 100 lands on device position 300.
    pDC->SetMapMode(MM_ANISOTROPIC);
    pDC->SetWindowExt(1, 1);
    pDC->SetViewportExt(nScale, nScale);
    const int h = m_nPrintLineHeight;
    int x = 0;
    // The captions are repeated at the top of every page, for the columns of its group only; the
    // rows start one line height below.
    for (int c = nFirstCol; c < nEndCol; ++c)
    {
        char szName[128] = "";
        m_pTitle->GetFieldName(0, c, szName, sizeof(szName));
        FramedText(pDC, CRect(x, 0, x + m_printWidths[c], h), szName, DT_LEFT, 0, FALSE);
        x += m_printWidths[c];
    }
    int y = h;
    for (int r = nFirstRow; r < nEndRow; ++r, y += h)
    {
        x = 0;
        for (int c = nFirstCol; c < nEndCol; ++c)
        {
            PrintCell(pDC, CRect(x, y, x + m_printWidths[c], y + h), m_printFields[c], r, m_printRows[r][c]);
            x += m_printWidths[c];
        }
    }
    pDC->RestoreDC(nSaved);
    pDC->SetTextColor(crOldText);
    pDC->SetBkMode(nOldMode);
    if (pOldFont)
        pDC->SelectObject(pOldFont);
    return 1;
}

// ---------------------------------------------------------------------------------------------
// The screen layout into another DC

void CQuotePaneWnd::DrawScreenImage(CDC* pDC, int nScale, BOOL bAlwaysArrows)
{
    CQuoteModeData* pSettings = GetSettings();
    Draw(pDC);
    if (!pSettings)
        return;
    // Children paint from their own 0, 0, so the viewport origin is moved to the child's place and
    // put back afterwards. That origin is in device units, hence the factor: a child at 40, 10
    // moves it by 120, 30 at scale 3. The child's own WS_VISIBLE style is tested, which does not
    // depend on whether its parent is shown.
    auto At = [&](CWnd& wnd, auto&& paint) {
        if (!wnd.GetSafeHwnd() || !(wnd.GetStyle() & WS_VISIBLE))
            return;
        CRect rc;
        wnd.GetWindowRect(&rc);
        ScreenToClient(&rc);
        const CPoint old = pDC->GetViewportOrg();
        pDC->SetViewportOrg(old.x + rc.left * nScale, old.y + rc.top * nScale);
        paint(rc);
        pDC->SetViewportOrg(old);
    };
    // Goes over all grid slots rather than GetGridCount; slots without a visible window are passed
    // over by At.
    for (int g = 0; g < QUOTE_MAX_GRIDS; ++g)
        At(m_grids[g], [&](const CRect&) { m_grids[g].DrawAll(pDC); });
    // bAlwaysArrows lifts only the need for a shown header; the columns must still overflow.
    if (ColumnsOverflow() && (bAlwaysArrows || pSettings->GetShowHeader()))
    {
        At(m_shiftRight, [&](const CRect& rc) {
            m_shiftRight.Paint(pDC, CRect(0, 0, rc.Width(), rc.Height()), m_shiftRight.IsWindowEnabled(), FALSE);
        });
        At(m_shiftLeft, [&](const CRect& rc) {
            m_shiftLeft.Paint(pDC, CRect(0, 0, rc.Width(), rc.Height()), m_shiftLeft.IsWindowEnabled(), FALSE);
        });
    }
    if (NeedsScrolling())
    {
        At(m_rotate, [&](const CRect&) { m_rotate.Printing(pDC); });
        At(m_scroll, [&](const CRect&) { m_scroll.Printing(pDC); });
    }
}

int CQuotePaneWnd::DrawTo(CDC* pDC, int nScale)
{
    if (!pDC)
        return 0;
    CRect rc;
    GetClientRect(&rc);
    // One buffer shared by all calls and all panes, so its content is good only until the next
    // call; it is filled and copied out at once.
    static CBackBuffer s_buffer;
    CDC* pBuffer = s_buffer.GetDC(rc.Width(), rc.Height(), FALSE);
    if (!pBuffer)
    {
        DrawScreenImage(pDC, nScale, FALSE);
        return 1;
    }
    // The buffer is painted at scale 1, and nScale counts only when no buffer could be had. Any
    // enlargement of the copied image comes from the mapping set in pDC.
    DrawScreenImage(pBuffer, 1, FALSE);
    pDC->BitBlt(rc.left, rc.top, rc.Width(), rc.Height(), pBuffer, 0, 0, SRCCOPY);
    return 1;
}

// Unlike DrawTo, this paints straight into the DC without a buffer and shows the shift arrows even
// when the header is hidden.
void CQuotePaneWnd::DrawPaneImage(CDC* pDC, int nScale)
{
    if (pDC)
        DrawScreenImage(pDC, nScale, TRUE);
}
