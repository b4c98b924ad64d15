/*
 * Draws a grid of sector rows with quote, turnover and share columns plus an optional bar chart,
 * and scrolls, rotates and highlights them. SetRowCount allocates the parallel arrays; RefreshRow
 * and RefreshAll then read the host's stock objects into row texts, shares and finally chart
 * values, which depend on the other two. LoadAverageShares fills the averages separately, so the
 * differences reflect them only after a later refresh. Painting takes its values from these stored
 * results, with GetCellText choosing text and colour for DrawCell. Two index spaces meet in
 * m_nFirstRow: visible position v shows row m_nFirstRow + v. Timers expire change marks, turn
 * pages and watch the hover underline.
 */
#include "SectorListWnd.h"

#include <algorithm>

#include <math.h>
#include <stdlib.h>
#include <time.h>

#include "ColorSet.h"
#include "DrawPrimitives.h"
#include "FontEntry.h"
#include "Lookups.h"
#include "StockFields.h"
#include "ToolTipTools.h"
#include "Utility.h"

namespace {

// The lowest INT32 marks a missing quote field. Test for it before doing arithmetic, or it passes
// for a huge negative number.
const INT32 kNoValue = (INT32)0x80000000;
// The IDs must differ, because SetTimer with an ID already running on the same window replaces
// that timer instead of adding one.
const UINT_PTR kFrameTimer = 1, kRotateTimer = 2, kHoverTimer = 3;
// Pixels, used for the scroll bar's width and for the height of the rotate button beneath it. The
// column layout reserves the same amount, so these have to change together.
const int kBar = 16;
// Columns dropped first when the window is too narrow.
const int kDropOrder[] = {1, 3, 4, 5, 8, 7, 6, 2};

// Counts in whole seconds, so change marks timed with it are accurate only to the second.
INT32 Now()
{
    return (INT32)time(NULL);
}

// Rejects the missing-value marker and anything below -100000: -100000 still counts as a change,
// -100001 does not.
bool HasChange(INT32 v)
{
    return v != kNoValue && v >= -100000;
}

} // namespace

BEGIN_MESSAGE_MAP(CSectorListWnd, CColumnGridWnd)
    ON_WM_SIZE()
    ON_WM_SETCURSOR()
    ON_WM_MOUSEMOVE()
    ON_WM_VSCROLL()
    ON_WM_KEYDOWN()
    ON_WM_TIMER()
    ON_WM_DESTROY()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_CONTEXTMENU()
    ON_COMMAND(RotateButtonId, OnRotateButton)
END_MESSAGE_MAP()

CSectorListWnd::CSectorListWnd()
    : m_nRowCount(0), m_nFirstRow(0), m_nSortColumn(-1), m_nHoverRow(-1), m_bRotationOn(FALSE),
      m_bHoverShown(FALSE), m_dChartMax(0), m_nChangeTextLength(0), m_pShares(NULL), m_pAverages(NULL),
      m_pDifferences(NULL), m_rows(NULL), m_bAveragesLoaded(FALSE)
{
    memset(&m_scrollInfo, 0, sizeof(m_scrollInfo));
    for (double& v : m_chartValues)
        v = 0;
}

CSectorListWnd::~CSectorListWnd()
{
    FreeRows();
}

// Nulls the pointers so that a second call deletes nothing twice. It leaves m_nRowCount alone,
// which is why SetRowCount zeroes the count straight afterwards: loops bounded by it must not
// reach freed arrays.
void CSectorListWnd::FreeRows()
{
    delete[] m_pShares;
    delete[] m_pAverages;
    delete[] m_pDifferences;
    delete[] m_rows;
    m_pShares = m_pAverages = m_pDifferences = NULL;
    m_rows = NULL;
}

// Looks the colour set up on every call instead of caching it, so the next paint uses whatever set
// the frame has by then.
COLORREF CSectorListWnd::Color(int nEntry)
{
    return GetSchemeColor(GetFrameColorSet(this), nEntry);
}

// Returns 0 on success and -1 when the grid, the scroll bar or the rotate button cannot be
// created. A tooltip that fails to create is tolerated and just leaves the button without its
// hint.
int CSectorListWnd::Create(CWnd* pParent, const RECT& rect, UINT nID)
{
    if (!CColumnGridWnd::Create(pParent, rect, nID))
        return -1;
    CColorSet* pColors = GetFrameColorSet(this);
    const int nStyle = pColors != NULL ? pColors->GetStyle() : 0;
    if (!m_scrollBar.Create(NULL, NULL, 0x50000301, CRect(0, 0, 0, 0), this, ScrollBarId, 0, nStyle))
        return -1;
    if (!m_rotateButton.Create("", 0x50000302, CRect(0, 0, 0, 0), this, RotateButtonId))
        return -1;
    m_rotateButton.InitBitmap(57, 16, 16, 5);
    m_rotateButton.SetDisplayStyle(2, 1);
    if (m_toolTip.Create(this))
        AddWindowTool(m_toolTip.GetSafeHwnd(), m_rotateButton.GetSafeHwnd(), LoadResText(43671));
    EnableDividerDrag(FALSE);
    SetColumnLayout();
    // This timer starts before any rows need exist; OnTimer checks m_rows for that reason.
    SetTimer(kFrameTimer, 100, NULL);
    // The rotation timer runs even while rotation is off, and OnTimer ignores its ticks then. The
    // three seconds hold until SetRotation restarts the same ID with another interval.
    SetTimer(kRotateTimer, 3000, NULL);
    return 0;
}

// ---- columns

CString CSectorListWnd::SampleText(int nColumn)
{
    // Entry n is the text that column n must have room for; column 0 is handled apart because its
    // sample depends on the row count. The last string is written in two pieces because a hex
    // escape takes in every hex digit that follows, so a directly attached 0 would become part of
    // the escape.
    static const char* const samples[] = {NULL, "99:990", "9999.99", "99.990", "99.990",
                                          "9999.99", "99.990", "99.990", "99.990", "\xB0\xEA\xB0\xEA\xB0\xEA\xB0\xEA\xB0\xEA" "0"};
    if (nColumn == 0)
        return m_nRowCount == 19 ? "\xB0\xEA\xB0\xEA\xB0\xEA\xB0\xEA\xB0\xEA\xB0\xEA" : "\xB0\xEA\xB0\xEA\xB0\xEA\xB0\xEA(8)";
    return nColumn > 0 && nColumn <= 9 ? samples[nColumn] : "";
}

