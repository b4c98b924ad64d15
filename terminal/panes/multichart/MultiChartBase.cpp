#include "MultiChartBase.h"

#include <afxtooltip.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "BackBuffer.h"
#include "ColorSet.h"
#include "DialogGuard.h"
#include "DrawPrimitives.h"
#include "FontEntry.h"
#include "Lookups.h"
#include "MultiChartModeData.h"
#include "MultiChartPaneWnd.h"
#include "PageCells.h"
#include "PageViewWnd.h"
#include "PaneHost.h"
#include "PaneSymbolMenu.h"
#include "PaneWnd.h"
#include "QuoteDataMgr.h"
#include "QuoteNotice.h"
#include "StockList.h"
#include "ToolTipTools.h"
#include "ValueFormat.h"
#include "ovStock.h"

IMPLEMENT_DYNCREATE(CMultiChartBase, CToolPaneBase)

BEGIN_MESSAGE_MAP(CMultiChartBase, CToolPaneBase)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_VSCROLL()
    ON_WM_HSCROLL()
    ON_WM_KEYDOWN()
    ON_WM_TIMER()
    ON_WM_MOUSEMOVE()
    ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_SETCURSOR()
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFF, OnToolTipText)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, OnToolTipText)
    ON_COMMAND(IDC_MULTICHART_ROTATE, OnRotate)
END_MESSAGE_MAP()

namespace {

const INT32 kNoValue = OVSTOCK_NOVALUE;
const int kRotateBitmap = 57;
const int kRotateTip = 43671;    // "輪播"
const int kInspectFormat = 43756;

// The date of a date field as yyyymmdd digits; 0 without one.
int DateNumber(CStockKey* pKey, int nField)
{
    if (pKey == NULL)
        return 0;
    CString str;
    if (pKey->GetFieldString(nField, str, 0) <= 0)
        return 0;
    int n = 0;
    for (int i = 0; i < str.GetLength(); ++i)
        if (str[i] >= '0' && str[i] <= '9')
            n = n * 10 + (str[i] - '0');
    return n;
}

// Seconds of the day of HHMM.
int ClockSeconds(int hhmm)
{
    return (hhmm / 100) * 3600 + (hhmm % 100) * 60;
}

} // namespace

CMultiChartBase::CMultiChartBase()
    : m_nCols(0), m_nRows(0), m_dScaleTop(0), m_dScaleBottom(0), m_nLabelWidth(0), m_nCycleFlag(0),
      m_nPageKeyFlag(0), m_pList(NULL), m_pMarkKey(NULL), m_pszTipA(NULL), m_pszTipW(NULL), m_nTitleLevel(0),
      m_nMenuCell(-1), m_nHover(-1), m_bTracking(FALSE)
{
    for (int& v : m_levels)
        v = 0;
    for (int& v : m_cellTitleLevels)
        v = 0;
    m_rcLastInvalid.SetRectEmpty();
}

CMultiChartBase::~CMultiChartBase()
{
    FreeKeys();
    if (m_pList != NULL)
        m_pList->Release();
    delete m_pMarkKey;
    delete[] m_pszTipA;
    delete[] m_pszTipW;
}

CBackBuffer& CMultiChartBase::SharedBackBuffer()
{
    static CBackBuffer s_buffer;
    return s_buffer;
}

CMultiChartModeData* CMultiChartBase::GetModeData() const
{
    CMultiChartPaneWnd* pPane = dynamic_cast<CMultiChartPaneWnd*>(::GetParentWnd(this));
    return pPane != NULL ? pPane->GetMultiChartModeData() : NULL;
}

CFontEntry* CMultiChartBase::LabelFont() const
{
    CMultiChartModeData* pMode = GetModeData();
    return pMode != NULL ? pMode->GetSmallerFont(1) : NULL;
}

// ---- creation and window handlers

int CMultiChartBase::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CToolPaneBase::OnCreate(lpcs) == -1)
        return -1;
    CColorSet* pColors = GetFrameColorSet(this);
    const int nStyle = pColors != NULL ? pColors->GetStyle() : 0;
    const CRect rcEmpty(0, 0, 0, 0);
    const DWORD dwBar = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | 1;
    if (!m_vScroll.Create(NULL, NULL, dwBar, rcEmpty, this, IDC_MULTICHART_SCROLL, 0, nStyle) ||
        !m_hScroll.Create(NULL, NULL, dwBar & ~SBS_VERT, rcEmpty, this, IDC_MULTICHART_SCROLL, 1, nStyle) ||
        !m_rotateButton.Create("", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | BS_CHECKBOX, rcEmpty, this,
                               IDC_MULTICHART_ROTATE))
        return -1;
    m_vScroll.ShowWindow(SW_HIDE);
    m_hScroll.ShowWindow(SW_HIDE);
    m_rotateButton.ShowWindow(SW_HIDE);
    if (m_toolTip.Create(this))
    {
        m_rotateButton.InitBitmap(kRotateBitmap, 16, 16, 0);
        AddWindowTool(m_toolTip.GetSafeHwnd(), m_rotateButton.GetSafeHwnd(), MAKEINTRESOURCE(kRotateTip));
    }
    EnableToolTips(TRUE);
    for (CMiniChartCell& cell : m_cells)
        cell.Reset(pColors, FALSE);
    m_markCell.Reset(pColors, FALSE);
    return 0;
}

void CMultiChartBase::OnSize(UINT nType, int cx, int cy)
{
    CToolPaneBase::OnSize(nType, cx, cy);
    if (cx > 0 && cy > 0)
        LayoutScrollBars();
}

BOOL CMultiChartBase::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CMultiChartBase::OnPaint()
{
    CPaintDC dc(this);
    CRect rcClient;
    GetClientRect(&rcClient);
    if (rcClient.IsRectEmpty())
        return;
    CRect rcClip;
    const int nRegion = dc.GetClipBox(&rcClip);
    if (nRegion == NULLREGION)
        return;
    if (rcClip.IsRectEmpty())
        rcClip = rcClient;
    CDC* pMem = SharedBackBuffer().GetDC(rcClient.Width(), rcClient.Height(), FALSE);
    if (pMem == NULL)
        return;
    CRgn rgn;
    rgn.CreateRectRgnIndirect(&rcClip);
    pMem->SelectClipRgn(&rgn);
    DrawGrid(pMem);
    pMem->SelectClipRgn(NULL);
    dc.BitBlt(rcClip.left, rcClip.top, rcClip.Width(), rcClip.Height(), pMem, rcClip.left, rcClip.top, SRCCOPY);
}

void CMultiChartBase::OnColorSetChange()
{
    CColorSet* pColors = GetFrameColorSet(this);
    if (m_vScroll.GetSafeHwnd() != NULL)
        m_vScroll.ColorSetChange(pColors != NULL ? pColors->GetStyle() : 0);
    InvalidateAll();
}

// ---- binding

void CMultiChartBase::FreeKeys()
{
    for (CStockKey* p : m_keys)
        delete p;
    m_keys.clear();
}

void CMultiChartBase::DropMark()
{
    delete m_pMarkKey;
    m_pMarkKey = NULL;
    m_markCell.Reset(GetFrameColorSet(this), TRUE);
}

int CMultiChartBase::GetScreenStart()
{
    CMultiChartModeData* pMode = GetModeData();
    if (pMode == NULL)
        return 0;
    const int nCount = m_pList != NULL ? m_pList->GetCount() : 0;
    // A start below 0 or beyond the list starts at the top.
    if (pMode->GetScreenStart() < 0 || pMode->GetScreenStart() >= nCount)
        pMode->SetScreenStart(0);
    return pMode->GetScreenStart();
}

int CMultiChartBase::LoadVisibleKeys()
{
    CMultiChartModeData* pMode = GetModeData();
    if (pMode == NULL || m_pList == NULL)
        return 0;
    CStockList* pList = m_pList;
    pList->AddRef();
    FreeKeys();
    CQuoteDataMgr* pMgr = GetQuoteDataMgr();
    const int nStart = GetScreenStart();
    const int nRows = std::max(1, std::min(5, pMode->GetRows()));
    const int nCols = std::max(1, std::min(5, pMode->GetCols()));
    for (int i = nStart; i < nStart + nRows * nCols && i < pList->GetCount(); ++i)
    {
        CString strID;
        pList->GetSymbolIDString(i, strID, FALSE);
        if (strID.IsEmpty())
            continue;
        CStockKey* pKey = NULL;
        if (pMgr == NULL || !pMgr->CreateStockKey(strID, &pKey, 1))
            pKey = NULL;
        if (pKey != NULL)
        {
            pKey->UpdateQuote();
            pKey->UpdateTick(1, 0, 0);
        }
        m_keys.push_back(pKey);
    }
    pList->Release();
    return 1;
}

