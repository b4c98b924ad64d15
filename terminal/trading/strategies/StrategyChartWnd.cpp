/*
 * Paints the curves of a leg list on a black plot, off screen and then in one copy, and follows
 * the cursor with a crosshair and a pop-up of values. Draw works out the plot rectangle and scale
 * and stores the pixel position of each point it draws; the tracking code reads all three, so it
 * depends on an earlier paint. Mouse moves, arrow keys and a timer all lead to TrackPoint, which
 * either shows the tip or ends tracking. The leg list is only borrowed, and Release lets go of it
 * before the windows are destroyed.
 */
#include "StrategyChartWnd.h"

#include <Order.h>
#include <XTMemDC.h>
#include <XTPPaintManager.h>

#include <cfloat>
#include <cmath>

#include "AppGlobals.h"
#include "StringTokenizer.h"
#include "StrategyLegList.h"

IMPLEMENT_DYNAMIC(CStrategyTipWnd, CWnd)
IMPLEMENT_DYNAMIC(CStrategyChartWnd, CWnd)

namespace {
const UINT kTipTexts = 38140;   // the six measures, "指標", "指數", "到期風險衡量係數"
const UINT_PTR kTrackTimer = 1;

// The font is borrowed from the paint manager or from the stock objects, so callers select it but
// must not delete it.
CFont* RegularFont()
{
    CFont* pFont = XTPPaintManager()->GetRegularFont();
    if (pFont->GetSafeHandle() == NULL)
        return CFont::FromHandle((HFONT)::GetStockObject(DEFAULT_GUI_FONT));
    return pFont;
}

// A label value with the smallest positive double added, so that 0 prints without a sign.
CString FormatValue(LPCSTR pszFormat, double d)
{
    CString str;
    // Negative zero plus DBL_MIN is a tiny positive number and prints as 0.00, while any value
    // large enough to show in the decimals is unchanged by the addition.
    str.Format(pszFormat, d + DBL_MIN);
    return str;
}

// Only 'B' gives the first text; any other side character falls to the second.
CString SideName(char cSide)
{
    return LoadAppString(cSide == 'B' ? 37143 : 37144);
}
} // namespace

// ---- tip

BEGIN_MESSAGE_MAP(CStrategyTipWnd, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_RBUTTONDOWN()
    ON_WM_MBUTTONDOWN()
END_MESSAGE_MAP()

CStrategyTipWnd::CStrategyTipWnd() : m_nMeasure(0), m_nPrice(0), m_dValue(0) {}

// The window starts hidden and with no size; Place sizes and shows it once the rows are known.
BOOL CStrategyTipWnd::Create(CWnd* pOwner)
{
    // Nine consecutive resources: 0 to 5 name the measures, 6 labels the value line, 7 the price
    // line, and 8 goes in front of the measure in the heading.
    for (int i = 0; i < 9; ++i)
        m_texts[i] = LoadAppString(kTipTexts + i);
    LPCTSTR pszClass = AfxRegisterWndClass(0x843, ::LoadCursor(NULL, IDC_ARROW));
    return CreateEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, pszClass, "", WS_POPUP, CRect(0, 0, 0, 0), pOwner, 0);
}

// PlaceRect measures with this font and Paint draws with it; the two must agree or the rows would
// not fit the window.
CFont* CStrategyTipWnd::GetTipFont() const
{
    return RegularFont();
}

// The height comes from the number of rows, so the rows must be filled first. With a text height
// of 15 and 4 rows it is 15 * 7 + 7 = 112: three heading lines, four rows, and 7 pixels for the
// insets, the separator and a little spare room.
CRect CStrategyTipWnd::PlaceRect(CPoint pt, const CRect& rcWork)
{
    CClientDC dc(this);
    CFont* pOld = dc.SelectObject(GetTipFont());
    const CSize size = dc.GetTextExtent("國國-國國國國國國國 -99999.9999");
    dc.SelectObject(pOld);
    const int cx = size.cx + 6;
    const int cy = size.cy * ((int)m_rows.GetSize() + 3) + 7;
    CRect rc(pt.x + 11, pt.y + 22, pt.x + 11 + cx, pt.y + 22 + cy);
    if (rc.left < rcWork.left)
        rc.OffsetRect(rcWork.left - rc.left, 0);
    else if (rc.right > rcWork.right)
        rc.OffsetRect(rcWork.right - rc.right, 0);
    // Moving up by the overlap can bring the tip under the cursor; with a work area ending at 1040
    // and a tip ending at 1100 it rises by 60. The tip's own mouse handlers deal with that case.
    if (rc.bottom > rcWork.bottom)
        rc.OffsetRect(0, rcWork.bottom - rc.bottom);
    return rc;
}