// Returns the width a column needs, or 0 when the host or either font is missing. The sample is
// measured in both the text and the digit font and the wider one counts, so the width holds for
// either.
int CSectorListWnd::MeasureSample(int nColumn)
{
    ISectorPaneHost* pHost = Host();
    CFontEntry* pText = pHost != NULL ? pHost->GetSectorFont(0, FALSE) : NULL;
    CFontEntry* pDigits = pHost != NULL ? pHost->GetSectorFont(1, FALSE) : NULL;
    if (pText == NULL || pDigits == NULL)
        return 0;
    const CString sample = SampleText(nColumn);
    const int a = pText->GetTextExtent(NULL, sample).cx, b = pDigits->GetTextExtent(NULL, sample).cx;
    CFontEntry* pWider = a >= b ? pText : pDigits;
    CClientDC dc(this);
    int w = pWider->GetTextExtent(&dc, sample).cx;
    CSectorSettings s;
    // Column 3 also carries the up or down triangle, drawn left of the number by DrawCell, so it
    // needs one more letter width when that symbol is enabled.
    if (nColumn == 3 && pHost->GetSectorSettings(s) && s.nShowUpDownSymbol)
        w += pWider->GetLetterWidth();
    // A value column is at least as wide as its caption (the header cell's edges and margins).
    if (nColumn > 0 && nColumn < ChartColumn && nColumn < m_nCount)
        w = std::max(w, (int)pText->GetTextExtent(&dc, m_columns[nColumn].strTitle).cx + 8);
    return w;
}

// Decides in one place whether scrolling is needed. Column widths, scroll bar layout and
// DrawExtras all ask here, which keeps the reserved strip and the visible bar in agreement.
BOOL CSectorListWnd::RowsFit()
{
    return GetVisibleRowCount(0) >= m_nRowCount;
}

// Rebuilds the columns with provisional widths that LayoutColumns later replaces. The host,
// settings and font are checked before RemoveAllColumns, so a FALSE return leaves the existing
// columns untouched.
BOOL CSectorListWnd::SetupColumns()
{
    ISectorPaneHost* pHost = Host();
    CSectorSettings s;
    CFontEntry* pText = pHost != NULL ? pHost->GetSectorFont(0, FALSE) : NULL;
    if (pHost == NULL || !pHost->GetSectorSettings(s) || pText == NULL)
        return FALSE;
    RemoveAllColumns();
    CRect rc;
    GetClientRect(&rc);
    const int reserve = RowsFit() ? 0 : kBar;
    const int L = pText->GetLetterWidth();
    const BOOL bChart = s.nShowChart && s.nLayout == 1;
    const int C = bChart ? pText->GetDoubleByteWidth() * 30 : 0;
    const int divisor = bChart ? 9 : 8;
    // Shares out what remains after the name column, the chart and the scroll bar strip. With a
    // client width of 900, a letter width of 8, no chart and a scroll bar: (900 - 16 - 0 - 64) / 8
    // = 102 pixels per value column.
    const int w = (rc.Width() - reserve - C - 8 * L) / divisor;
    for (int i = 0; i <= 8; ++i)
        AddColumn(LoadResText(40302 + i), i == 0 ? 8 * L : w, TRUE);
    if (bChart)
        AddColumn(LoadResText(40310 + s.nType), C, TRUE);
    return TRUE;
}

// The count must match what SetupColumns adds: the name, eight value columns and, under the same
// chart condition, one chart column. Change the condition in both places or the fixed count no
// longer agrees with the columns.
void CSectorListWnd::SetColumnLayout()
{
    CSectorSettings s;
    ISectorPaneHost* pHost = Host();
    const BOOL bChart = pHost != NULL && pHost->GetSectorSettings(s) && s.nShowChart && s.nLayout == 1;
    SetFixedColumnCount(bChart ? 10 : 9);
    m_nFirstColumn = (bChart ? 10 : 9) + 1;
}

BOOL CSectorListWnd::ColumnShown(int nColumn) const
{
    return nColumn >= 0 && nColumn < m_nCount && m_columns[nColumn].bShown;
}

// Chooses which columns are visible, drops some if the window is too narrow, then spreads the
// spare width. It works out everything itself before handing over to the base class, which must
// come last because it needs the final bShown and nWidth values.
void CSectorListWnd::LayoutColumns()
{
    ISectorPaneHost* pHost = Host();
    CSectorSettings s;
    if (pHost == NULL || !pHost->GetSectorSettings(s) || pHost->GetSectorFont(2, FALSE) == NULL || m_nCount <= 0)
        return;
    int sample[10] = {0};
    for (int i = 0; i < m_nCount && i < 10; ++i)
    {
        m_columns[i].bShown = FALSE;
        sample[i] = MeasureSample(i);
    }
    m_columns[0].bShown = TRUE;
    if (s.nLayout == 1)
        m_columns[m_nCount - 1].bShown = TRUE;
    if (s.nShowTable)
        for (int i = 0; i < 8 && i + 1 < m_nCount; ++i)
            if (s.nShowField[i])
                m_columns[i + 1].bShown = TRUE;
    const int W = GetClientWidth();
    // The scroll bar's strip is counted as needed width, so the columns end before it. In bare
    // full screen the bar sits outside the client area and takes no room.
    int needed = !RowsFit() && !pHost->IsBareFullScreen() ? kBar : 0;
    for (int i = 0; i < m_nCount && i < 10; ++i)
        if (m_columns[i].bShown)
            needed += sample[i];
    // Drops one column at a time and stops as soon as the rest fit. The list holds columns 1 to 8,
    // so the name (0) and the chart (9) are not given up, however narrow the window is.
    for (int c : kDropOrder)
    {
        if (W >= needed)
            break;
        if (c < m_nCount && m_columns[c].bShown)
        {
            m_columns[c].bShown = FALSE;
            needed -= sample[c];
        }
    }
    int k = 0;
    for (int i = 0; i < m_nCount && i < 10; ++i)
        k += m_columns[i].bShown ? 1 : 0;
    // A name column standing alone takes the full width.
    if (k == 1)
        m_columns[0].nWidth = W;
    else
    {
        // Counts the shown columns that share the spare width; the name and the time are left out
        // because the time keeps its sample width and the name takes the remainder.
        const int kk = k - (m_columns[0].bShown ? 1 : 0) - (m_nCount > 1 && m_columns[1].bShown ? 1 : 0);
        const int slack = W - needed;
        if (kk < 1)
            m_columns[0].nWidth = sample[0] + slack;
        else
        {
            // With 64 spare pixels and 6 sharing columns, each of them gets 10 more and the name
            // column gets the remaining 4, so no pixel is lost to the division.
            const int extra = slack / kk;
            m_columns[0].nWidth = sample[0] + slack % kk;
            for (int j = 1; j < m_nCount && j < 10; ++j)
                if (m_columns[j].bShown)
                    m_columns[j].nWidth = j == 1 ? sample[1] : sample[j] + extra;
        }
    }
    CColumnGridWnd::LayoutColumns();
}

// ---- rows and values

void CSectorListWnd::SetRowCount(int n)
{
    // Old arrays go first and the count drops to 0, so a failed allocation leaves an empty list
    // and not a count without storage. A negative n is treated as 0.
    FreeRows();
    m_nRowCount = 0;
    if (n < 0)
        n = 0;
    // The four arrays are allocated as a unit: if one allocation throws, FreeRows releases those
    // already made and the others are still NULL from the call above.
    try
    {
        m_pShares = new double[n];
        m_pAverages = new double[n];
        m_pDifferences = new double[n];
        m_rows = new SectorRow[n];
    }
    catch (...)
    {
        FreeRows();
        return;
    }
    // -100 means "not known" in the three share arrays, and GetCellText shows it as "--".
    for (int i = 0; i < n; ++i)
        m_pShares[i] = m_pAverages[i] = m_pDifferences[i] = -100;
    // The count must be set before ResetRows, which loops up to it.
    m_nRowCount = n;
    ResetRows();
}