int CMultiChartBase::LoadMarkKey()
{
    CMultiChartModeData* pMode = GetModeData();
    if (pMode == NULL || pMode->GetMarkID().IsEmpty())
        return 0;
    delete m_pMarkKey;
    m_pMarkKey = NULL;
    CQuoteDataMgr* pMgr = GetQuoteDataMgr();
    if (pMgr == NULL || !pMgr->CreateStockKey(pMode->GetMarkID(), &m_pMarkKey, 1) || m_pMarkKey == NULL)
    {
        m_pMarkKey = NULL;
        return 0;
    }
    m_pMarkKey->UpdateQuote();
    m_pMarkKey->UpdateTick(1, 0, 0);
    return 1;
}

void CMultiChartBase::ResetAll()
{
    m_dScaleTop = m_dScaleBottom = 0;
    m_nCols = m_nRows = 0;
    for (int& v : m_levels)
        v = 0;
    m_nLabelWidth = 0;
    CColorSet* pColors = GetFrameColorSet(this);
    for (CMiniChartCell& cell : m_cells)
        cell.Reset(pColors, FALSE);
    m_markCell.Reset(pColors, FALSE);
    m_nCycleFlag = 0;
}

void CMultiChartBase::CopySettings()
{
    CMultiChartModeData* pMode = GetModeData();
    if (pMode == NULL)
        return;
    // Page files may hold any number: the grid never sizes or indexes past 5 x 5.
    m_nCols = std::max(1, std::min(5, pMode->GetCols()));
    m_nRows = std::max(1, std::min(5, pMode->GetRows()));
    m_nCycleFlag = pMode->GetCycleMode();
}

void CMultiChartBase::SetCellSessions(CMiniChartCell& cell, CStockKey* pKey, BOOL bMarkCell)
{
    CMultiChartModeData* pMode = GetModeData();
    const int nDate = DateNumber(pKey, 3);
    int nDate0 = nDate, nDate1 = nDate;
    const int n124 = DateNumber(pKey, 124), n125 = DateNumber(pKey, 125);
    if (n124 != 0 && n124 != nDate)
        nDate0 = n124;
    if (n125 != 0 && n125 != nDate)
        nDate1 = n125;
    int nPad = 7;
    const int nType = pKey->GetSymbolType();
    if ((!bMarkCell && pMode != NULL && pMode->GetMark()) || nType == 2 || nType == 3 || nType == 4 || nType == 11 ||
        nType == 15)
        nPad = 10;
    int start[2] = {0, 0}, end[2] = {0, 0};
    int nSessions = 0;
    for (int i = 0; i < 2; ++i)
    {
        const INT32 t = pKey->GetTradeTime(i);
        if (t <= 0 || t == kNoValue)
            break;
        start[i] = ClockSeconds(t / 10000);
        end[i] = (ClockSeconds(t % 10000) / 60 + nPad) * 60;
        ++nSessions;
    }
    if (nSessions == 2)
        end[0] -= nPad * 60;
    cell.SetPeriods(nDate0, start[0], end[0], nSessions == 2 ? nDate1 : 0, start[1], end[1]);
}

void CMultiChartBase::SetAllSessions()
{
    for (int i = 0; i < (int)m_keys.size(); ++i)
        if (m_keys[i] != NULL)
            SetCellSessions(m_cells[i], m_keys[i], FALSE);
    CMultiChartModeData* pMode = GetModeData();
    if (pMode != NULL && pMode->GetMark() && m_pMarkKey != NULL)
        SetCellSessions(m_markCell, m_pMarkKey, TRUE);
}

BOOL CMultiChartBase::RecomputeVolumes()
{
    CMultiChartModeData* pMode = GetModeData();
    if (pMode == NULL || !pMode->GetVolChart())
        return FALSE;
    BOOL bAny = FALSE;
    for (int i = 0; i < (int)m_keys.size(); ++i)
    {
        if (m_keys[i] == NULL)
            continue;
        CMiniChartStock data(m_keys[i], WithCode());
        BOOL bChanged = FALSE;
        m_cells[i].ClearVolumes();
        m_cells[i].BuildMinuteVolumes(&data);
        m_cells[i].UpdateMaxVolume();
        m_cells[i].UpdateVolumeAxis(bChanged);
        bAny = bAny || bChanged;
    }
    return bAny;
}

int CMultiChartBase::Rebuild()
{
    CMultiChartModeData* pMode = GetModeData();
    if (pMode == NULL)
        return 0;
    ResetAll();
    if (m_pList == NULL)
    {
        CQuoteDataMgr* pMgr = GetQuoteDataMgr();
        CSymbolListRef ref = pMode->GetListID();
        if (pMgr == NULL || !pMgr->CreateSymbolList(&ref, &m_pList))
            m_pList = NULL;
    }
    LoadVisibleKeys();
    if (!pMode->GetMark() || !LoadMarkKey())
        DropMark();
    CopySettings();
    LayoutScrollBars();
    SetAllSessions();
    ComputeScale();
    RecomputeVolumes();
    UpdateTitleLevel();
    return 1;
}

int CMultiChartBase::RebindAll(BOOL bKeepFirstSymbol)
{
    CMultiChartModeData* pMode = GetModeData();
    if (pMode == NULL)
        return 0;
    CString strFirst;
    const int nOldStart = pMode->GetScreenStart();
    if (bKeepFirstSymbol && m_pList != NULL)
        m_pList->GetSymbolIDString(nOldStart, strFirst, FALSE);
    ResetAll();
    if (m_pList != NULL)
        m_pList->Release();
    m_pList = NULL;
    CQuoteDataMgr* pMgr = GetQuoteDataMgr();
    CSymbolListRef ref = pMode->GetListID();
    if (pMgr == NULL || !pMgr->CreateSymbolList(&ref, &m_pList))
        m_pList = NULL;
    int nStart = 0;
    if (bKeepFirstSymbol && !strFirst.IsEmpty())
    {
        const int nFound = FindSymbolIndex(strFirst);
        if (nFound >= 0)
            nStart = nFound != nOldStart ? PageStartOf(strFirst) : nOldStart;
    }
    pMode->SetScreenStart(nStart);
    int nResult = LoadVisibleKeys();
    LayoutScrollBars();
    CopySettings();
    SetAllSessions();
    nResult |= ComputeScale();
    nResult |= RecomputeVolumes();
    UpdateTitleLevel();
    return nResult;
}

void CMultiChartBase::SetLineWidth(int nWidth)
{
    for (int i = 0; i < (int)m_keys.size() && i < kMaxCells; ++i)
        m_cells[i].SetLineWidth(nWidth);
    m_markCell.SetLineWidth(nWidth - 1);
}

void CMultiChartBase::OnMarkChanged()
{
    m_markCell.ClearPriceRange();
    if (!LoadMarkKey())
        DropMark();
    SetAllSessions();
    ComputeScale();
    UpdateTitleLevel();
    InvalidateAll();
}

void CMultiChartBase::OnMarkRemoved()
{
    ComputeScale();
    UpdateTitleLevel();
    InvalidateAll();
}

void CMultiChartBase::OnFontChanged()
{
    CClientDC dc(GetSafeHwnd() != NULL ? this : NULL);
    MeasureLabelWidth(&dc);
    UpdateTitleLevel();
    InvalidateAll();
}

void CMultiChartBase::OnVolChartChanged()
{
    RecomputeVolumes();
    InvalidateAll();
}

void CMultiChartBase::OnGridSizeChanged()
{
    CMultiChartModeData* pMode = GetModeData();
    if (pMode == NULL)
        return;
    pMode->SetScreenStart(0);
    CopySettings();
    CColorSet* pColors = GetFrameColorSet(this);
    for (CMiniChartCell& cell : m_cells)
        cell.Reset(pColors, FALSE);
    LoadVisibleKeys();
    SetAllSessions();
    ComputeScale();
    RecomputeVolumes();
    LayoutScrollBars();
    UpdateTitleLevel();
    InvalidateAll();
}

// ---- scale

BOOL CMultiChartBase::SameDate(CStockKey* pKey) const
{
    return pKey != NULL && m_pMarkKey != NULL && DateNumber(pKey, 3) == DateNumber(m_pMarkKey, 3);
}

BOOL CMultiChartBase::MarkApplies()
{
    for (int i = 0; i < (int)m_keys.size(); ++i)
    {
        if (!SameDate(m_keys[i]))
            continue;
        for (int p = 0; p < 2; ++p)
        {
            int nKey, nStart, nEnd;
            m_markCell.GetPeriod(p, nKey, nStart, nEnd);
            if (m_cells[i].IsTimeRangeInPeriod(nKey, nStart, nEnd))
                return TRUE;
        }
    }
    return FALSE;
}

