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
// Device units for each layout unit. GetPrintScale hands it out, while the counting and drawing
// methods work with the nScale they are passed.
const int kPrintScale = 3;
// The smallest INT32 marks a field without a value. CollectPrintData turns it into 0 for most
// fields but keeps it for 78 and 80, where PrintCell must tell "no value" from zero.
const INT32 kNoValue = (INT32)0x80000000;

// Tells which field ids are aligned left. PrintCell consults it just for cells that reach its last
// line, since the special cases align right themselves.
BOOL IsTextField(int nField)
{
    static const int fields[] = {1, 2, 81, 99, 100, 134, 135, 155, 156, 157, 164};
    return std::find(std::begin(fields), std::end(fields), nField) != std::end(fields);
}

// A cell framed in black, its text one unit inside, single line and vertically centred.
void FramedText(CDC* pDC, const CRect& rc, const CString& strText, UINT nAlign, COLORREF crText, BOOL bColored)
{
    // Draw3dRect paints its edges with the background colour, so both colours are saved here and
    // put back for the next cell.
    const COLORREF crOldText = pDC->GetTextColor();
    const COLORREF crOldBk = pDC->GetBkColor();
    pDC->Draw3dRect(&rc, RGB(0, 0, 0), RGB(0, 0, 0));
    CRect rcText = rc;
    rcText.DeflateRect(1, 1);
    // Without bColored the text keeps the DC's current colour, which DrawForOutput has set to
    // black, and crText is ignored.
    if (bColored)
        pDC->SetTextColor(crText);
    pDC->DrawText(strText, &rcText, nAlign | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    pDC->SetTextColor(crOldText);
    pDC->SetBkColor(crOldBk);
}

// Draws a bar from the left over the given share of the cell, inset by 2 units. In a cell 104 wide
// the inner width is 100, so a ratio of 0.25 gives 25 units. Ratios above 1 fill the inner width,
// and a bar that truncates to zero width is not drawn.
void FillBar(CDC* pDC, const CRect& rcCell, double dRatio, COLORREF crBar)
{
    if (dRatio <= 0)
        return;
    if (dRatio > 1)
        dRatio = 1;
    CRect rc = rcCell;
    rc.DeflateRect(2, 2);
    rc.right = rc.left + (int)(rc.Width() * dRatio);
    if (rc.right > rc.left)
        pDC->FillSolidRect(&rc, crBar);
}
}

// ---------------------------------------------------------------------------------------------
// The printing protocol

BOOL CQuotePaneWnd::GetPrintScale(int* pScale)
{
    if (pScale)
        *pScale = kPrintScale;
    return TRUE;
}

// Empties the results of the last count. The row counts go back to 1 instead of 0 because both
// serve as divisors, and the empty vectors make DrawForOutput return 0 until a new count has
// filled them.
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

// Prepares the whole job and returns its page count, so it has to run before DrawForOutput, which
// reads the rows, widths and groups stored here. The count is column groups times row pages: 2
// groups over 3 row pages make 6 pages. Without a font, list or title it answers 1 and leaves the
// print data empty.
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
    // This minimum also keeps the divisor of the next division above zero.
    if (m_nPrintRowsPerPage < 1)
        m_nPrintRowsPerPage = 1;
    // Rounds up: 60 items at 25 a page give 2 full pages and one for the remaining 10. An empty
    // list gives 0, which is raised to 1 below.
    m_nPrintRowPages = m_nPrintItems / m_nPrintRowsPerPage + (m_nPrintItems % m_nPrintRowsPerPage ? 1 : 0);
    if (m_nPrintRowPages < 1)
        m_nPrintRowPages = 1;
    // The texts are collected first: the print columns are as wide as the widest in the print font.
    CollectPrintData();
    const int nGroups = PlanPrintColumns(nWidth - nLeft, nScale);
    return (nGroups > 0 ? nGroups : 1) * m_nPrintRowPages;
}