// Puts each row back to its placeholder state and clears its change marks. The averages are
// deliberately not touched, because a refresh does not reload them; they come from
// LoadAverageShares.
void CSectorListWnd::ResetRows()
{
    if (m_rows == NULL)
        return;
    for (int i = 0; i < m_nRowCount; ++i)
    {
        SectorRow& r = m_rows[i];
        r.name = "--";
        r.time = " --: --";
        r.indexText = r.changeText = r.changePctText = "--";
        r.change = r.changePct = r.turnover = kNoValue;
        memset(r.cellStamps, 0, sizeof(r.cellStamps));
        m_pShares[i] = m_pDifferences[i] = -100;
    }
}

// Reads the average share of each row's stock once per call. Rows without a stock, or whose field
// is empty or "--", keep the value they had.
void CSectorListWnd::LoadAverageShares()
{
    ISectorPaneHost* pHost = Host();
    if (pHost == NULL || m_pAverages == NULL)
        return;
    for (int r = 0; r < m_nRowCount; ++r)
    {
        IStockFields* pStock = pHost->GetRowStock(r);
        if (pStock == NULL)
            continue;
        CString text;
        pStock->GetFieldString(177, text, 0);
        if (text.IsEmpty() || text == "--")
            continue;
        // Averages are stored by member index and not by row, so they stay matched to their sector
        // when rows are reordered. An index out of range falls back to the row itself.
        // ComputeShares and GetCellText use the same mapping and must stay in step.
        int m = pHost->GetRowMemberIndex(r);
        if (m < 0 || m >= m_nRowCount)
            m = r;
        // The field is a fraction and the array holds percent: "0.125" is stored as 12.5.
        m_pAverages[m] = atof(text) * 100;
        m_bAveragesLoaded = TRUE;
    }
}

// Returns 0 for a bad array number, a bad row or missing storage, but -100 for a valid row whose
// value is unknown, so a caller has to tell these apart.
double CSectorListWnd::GetValue(int nArray, int nRow) const
{
    const double* arrays[] = {m_pShares, m_pAverages, m_pDifferences};
    if (nArray < 0 || nArray > 2 || nRow < 0 || nRow >= m_nRowCount || arrays[nArray] == NULL)
        return 0;
    return arrays[nArray][nRow];
}

// Copies one stock's fields into the stored row. The caller must have checked that m_rows exists
// and nRow is in range, as RefreshRow and RefreshAll do. A row without a stock gets placeholders
// and loses its change marks.
void CSectorListWnd::ComputeRowTexts(int nRow)
{
    ISectorPaneHost* pHost = Host();
    SectorRow& row = m_rows[nRow];
    IStockFields* pStock = pHost != NULL ? pHost->GetRowStock(nRow) : NULL;
    if (pStock == NULL)
    {
        row.name = "--";
        row.time = " --: --";
        row.indexText = row.changeText = row.changePctText = "--";
        row.change = row.changePct = row.turnover = kNoValue;
        memset(row.cellStamps, 0, sizeof(row.cellStamps));
        return;
    }
    const BOOL bValid = pStock->IsQuoteValid();
    row.name = pHost->GetRowName(nRow);
    // The time as hours and minutes.
    pStock->GetFieldString(47, row.time, 1);
    // An empty time becomes the placeholder, and a longer one is cut to five characters if it has
    // a colon in third place: "09:30:15" becomes "09:30".
    if (row.time.IsEmpty() || row.time == "--")
        row.time = " --: --";
    else if (row.time.GetLength() > 5 && row.time[2] == ':')
        row.time = row.time.Left(5);
    const INT32 nIndex = pStock->GetField(48);
    // An index of zero or less is shown as "--", like a missing one.
    if (bValid && nIndex != kNoValue && nIndex > 0)
        pStock->GetFieldString(48, row.indexText, 0);
    else
        row.indexText = "--";
    if (bValid)
    {
        row.change = pStock->GetField(78);
        pStock->GetFieldString(78, row.changeText, 1);
        // The formatted text is replaced in two cases: no usable change gives "--", and an exact
        // zero gives "0.00" whatever the field formatting produced.
        if (!HasChange(row.change))
            row.changeText = "--";
        else if (row.change == 0)
            row.changeText = "0.00";
    }
    else
    {
        row.change = kNoValue;
        row.changeText = "--";
    }
    row.changePct = pStock->GetField(79);
    pStock->GetFieldString(79, row.changePctText, 2);
    if (row.changePct == kNoValue || row.changePct < -1000 || row.changePct > 1000)
        row.changePctText = "--";
    row.turnover = pStock->GetField(52);
}

// Works out each row's turnover as a percentage of the market index's turnover, then its distance
// from the average. All shares are first set to -100, so rows that cannot be computed show no
// stale figure.
void CSectorListWnd::ComputeShares()
{
    ISectorPaneHost* pHost = Host();
    for (int i = 0; i < m_nRowCount; ++i)
        m_pShares[i] = -100;
    IStockFields* pIndex = pHost != NULL ? pHost->GetMarketIndexStock() : NULL;
    if (pIndex != NULL && pIndex->IsQuoteValid())
    {
        const INT32 M = pIndex->GetField(52);
        for (int r = 0; r < m_nRowCount; ++r)
        {
            IStockFields* pStock = pHost->GetRowStock(r);
            if (pStock == NULL || !pStock->IsQuoteValid())
                continue;
            const INT32 v = pStock->GetField(52);
            // A zero or missing market turnover is excluded to avoid dividing by it. Example: 2500
            // out of 10000 gives 2500 * 0.01 / 10000 * 10000 = 25, that is 25 percent.
            if (v != kNoValue && M != kNoValue && M != 0)
                m_pShares[r] = v * 0.01 / M * 10000;
        }
    }
    for (int i = 0; i < m_nRowCount; ++i)
        m_pDifferences[i] = -100;
    // When every share is exactly 0 the differences stay at -100, so column 8 shows "--" instead
    // of the averages with their sign turned round. Rows of unknown share hold -100 and so do not
    // count as zero.
    BOOL bAllZero = TRUE;
    for (int i = 0; i < m_nRowCount && bAllZero; ++i)
        bAllZero = m_pShares[i] == 0;
    if (bAllZero)
        return;
    for (int r = 0; r < m_nRowCount; ++r)
    {
        int m = pHost != NULL ? pHost->GetRowMemberIndex(r) : -1;
        if (m < 0 || m >= m_nRowCount)
            m = r;
        // Both operands must be known; subtracting with a -100 placeholder would yield a number
        // that looks real.
        if (m_pShares[r] != -100 && m_pAverages[m] != -100)
            m_pDifferences[r] = m_pShares[r] - m_pAverages[m];
    }
}