BOOL CMultiChartBase::ComputeScale()
{
    CMultiChartModeData* pMode = GetModeData();
    if (pMode == NULL)
        return FALSE;
    const double dOldTop = m_dScaleTop, dOldBottom = m_dScaleBottom;
    int up = 0, down = 0;
    auto combine = [&](int cu, int cd) {
        if (up == 0 && down == 0)
            up = cu, down = cd;
        else
            up = std::max(up, cu), down = std::min(down, cd);
    };
    for (int i = 0; i < (int)m_keys.size(); ++i)
    {
        if (m_keys[i] == NULL)
            continue;
        CMiniChartStock data(m_keys[i], WithCode());
        BOOL bChanged;
        m_cells[i].RecomputePriceRange(&data, bChanged);
        int cu = 0, cd = 0;
        if (m_cells[i].GetPercentRange(&data, cu, cd))
            combine(cu, cd);
    }
    if (pMode->GetMark() && m_pMarkKey != NULL && MarkApplies())
    {
        CMiniChartStock mark(m_pMarkKey);
        BOOL bChanged;
        m_markCell.RecomputePriceRange(&mark, bChanged);
        int cu = 0, cd = 0;
        if (m_markCell.GetPercentRange(&mark, cu, cd))
            combine(cu, cd);
    }
    const int d = std::max(up, -down);
    m_dScaleTop = d;
    m_dScaleBottom = -d;
    ComputeLevels();
    CClientDC dc(GetSafeHwnd() != NULL ? this : NULL);
    MeasureLabelWidth(&dc);
    return m_dScaleTop != dOldTop || m_dScaleBottom != dOldBottom;
}

void CMultiChartBase::ComputeLevels()
{
    for (int& v : m_levels)
        v = 0;
    if (m_dScaleTop == 0 && m_dScaleBottom == 0)
        return;
    int a = (int)m_dScaleTop, b = (int)m_dScaleBottom;
    if (a == b)
    {
        a += 100;
        b -= 100;
    }
    else
    {
        if (a % 100 != 0)
            a = (a / 100) * 100 + 100;
        if (b % 100 != 0)
            b = (b / 100) * 100 - 100;
    }
    m_dScaleTop = a;
    m_dScaleBottom = b;
    m_levels[0] = a;
    m_levels[1] = (a + b) / 2;
    m_levels[2] = b;
}

CString CMultiChartBase::LevelText(int nLevel)
{
    CString str;
    if (nLevel % 100 != 0)
        str.Format("%.2f%%", nLevel * 0.01);
    else
        str.Format("%.f%%", nLevel * 0.01);
    return str;
}

void CMultiChartBase::MeasureLabelWidth(CDC* pDC)
{
    CFontEntry* pFont = LabelFont();
    m_nLabelWidth = 0;
    if (pFont == NULL)
        return;
    for (int v : m_levels)
        m_nLabelWidth = std::max<int>(m_nLabelWidth, pFont->GetTextExtent(pDC, LevelText(v)).cx);
}

// ---- layout

BOOL CMultiChartBase::ComputeLayout(CDC* pDC)
{
    CMultiChartModeData* pMode = GetModeData();
    if (pMode == NULL || GetSafeHwnd() == NULL)
        return FALSE;
    CClientDC dcScreen(NULL);
    if (pDC == NULL)
        pDC = &dcScreen;
    CFontEntry* pLabel = LabelFont();
    CRect rc;
    GetClientRect(&rc);
    rc.DeflateRect(1, 1);
    if (rc.IsRectEmpty() || pLabel == NULL)
        return FALSE;
    rc.left += pLabel->GetTextExtent(pDC, "0.").cx;
    if (rc.left > rc.right)
        return FALSE;
    if (m_nRows == 1 && IsPaging())
        rc.bottom -= kBarSize;
    if (m_nRows <= 0 || m_nCols <= 0)
        return FALSE;
    const int cellH = std::max<int>(kMinCellHeight, (rc.bottom - m_nRows - rc.top + 1) / m_nRows);
    const int sb = IsPaging() ? kBarSize : 0;
    const int cellW = std::max<int>(kMinCellWidth, (rc.right - m_nLabelWidth - m_nCols - rc.left - sb + 1) / m_nCols);
    for (int r = 0; r < 5; ++r)
    {
        CRect& lr = m_labelRects[r];
        lr.SetRectEmpty();
        if (r >= m_nRows)
            continue;
        lr.left = rc.left;
        lr.right = rc.left + m_nLabelWidth;
        lr.top = r == 0 ? rc.top : m_labelRects[r - 1].bottom + 1;
        lr.bottom = lr.top + cellH;
    }
    PlaceCells(pDC, rc, cellW, cellH);
    CFontEntry* pLarger = pMode->GetLargerFont(0);
    const int nTitle = (pLarger != NULL ? pLarger->GetTextExtent(pDC, "\xb0\xea").cy : 12) + 1;
    BOOL bOk = TRUE;
    for (int i = 0; i < (int)m_keys.size() && i < m_nRows * m_nCols; ++i)
        bOk = m_cells[i].ComputeLayout(pDC, pLabel, nTitle, pMode->GetVolChart()) && bOk;
    return bOk;
}

void CMultiChartBase::PlaceCells(CDC* pDC, const CRect& rc, int cellW, int cellH)
{
    CFontEntry* pLabel = LabelFont();
    const int w00 = pLabel != NULL ? pLabel->GetTextExtent(pDC, "00:00").cx : 0;
    const int x0 = rc.left + m_nLabelWidth - w00 / 2 + 1;
    for (int r = 0; r < m_nRows; ++r)
    {
        for (int c = 0; c < m_nCols; ++c)
        {
            const int i = r * m_nCols + c;
            if (i >= (int)m_keys.size())
                return;
            const int x = c == 0 ? x0 : x0 + c * (cellW + 1) - 1;
            const int y = r == 0 ? rc.top : rc.top + r * (cellH + 1) - 1;
            m_cells[i].SetCellX(x, x + cellW);
            m_cells[i].SetCellY(y, y + cellH);
        }
    }
}

void CMultiChartBase::UpdateTitleLevel()
{
    m_nTitleLevel = 0;
    CMultiChartModeData* pMode = GetModeData();
    if (pMode == NULL || GetSafeHwnd() == NULL)
        return;
    CRect rc;
    GetClientRect(&rc);
    if (rc.IsRectEmpty() || !ComputeLayout(NULL))
        return;
    for (int i = 0; i < (int)m_keys.size(); ++i)
    {
        m_cellTitleLevels[i] = 0;
        if (m_keys[i] == NULL)
            continue;
        CMiniChartStock data(m_keys[i], WithCode());
        m_cellTitleLevels[i] = m_cells[i].ComputeTitleMode(&data, pMode->GetFont(1), pMode->GetFont(0));
        m_nTitleLevel = std::max(m_nTitleLevel, m_cellTitleLevels[i]);
    }
}

// ---- painting

void CMultiChartBase::DrawGrid(CDC* pDC)
{
    CMultiChartModeData* pMode = GetModeData();
    CRect rcClient;
    if (pDC == NULL || pMode == NULL || GetSafeHwnd() == NULL)
        return;
    GetClientRect(&rcClient);
    if (rcClient.IsRectEmpty())
        return;
    CColorSet* pColors = GetFrameColorSet(this);
    CRect rcClip;
    pDC->GetClipBox(&rcClip);
    if (rcClip.IsRectEmpty())
        rcClip = rcClient;
    pDC->FillSolidRect(&rcClip, GetSchemeColor(pColors, 20));
    if (!ComputeLayout(pDC))
        return;
    const int n = std::min<int>((int)m_keys.size(), kMaxCells);
    for (int i = 0; i < n; ++i)
        m_cells[i].FillBackground(pDC);
    DrawTitles(pDC, rcClip);
    CFontEntry* pLabel = LabelFont();
    for (int i = 0; i < n; ++i)
        if (m_keys[i] != NULL)
            m_cells[i].DrawTimeAxis(pDC, pLabel);
    DrawLevels(pDC);
    for (int i = 0; i < n; ++i)
        m_cells[i].DrawFrame(pDC);
    if (pMode->GetVolChart())
        for (int i = 0; i < n; ++i)
            m_cells[i].DrawVolumeBars(pDC);
    if (m_dScaleTop != m_dScaleBottom)
    {
        const int nPercent = (int)m_dScaleTop;
        if (pMode->GetMark() && m_pMarkKey != NULL && m_pMarkKey->GetTickCurrentIndex(1) > 0)
        {
            CMiniChartStock mark(m_pMarkKey);
            for (int i = 0; i < n; ++i)
            {
                if (m_keys[i] == NULL || !SameDate(m_keys[i]))
                    continue;
                CMiniChartStock data(m_keys[i], WithCode());
                m_cells[i].DrawCompareLine(pDC, &mark, &data, nPercent);
            }
        }
        for (int i = 0; i < n; ++i)
        {
            if (m_keys[i] == NULL)
                continue;
            CMiniChartStock data(m_keys[i], WithCode());
            m_cells[i].DrawPriceLine(pDC, &data, nPercent);
        }
    }
    DrawTitles(pDC, rcClip);
}