// Chooses the print widths and cuts the columns into groups that go on separate pages.
// m_printGroupStarts receives the first column of each group and at the end nColumns as a closing
// mark, so group g runs from entry g up to, but not including, entry g + 1. The return value is
// the number of groups, or 0 when nothing can be planned.
int CQuotePaneWnd::PlanPrintColumns(int nPageWidth, int nScale)
{
    CQuoteModeData* pSettings = GetSettings();
    CFontEntry* pFont = GetLargestTextFont();
    const int nColumns = m_pTitle ? m_pTitle->GetColumnCount() : 0;
    if (!pSettings || !pFont || nColumns <= 0)
        return 0;
    // These widths belong to the screen too, so they are copied before the fitting call and
    // written back once the print widths are settled.
    CUIntArray screenWidths;
    screenWidths.Copy(pSettings->GetColumnWidths());
    FitColumnWidths(pFont, TRUE);
    m_printWidths.assign(nColumns, 0);
    // Bounded by both counts: a column with no stored width stays at 0 here and gets its width
    // from the caption and texts below.
    for (int i = 0; i < nColumns && i < pSettings->GetColumnWidthCount(); ++i)
        m_printWidths[i] = (int)pSettings->GetColumnWidths()[i];
    // The caption is estimated as its length times one character width plus 20 units; the digit
    // width stands in when the font reports no letter width.
    const int nCharWidth = pFont->GetLetterWidth() > 0 ? pFont->GetLetterWidth() : pFont->GetDigitWidth();
    m_printGroupStarts.push_back(0);
    int nRunning = 1;
    for (int i = 0; i < nColumns; ++i)
    {
        char szName[128] = "";
        m_pTitle->GetFieldName(0, i, szName, sizeof(szName));
        const int nCaption = (int)strlen(szName) * nCharWidth + 20;
        if (m_printWidths[i] < nCaption)
            m_printWidths[i] = nCaption;
        // Indexing row[i] relies on CollectPrintData having stored exactly one text per column in
        // each row.
        for (const std::vector<CString>& row : m_printRows)
        {
            const int nText = pFont->GetTextExtent(NULL, row[i]).cx + 6;
            if (m_printWidths[i] < nText)
                m_printWidths[i] = nText;
        }
        // Widths are in layout units and the page width in device units, hence the scale. With a
        // page of 2000, scale 3 and widths 200, 300 and 250, the total runs 601, 1501, 2251; the
        // third column passes the limit, opens a new group and restarts the total at 750.
        nRunning += nScale * m_printWidths[i];
        // The second test keeps a column that is wider than the page as the first of its group,
        // instead of starting an empty group before it.
        if (nRunning >= nPageWidth && i > m_printGroupStarts.back())
        {
            m_printGroupStarts.push_back(i);
            nRunning = nScale * m_printWidths[i];
        }
    }
    m_printGroupStarts.push_back(nColumns);
    // The screen keeps its widths as they were (fitted to its fonts, or set by hand).
    pSettings->GetColumnWidths().Copy(screenWidths);
    // The grids are given the restored array again, so that they lay out with the screen's widths.
    for (int g = 0; g < GetGridCount(); ++g)
        m_grids[g].SetColumns(&pSettings->GetColumnWidths());
    return (int)m_printGroupStarts.size() - 1;
}