// Must run after the row texts and shares are current, because it reads changePct, m_pShares and
// m_pDifferences. Unknown values and unreadable settings become 0, which DrawCell shows as no bar.
void CSectorListWnd::ComputeChartValues()
{
    ISectorPaneHost* pHost = Host();
    CSectorSettings s;
    const BOOL bSettings = pHost != NULL && pHost->GetSectorSettings(s);
    m_dChartMax = 0;
    m_nChangeTextLength = 0;
    for (int r = 0; r < MaxChartRows; ++r)
    {
        m_chartValues[r] = 0;
        if (r >= m_nRowCount || !bSettings)
            continue;
        const SectorRow& row = m_rows[r];
        if (s.nType == 1)
            m_chartValues[r] = row.changePct == kNoValue || row.changePct < -1000 || row.changePct > 1000
                                   ? 0
                                   : row.changePct * 0.01;
        else if (s.nType == 2)
            m_chartValues[r] = m_pShares[r] == -100 ? 0 : m_pShares[r];
        else if (s.nType == 3)
            m_chartValues[r] = m_pDifferences[r] == -100 ? 0 : m_pDifferences[r];
        // The largest absolute value sets the scale for the whole chart, so a single changed row
        // can alter every bar's length.
        m_dChartMax = std::max<double>(m_dChartMax, fabs(m_chartValues[r]));
    }
    for (int r = 0; r < m_nRowCount && pHost != NULL; ++r)
    {
        IStockFields* pStock = pHost->GetRowStock(r);
        if (pStock == NULL || !pStock->IsQuoteValid() || !HasChange(pStock->GetField(78)))
            continue;
        CString text;
        pStock->GetFieldString(78, text, 1);
        // Remembers the longest change text over all valid rows, so that DrawCell can place the
        // triangles of column 3 in one straight line.
        m_nChangeTextLength = std::max<int>(m_nChangeTextLength, text.GetLength());
    }
}

// Only one row's texts are re-read, but shares and chart values are recomputed for all rows, since
// the market turnover and the chart scale are common to them.
void CSectorListWnd::RefreshRow(int nRow)
{
    if (m_rows == NULL || nRow < 0 || nRow >= m_nRowCount)
        return;
    ComputeRowTexts(nRow);
    ComputeShares();
    ComputeChartValues();
}

void CSectorListWnd::RefreshAll()
{
    if (m_rows == NULL)
        return;
    for (int r = 0; r < m_nRowCount; ++r)
        ComputeRowTexts(r);
    ComputeShares();
    ComputeChartValues();
}

// ---- change marks

BOOL CSectorListWnd::MarkChanged(int nRow, int nColumn)
{
    // Column -1 means the whole row. Marks are refused for rows below the visible part and for
    // hidden value columns, so these do not carry a stamp that nobody sees.
    if (m_nRowCount <= 0 || m_rows == NULL || nRow < 0 || nRow >= m_nRowCount ||
        nRow - m_nFirstRow >= GetVisibleRowCount(0) || nColumn > 9 || nColumn < -1 ||
        (nColumn > 0 && !ColumnShown(nColumn)))
        return FALSE;
    // OnTimer clears a mark once the expiry lies in the past. A mark set in second 100 expires at
    // 101 and goes on the first tick in second 102, so it lasts roughly one to two seconds.
    const INT32 expiry = Now() + 1;
    const int v = nRow - m_nFirstRow;
    RECT rc;
    if (nColumn == -1)
    {
        for (auto& stamp : m_rows[nRow].cellStamps)
            stamp.expiry = expiry, stamp.marked = 1;
        if (GetRowRect(v, &rc))
            InvalidateRect(&rc, FALSE);
    }
    else
    {
        m_rows[nRow].cellStamps[nColumn].expiry = expiry;
        m_rows[nRow].cellStamps[nColumn].marked = 1;
        if (GetCellRect(v, nColumn, &rc))
            InvalidateRect(&rc, FALSE);
    }
    // Paints at once instead of waiting for the queue, so the mark appears with the change that
    // caused it.
    UpdateWindow();
    return TRUE;
}

BOOL CSectorListWnd::IsMarked(int nRow, int nColumn) const
{
    return m_rows != NULL && nRow >= 0 && nRow < m_nRowCount && nColumn >= 0 && nColumn < 10 &&
           m_rows[nRow].cellStamps[nColumn].marked;
}

// ---- scrolling and rotation

void CSectorListWnd::UpdateScrollInfo()
{
    if (m_scrollBar.GetSafeHwnd() == NULL)
        return;
    if (RowsFit())
    {
        m_scrollBar.ShowWindow(SW_HIDE);
        m_rotateButton.ShowWindow(SW_HIDE);
    }
    m_scrollInfo.cbSize = sizeof(SCROLLINFO);
    m_scrollInfo.fMask = 0x17;
    m_scrollInfo.nMin = 0;
    m_scrollInfo.nMax = std::max<int>(m_nRowCount - 1, 0);
    m_scrollInfo.nPage = (UINT)GetVisibleRowCount(0);
    m_scrollInfo.nPos = m_nFirstRow;
    m_scrollInfo.nTrackPos = m_nFirstRow;
    const int page = (int)m_scrollInfo.nPage;
    // Pulls the first row back when the window has grown and the last page would have blank lines.
    // With 20 rows, a page of 8 and first row 15, 19 + 1 < 23 holds, so the first row becomes 19 -
    // 8 + 1 = 12.
    if (m_scrollInfo.nMax >= page && m_scrollInfo.nMax + 1 < m_nFirstRow + page)
    {
        m_scrollInfo.nPos = m_scrollInfo.nMax - page + 1;
        m_nFirstRow = m_scrollInfo.nPos;
    }
    m_scrollBar.SetScrollInfo(&m_scrollInfo, TRUE);
}

// Returns TRUE when the rows need scrolling. If they fit, the bar and button are hidden and the
// list goes back to row 0, because no control would be left to scroll it back.
BOOL CSectorListWnd::LayoutScrollBar()
{
    // A size message can arrive while the grid window is still being created, before the scroll
    // bar exists.
    if (m_scrollBar.GetSafeHwnd() == NULL)
        return FALSE;
    CRect rc;
    GetClientRect(&rc);
    const int W = rc.Width(), H = rc.Height();
    const int bw = W < kBar ? 0 : kBar, bh = H < kBar ? 0 : kBar;
    if (!RowsFit())
    {
        ISectorPaneHost* pHost = Host();
        // In bare full screen the controls are placed just beyond the right edge and still shown.
        // IsWindowVisible tests the style and not the position, so the arrow keys and the rotation
        // timer keep working while nothing is seen.
        const int x = pHost != NULL && pHost->IsBareFullScreen() ? W : W - kBar;
        m_scrollBar.MoveWindow(x, 0, kBar, std::max<int>(H - kBar, 0));
        m_rotateButton.MoveWindow(x, H - kBar, bw, bh);
        m_scrollBar.ShowWindow(SW_SHOW);
        m_rotateButton.ShowWindow(SW_SHOW);
        UpdateScrollInfo();
        return TRUE;
    }
    m_scrollBar.ShowWindow(SW_HIDE);
    m_rotateButton.ShowWindow(SW_HIDE);
    m_rotateButton.MoveWindow(0, 0, 0, 0);
    m_nFirstRow = 0;
    return FALSE;
}