void CMultiChartBase::DrawTitles(CDC* pDC, const CRect& rcClip)
{
    CMultiChartModeData* pMode = GetModeData();
    const int nStart = GetScreenStart();
    const int nFontSize = pMode->GetFontSize();
    for (int i = 0; i < (int)m_keys.size() && i < kMaxCells; ++i)
    {
        if (m_keys[i] != NULL)
        {
            CMiniChartStock data(m_keys[i], WithCode());
            m_cells[i].DrawTitle(pDC, &data, m_nTitleLevel, pMode->GetFont(1), pMode->GetFont(0), rcClip, nFontSize);
            continue;
        }
        CString strID;
        if (m_pList == NULL || m_pList->GetSymbolIDString(nStart + i, strID, FALSE) <= 0)
            break;
        CRect rcTitle, rcInfo;
        m_cells[i].GetTitleRects(rcTitle, rcInfo);
        CFontEntry* pFont = pMode->GetFont(0);
        if (pFont != NULL && !rcTitle.IsRectEmpty())
            m_cells[i].DrawLabel(pDC, strID, rcTitle.left + 2, rcTitle.top, rcTitle, pFont,
                                 GetSchemeColor(GetFrameColorSet(this), 22),
                                 GetSchemeColor(GetFrameColorSet(this), 20), ETO_OPAQUE);
    }
}

void CMultiChartBase::DrawLevels(CDC* pDC)
{
    CFontEntry* pFont = LabelFont();
    if (pFont == NULL || m_dScaleTop == m_dScaleBottom)
        return;
    CColorSet* pColors = GetFrameColorSet(this);
    const int h = pFont->GetTextExtent(pDC, "0").cy;
    for (int r = 0; r < m_nRows; ++r)
    {
        const int first = r * m_nCols;
        if (first >= (int)m_keys.size())
            break;
        for (int k = 0; k < 3; ++k)
        {
            const int v = m_levels[k];
            if (v < m_dScaleBottom || v > m_dScaleTop)
                continue;
            if (k > 0 && v >= m_levels[k - 1])
                break;
            CMiniChartCell& cell = m_cells[first];
            const int y = cell.ValueToY(v, m_dScaleTop, m_dScaleBottom);
            const int nChartH = cell.GetChartRect().Height();
            if (nChartH > h && (nChartH > 2 * h || v != 0))
            {
                const COLORREF crOldBack = pDC->SetBkColor(GetSchemeColor(pColors, 20));
                const COLORREF crOldText = pDC->SetTextColor(GetSchemeColor(pColors, v > 0 ? 28 : (v < 0 ? 29 : 22)));
                CFont* pOld = pDC->SelectObject(pFont->GetFont());
                const CString str = LevelText(v);
                const CSize sz = pFont->GetTextExtent(pDC, str);
                const CRect& lr = m_labelRects[r];
                pDC->ExtTextOut(lr.right - sz.cx, y - sz.cy / 2, ETO_CLIPPED, &lr, str, NULL);
                pDC->SelectObject(pOld);
                pDC->SetTextColor(crOldText);
                pDC->SetBkColor(crOldBack);
            }
            for (int c = 0; c < m_nCols && first + c < (int)m_keys.size(); ++c)
                m_cells[first + c].DrawReferenceLine(pDC, y);
        }
    }
}

void CMultiChartBase::PrintDraw(CDC* pDC, int nScale)
{
    CRect rc;
    if (pDC == NULL || GetSafeHwnd() == NULL)
        return;
    GetClientRect(&rc);
    CDC* pMem = SharedBackBuffer().GetDC(rc.Width(), rc.Height(), TRUE);
    if (pMem == NULL)
        return;
    pMem->SelectClipRgn(NULL);
    DrawGrid(pMem);
    BlitRect(pDC, pMem, 0, 0, rc.Width(), rc.Height(), FALSE);
    if (!IsPaging())
        return;
    CWnd* parts[2] = {&m_rotateButton, m_nRows == 1 ? (CWnd*)&m_hScroll : (CWnd*)&m_vScroll};
    for (CWnd* pPart : parts)
    {
        CRect rcPart;
        pPart->GetWindowRect(&rcPart);
        ScreenToClient(&rcPart);
        const CPoint old = pDC->OffsetViewportOrg(rcPart.left * nScale, rcPart.top * nScale);
        if (pPart == &m_rotateButton)
            m_rotateButton.Draw(pDC->GetSafeHdc(), CRect(0, 0, rcPart.Width(), rcPart.Height()));
        else
            static_cast<CFlatScrollbar*>(pPart)->Draw(pDC->GetSafeHdc(), CRect(0, 0, rcPart.Width(), rcPart.Height()));
        pDC->SetViewportOrg(old);
    }
}

// ---- scroll bars, paging and rotation

BOOL CMultiChartBase::IsPaging()
{
    CMultiChartModeData* pMode = GetModeData();
    return pMode != NULL && m_pList != NULL &&
           m_pList->GetCount() > std::max(1, std::min(5, pMode->GetRows())) * std::max(1, std::min(5, pMode->GetCols()));
}

BOOL CMultiChartBase::IsHorizontalPaging()
{
    CMultiChartModeData* pMode = GetModeData();
    return pMode != NULL && pMode->GetRows() == 1;
}

void CMultiChartBase::SetScrollRange(CFlatScrollbar& bar)
{
    CMultiChartModeData* pMode = GetModeData();
    if (pMode == NULL || m_pList == NULL || bar.GetSafeHwnd() == NULL)
        return;
    SCROLLINFO si;
    memset(&si, 0, sizeof(si));
    si.cbSize = sizeof(si);
    si.fMask = SIF_ALL;
    si.nMin = 0;
    si.nMax = m_pList->GetCount() - 1;
    si.nPage = (UINT)(std::max(1, std::min(5, pMode->GetRows())) * std::max(1, std::min(5, pMode->GetCols())));
    si.nPos = si.nTrackPos = GetScreenStart();
    bar.SetScrollInfo(&si, TRUE);
}

void CMultiChartBase::LayoutScrollBars()
{
    CMultiChartModeData* pMode = GetModeData();
    if (pMode == NULL || GetSafeHwnd() == NULL || m_vScroll.GetSafeHwnd() == NULL)
        return;
    CRect rc;
    GetClientRect(&rc);
    IPaneHost* pHost = GetPaneHostOf(this);
    const BOOL bBare = pHost != NULL && pHost->IsFullScreenNoBar();
    const BOOL bPaging = IsPaging();
    if (pMode->GetRows() > 1)
    {
        m_hScroll.ShowWindow(SW_HIDE);
        if (bPaging)
        {
            const int x = bBare ? rc.right : rc.right - kBarSize;
            m_vScroll.MoveWindow(x, 0, kBarSize, rc.bottom - kBarSize);
            m_vScroll.ShowWindow(SW_SHOW);
            SetScrollRange(m_vScroll);
            m_rotateButton.MoveWindow(x, rc.bottom - kBarSize, kBarSize, kBarSize);
            m_rotateButton.ShowWindow(SW_SHOW);
            ApplyRotationState();
        }
        else
        {
            m_vScroll.ShowWindow(SW_HIDE);
            m_rotateButton.ShowWindow(SW_HIDE);
        }
        return;
    }
    m_vScroll.ShowWindow(SW_HIDE);
    if (bPaging)
    {
        const int y = bBare ? rc.bottom : rc.bottom - kBarSize;
        m_hScroll.MoveWindow(0, y, rc.right - kBarSize, kBarSize);
        m_hScroll.ShowWindow(SW_SHOW);
        SetScrollRange(m_hScroll);
        m_rotateButton.MoveWindow(rc.right - kBarSize, y, kBarSize, kBarSize);
        m_rotateButton.ShowWindow(SW_SHOW);
        ApplyRotationState();
    }
    else
    {
        m_hScroll.ShowWindow(SW_HIDE);
        m_rotateButton.ShowWindow(SW_HIDE);
    }
}

void CMultiChartBase::AfterPageChange()
{
    CColorSet* pColors = GetFrameColorSet(this);
    for (CMiniChartCell& cell : m_cells)
        cell.Reset(pColors, TRUE);
    LoadVisibleKeys();
    SetAllSessions();
    ComputeScale();
    RecomputeVolumes();
    SetScrollRange(IsHorizontalPaging() ? m_hScroll : m_vScroll);
    UpdateTitleLevel();
    InvalidateAll();
}