void CStrategyTipWnd::Place(CPoint pt)
{
    MONITORINFO mi = {sizeof(mi)};
    ::GetMonitorInfo(::MonitorFromPoint(pt, MONITOR_DEFAULTTONEAREST), &mi);
    const CRect rc = PlaceRect(pt, mi.rcWork);
    // Without activation the focus stays with the chart, which needs it for the arrow keys.
    SetWindowPos(&wndTopMost, rc.left, rc.top, rc.Width(), rc.Height(), SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

void CStrategyTipWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    CXTMemDC memDC(&dc, rc, RGB(32, 32, 32));
    Paint(&memDC);
}

void CStrategyTipWnd::Paint(CDC* pDC)
{
    CRect rc;
    GetClientRect(&rc);
    pDC->FillSolidRect(rc, RGB(32, 32, 32));
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(RGB(255, 255, 255));
    pDC->Draw3dRect(rc, ::GetSysColor(21), ::GetSysColor(21));
    CRect rcIn = rc;
    rcIn.DeflateRect(1, 1);
    pDC->Draw3dRect(rcIn, ::GetSysColor(16), ::GetSysColor(16));
    CRect rcText = rc;
    rcText.DeflateRect(3, 2);
    CFont* pOld = pDC->SelectObject(GetTipFont());
    const int h = pDC->GetTextExtent("國").cy;
    CRect rcLine(rcText.left, rcText.top, rcText.right, rcText.top + h);
    // A measure outside 1 to 5 gets the text of measure 0.
    CString strHead = m_texts[8] + (m_nMeasure >= 1 && m_nMeasure <= 5 ? m_texts[m_nMeasure] : m_texts[0]);
    pDC->DrawText(strHead, rcLine, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    rcLine.OffsetRect(0, h);
    CString str;
    str.Format("%d", m_nPrice);
    pDC->DrawText(m_texts[7], rcLine, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    pDC->DrawText(str, rcLine, DT_RIGHT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    rcLine.OffsetRect(0, h);
    str.Format("%.4f", m_dValue);
    pDC->DrawText(m_texts[6], rcLine, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    pDC->DrawText(str, rcLine, DT_RIGHT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    rcLine.OffsetRect(0, h);
    pDC->FillSolidRect(rcText.left, rcLine.top, rcText.Width(), 1, ::GetSysColor(16));
    pDC->SelectObject(RegularFont());
    for (INT_PTR i = 0; i < m_rows.GetSize(); ++i)
    {
        const CString& strRow = m_rows[i];
        // Each row is split at its commas into name, value and colour, so a name must not contain
        // a comma itself.
        CStringTokenizer tok(strRow, (LPCSTR)strRow + strRow.GetLength(), ",");
        const CString strName = tok.NextToken();
        const CString strValue = tok.NextToken();
        const CString strColor = tok.NextToken();
        // The colour travels as a decimal COLORREF; RGB(0, 255, 0), for example, arrives as 65280.
        pDC->SetTextColor((COLORREF)strtoul(strColor, NULL, 10));
        CRect rcRow(rcText.left, rcLine.top + 1 + (int)i * h, rcText.right, rcLine.top + 1 + (int)(i + 1) * h);
        pDC->DrawText(strName, rcRow, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        pDC->DrawText(strValue, rcRow, DT_RIGHT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    }
    pDC->SelectObject(pOld);
}

// A move arriving here means that the tip covers the cursor; hiding it lets the chart below
// receive the following moves.
void CStrategyTipWnd::OnMouseMove(UINT, CPoint)
{
    ShowWindow(SW_HIDE);
}

// A click on the tip is meant for what lies beneath it. The tip hides first, so that
// WindowFromPoint finds the window below, which then gets the hit test, the activation and the
// button message in the order Windows uses for a real click.
void CStrategyTipWnd::OnButtonDown(UINT nMessage, CPoint point)
{
    ShowWindow(SW_HIDE);
    ClientToScreen(&point);
    HWND hUnder = ::WindowFromPoint(point);
    if (hUnder == NULL || hUnder == m_hWnd || ::IsChild(hUnder, m_hWnd))
        return;
    // The hit test takes screen coordinates, the button message client coordinates; hence the
    // point is converted only after this call.
    const LRESULT nHit = ::SendMessage(hUnder, WM_NCHITTEST, 0, MAKELPARAM(point.x, point.y));
    CWnd* pTop = GetOwner() != NULL ? GetOwner()->GetTopLevelParent() : NULL;
    ::SendMessage(hUnder, WM_MOUSEACTIVATE, (WPARAM)(pTop != NULL ? pTop->GetSafeHwnd() : NULL), MAKELPARAM(nHit, nMessage));
    ::ScreenToClient(hUnder, &point);
    ::SendMessage(hUnder, nMessage, 0, MAKELPARAM(point.x, point.y));
}

// ---- chart

BEGIN_MESSAGE_MAP(CStrategyChartWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_GETDLGCODE()
    ON_WM_KEYDOWN()
    ON_WM_TIMER()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_SIZE()
END_MESSAGE_MAP()

CStrategyChartWnd::CStrategyChartWnd() : m_pList(NULL), m_ptCursor(-1, -1), m_nTimer(0), m_dScale(0) {}

BOOL CStrategyChartWnd::Create(CWnd* pParent)
{
    LPCTSTR pszClass = AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW));
    return CreateEx(0, pszClass, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(0, 0, 0, 0), pParent, 0);
}

int CStrategyChartWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CWnd::OnCreate(lpcs) == -1)
        return -1;
    // The result is not needed here: ShowTip and TrackPoint test the tip's handle, so the chart
    // draws even without a tip.
    m_tip.Create(this);
    return 0;
}

// The list pointer goes first, so that a paint during the teardown gives just a black area. Each
// later step tests its handle or timer, which makes a second call harmless.
void CStrategyChartWnd::Release()
{
    m_pList = NULL;
    if (m_nTimer != 0 && GetSafeHwnd() != NULL)
        KillTimer(kTrackTimer);
    m_nTimer = 0;
    if (m_tip.GetSafeHwnd() != NULL)
        m_tip.DestroyWindow();
    if (GetSafeHwnd() != NULL)
        DestroyWindow();
}

// Maps +m_dScale to the top of the plot and -m_dScale to the bottom. With top 20, height 400 and
// scale 100 the zero line is at 220, and the value 50 lands at 220 - 400 * 50 / 200 = 120. Without
// a scale every value falls on the zero line.
int CStrategyChartWnd::ValueY(double dValue) const
{
    const int zeroY = m_rcPlot.top + m_rcPlot.Height() / 2;
    if (m_dScale <= 0)
        return zeroY;
    return (int)(zeroY - m_rcPlot.Height() * dValue / (2 * m_dScale));
}

void CStrategyChartWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    CXTMemDC memDC(&dc, rc, RGB(0, 0, 0));
    Draw(&memDC, rc);
}

void CStrategyChartWnd::Draw(CDC* pDC, const CRect& rcClient)
{
    pDC->FillSolidRect(rcClient, RGB(0, 0, 0));
    if (m_pList == NULL || m_pList->GetCount() == 0 || m_pList->GetItems() == NULL)
        return;
    pDC->SetTextColor(RGB(255, 255, 255));
    pDC->SetBkMode(TRANSPARENT);
    CFont* pOld = pDC->SelectObject(RegularFont());
    const CSize szWide = pDC->GetTextExtent("-99999.9999");
    const CSize szNum = pDC->GetTextExtent("99999");
    // The margins come from text sizes: the widest value label on the left, one line above for the
    // top label, and two lines below for the prices.
    m_rcPlot = rcClient;
    m_rcPlot.left += szWide.cx;
    m_rcPlot.top += szNum.cy;
    m_rcPlot.right -= szWide.cy;
    m_rcPlot.bottom -= 2 * szNum.cy;
    const int nMeasure = m_pList->m_nMeasure;
    m_dScale = m_pList->GetScale(nMeasure);
    const int zeroY = m_rcPlot.top + m_rcPlot.Height() / 2;
    CPen penZero(PS_DOT, 1, RGB(0, 255, 255));
    CPen penGrid(PS_DOT, 1, RGB(64, 64, 64));
    CPen* pOldPen = pDC->SelectObject(&penZero);
    pDC->MoveTo(m_rcPlot.left, zeroY);
    pDC->LineTo(m_rcPlot.right, zeroY);
    // Value grid, mirrored below zero; nothing more without a scale.
    const LPCSTR pszFormat = nMeasure == 0 ? "%.2f" : "%.4f";
    // The lower half is labelled from the same positive values, so the minus sign sits in the
    // format.
    const LPCSTR pszNegative = nMeasure == 0 ? "-%.2f" : "-%.4f";
    // Each step gets a text line plus 4 pixels, so that labels do not touch, with 21 steps at most
    // over the full height. A height of 400 and a text height of 16 give 20 steps; with scale 100
    // each is worth 10.
    int nSteps = m_rcPlot.Height() / (szNum.cy + 4);
    nSteps = nSteps > 21 ? 21 : nSteps;
    if (m_dScale > 0 && nSteps > 0)
    {
        const double dStep = 2 * m_dScale / nSteps;
        pDC->SelectObject(&penGrid);
        // The values rise from zero until the line would leave the plot at the top. Step 0 gets
        // only its label, since the zero line is already drawn.
        for (int i = 0;; ++i)
        {
            const double d = i * dStep;
            const int y = ValueY(d);
            if (y < m_rcPlot.top)
                break;
            CRect rcLabel(rcClient.left, y - szNum.cy / 2, m_rcPlot.left - 2, y + szNum.cy / 2 + 1);
            pDC->DrawText(FormatValue(pszFormat, d), rcLabel, DT_RIGHT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
            if (i == 0)
                continue;
            pDC->MoveTo(m_rcPlot.left, y);
            pDC->LineTo(m_rcPlot.right, y);
            // Mirroring the pixel instead of calculating the negative value keeps both halves
            // symmetric after rounding: with zero at 220, a line at 200 is matched at 240.
            const int y2 = 2 * zeroY - y;
            pDC->MoveTo(m_rcPlot.left, y2);
            pDC->LineTo(m_rcPlot.right, y2);
            CRect rcLabel2(rcClient.left, y2 - szNum.cy / 2, m_rcPlot.left - 2, y2 + szNum.cy / 2 + 1);
            pDC->DrawText(FormatValue(pszNegative, d), rcLabel2, DT_RIGHT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        }
    }
    const int nPoints = m_pList->GetPointCount();
    DrawPriceAxis(pDC, nPoints);
    // Curves: the whole position, then the legs from the last; one leg alone when selected.
    if (m_dScale > 0 && nPoints > 0)
    {
        // The width is divided by the number of points, not the gaps, so the last point stays one
        // step short of the right edge: 100 points on 500 pixels end at 495. DrawPriceAxis divides
        // the same way, which keeps the price labels under the curves.
        const double dx = (double)m_rcPlot.Width() / nPoints;
        auto drawSeries = [&](CStrategySeries& series) {
            CPen pen(PS_SOLID, series.m_nWidth, series.m_crColor);
            pDC->SelectObject(&pen);
            for (size_t i = 0; i < series.m_points.size(); ++i)
            {
                CStrategyPoint& pt = series.m_points[i];
                const CPoint p((int)(m_rcPlot.left + i * dx + 0.5), ValueY(pt.Value(nMeasure)));
                // ShowTip looks up the point nearest the cursor in these stored positions.
                pt.Screen(nMeasure) = p;
                if (i == 0)
                    pDC->MoveTo(p);
                else
                    pDC->LineTo(p);
            }
            // The local pen must leave the DC before it is destroyed at the end of the call, as
            // GDI does not delete a selected pen.
            pDC->SelectObject(&penGrid);
        };
        // 0 means everything, and n means leg n - 1. Drawn from the last leg to the first, the
        // first leg ends on top and the whole position lies beneath them all.
        const int nSel = m_pList->m_nSelection;
        if (nSel == 0)
        {
            drawSeries(m_pList->m_whole);
            for (int k = m_pList->GetCount() - 1; k >= 0; --k)
                drawSeries(m_pList->GetLeg(k)->m_series);
        }
        else if (CStrategySeries* pSeries = m_pList->GetSeries(nSel))
            drawSeries(*pSeries);
    }
    if (m_ptCursor.x > 0 && m_ptCursor.y > 0 && m_rcPlot.PtInRect(m_ptCursor))
    {
        CPen penCross(PS_DOT, 1, RGB(255, 255, 255));
        pDC->SelectObject(&penCross);
        pDC->MoveTo(m_rcPlot.left, m_ptCursor.y);
        pDC->LineTo(m_rcPlot.right, m_ptCursor.y);
        pDC->MoveTo(m_ptCursor.x, m_rcPlot.top);
        pDC->LineTo(m_ptCursor.x, m_rcPlot.bottom);
    }
    CPen penAxis(PS_SOLID, 1, RGB(255, 255, 255));
    pDC->SelectObject(&penAxis);
    pDC->MoveTo(m_rcPlot.right, m_rcPlot.bottom);
    pDC->LineTo(m_rcPlot.left, m_rcPlot.bottom);
    pDC->LineTo(m_rcPlot.left, m_rcPlot.top);
    pDC->SelectObject(pOldPen);
    pDC->SelectObject(pOld);
}

// Labels are spaced by their pixel width, and the price follows from it. With 5 pixels per point,
// a label box of 42 and a price step of 10, neighbouring labels differ by 42 * 10 / 5 = 84. The
// first one is m_nLow at the left edge, where the axis itself takes the place of a grid line.
void CStrategyChartWnd::DrawPriceAxis(CDC* pDC, int nPoints)
{
    if (nPoints <= 0 || m_rcPlot.Width() <= 0)
        return;
    // A label's box: the width of "99999" and a little room between labels.
    CSize sz = pDC->GetTextExtent("99999");
    sz.cx += 6;
    const double dPerPoint = (double)m_rcPlot.Width() / nPoints;
    const double dPriceStep = sz.cx * m_pList->m_nPriceStep / dPerPoint;
    CPen penGrid(PS_DOT, 1, RGB(64, 64, 64));
    CPen* pOld = pDC->SelectObject(&penGrid);
    double dPrice = m_pList->m_nLow;
    for (int x = m_rcPlot.left; dPrice <= m_pList->m_nHigh && x <= m_rcPlot.right; x += sz.cx, dPrice += dPriceStep)
    {
        CString str;
        str.Format("%.0f", dPrice + DBL_MIN);
        CRect rcLabel(x - sz.cx / 2, m_rcPlot.bottom + sz.cy / 2, x + sz.cx / 2 + sz.cx % 2, m_rcPlot.bottom + 2 * sz.cy);
        pDC->DrawText(str, rcLabel, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
        if (x != m_rcPlot.left)
        {
            pDC->MoveTo(x, m_rcPlot.bottom);
            pDC->LineTo(x, m_rcPlot.top);
        }
    }
    pDC->SelectObject(pOld);
}

// Moves are picked up before dispatch, and only with no button, Shift or Ctrl held; the message
// still goes on its normal way.
BOOL CStrategyChartWnd::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_MOUSEMOVE && pMsg->hwnd == m_hWnd &&
        (pMsg->wParam & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON | MK_SHIFT | MK_CONTROL)) == 0)
        TrackPoint(CPoint((short)LOWORD(pMsg->lParam), (short)HIWORD(pMsg->lParam)));
    return CWnd::PreTranslateMessage(pMsg);
}

void CStrategyChartWnd::TrackPoint(CPoint pt)
{
    m_ptCursor = pt;
    if (pt.x > 0 && pt.y > 0 && m_rcPlot.PtInRect(pt))
    {
        ShowTip();
        return;
    }
    if (m_nTimer != 0)
        KillTimer(kTrackTimer);
    // Zero also tells ShowTip that tracking has ended, so the next entry takes the focus and
    // starts the timer again.
    m_nTimer = 0;
    if (m_tip.GetSafeHwnd() != NULL)
        m_tip.ShowWindow(SW_HIDE);
    m_ptCursor = CPoint(-1, -1);
    Invalidate(FALSE);
}

// Once the cursor has left the window no mouse move arrives to say so, so the timer polls the
// position and ends tracking when it is outside the plot.
void CStrategyChartWnd::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kTrackTimer)
        return;
    CPoint pt;
    ::GetCursorPos(&pt);
    ScreenToClient(&pt);
    if (!(pt.x > 0 && pt.y > 0 && m_rcPlot.PtInRect(pt)))
        TrackPoint(pt);
}

// An arrow key moves the real mouse pointer by one pixel, which gives finer control than the hand;
// other keys go to the base class.
void CStrategyChartWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    int dx = 0, dy = 0;
    switch (nChar)
    {
    case VK_LEFT: dx = -1; break;
    case VK_UP: dy = -1; break;
    case VK_RIGHT: dx = 1; break;
    case VK_DOWN: dy = 1; break;
    default: CWnd::OnKeyDown(nChar, nRepCnt, nFlags); return;
    }
    CPoint pt;
    ::GetCursorPos(&pt);
    ::SetCursorPos(pt.x + dx, pt.y + dy);
    // The crosshair and tip follow as for a mouse move.
    CPoint ptClient(pt.x + dx, pt.y + dy);
    ScreenToClient(&ptClient);
    TrackPoint(ptClient);
}

void CStrategyChartWnd::ShowTip()
{
    if (m_tip.GetSafeHwnd() == NULL || m_pList == NULL)
        return;
    // The first call after entering the plot takes the focus, so that the arrow keys work, and
    // starts the timer; later calls find it running.
    if (m_nTimer == 0)
    {
        SetFocus();
        m_nTimer = SetTimer(kTrackTimer, 55, NULL);
    }
    const int nSel = m_pList->m_nSelection;
    CStrategySeries* pRef = m_pList->GetSeries(nSel);
    const int nMeasure = m_pList->m_nMeasure;
    if (pRef == NULL || pRef->m_points.empty())
        return;
    size_t nBest = 0;
    int nBestDist = INT_MAX;
    // Only the horizontal distance counts, and a tie keeps the earlier point: with points at 100
    // and 104, a cursor at 102 picks the one at 100.
    for (size_t i = 0; i < pRef->m_points.size(); ++i)
    {
        const int d = abs(pRef->m_points[i].Screen(nMeasure).x - m_ptCursor.x);
        if (d < nBestDist)
        {
            nBestDist = d;
            nBest = i;
        }
    }
    Invalidate(FALSE);
    const int zeroY = m_rcPlot.top + m_rcPlot.Height() / 2;
    // The inverse of ValueY: with zero at 220, height 400 and scale 100, a cursor at 120 reads 50.
    // This is the value at the crosshair, not on a curve, while the price beside it is that of the
    // nearest point.
    const double dValue = m_rcPlot.Height() > 0 ? (zeroY - m_ptCursor.y) * 2 * m_dScale / m_rcPlot.Height() : 0;
    m_tip.SetValues(nMeasure, pRef->m_points[nBest].nPrice, dValue);
    CStringArray& rows = m_tip.GetRows();
    rows.RemoveAll();
    auto addRow = [&](const CString& strName, const CStrategySeries& series) {
        CString strRow;
        // A series with fewer points than the reference shows 0 instead of reading past its end.
        const double d = nBest < series.m_points.size() ? series.m_points[nBest].Value(nMeasure) : 0;
        strRow.Format("%s,%.4f,%d", (LPCSTR)strName, d, (int)series.m_crColor);
        rows.Add(strRow);
    };
    auto legName = [&](int k) {
        CString str;
        const COrder* pOrder = m_pList->GetLeg(k)->m_pOrder;
        str.Format("%s-%s", (LPCSTR)SideName(pOrder->cSide), (LPCSTR)pOrder->strSymbolName);
        return str;
    };
    if (nSel > 0)
        addRow(legName(nSel - 1), *pRef);
    else
    {
        addRow(LoadAppString(38149), m_pList->m_whole);
        for (int k = 0; k < m_pList->GetCount(); ++k)
            addRow(legName(k), m_pList->GetLeg(k)->m_series);
    }
    // A tip that keeps its size and place would not repaint by itself, so the new rows need this.
    m_tip.Invalidate(FALSE);
    CPoint ptScreen = m_ptCursor;
    ClientToScreen(&ptScreen);
    m_tip.Place(ptScreen);
}