void CSectorListWnd::OnSize(UINT nType, int cx, int cy)
{
    CColumnGridWnd::OnSize(nType, cx, cy);
    if (nType != SIZE_MINIMIZED && cx != 0 && cy != 0)
        LayoutScrollBar();
}

// The single path for scrolling by bar and by keyboard; OnKeyDown sends its keys here as scroll
// codes. The target is clamped, written to the bar, and the rows follow.
void CSectorListWnd::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*)
{
    SCROLLINFO si = {};
    si.cbSize = sizeof(SCROLLINFO);
    si.fMask = SIF_ALL;
    m_scrollBar.GetScrollInfo(&si);
    const int page = (int)si.nPage;
    int pos = si.nPos;
    switch (nSBCode)
    {
    case SB_LINEUP:
        pos = std::max<int>(pos - 1, 0);
        break;
    case SB_LINEDOWN:
        if (pos + page < m_nRowCount)
            ++pos;
        break;
    case SB_PAGEUP:
        pos = std::max<int>(pos - page, 0);
        break;
    case SB_PAGEDOWN:
        pos = std::min<int>(pos + page, m_nRowCount - 1);
        // Stops at the last full page: with 20 rows and a page of 8, paging down from 8 gives 16,
        // and 16 + 8 > 20 pulls it back to 12.
        if (pos + page > m_nRowCount)
            pos = m_nRowCount - page;
        break;
    case SB_THUMBPOSITION:
        pos = (int)nPos;
        break;
    default:
        // A thumb being dragged moves the rows when it is let go.
        break;
    }
    si.fMask = SIF_POS;
    si.nPos = std::max<int>(pos, 0);
    m_scrollBar.SetScrollInfo(&si, TRUE);
    // Reads the position back so that m_nFirstRow follows what the bar accepted. Repainting is
    // skipped if nothing moved.
    pos = m_scrollBar.GetScrollPos();
    if (pos != m_nFirstRow)
    {
        m_nFirstRow = pos;
        CRect rc;
        GetClientRect(&rc);
        // Leaves the header and the scroll bar strip out of the repaint, as scrolling rows does
        // not change them.
        rc.top = GetHeaderHeight();
        ISectorPaneHost* pHost = Host();
        if (pHost == NULL || !pHost->IsBareFullScreen())
            rc.right -= kBar;
        InvalidateRect(&rc, FALSE);
    }
}

// Backspace and space are posted on to the parent, Scroll Lock toggles rotation, and navigation
// keys act only when the bar is shown. Keys not handled here end in this method without reaching
// the base class.
void CSectorListWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    switch (nChar)
    {
    case VK_BACK:
    case VK_SPACE:
        if (CWnd* pParent = GetParent())
            pParent->PostMessage(WM_KEYDOWN, nChar, 0);
        return;
    case VK_PRIOR:
    case VK_NEXT:
    case VK_UP:
    case VK_DOWN:
        if (m_scrollBar.IsWindowVisible())
        {
            const UINT code = nChar == VK_PRIOR ? SB_PAGEUP : nChar == VK_NEXT ? SB_PAGEDOWN : nChar == VK_UP ? SB_LINEUP
                                                                                                             : SB_LINEDOWN;
            SendMessage(WM_VSCROLL, code, (LPARAM)m_scrollBar.GetSafeHwnd());
        }
        return;
    case VK_SCROLL:
        ToggleRotation();
        return;
    default:
        (void)nRepCnt;
        (void)nFlags;
        return;
    }
}

// Sets the state and the button without telling the host, unlike ToggleRotation. The interval is
// at least one second: an nSeconds of 0 gives 1000 milliseconds. Restarting the timer also begins
// a full interval.
void CSectorListWnd::SetRotation(BOOL bOn, int nSeconds)
{
    m_bRotationOn = bOn;
    if (m_rotateButton.GetSafeHwnd() != NULL)
        m_rotateButton.SetCheck(bOn);
    if (GetSafeHwnd() != NULL)
        SetTimer(kRotateTimer, (UINT)std::max<int>(nSeconds, 1) * 1000, NULL);
}

void CSectorListWnd::ApplyRotationSettings()
{
    ISectorPaneHost* pHost = Host();
    CSectorSettings s;
    if (pHost != NULL && pHost->GetSectorSettings(s))
        SetRotation(s.nCycleMode != 0, s.nCycleSec);
}

// Besides flipping the local state it stores the mode with the host, which matters because
// OnContextMenu later reads rotation back from the settings.
void CSectorListWnd::ToggleRotation()
{
    m_bRotationOn = !m_bRotationOn;
    m_rotateButton.SetCheck(m_bRotationOn);
    if (ISectorPaneHost* pHost = Host())
    {
        pHost->SetSectorCycleMode(m_bRotationOn ? 1 : 0);
        pHost->FocusPane();
    }
}

void CSectorListWnd::OnRotateButton()
{
    ToggleRotation();
}

void CSectorListWnd::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kFrameTimer)
    {
        // Marks are left standing while a drag is in progress and expire on a later tick.
        if (IsDragging() || m_rows == NULL)
            return;
        const INT32 now = Now();
        ISectorPaneHost* pHost = Host();
        for (int r = 0; r < m_nRowCount; ++r)
            for (int c = 0; c < 10; ++c)
            {
                SectorRow::Stamp& stamp = m_rows[r].cellStamps[c];
                // Off-screen rows are walked too, so a mark cannot reappear, long out of date,
                // when its row is scrolled into view.
                if (!stamp.marked || stamp.expiry >= now)
                    continue;
                stamp.marked = 0;
                RECT rc;
                if (c < m_nCount && GetCellRect(r - m_nFirstRow, c, &rc) && !::IsRectEmpty(&rc))
                {
                    // While the splitter moves, the repaint is only noted with the host and not
                    // carried out.
                    if (pHost != NULL && pHost->IsSplitterDragging())
                        pHost->SetRedrawPending(TRUE);
                    else
                        InvalidateRect(&rc, FALSE);
                }
            }
        return;
    }
    if (nIDEvent == kRotateTimer)
    {
        // With every row visible there is nothing to turn to, so a shown scroll bar is required as
        // well as rotation being on.
        if (!m_bRotationOn || !m_scrollBar.IsWindowVisible())
            return;
        SCROLLINFO si = {};
    si.cbSize = sizeof(SCROLLINFO);
        si.fMask = SIF_ALL;
        m_scrollBar.GetScrollInfo(&si);
        const int page = (int)si.nPage;
        // Moves one page on, wraps to the start after the end, and makes the last page a full one.
        // With 20 rows and a page of 8 the first row goes 0, 8, 12 (16 pulled back), then 0 again.
        int p = si.nPos + page;
        if (p > m_nRowCount - 1)
            p = si.nMin;
        if (p + page > m_nRowCount - 1)
            p = m_nRowCount - page;
        m_scrollBar.SetScrollPos(p, TRUE);
        m_nFirstRow = p;
        Invalidate(FALSE);
        return;
    }
    if (nIDEvent == kHoverTimer)
    {
        // Mouse messages stop once the pointer leaves the window, so the underline is checked
        // against the real pointer position twice a second and removed if the pointer is off the
        // name cell.
        const CPoint pt = CursorInClient(this);
        RECT rc;
        if (m_bHoverShown && (!GetCellRect(m_nHoverRow, 0, &rc) || !::PtInRect(&rc, pt)))
            RemoveHover();
        return;
    }
    CColumnGridWnd::OnTimer(nIDEvent);
}