void CMultiChartBase::Scroll(BOOL bVert, UINT nSBCode)
{
    CMultiChartModeData* pMode = GetModeData();
    if (pMode == NULL || (bVert && pMode->GetRows() == 1))
        return;
    if (CToolTipCtrl* pTip = GetThreadToolTipCtrl())
        if (pTip->GetSafeHwnd() != NULL)
            pTip->SendMessage(TTM_POP, 0, 0);
    CFlatScrollbar& bar = bVert ? m_vScroll : m_hScroll;
    SCROLLINFO si;
    memset(&si, 0, sizeof(si));
    si.cbSize = sizeof(si);
    si.fMask = SIF_ALL;
    if (!bar.GetScrollInfo(&si))
        return;
    const int nCols = std::max(1, std::min(5, pMode->GetCols()));
    const int nRows = std::max(1, std::min(5, pMode->GetRows()));
    const int nLine = bVert ? nCols : 1;
    const int nOld = GetScreenStart();
    int p = nOld;
    if (!bVert && nSBCode == SB_TOP)
        nSBCode = SB_LINEUP;
    if (!bVert && nSBCode == SB_BOTTOM)
        nSBCode = SB_LINEDOWN;
    switch (nSBCode)
    {
    case SB_LINEUP:
        p -= nLine;
        break;
    case SB_LINEDOWN:
        if (p + (bVert ? nRows * nCols : nRows * nCols) <= si.nMax)
            p += nLine;
        break;
    case SB_PAGEUP:
        p -= (int)si.nPage;
        break;
    case SB_PAGEDOWN:
        if (p + (int)si.nPage <= si.nMax)
            p += (int)si.nPage;
        else if (pMode->GetCycleMode() && p != 0 && !m_nPageKeyFlag)
            p = 0;
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        p = si.nTrackPos;
        break;
    default:
        break;
    }
    m_nPageKeyFlag = 0;
    p = std::max(p, si.nMin);
    if (p == nOld)
        return;
    pMode->SetScreenStart(p);
    AfterPageChange();
}

void CMultiChartBase::OnVScroll(UINT nSBCode, UINT, CScrollBar*)
{
    Scroll(TRUE, nSBCode);
}

void CMultiChartBase::OnHScroll(UINT nSBCode, UINT, CScrollBar*)
{
    Scroll(FALSE, nSBCode);
}

void CMultiChartBase::OnKeyDown(UINT nChar, UINT, UINT)
{
    CMultiChartModeData* pMode = GetModeData();
    if (pMode == NULL || !IsPaging())
        return;
    const BOOL bHorz = IsHorizontalPaging();
    const UINT nMsg = bHorz ? WM_HSCROLL : WM_VSCROLL;
    HWND hBar = bHorz ? m_hScroll.GetSafeHwnd() : m_vScroll.GetSafeHwnd();
    int nCode = -1;
    switch (nChar)
    {
    case VK_PRIOR:
        nCode = SB_PAGEUP;
        break;
    case VK_NEXT:
        m_nPageKeyFlag = 1;
        nCode = SB_PAGEDOWN;
        break;
    case VK_UP:
        nCode = SB_LINEUP;
        break;
    case VK_DOWN:
        nCode = SB_LINEDOWN;
        break;
    case VK_LEFT:
        if (bHorz || pMode->GetCols() == 1)
            nCode = SB_LINEUP;
        break;
    case VK_RIGHT:
        if (bHorz || pMode->GetCols() == 1)
            nCode = SB_LINEDOWN;
        break;
    default:
        break;
    }
    if (nCode >= 0)
        SendMessage(nMsg, MAKEWPARAM(nCode, 0), (LPARAM)hBar);
}

void CMultiChartBase::ApplyRotationState()
{
    CMultiChartModeData* pMode = GetModeData();
    if (pMode == NULL || GetSafeHwnd() == NULL)
        return;
    if (pMode->GetCycleMode())
    {
        pMode->SetCycleMode(1);
        m_rotateButton.SetCheck(1);
        SetTimer(IDT_MULTICHART_ROTATE, (UINT)pMode->GetCycleTime() * 1000, NULL);
    }
    else
    {
        pMode->SetCycleMode(0);
        m_rotateButton.SetCheck(0);
        KillTimer(IDT_MULTICHART_ROTATE);
    }
    m_rotateButton.Invalidate(FALSE);
}

void CMultiChartBase::ToggleRotation()
{
    CMultiChartModeData* pMode = GetModeData();
    if (pMode == NULL)
        return;
    pMode->SetCycleMode(!pMode->GetCycleMode());
    ApplyRotationState();
    if (CWnd* pParent = ::GetParentWnd(this))
        pParent->SetFocus();
}

void CMultiChartBase::OnRotate()
{
    ToggleRotation();
}

void CMultiChartBase::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != IDT_MULTICHART_ROTATE)
    {
        CToolPaneBase::OnTimer(nIDEvent);
        return;
    }
    CMultiChartModeData* pMode = GetModeData();
    if (pMode == NULL || m_pList == NULL || !pMode->GetCycleMode() || !IsPaging())
        return;
    const BOOL bHorz = IsHorizontalPaging();
    SendMessage(bHorz ? WM_HSCROLL : WM_VSCROLL, MAKEWPARAM(SB_PAGEDOWN, 0),
                (LPARAM)(bHorz ? m_hScroll.GetSafeHwnd() : m_vScroll.GetSafeHwnd()));
}

int CMultiChartBase::FindSymbolIndex(LPCTSTR pszSymbol)
{
    if (m_pList == NULL || pszSymbol == NULL)
        return -1;
    for (int i = 0; i < m_pList->GetCount(); ++i)
    {
        CString strID;
        m_pList->GetSymbolIDString(i, strID, FALSE);
        if (strID == pszSymbol)
            return i;
    }
    return -1;
}

int CMultiChartBase::PageStartOf(LPCTSTR pszSymbol)
{
    CMultiChartModeData* pMode = GetModeData();
    const int nIndex = FindSymbolIndex(pszSymbol);
    if (pMode == NULL || nIndex < 0)
        return 0;
    const int nPage = std::max(1, std::min(5, pMode->GetRows())) * std::max(1, std::min(5, pMode->GetCols()));
    return nIndex / nPage * nPage;
}

LRESULT CMultiChartBase::GoToSymbol(LPCTSTR pszSymbol)
{
    CMultiChartModeData* pMode = GetModeData();
    const int nIndex = FindSymbolIndex(pszSymbol);
    if (pMode == NULL || nIndex < 0)
        return 0;
    const int nStart = GetScreenStart();
    const int nPage = std::max(1, std::min(5, pMode->GetRows())) * std::max(1, std::min(5, pMode->GetCols()));
    if (nIndex >= nStart && nIndex <= nStart + nPage - 1)
        return 0;
    pMode->SetScreenStart(PageStartOf(pszSymbol));
    AfterPageChange();
    return 0;
}

// ---- data notifications

void CMultiChartBase::InvalidateArea(const CRect& rc)
{
    if (m_bRecordInvalid)
        m_rcLastInvalid.UnionRect(&m_rcLastInvalid, &rc);
    if (GetSafeHwnd() != NULL)
        InvalidateRect(&rc, FALSE);
}

void CMultiChartBase::InvalidateAll()
{
    if (m_bRecordInvalid)
        m_bLastInvalidAll = TRUE;
    if (GetSafeHwnd() != NULL)
        CWnd::Invalidate(FALSE);
}

void CMultiChartBase::ReplaceKey(int i)
{
    CString strID;
    char szID[32] = {0};
    m_keys[i]->GetID(szID);
    delete m_keys[i];
    m_keys[i] = NULL;
    CQuoteDataMgr* pMgr = GetQuoteDataMgr();
    CStockKey* pKey = NULL;
    if (pMgr != NULL && pMgr->CreateStockKey(szID, &pKey, 1) && pKey != NULL)
    {
        pKey->UpdateQuote();
        pKey->UpdateTick(1, 0, 0);
        m_keys[i] = pKey;
    }
}

// Takes cell i's new quote and measures its title again; the shared level is the largest of the
// cells' remembered levels.
void CMultiChartBase::RemeasureCellTitle(int i, IMiniChartData* pData)
{
    CMultiChartModeData* pMode = GetModeData();
    m_keys[i]->UpdateQuote();
    m_cellTitleLevels[i] = m_cells[i].ComputeTitleMode(pData, pMode->GetFont(1), pMode->GetFont(0));
    int nLevel = 0;
    for (int k = 0; k < (int)m_keys.size(); ++k)
        nLevel = std::max(nLevel, m_cellTitleLevels[k]);
    m_nTitleLevel = nLevel;
}