// Fills m_printFields, then one entry in m_printRows and one in m_printValues for each row. The
// two are pushed together, and a row without a key is skipped in both, so one index serves for the
// texts and the raw values in PrintCell.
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
        // DoModal returns only when the dialog has closed, so the id string stays valid while the
        // dialog works and is released afterwards through the list's own FreeIDs.
        CSortRunDlg dlg(m_pList->GetCount(), this);
        if (GetMarketDataCalls().BackProcAllItems && dlg.Start(pszIDs))
            dlg.DoModal();
        CStockList::FreeIDs(pszIDs);
    }
    CUIntArray all;
    for (int i = 0; i < m_pList->GetCount(); ++i)
        all.Add((UINT)i);
    // The keys are created for every index before the snapshots are fetched and before GetStockKey
    // reads them below.
    m_pList->CreateStockKeys(&all);
    m_pList->FetchSnapshots(&all, TRUE);
    CQuoteRowModel model;
    CDWordArray indexes;
    // Rows are taken in the pane's current row order; nListIndex leads from a row to its item in
    // the list.
    for (int r = 0; r < m_nRowCount; ++r)
        indexes.Add((DWORD)m_pRows[r].nListIndex);
    model.BuildFromFields(m_pList, m_printFields.data(), (int)m_printFields.size(), indexes);
    for (int r = 0; r < m_nRowCount; ++r)
    {
        const int nIndex = m_pRows[r].nListIndex;
        CStockKey* pKey = m_pList->GetStockKey(nIndex);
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
            // A field shown in two columns needs its values once. The text has already been added
            // above, so the row still has one text per column.
            if (values.count(nField))
                continue;
            PrintValues v = {{0, 0, 0}, CString()};
            // Turns the no-value mark into 0, which PrintCell treats as nothing to compare or
            // draw.
            auto Raw = [&](int f) { const INT32 n = pKey->GetField(f); return n == kNoValue ? 0L : (long)n; };
            switch (nField)
            {
            // The slots differ between these two cases and must match PrintCell: field 48 compares
            // slot 2 with slot 0, field 103 compares slot 0 with slot 1.
            case 48: v.v[0] = Raw(5), v.v[1] = Raw(82), v.v[2] = Raw(48); break;
            case 103: v.v[0] = Raw(103), v.v[1] = Raw(5), v.v[2] = Raw(82); break;
            // Read without Raw, so that the no-value mark survives and prints as "--".
            case 78: v.v[0] = (long)pKey->GetField(78); break;
            case 80: v.v[0] = (long)pKey->GetField(80); break;
            case 161: v.v[0] = Raw(79); break;
            case 159:
            case 160:
            {
                double d = 0;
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

// Paints one cell from the values collected under the same row index. Fields with their own look
// draw and return; the others, and prices that get no colour, leave the switch and end as plain
// framed text. nRow must be a valid index into m_printValues, which DrawForOutput ensures by its
// row limits.
void CQuotePaneWnd::PrintCell(CDC* pDC, const CRect& rc, int nField, int nRow, const CString& strText)
{
    CQuoteModeData* pSettings = GetSettings();
    CColorSet* pColors = m_pColorSet ? m_pColorSet : GetFrameColorSet(this);
    const COLORREF crUp = pColors ? pColors->GetColor(28) : RGB(255, 0, 0);
    const COLORREF crDown = pColors ? pColors->GetColor(29) : RGB(0, 128, 0);
    const UINT nAlign = IsTextField(nField) ? DT_LEFT : DT_RIGHT;
    const auto it = m_printValues[nRow].find(nField);
    const PrintValues* pv = it != m_printValues[nRow].end() ? &it->second : NULL;
    switch (nField)
    {
    case 48:
    case 103:
    {
        const long nPrice = nField == 48 ? (pv ? pv->v[2] : 0) : (pv ? pv->v[0] : 0);
        const long nRef = nField == 48 ? (pv ? pv->v[0] : 0) : (pv ? pv->v[1] : 0);
        // Colour needs two known values that differ: 10500 against 10000 prints in the up colour,
        // while equal or zero values fall through to plain text.
        if (pv && nPrice != 0 && nRef != 0 && nPrice != nRef)
        {
            CRect rcText = rc;
            rcText.right -= 2;
            FramedText(pDC, rcText, strText, DT_RIGHT, nPrice > nRef ? crUp : crDown, TRUE);
            // FramedText framed just the rectangle narrowed by 2 units, so the full cell gets its
            // border here.
            pDC->Draw3dRect(&rc, RGB(0, 0, 0), RGB(0, 0, 0));
            return;
        }
        break;
    }
    case 78:
    {
        const long v = pv ? pv->v[0] : kNoValue;
        // Values below -100000 are shown as missing, just like the mark itself.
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
        // Values from -100000 to -10000 are neither up nor down: their text prints uncoloured and
        // without a triangle.
        const BOOL bUp = v >= 1, bDown = v >= -9999 && v <= -1;
        CRect rcText = rc;
        if ((bUp || bDown) && pSettings && pSettings->GetShowUpDownSymbol())
        {
            // A small triangle at the cell's left, pointing the way of the change.
            const int s = std::max(2, (int)(rc.Height() / 4));
            const int cx = rc.left + 2 + s, cy = rc.CenterPoint().y;
            POINT pts[3] = {{cx - s, bUp ? cy + s / 2 : cy - s / 2},
                            {cx + s, bUp ? cy + s / 2 : cy - s / 2},
                            {cx, bUp ? cy - s / 2 : cy + s / 2}};
            CBrush brush(bUp ? crUp : crDown);
            CBrush* pOldBrush = pDC->SelectObject(&brush);
            CPen pen(PS_SOLID, 1, bUp ? crUp : crDown);
            CPen* pOldPen = pDC->SelectObject(&pen);
            pDC->Polygon(pts, 3);
            // The old pen and brush go back before the local ones are destroyed at the end of the
            // block, because a GDI object must not be deleted while it is selected.
            pDC->SelectObject(pOldPen);
            pDC->SelectObject(pOldBrush);
        }
        FramedText(pDC, rcText, strText, DT_RIGHT, bUp ? crUp : crDown, bUp || bDown);
        return;
    }
    case 80:
    {
        const long v = pv ? pv->v[0] : kNoValue;
        if (v == kNoValue)
        {
            FramedText(pDC, rc, "--", DT_RIGHT, 0, FALSE);
            return;
        }
        // The bar shows what is left of 10000: a value of 2500 gives 75 percent and fills three
        // quarters. A value of -1 gives no bar.
        const double dRatio = v == -1 ? 0 : (10000 - v) * 0.01;
        CRect rcBar = rc;
        FillBar(pDC, rcBar, dRatio / 100.0, m_crPrintUp);
        FramedText(pDC, rc, "", DT_RIGHT, 0, FALSE);
        return;
    }
    case 126:
        FramedText(pDC, rc, strText, DT_RIGHT, crUp, strText != "--");
        return;
    case 159:
        // Prints the text stored with the values, not the cell text passed in.
        FramedText(pDC, rc, pv ? pv->strText : CString(), DT_RIGHT, 0, FALSE);
        return;
    case 160:
    {
        // The bar is measured against the pane's own row model: 30 with a maximum of 120 fills a
        // quarter. Without a model or a positive maximum no bar is drawn.
        const long nMax = m_pRowModel ? m_pRowModel->m_nRatioMax : 0;
        FillBar(pDC, rc, (pv && nMax > 0) ? (double)pv->v[0] / nMax : 0, m_crPrintUp);
        FramedText(pDC, rc, "", DT_RIGHT, 0, FALSE);
        return;
    }
    case 161:
    {
        pDC->FillSolidRect(&rc, pColors ? pColors->GetColor(302) : RGB(255, 255, 255));
        const long v = pv ? pv->v[0] : 0;
        // The larger magnitude of the two extremes scales both directions, so bars left and right
        // can be compared. With extremes 300 and -500 the scale is 500, and -250 fills half of the
        // left side.
        const long nMax = m_pRowModel ? std::max(std::abs((long)m_pRowModel->m_nChangeMax),
                                                 std::abs((long)m_pRowModel->m_nChangeMin))
                                      : 0;
        if (nMax > 0 && v != 0)
        {
            CRect rcHalf = rc;
            const int nMid = rc.CenterPoint().x;
            if (v > 0)
                rcHalf.left = nMid;
            else
                rcHalf.right = nMid;
            const double d = (double)std::abs(v) / nMax;
            CRect rcBar = rcHalf;
            rcBar.DeflateRect(0, 2);
            const int w = (int)(rcHalf.Width() * std::min(1.0, d));
            // Both directions grow from the middle of the cell: gains keep the left edge there,
            // losses keep the right edge there.
            if (v > 0)
                rcBar.right = rcBar.left + w;
            else
                rcBar.left = rcBar.right - w;
            pDC->FillSolidRect(&rcBar, v > 0 ? m_crPrintUp : m_crPrintDown);
        }
        FramedText(pDC, rc, "", DT_RIGHT, 0, FALSE);
        return;
    }
    default:
        break;
    }
    FramedText(pDC, rc, strText, nAlign, 0, FALSE);
}

// Draws one page, counted from 1, out of the data CountPrintPages prepared, and returns 0 if there
// is nothing to draw. Pages go down through all row pages of one column group before the next
// group starts: with 3 row pages, page 5 is the second row page of the second group.
int CQuotePaneWnd::DrawForOutput(CDC* pDC, int nScale, int nPage, int, int, int, int)
{
    if (!pDC || m_printRows.empty() || m_printGroupStarts.size() < 2 || nPage < 1)
        return 0;
    const int nGroup = (nPage - 1) / m_nPrintRowPages;
    const int nRowPage = (nPage - 1) % m_nPrintRowPages;
    if (nGroup >= (int)m_printGroupStarts.size() - 1)
        return 0;
    const int nFirstRow = m_nPrintRowsPerPage * nRowPage;
    // If fewer rows were collected than the page count assumed, the end can fall below the first
    // row; the loop then draws no rows and the page has headings only.
    const int nEndRow = std::min(nFirstRow + m_nPrintRowsPerPage, (int)m_printRows.size());
    const int nFirstCol = m_printGroupStarts[nGroup], nEndCol = m_printGroupStarts[nGroup + 1];

    // Print colours: the scheme's on a preview or a device of many colours, fixed ones else.
    CColorSet* pColors = m_pColorSet ? m_pColorSet : GetFrameColorSet(this);
    // A nonzero m_nPrintColors overrides the device. GetDeviceCaps reports -1 for devices with
    // more than 8 bits per pixel, which is why a negative count means many colours.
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
    // The mode has to be set first, as GDI ignores the extents in fixed mapping modes. At scale 3
    // a column 100 units wide then covers 300 device units.
    pDC->SetMapMode(MM_ANISOTROPIC);
    pDC->SetWindowExt(1, 1);
    pDC->SetViewportExt(nScale, nScale);
    const int h = m_nPrintLineHeight;
    int x = 0;
    for (int c = nFirstCol; c < nEndCol; ++c)
    {
        char szName[128] = "";
        m_pTitle->GetFieldName(0, c, szName, sizeof(szName));
        FramedText(pDC, CRect(x, 0, x + m_printWidths[c], h), szName, DT_LEFT, 0, FALSE);
        x += m_printWidths[c];
    }
    // The captions take the first line, so the rows start one line height down.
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
    // Runs a paint routine with the origin moved to the child's corner, so the child can draw from
    // 0,0, and then moves it back. The style bit tells whether the child itself is shown, even if
    // a parent is hidden.
    auto At = [&](CWnd& wnd, auto&& paint) {
        if (!wnd.GetSafeHwnd() || !(wnd.GetStyle() & WS_VISIBLE))
            return;
        CRect rc;
        wnd.GetWindowRect(&rc);
        ScreenToClient(&rc);
        const CPoint old = pDC->GetViewportOrg();
        // The viewport origin is in device units, so the child's offset is multiplied: 100 from
        // the left becomes 300 at scale 3.
        pDC->SetViewportOrg(old.x + rc.left * nScale, old.y + rc.top * nScale);
        paint(rc);
        pDC->SetViewportOrg(old);
    };
    for (int g = 0; g < QUOTE_MAX_GRIDS; ++g)
        At(m_grids[g], [&](const CRect&) { m_grids[g].DrawAll(pDC); });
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

// Composes the image in a memory DC at scale 1 and copies it in one BitBlt. If no buffer can be
// had, it draws straight into pDC with nScale instead. The static buffer is shared by the calls of
// all panes.
int CQuotePaneWnd::DrawTo(CDC* pDC, int nScale)
{
    if (!pDC)
        return 0;
    CRect rc;
    GetClientRect(&rc);
    static CBackBuffer s_buffer;
    CDC* pBuffer = s_buffer.GetDC(rc.Width(), rc.Height(), FALSE);
    if (!pBuffer)
    {
        DrawScreenImage(pDC, nScale, FALSE);
        return 1;
    }
    DrawScreenImage(pBuffer, 1, FALSE);
    pDC->BitBlt(rc.left, rc.top, rc.Width(), rc.Height(), pBuffer, 0, 0, SRCCOPY);
    return 1;
}

// Draws straight into the DC without the buffer, and shows the shift arrows on overflow even when
// the header is switched off.
void CQuotePaneWnd::DrawPaneImage(CDC* pDC, int nScale)
{
    if (pDC)
        DrawScreenImage(pDC, nScale, TRUE);
}