void CSectorListWnd::OnDestroy()
{
    KillTimer(kFrameTimer);
    KillTimer(kRotateTimer);
    CColumnGridWnd::OnDestroy();
}

// ---- sizes, fonts, colours

void CSectorListWnd::UpdateTextHeight()
{
    ISectorPaneHost* pHost = Host();
    CFontEntry* pText = pHost != NULL ? pHost->GetSectorFont(0, FALSE) : NULL;
    // Without a font the previous row height stays in force.
    if (pText == NULL)
        return;
    CClientDC dc(this);
    m_nFixedRowHeight = pText->GetTextExtent(&dc, "\xB0\xEA").cy;
}

int CSectorListWnd::GetTextHeight()
{
    ISectorPaneHost* pHost = Host();
    CFontEntry* pText = pHost != NULL ? pHost->GetSectorFont(0, FALSE) : NULL;
    return pText != NULL ? pText->GetHeight() : 0;
}

int CSectorListWnd::GetMinHeight()
{
    return GetHeaderHeight() + 2 * GetRowHeight();
}

int CSectorListWnd::GetFullHeight()
{
    return GetHeaderHeight() + m_nRowCount * GetRowHeight();
}

// The scroll bar keeps its own style and has to be told; the grid's colours are fetched at paint
// time through Color.
void CSectorListWnd::OnColorSetChange()
{
    CColorSet* pColors = GetFrameColorSet(this);
    if (pColors != NULL && m_scrollBar.GetSafeHwnd() != NULL)
        m_scrollBar.ColorSetChange(pColors->GetStyle());
}

// ---- painting

void CSectorListWnd::EraseBackground(CDC* pDC, RECT* pClip)
{
    pDC->FillSolidRect(pClip, Color(20));
}

void CSectorListWnd::DrawHeader(RECT*, CDC* pDC, RECT)
{
    for (int i = 0; i < m_nCount; ++i)
        DrawHeaderCell(i, &m_columns[i].rect, pDC);
}