// Updates cell i for a notification code; TRUE when the whole grid needs a repaint, else rc is
// the cell's area to repaint (empty for none).
BOOL CMultiChartBase::UpdateCell(int i, int nCode, CRect& rc)
{
    CMultiChartModeData* pMode = GetModeData();
    CMiniChartCell& cell = m_cells[i];
    rc.SetRectEmpty();
    const int nOldLevel = m_nTitleLevel;
    BOOL bScale = FALSE;
    BOOL bFull = FALSE;
    switch (nCode)
    {
    case KNN_EXCHANGESYMBOLCHANGE:
        cell.ClearPriceRange();
        cell.ClearVolumes();
        cell.ClearMinuteVolumes();
        cell.ClearTitleMode();
        ReplaceKey(i);
        if (m_keys[i] == NULL)
            return TRUE;
        SetCellSessions(cell, m_keys[i], FALSE);
        bFull = TRUE;
        break;
    case KNN_SUNRISE:
        if (!m_keys[i]->IsQuoteValid())
            return FALSE;
        cell.Reset(GetFrameColorSet(this), TRUE);
        m_keys[i]->UpdateQuote();
        SetCellSessions(cell, m_keys[i], FALSE);
        bFull = TRUE;
        break;
    case KNN_SYMBOLTICKLISTCHANGE:
        bFull = TRUE;
        break;
    case KNN_SYMBOLCHANGE:
    case KNN_TICKCHANGE:
    {
        CMiniChartStock data(m_keys[i], WithCode());
        if (m_keys[i]->IsTickUpdated(1))
        {
            BOOL bChanged = FALSE;
            cell.UpdatePriceRange(&data, bChanged);
            int up = 0, down = 0;
            if (bChanged && cell.GetPercentRange(&data, up, down))
            {
                // Outside the shared range: the scale widens.
                if (up > m_dScaleTop || down < m_dScaleBottom)
                {
                    const double t = m_dScaleTop, b = m_dScaleBottom;
                    const int d = std::max<int>(std::max(up, -down), (int)std::max(t, -b));
                    m_dScaleTop = d;
                    m_dScaleBottom = -d;
                    ComputeLevels();
                    CClientDC dc(this);
                    MeasureLabelWidth(&dc);
                    bScale = m_dScaleTop != t || m_dScaleBottom != b;
                }
            }
            BOOL bVolume = FALSE;
            if (pMode->GetVolChart())
            {
                const int nOldMax = cell.GetMaxVolume();
                cell.BuildMinuteVolumes(&data);
                cell.UpdateMaxVolume();
                BOOL bAxis;
                cell.UpdateVolumeAxis(bAxis);
                bVolume = cell.GetMaxVolume() != nOldMax;
            }
            if (m_keys[i]->IsQuoteUpdated())
                RemeasureCellTitle(i, &data);
            if (bScale || m_nTitleLevel != nOldLevel)
                return TRUE;
            CRect rcTick, rcTitle;
            cell.GetLastTickRect(&data, rcTick);
            cell.GetTitleArea(m_nTitleLevel != 0, rcTitle);
            rc.UnionRect(&rcTick, &rcTitle);
            if (pMode->GetVolChart())
            {
                CRect rcVol;
                if (bVolume)
                    rcVol = cell.GetVolumeRect();
                else
                    cell.GetLastMinuteRect(rcVol);
                rc.UnionRect(&rc, &rcVol);
            }
            return FALSE;
        }
        if (m_keys[i]->IsQuoteUpdated())
        {
            RemeasureCellTitle(i, &data);
            if (m_nTitleLevel != nOldLevel)
                return TRUE;
            cell.GetTitleArea(m_nTitleLevel != 0, rc);
        }
        return FALSE;
    }
    default:
        return FALSE;
    }
    if (bFull)
    {
        bScale = ComputeScale();
        if (pMode->GetVolChart())
        {
            CMiniChartStock data(m_keys[i], WithCode());
            cell.ClearVolumes();
            if (!cell.BuildMinuteVolumes(&data))
                return bScale;
            cell.UpdateMaxVolume();
            BOOL bAxis;
            cell.UpdateVolumeAxis(bAxis);
        }
        UpdateTitleLevel();
        if (bScale || m_nTitleLevel != nOldLevel)
            return TRUE;
        rc = cell.GetCellRect();
    }
    return FALSE;
}