// Draws the background, the raised or sunken edge, an optional sort triangle and the title.
// Drawing is skipped for empty rectangles, which hidden columns may have.
void CSectorListWnd::DrawHeaderCell(int c, RECT* pCell, CDC* pDC)
{
    ISectorPaneHost* pHost = Host();
    CSectorSettings s;
    CFontEntry* pText = pHost != NULL ? pHost->GetSectorFont(0, FALSE) : NULL;
    if (pHost == NULL || !pHost->GetSectorSettings(s) || pText == NULL || ::IsRectEmpty(pCell))
        return;
    // The chart's caption follows the selected chart type, which can change without the columns
    // being rebuilt.
    if (c == ChartColumn && c < m_nCount)
        m_columns[c].strTitle = LoadResText(40310 + s.nType);
    CRect inner(*pCell);
    inner.DeflateRect(1, 1);
    pDC->FillSolidRect(&inner, Color(50));
    pDC->SetTextColor(Color(56));
    pDC->SetBkMode(TRANSPARENT);
    CFont* pOld = pDC->SelectObject(pText->GetFont());
    const int dw = pText->GetDigitWidth();
    CRect text = inner;
    // The pressed look is given up in cells no wider than two digits.
    const BOOL bPressed = m_columns[c].bPressed && inner.Width() > 2 * dw;
    const BOOL bMark = c == m_nSortColumn && s.nSortType > 0;
    if (bPressed || inner.Width() > dw)
    {
        // Swapping the two edge colours turns the raised frame into a sunken one.
        if (bPressed && c == m_nPressedColumn)
            pDC->Draw3dRect(pCell, Color(53), Color(52));
        else
            pDC->Draw3dRect(pCell, Color(52), Color(53));
        if (bMark)
        {
            // Keeps the triangle one digit wide near the right edge and takes that width plus 6
            // from the title, so they do not overlap: with 8-pixel digits the title ends 14 pixels
            // earlier.
            CRect box(inner.left, inner.top + 2, inner.right - 3, inner.bottom - 5);
            box.left = box.right - dw;
            DrawBevelTriangle(pDC, s.nSortType == 1 ? 0 : 1, box.left, box.top, box.right, box.bottom);
            text.right -= box.Width() + 6;
            if (bPressed)
                text.OffsetRect(0, 1);
        }
    }
    text.DeflateRect(3, 0);
    CString title = m_columns[c].strTitle;
    if (text.Width() < pText->GetTextExtent(pDC, "\xB0\xEA...").cx)
        title = "...";
    const UINT align = c == 0 ? DT_LEFT : c == ChartColumn ? DT_CENTER : DT_RIGHT;
    pDC->DrawText(title, &text, align | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    pDC->SelectObject(pOld);
    pDC->SetTextColor(Color(20));
    pDC->SetBkMode(OPAQUE);
}

// Fills the stripe first, so a row gets its background even when the font is missing, then selects
// the text font around the base class drawing and restores the old one.
void CSectorListWnd::DrawRowCells(int v, RECT* pRowRect, CDC* pDC)
{
    if (v < 0 || v >= GetVisibleRowCount(0) || m_nFirstRow + v >= m_nRowCount || m_nFirstRow < 0)
        return;
    // Stripes go by visible position and not by row number, so they stand still while the rows
    // scroll through them.
    pDC->FillSolidRect(pRowRect, Color(v % 2 == 0 ? 58 : 59));
    ISectorPaneHost* pHost = Host();
    CFontEntry* pText = pHost != NULL ? pHost->GetSectorFont(0, FALSE) : NULL;
    if (pText == NULL)
        return;
    CFont* pOld = pDC->SelectObject(pText->GetFont());
    CColumnGridWnd::DrawRowCells(v, pRowRect, pDC);
    pDC->SelectObject(pOld);
}

// Maps a change to a colour entry: 21 for none, 28 for a rise, 29 for a fall, 27 for no movement.
// A result of -1 tells DrawCell to keep the device's current text colour.
int CSectorListWnd::ChangeColorEntry(INT32 v) const
{
    if (v == kNoValue || v < -100000)
        return 21;
    if (v > 0)
        return 28;
    if (v >= -9999 && v <= -1)
        return 29;
    if (v == 0)
        return 27;
    return -1;
}

// Returns the text and, if pColor is given, the colour entry for a cell. An invalid row gives
// empty text and -1. The name also reports -1, because DrawCell colours it by the stock's symbol.
CString CSectorListWnd::GetCellText(int r, int c, int* pColor)
{
    int color = 21;
    CString text;
    if (m_rows == NULL || r < 0 || r >= m_nRowCount)
    {
        if (pColor != NULL)
            *pColor = -1;
        return text;
    }
    ISectorPaneHost* pHost = Host();
    const SectorRow& row = m_rows[r];
    // Needed for column 7, whose averages are stored by member index; the other columns are read
    // by row.
    int m = pHost != NULL ? pHost->GetRowMemberIndex(r) : -1;
    if (m < 0 || m >= m_nRowCount)
        m = r;
    switch (c)
    {
    case 0:
        text = row.name;
        color = -1;
        break;
    case 1:
        text = row.time;
        break;
    case 2:
        text = row.indexText;
        color = ChangeColorEntry(row.change);
        break;
    case 3:
        text = row.changeText;
        color = ChangeColorEntry(row.change);
        if (color == 27)
            text = "0.00";
        break;
    case 4:
        if (row.changePct != kNoValue && row.changePct >= -1000 && row.changePct <= 1000)
        {
            text = row.changePctText;
            // The colour follows the sign of the absolute change and not of the percentage, so
            // columns 3 and 4 cannot contradict each other.
            color = row.change != kNoValue && row.change > 0 ? 28 : row.change != kNoValue && row.change < 0 ? 29 : 21;
        }
        else
            text = "--";
        break;
    case 5:
        // Adding 50 before the integer division rounds to the nearest hundred: 12350 gives 124 and
        // prints as "1.24", while 12345 gives 123 and "1.23".
        if (row.turnover == kNoValue)
            text = "--";
        else
            text.Format("%.2f", (double)((row.turnover + 50) / 100) * 0.01);
        break;
    case 6:
        if (m_pShares[r] == -100)
            text = "--";
        else
            text.Format("%.2f", m_pShares[r]);
        break;
    case 7:
        if (m_pAverages[m] == -100)
            text = "--";
        else
            text.Format("%.2f", m_pAverages[m]);
        break;
    case 8:
    {
        const double d = m_pDifferences[r];
        if (d == -100)
            text = "--";
        else if (d > 0)
            text.Format("+%.2f", d), color = 28;
        else if (d < 0)
            text.Format("-%.2f", -d), color = 29;
        else
            text.Format("%.2f", d);
        break;
    }
    default:
        break;
    }
    if (pColor != NULL)
        *pColor = color;
    return text;
}

// Draws either a chart bar or a text cell for visible position v. The chart path returns early and
// so restores the font, text colour and background mode itself; any new exit after SelectObject
// has to do the same.
void CSectorListWnd::DrawCell(int v, int c, RECT* pCell, CDC* pDC)
{
    const int r = m_nFirstRow + v;
    if (r >= m_nRowCount || r < 0 || (pCell->left == 0 && pCell->right <= 1) || m_rows == NULL ||
        m_pShares == NULL)
        return;
    ISectorPaneHost* pHost = Host();
    CSectorSettings s;
    CFontEntry* pText = pHost != NULL ? pHost->GetSectorFont(0, FALSE) : NULL;
    CFontEntry* pDigits = pHost != NULL ? pHost->GetSectorFont(1, FALSE) : NULL;
    if (pText == NULL || pDigits == NULL || !pHost->GetSectorSettings(s))
        return;
    const SectorRow& row = m_rows[r];
    CRect T(pCell->left + 1, pCell->top + 1, pCell->right, pCell->bottom - 1);
    pDC->SetBkMode(TRANSPARENT);
    CFont* pOld = pDC->SelectObject(c == 0 || c == ChartColumn ? pText->GetFont() : pDigits->GetFont());
    CFontEntry* pFont = c == 0 || c == ChartColumn ? pText : pDigits;
    if (c == ChartColumn)
    {
        const double x = GetChartValue(r);
        const CRect cell(*pCell);
        // Type 2 bars start near the left edge; the other types have positive and negative values
        // and grow both ways from the middle.
        const int axis = s.nType == 2 ? cell.left + 5 : (cell.left + cell.right) / 2;
        // Starts 4 pixels above the cell so the axis joins that of the row above, but stays clear
        // of the header.
        const int top = std::max<int>(cell.top - 4, GetHeaderHeight() + 1);
        pDC->FillSolidRect(axis, top, 1, cell.bottom - top, Color(73));
        if (x != 0 && m_dChartMax != 0)
        {
            const int q = cell.Height() / 4;
            // The largest value fills half the cell. In a cell 200 wide with a maximum of 4, a
            // value of -2 gives -50, so the bar runs from 50 pixels left of the axis up to it.
            const int len = (int)(x * (cell.Width() / 2) / m_dChartMax);
            CRect bar = x > 0 ? CRect(axis + 1, cell.top + q, axis + 1 + len, cell.bottom - q)
                              : CRect(axis + len, cell.top + q, axis, cell.bottom - q);
            pDC->FillSolidRect(&bar, Color(s.nType == 2 ? 34 : (x > 0 ? 28 : 29)));
        }
        pDC->SelectObject(pOld);
        pDC->SetTextColor(Color(20));
        pDC->SetBkMode(OPAQUE);
        return;
    }
    int colorEntry;
    CString text = GetCellText(r, c, &colorEntry);
    COLORREF cr;
    if (c == 0)
    {
        IStockFields* pStock = pHost->GetRowStock(r);
        cr = pStock != NULL ? GetSymbolColor(pStock->GetSymbolID(), GetFrameColorSet(this)) : Color(27);
    }
    else
        cr = colorEntry >= 0 ? Color(colorEntry) : pDC->GetTextColor();
    const char* sample = c == 0 ? "\xB0\xEA..." : c == 3 ? "\xB0\xEA" "8..." : "8...";
    // If not even a short start of the text plus dots would fit, plain dots are drawn, so a
    // clipped number is not mistaken for a complete one.
    const BOOL bNarrow = T.Width() < pFont->GetTextExtent(pDC, sample).cx;
    if (bNarrow)
    {
        text = "...";
        if (c == 8)
            cr = Color(21);
    }
    pDC->SetTextColor(cr);
    const UINT fmt = (c == 0 ? DT_LEFT : DT_RIGHT) | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX;
    pDC->DrawText(text, &T, fmt);
    const int textWidth = pFont->GetTextExtent(pDC, text).cx;
    // The underline of a hovered name ends with the text, or with the cell if the text is longer.
    if (c == 0 && m_bHoverShown && v == m_nHoverRow)
        pDC->FillSolidRect(T.left, T.bottom - 1, std::min<int>(textWidth, (int)T.Width()), 1, cr);
    CRect box;
    box.SetRectEmpty();
    if (c == 3 && !bNarrow)
    {
        const int h = pText->GetHeight();
        // Uses the longest change text of all rows and not this row's, which lines the triangles
        // up. With 6 characters and 7-pixel digits they end 42 pixels from the right edge.
        const int right = T.right - m_nChangeTextLength * pDigits->GetDigitWidth();
        box = CRect(right - pText->GetLetterWidth(), T.top + (T.Height() - h) / 2, right, T.top + (T.Height() - h) / 2 + h);
        // Entries 28 and 29 are the rise and fall colours, so cells without a direction get no
        // triangle.
        const BOOL bMoving = HasChange(row.change) && row.change != 0 && colorEntry >= 28;
        if (bMoving)
            box.bottom -= 1;
        if (s.nShowUpDownSymbol && bMoving)
            DrawTriangleMark(pDC, box, cr, row.change > 0);
    }
    // Frames the cells that MarkChanged stamped; name, time and chart carry stamps but are not
    // framed.
    if (c >= 2 && c <= 8 && row.cellStamps[c].marked)
    {
        CRect frame(T.right - textWidth - 2, T.top, T.right, T.bottom);
        // Widens the frame so that it also encloses the triangle's place.
        if (c == 3 && HasChange(row.change) && !box.IsRectEmpty())
            frame.left = box.left;
        CBrush brush(Color(60));
        pDC->FrameRect(&frame, &brush);
    }
    pDC->SelectObject(pOld);
    pDC->SetTextColor(Color(20));
    pDC->SetBkMode(OPAQUE);
}

// Paints the whole list into a given device context and adds the two child windows, which the
// grid's own drawing does not cover. When the rows fit, those children are hidden and are left
// out.
void CSectorListWnd::DrawExtras(CDC* pDC, double dScale)
{
    if (pDC == NULL)
        return;
    DrawAll(pDC);
    CRect rc;
    GetClientRect(&rc);
    if (rc.Height() == 0 || RowsFit())
        return;
    CWnd* children[] = {&m_rotateButton, &m_scrollBar};
    for (CWnd* pChild : children)
    {
        CRect rcChild;
        pChild->GetWindowRect(&rcChild);
        ScreenToClient(&rcChild);
        if (rcChild.Height() == 0)
            continue;
        // Viewport offsets are in device units and not scaled by the mapping, so the child's
        // position is scaled by hand: at a scale of 2, a left edge of 300 becomes 600. The offset
        // is undone before the next child.
        const int dx = (int)(dScale * rcChild.left), dy = (int)(dScale * rcChild.top);
        pDC->OffsetViewportOrg(dx, dy);
        if (pChild == &m_rotateButton)
            m_rotateButton.Printing(pDC);
        else
            m_scrollBar.Printing(pDC);
        pDC->OffsetViewportOrg(-dx, -dy);
    }
}

// ---- names under the pointer, clicks and menu

int CSectorListWnd::NameRowAt(CPoint pt, RECT* pCell)
{
    // Returns the visible position of the name under the point, or -1. The row must have a stock,
    // and the point must lie on the name itself. The result is not a row number; callers add
    // m_nFirstRow.
    if (m_nCount <= 0 || pt.x <= m_columns[0].rect.left || pt.x >= m_columns[0].rect.right)
        return -1;
    int v, c;
    RECT cell;
    if (!HitTestCell(pt.x, pt.y, &v, &c, &cell) || v < 0 || v >= m_nRowCount)
        return -1;
    const int r = m_nFirstRow + v;
    ISectorPaneHost* pHost = Host();
    CFontEntry* pText = pHost != NULL ? pHost->GetSectorFont(0, FALSE) : NULL;
    if (r >= m_nRowCount || pText == NULL || pHost->GetRowStock(r) == NULL || m_rows == NULL)
        return -1;
    if (!GetCellRect(v, 0, &cell))
        return -1;
    // Limits the hot area to an estimated text width, so the blank rest of a wide name cell does
    // not react.
    const int width = pText->GetDoubleByteWidth() * m_rows[r].name.GetLength();
    if (pt.x >= cell.left + width || !::PtInRect(&cell, pt))
        return -1;
    if (pCell != NULL)
        *pCell = cell;
    return v;
}

// Clears the flag before repainting, because DrawCell draws the underline as long as it is set.
// m_nHoverRow is still needed here to find the cell.
void CSectorListWnd::RemoveHover()
{
    if (m_bHoverShown)
    {
        KillTimer(kHoverTimer);
        m_bHoverShown = FALSE;
        RECT rc;
        if (GetCellRect(m_nHoverRow, 0, &rc))
        {
            InvalidateRect(&rc, FALSE);
            UpdateWindow();
        }
    }
}

// Keeps m_nHoverRow and m_bHoverShown in line with the pointer. Staying on the same name returns
// early, which avoids repainting on every mouse move.
void CSectorListWnd::UpdateHover(CPoint pt)
{
    RECT cell;
    const int v = NameRowAt(pt, &cell);
    if (v < 0)
    {
        RemoveHover();
        m_nHoverRow = -1;
        return;
    }
    if (v == m_nHoverRow && m_bHoverShown)
        return;
    // The old underline must go before m_nHoverRow changes, since RemoveHover finds the cell to
    // repaint through it.
    RemoveHover();
    m_nHoverRow = v;
    m_bHoverShown = TRUE;
    SetTimer(kHoverTimer, 500, NULL);
    InvalidateRect(&cell, FALSE);
    UpdateWindow();
}

BOOL CSectorListWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    UpdateHover(CursorInClient(this));
    if (ApplyModeCursor(Host()))
        return TRUE;
    return CColumnGridWnd::OnSetCursor(pWnd, nHitTest, message);
}