BOOL CMultiChartBase::UpdateMark(int nCode, CRect& rc)
{
    rc.SetRectEmpty();
    CMiniChartStock mark(m_pMarkKey);
    switch (nCode)
    {
    case KNN_EXCHANGECHANGE:
    case KNN_EXCHANGESYMBOLCHANGE:
        LoadMarkKey();
        if (m_pMarkKey != NULL)
            SetCellSessions(m_markCell, m_pMarkKey, TRUE);
        ComputeScale();
        return TRUE;
    case KNN_SUNRISE:
        m_markCell.Reset(GetFrameColorSet(this), TRUE);
        m_pMarkKey->UpdateQuote();
        SetCellSessions(m_markCell, m_pMarkKey, TRUE);
        ComputeScale();
        return TRUE;
    case KNN_SYMBOLCHANGE:
    case KNN_TICKCHANGE:
    {
        if (!m_pMarkKey->IsTickUpdated(1))
            return FALSE;
        BOOL bChanged = FALSE;
        m_markCell.UpdatePriceRange(&mark, bChanged);
        int up = 0, down = 0;
        if (bChanged && m_markCell.GetPercentRange(&mark, up, down) && (up > m_dScaleTop || down < m_dScaleBottom))
        {
            ComputeScale();
            return TRUE;
        }
        for (int i = 0; i < (int)m_keys.size(); ++i)
        {
            CRect rcStep;
            if (m_keys[i] != NULL && SameDate(m_keys[i]) && m_cells[i].GetLastTickSpan(&mark, rcStep))
                rc.UnionRect(&rc, &rcStep);
        }
        return FALSE;
    }
    case KNN_SYMBOLTICKLISTCHANGE:
        if (!m_pMarkKey->IsTickUpdated(1))
            return FALSE;
        ComputeScale();
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL CMultiChartBase::ListIsCurrent()
{
    return m_pList != NULL && m_pList->IsUpToDate();
}

void CMultiChartBase::OnMarketDataNotify(const CQuoteNotice& notice)
{
    CMultiChartModeData* pMode = GetModeData();
    if (pMode == NULL)
        return;
    const int nCode = notice.Kind();
    if (nCode == KNN_EXCHANGECHANGE)
    {
        if (pMode->GetMark())
        {
            m_markCell.ClearPriceRange();
            if (!LoadMarkKey())
                DropMark();
        }
        else
            DropMark();
        RebindAll(TRUE);
        InvalidateAll();
        return;
    }
    if (nCode == KNN_GROUPTYPECHANGE || nCode == KNN_GROUPCHANGE)
    {
        if (!ListIsCurrent())
        {
            RebindAll(FALSE);
            InvalidateAll();
        }
        return;
    }
    BOOL bAll = FALSE;
    CRect rcUnion(0, 0, 0, 0);
    for (int i = 0; i < (int)m_keys.size(); ++i)
    {
        if (m_keys[i] == NULL || !m_keys[i]->OnKNSDataNotify((WPARAM)nCode, (LPARAM)notice.Payload()))
            continue;
        CRect rc;
        bAll = UpdateCell(i, nCode, rc) || bAll;
        rcUnion.UnionRect(&rcUnion, &rc);
    }
    if (pMode->GetMark() && m_pMarkKey != NULL && m_pMarkKey->OnKNSDataNotify((WPARAM)nCode, (LPARAM)notice.Payload()))
    {
        CRect rc;
        bAll = UpdateMark(nCode, rc) || bAll;
        rcUnion.UnionRect(&rcUnion, &rc);
    }
    if (!bAll && rcUnion.IsRectEmpty())
        return;
    IPageCells* pCells = GetPageCellsOfPane(::GetParentWnd(this));
    if (pCells != NULL && pCells->IsSplitterDragging())
    {
        if (CPaneWnd* pPane = dynamic_cast<CPaneWnd*>(::GetParentWnd(this)))
            pPane->SetRedrawPending(1);
        return;
    }
    if (bAll)
        InvalidateAll();
    else
        InvalidateArea(rcUnion);
}

void CMultiChartBase::ReloadAllData()
{
    ResetAll();
    for (CStockKey* pKey : m_keys)
    {
        if (pKey == NULL)
            continue;
        pKey->ClearBuffer(1);
        pKey->UpdateQuote();
        pKey->UpdateData(1);
    }
    if (m_pMarkKey != NULL)
    {
        m_pMarkKey->ClearBuffer(1);
        m_pMarkKey->UpdateQuote();
        m_pMarkKey->UpdateData(1);
    }
    LayoutScrollBars();
    CopySettings();
    SetAllSessions();
    UpdateTitleLevel();
    InvalidateAll();
    if (GetSafeHwnd() != NULL)
        UpdateWindow();
}

void CMultiChartBase::MarkPageModified(int nLevel)
{
    if (IPageCells* pCells = GetPageCellsOfPane(::GetParentWnd(this)))
        pCells->SetModifiedLevel(nLevel);
}

void CMultiChartBase::OnLoginNotify(WPARAM wKind, LPARAM lRecord)
{
    CMultiChartModeData* pMode = GetModeData();
    if (pMode == NULL || wKind != 3 || lRecord == 0)
        return;
    INT32 nValue = 0;
    memcpy(&nValue, reinterpret_cast<const BYTE*>(lRecord) + 72, sizeof(nValue));
    if (nValue != 4 || ListIsCurrent())
        return;
    RebindAll(FALSE);
    if (m_pList != NULL)
    {
        pMode->SetWatchList(m_pList->GetResolvedRef());
        pMode->SyncWatchList();
    }
    MarkPageModified(1);
    InvalidateAll();
}

// ---- mouse, tooltips and menus

int CMultiChartBase::CellAt(CPoint pt) const
{
    for (int i = 0; i < (int)m_keys.size() && i < kMaxCells; ++i)
        if (m_cells[i].PtInCell(pt.x, pt.y))
            return i;
    return -1;
}

int CMultiChartBase::GetHoverCell() const
{
    return m_nHover;
}

BOOL CMultiChartBase::WithCode() const
{
    CMultiChartModeData* pMode = GetModeData();
    return pMode != NULL && pMode->GetShowSymbolID();
}

BOOL CMultiChartBase::NameZone(int i, CRect& rc)
{
    CMultiChartModeData* pMode = GetModeData();
    if (pMode == NULL || i < 0 || i >= (int)m_keys.size() || m_keys[i] == NULL || pMode->GetFont(0) == NULL)
        return FALSE;
    CRect rcInfo;
    m_cells[i].GetTitleRects(rc, rcInfo);
    const CString strName = CMiniChartStock(m_keys[i], WithCode()).GetName();
    rc.right = std::min<int>(rc.right, rc.left + 2 + pMode->GetFont(0)->GetTextExtent(NULL, strName).cx);
    return !rc.IsRectEmpty();
}

void CMultiChartBase::SetHover(int nCell)
{
    if (nCell == m_nHover)
        return;
    CRect rc;
    if (m_nHover >= 0 && m_nHover < kMaxCells)
    {
        m_cells[m_nHover].selected = FALSE;
        m_cells[m_nHover].GetTitleArea(FALSE, rc);
        InvalidateArea(rc);
    }
    m_nHover = nCell;
    if (nCell >= 0)
    {
        m_cells[nCell].selected = TRUE;
        m_cells[nCell].GetTitleArea(FALSE, rc);
        InvalidateArea(rc);
        UpdateWindow();
    }
}

void CMultiChartBase::OnMouseMove(UINT nFlags, CPoint point)
{
    if (!m_bTracking)
    {
        TRACKMOUSEEVENT tme = {sizeof(tme), TME_LEAVE, m_hWnd, 0};
        m_bTracking = TrackMouseEvent(&tme);
    }
    const int i = CellAt(point);
    CRect rcZone;
    SetHover(i >= 0 && NameZone(i, rcZone) && rcZone.PtInRect(point) ? i : -1);
    CToolPaneBase::OnMouseMove(nFlags, point);
}

LRESULT CMultiChartBase::OnMouseLeave(WPARAM, LPARAM)
{
    m_bTracking = FALSE;
    SetHover(-1);
    return 0;
}

void CMultiChartBase::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (m_nHover >= 0 && m_nHover < (int)m_keys.size() && m_keys[m_nHover] != NULL)
    {
        char szID[32] = {0};
        m_keys[m_nHover]->GetID(szID);
        if (CPaneWnd* pPane = dynamic_cast<CPaneWnd*>(::GetParentWnd(this)))
            pPane->SetPageSymbol(szID, FALSE);
        return;
    }
    CToolPaneBase::OnLButtonDown(nFlags, point);
}

void CMultiChartBase::OnLButtonDblClk(UINT, CPoint)
{
    if (m_nHover < 0 || m_nHover >= (int)m_keys.size() || m_keys[m_nHover] == NULL)
        return;
    char szID[32] = {0};
    m_keys[m_nHover]->GetID(szID);
    CString strText = szID;
    CMultiChartModeData* pMode = GetModeData();
    const CString strList = pMode != NULL ? pMode->GetListID().Format() : CString();
    if (!strList.IsEmpty())
        strText += "|" + strList;
    if (IPaneHost* pHost = GetPaneHostOf(this))
        pHost->OpenSystemPage(strText, 1, 51);
}

BOOL CMultiChartBase::OnSetCursor(CWnd*, UINT, UINT)
{
    // The page view's link mode shows its own cursor over every pane.
    if (!CPageViewWnd::SetModeCursorOver(this))
        ::SetCursor(::LoadCursor(NULL, IDC_ARROW));
    return TRUE;
}

int CMultiChartBase::PackToolID(int nHitCode, CPoint pt)
{
    return nHitCode * 10000 + ((pt.y / 3) % 100) * 100 + ((pt.x / 3) % 100);
}

int CMultiChartBase::HitCode(CPoint pt)
{
    if (m_dScaleTop == m_dScaleBottom)
        return 0;
    const CRect rcTest(pt.x - 1, pt.y - 1, pt.x + 2, pt.y + 2);
    const int nPercent = (int)m_dScaleTop;
    for (int i = 0; i < (int)m_keys.size() && i < kMaxCells; ++i)
    {
        if (m_keys[i] == NULL)
            continue;
        CMiniChartStock data(m_keys[i], WithCode());
        BOOL bLine = FALSE, bMark = FALSE;
        m_cells[i].HitTestLine(&data, rcTest, nPercent, FALSE, NULL, bLine);
        if (m_pMarkKey != NULL && SameDate(m_keys[i]))
        {
            CMiniChartStock mark(m_pMarkKey);
            m_cells[i].HitTestLine(&mark, rcTest, nPercent, TRUE, &data, bMark);
        }
        if (bLine || bMark)
            return (i + 1) * 100 + (bLine ? 1 : 0) + (bMark ? 10 : 0);
    }
    return 0;
}

INT_PTR CMultiChartBase::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    const int nCode = const_cast<CMultiChartBase*>(this)->HitCode(point);
    if (nCode == 0)
        return -1;
    const int nID = PackToolID(nCode, point);
    if (pTI != NULL)
    {
        pTI->hwnd = m_hWnd;
        pTI->uId = (UINT_PTR)nID;
        pTI->lpszText = LPSTR_TEXTCALLBACK;
        pTI->rect = CRect(point.x - 1, point.y - 1, point.x + 2, point.y + 2);
    }
    return nID;
}

BOOL CMultiChartBase::GetTipText(UINT_PTR nID, CString& strText)
{
    strText.Empty();
    if (nID <= 1000000)
        return FALSE;
    const int nCell = (int)(nID / 1000000) - 1;
    // The packed id is checked against the visible cells before it is used.
    if (nCell < 0 || nCell >= (int)m_keys.size() || nCell >= kMaxCells || m_keys[nCell] == NULL)
        return FALSE;
    if ((nID / 10000) % 2 == 1)
        strText = m_keys[nCell]->GetName();
    if ((nID / 100000) % 2 == 1 && m_pMarkKey != NULL)
    {
        if (!strText.IsEmpty())
            strText += "\r\n";
        strText += m_pMarkKey->GetName();
    }
    return TRUE;
}

BOOL CMultiChartBase::OnToolTipText(UINT, NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    ::SendMessage(pNMHDR->hwndFrom, TTM_SETMAXTIPWIDTH, 0, 500);
    const LONG_PTR style = ::GetWindowLongPtr(pNMHDR->hwndFrom, GWL_STYLE);
    if (::IsWindow(pNMHDR->hwndFrom))
        ::SetWindowLongPtr(pNMHDR->hwndFrom, GWL_STYLE, style | TTS_NOPREFIX);
    UINT_PTR nID = pNMHDR->idFrom;
    const BOOL bWide = pNMHDR->code == TTN_NEEDTEXTW;
    const UINT uFlags = bWide ? ((NMTTDISPINFOW*)pNMHDR)->uFlags : ((NMTTDISPINFOA*)pNMHDR)->uFlags;
    if (uFlags & TTF_IDISHWND)
        nID = (UINT_PTR)::GetDlgCtrlID((HWND)nID);
    CString strText;
    if (!GetTipText(nID, strText))
        return FALSE;
    if (bWide)
    {
        delete[] m_pszTipW;
        const int n = ::MultiByteToWideChar(CP_ACP, 0, strText, -1, NULL, 0);
        m_pszTipW = new wchar_t[std::max(n, 1)];
        m_pszTipW[0] = 0;
        ::MultiByteToWideChar(CP_ACP, 0, strText, -1, m_pszTipW, std::max(n, 1));
        ((NMTTDISPINFOW*)pNMHDR)->lpszText = m_pszTipW;
    }
    else
    {
        delete[] m_pszTipA;
        m_pszTipA = new char[strText.GetLength() + 1];
        memcpy(m_pszTipA, (LPCSTR)strText, strText.GetLength() + 1);
        ((NMTTDISPINFOA*)pNMHDR)->lpszText = m_pszTipA;
    }
    if (::IsWindow(pNMHDR->hwndFrom))
        ::SetWindowPos(pNMHDR->hwndFrom, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
    return TRUE;
}

CMenu* CMultiChartBase::BuildContextMenu(CPoint& pt)
{
    m_nMenuCell = m_nHover;
    const int i = m_nHover;
    if (i < 0 || i >= (int)m_keys.size() || i >= kMaxCells || m_keys[i] == NULL)
        return NULL;
    char szID[32] = {0};
    m_keys[i]->GetID(szID);
    CWnd* pPane = GetParent();
    CMenu* pMenu = CreatePaneSymbolMenu(pPane != NULL ? pPane : this, m_keys[i], szID);
    if (pMenu == NULL)
        return NULL;
    // The menu opens below the hovered cell's title.
    CRect rcTitle, rcInfo;
    m_cells[i].GetTitleRects(rcTitle, rcInfo);
    pt = CPoint(rcTitle.left, rcTitle.bottom);
    ClientToScreen(&pt);
    if (CPaneWnd* pPaneWnd = dynamic_cast<CPaneWnd*>(pPane))
        pPaneWnd->PublishSymbolContext(m_keys[i], m_pList);
    return pMenu;
}

void CMultiChartBase::AddToWatchList()
{
    // The cell under the context menu, else the hovered one.
    const int nCell = m_nMenuCell >= 0 ? m_nMenuCell : m_nHover;
    if (nCell < 0 || nCell >= (int)m_keys.size() || m_keys[nCell] == NULL)
        return;
    char szID[32] = {0};
    m_keys[nCell]->GetID(szID);
    if (CPaneWnd* pPane = dynamic_cast<CPaneWnd*>(::GetParentWnd(this)))
        pPane->AddSymbolToWatchList(szID);
}

// ---- chart-tool hooks

BOOL CMultiChartBase::GetPlotRect(CRect& rc, int)
{
    GetClientRect(&rc);
    return !rc.IsRectEmpty();
}

BOOL CMultiChartBase::GetPanelScale(int nIndex, CRect& rcChart, CRect& rcTicks)
{
    if (nIndex < 0 || nIndex >= (int)m_keys.size() || m_keys[nIndex] == NULL)
        return FALSE;
    rcChart = m_cells[nIndex].GetChartRect();
    CMiniChartStock data(m_keys[nIndex]);
    int nFirst, nLast;
    if (!m_cells[nIndex].GetTickSpan(rcTicks, &data, nFirst, nLast))
        rcTicks.SetRectEmpty();
    return TRUE;
}

int CMultiChartBase::HitTestPanel(CPoint pt, PanelInfo* pInfo, BOOL /*bYOnly*/)
{
    const int i = CellAt(pt);
    if (i < 0 || m_keys[i] == NULL || !m_cells[i].GetChartRect().PtInRect(pt))
        return -1;
    if (pInfo != NULL && !GetPanelInfo(i, *pInfo))
        return -1;
    return i;
}

BOOL CMultiChartBase::GetPanelInfo(int nPanel, PanelInfo& info)
{
    CRect rcChart, rcTicks;
    if (!GetPanelScale(nPanel, rcChart, rcTicks) || rcChart.IsRectEmpty() || rcTicks.IsRectEmpty())
        return FALSE;
    info.rect = rcChart;
    info.barSpan = rcTicks;
    info.freq = 1;
    return TRUE;
}

BOOL CMultiChartBase::PointToChart(int nPanel, CPoint pt, ChartPos& pos)
{
    CRect rcChart, rcTicks;
    if (!GetPanelScale(nPanel, rcChart, rcTicks) || rcChart.IsRectEmpty() || rcTicks.IsRectEmpty())
        return FALSE;
    CStockKey* pKey = m_keys[nPanel];
    const INT32 nDate = pKey->GetField(3);
    if (nDate == 0 || nDate == kNoValue)
        return FALSE;
    const time_t t = (time_t)nDate;
    const struct tm* pTm = localtime(&t);
    if (pTm == NULL)
        return FALSE;
    pos.date = (pTm->tm_year + 1900) * 10000 + (pTm->tm_mon + 1) * 100 + pTm->tm_mday;
    CMiniChartStock data(pKey);
    const int n = pKey->GetTickCurrentIndex(1);
    int nTick = -1;
    if (n > 0)
    {
        int nFirst, nLast;
        CRect rcSpan;
        m_cells[nPanel].GetTickSpan(rcSpan, &data, nFirst, nLast);
        if (pt.x < rcTicks.left)
            nTick = nFirst;
        else if (pt.x >= rcTicks.right)
            nTick = nLast;
        else
            nTick = m_cells[nPanel].XToTickIndex(&data, pt.x);
        if (nTick >= 0)
        {
            pos.bar = nTick;
            pos.time = nTick;
            const INT32 nPrice = pKey->GetTickField(1, nTick, 48);
            pos.open = pos.high = pos.low = pos.close = nPrice;
            pos.value = nPrice;
        }
    }
    const BOOL bInside = pt.y >= rcChart.top && pt.y < rcChart.bottom;
    const int y = std::max<int>(rcChart.top, std::min<int>(pt.y, rcChart.bottom - 1));
    const INT32 nRef = m_cells[nPanel].ReferencePrice(&data);
    double dValue = 0;
    if (nRef != kNoValue && m_cells[nPanel].YToValue(y, m_dScaleTop, m_dScaleBottom, dValue))
    {
        pos.value = (int)dValue;
        pos.open = pos.high = pos.low = pos.close = (INT32)dValue;
    }
    return bInside && nTick >= 0;
}

BOOL CMultiChartBase::ChartToPoint(int nPanel, const ChartPos& pos, CPoint& pt)
{
    if (nPanel < 0 || nPanel >= (int)m_keys.size() || m_keys[nPanel] == NULL)
        return FALSE;
    CStockKey* pKey = m_keys[nPanel];
    const int n = pKey->GetTickCurrentIndex(1);
    if (n <= 0)
        return FALSE;
    CMiniChartCell& cell = m_cells[nPanel];
    const CRect& c = cell.GetChartRect();
    const BOOL bIndex = pos.bar >= 0 && pos.bar < n;
    const INT32 t = bIndex ? pKey->GetTickField(1, pos.bar, 47) : 0;
    pt.x = cell.TimeToX(c.left, c.top, c.right, c.bottom, t != kNoValue ? t / 60 * 60 : 0);
    const int v = (int)(pos.value + 0.0001);
    const BOOL bInScale = v >= m_dScaleBottom && v <= m_dScaleTop;
    pt.y = bInScale ? cell.ValueToY(pos.value, m_dScaleTop, m_dScaleBottom) : c.bottom;
    return bIndex && bInScale;
}

void CMultiChartBase::FormatPositionText(int nPanel, const ChartPos& pos, CString& strText)
{
    strText.Empty();
    if (nPanel < 0 || nPanel >= (int)m_keys.size() || m_keys[nPanel] == NULL)
        return;
    CStockKey* pKey = m_keys[nPanel];
    const int m = pos.bar;
    if (m < 0 || m >= pKey->GetTickCurrentIndex(1))
        return;
    char szID[32] = {0};
    pKey->GetID(szID);
    CString strTime, strPrice, strOpen, strHigh, strLow, strClose, strVol, strTotal;
    pKey->GetTickFieldString(1, m, 47, strTime, 0);
    pKey->GetTickFieldString(1, m, 48, strPrice, 0);
    pKey->GetFieldString(7, strOpen, 0);
    pKey->GetFieldString(8, strHigh, 0);
    pKey->GetFieldString(9, strLow, 0);
    pKey->GetFieldString(6, strClose, 0);
    auto volume = [&](int nField, CString& str) {
        const INT32 v = pKey->GetTickField(1, m, nField);
        if (v == kNoValue)
        {
            str = "0";
            return;
        }
        FormatVolumeField(szID, pKey->GetSymbolType(), pKey->GetSubType(), str, (double)v, nField,
                          pKey->GetField(13), pKey->GetField(128));
    };
    volume(51, strVol);
    volume(52, strTotal);
    CString strFormat;
    strFormat.LoadString(kInspectFormat);
    strText.Format(strFormat, (LPCSTR)pKey->GetName(), (LPCSTR)strTime, (LPCSTR)strPrice, (LPCSTR)strVol,
                   (LPCSTR)strOpen, (LPCSTR)strHigh, (LPCSTR)strLow, (LPCSTR)strClose, (LPCSTR)strTotal);
}