void CSectorListWnd::OnMouseMove(UINT nFlags, CPoint point)
{
    UpdateHover(point);
    CColumnGridWnd::OnMouseMove(nFlags, point);
}

// Hover is refreshed from the click point first, so the symbol chosen is the one clicked and not
// the one last hovered.
void CSectorListWnd::OnLButtonDown(UINT nFlags, CPoint point)
{
    UpdateHover(point);
    ISectorPaneHost* pHost = Host();
    if (m_bHoverShown && pHost != NULL)
        pHost->SetPageSymbol(pHost->GetRowSymbol(m_nFirstRow + m_nHoverRow), FALSE);
    CColumnGridWnd::OnLButtonDown(nFlags, point);
}

void CSectorListWnd::OnLButtonDblClk(UINT, CPoint point)
{
    UpdateHover(point);
    ISectorPaneHost* pHost = Host();
    // m_nHoverRow may be -1 here, so r is meaningful only together with m_bHoverShown, which is
    // tested first.
    const int r = m_nFirstRow + m_nHoverRow;
    if (m_bHoverShown && pHost != NULL && pHost->GetRowStock(r) != NULL)
        pHost->SetPageSymbol(pHost->GetRowSymbol(r), TRUE);
}

// Passes the host the row and column under the pointer, with -1 for the row outside the list and
// -1 for the column unless a name was hit. The rectangle is emptied first in case the hit test
// finds no cell.
void CSectorListWnd::OnContextMenu(CWnd*, CPoint point)
{
    ISectorPaneHost* pHost = Host();
    if (pHost == NULL)
        return;
    CPoint pt = point;
    ScreenToClient(&pt);
    int v = -1, c = -1;
    RECT cell;
    ::SetRectEmpty(&cell);
    HitTestCell(pt.x, pt.y, &v, &c, &cell);
    if (NameRowAt(pt, NULL) < 0)
        c = -1;
    int r = m_nFirstRow + v;
    if (v < 0 || r < 0 || r >= m_nRowCount)
        r = -1;
    const BOOL bWasOn = m_bRotationOn;
    // Stops page turning while the menu is handled, so the rows do not shift under it.
    m_bRotationOn = FALSE;
    pHost->OnListMenu(this, point, r, c, CRect(cell));
    CSectorSettings s;
    // Rotation is taken from the settings again because a menu choice may have changed it; the
    // earlier state is used only if the settings cannot be read.
    m_bRotationOn = pHost->GetSectorSettings(s) ? s.nCycleMode != 0 : bWasOn;
}
