// A quote board drawn with the MFC-compatible layer: frame, menu, accelerators, a child window
// painted through a back buffer, a timer that moves the prices.
#include <afxwin.h>
#include "resource.h"

namespace {

// Prices are whole hundredths so that Step and the change calculation in Draw stay in exact
// integers; 58200 stands for 582.00.
struct SampleQuote
{
    const char* id;
    const char* name;
    int price;      // hundredths
    int reference;  // hundredths
    int volume;
};

// Step changes these entries in place and Draw reads them, so the table is the shared state behind
// the board.
SampleQuote g_quotes[] = {
    {"2330", "台積電", 58200, 57500, 32415},
    {"2317", "鴻海", 10450, 10600, 51877},
    {"2454", "聯發科", 91500, 91500, 4120},
    {"2412", "中華電", 12250, 12200, 8833},
    {"2882", "國泰金", 4580, 4630, 22051},
    {"1301", "台塑", 6930, 6850, 6702},
    {"2603", "長榮", 17850, 17300, 40218},
    {"3008", "大立光", 236500, 239000, 611},
};

// Expects a value of zero or more, since the remainder of a negative one would carry its own minus
// sign; Draw passes the magnitude of a change. 12250 gives "122.50", and %02d keeps the zero in
// 105, "1.05".
CString FormatPrice(int hundredths)
{
    CString text;
    text.Format("%d.%02d", hundredths / 100, hundredths % 100);
    return text;
}

} // namespace

// A tick from OnTimer, or a call from the frame, enters Step, which alters the quotes and
// invalidates the window; OnPaint then redraws everything from the table.
class CQuoteBoardWnd : public CWnd
{
public:
    // The window starts with an empty rectangle and gets its real size from the frame's OnSize.
    BOOL Create(CWnd* parent, UINT id)
    {
        CString cls = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, ::LoadCursor(NULL, IDC_ARROW));
        return CWnd::Create(cls, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), parent, id);
    }

    void Step()
    {
        m_tick++;
        for (size_t i = 0; i < sizeof(g_quotes) / sizeof(g_quotes[0]); i++) {
            SampleQuote& q = g_quotes[i];
            // The cast comes before the subtraction because the sum is unsigned and would wrap
            // below zero. The result lies between -2 and 2: at tick 1, entry 1 gives (7 + 13) % 5
            // - 2 = -2.
            int move = static_cast<int>((m_tick * 7 + i * 13) % 5) - 2;
            // One unit of movement is a thousandth of the reference, at least 1 so that a
            // reference under 1000 still moves. With reference 10600 the unit is 10, so a move of
            // -2 takes 10450 to 10430.
            q.price += move * (q.reference / 1000 > 0 ? q.reference / 1000 : 1);
            q.volume += static_cast<int>((m_tick + i) % 9);
        }
        Invalidate(FALSE);
    }

protected:
    afx_msg int OnCreate(LPCREATESTRUCT cs)
    {
        // The base class goes first, and -1 from here makes the window's creation fail.
        if (CWnd::OnCreate(cs) == -1)
            return -1;
        // Sizes are in tenths of a point, so 120 is 12 points.
        m_font.CreatePointFont(120, "細明體");
        m_titleFont.CreatePointFont(160, "細明體");
        // With no callback given, the timer arrives as WM_TIMER once a second and reaches OnTimer.
        SetTimer(1, 1000, NULL);
        return 0;
    }

    // Claims the background is done, because Draw fills the whole client area; erasing first would
    // flicker.
    afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }

    afx_msg void OnTimer(UINT_PTR) { Step(); }

    afx_msg void OnPaint()
    {
        CPaintDC paint(this);
        CRect client;
        GetClientRect(&client);
        CDC mem;
        mem.CreateCompatibleDC(&paint);
        CBitmap bitmap;
        // Made compatible with the paint DC, not with mem: a new memory DC holds a monochrome
        // bitmap, and a match for that would lose the colours.
        bitmap.CreateCompatibleBitmap(&paint, client.Width(), client.Height());
        CBitmap* oldBitmap = mem.SelectObject(&bitmap);
        Draw(&mem, client);
        paint.BitBlt(0, 0, client.Width(), client.Height(), &mem, 0, 0, SRCCOPY);
        // The bitmap must be out of the DC before the destructors run, as GDI does not delete a
        // selected bitmap.
        mem.SelectObject(oldBitmap);
    }

    void Draw(CDC* dc, const CRect& client)
    {
        dc->FillSolidRect(&client, RGB(0, 0, 0));
        dc->SetBkMode(TRANSPARENT);
        // This first call returns the font to restore at the end; the later switch to m_font
        // ignores its result.
        CFont* oldFont = dc->SelectObject(&m_titleFont);
        dc->SetTextColor(RGB(255, 255, 0));
        dc->TextOut(16, 10, CString("加權指數 行情報價"));
        dc->SelectObject(&m_font);

        static const char* headings[] = {"代碼", "名稱", "成交", "漲跌", "幅度", "總量"};
        static const int columns[] = {16, 100, 220, 330, 430, 540};
        // Measured after m_font is selected, so rows follow the height of that font plus 8 pixels
        // of spacing.
        int rowHeight = dc->GetTextExtent(CString("中")).cy + 8;
        int y = 50;
        CRect band(0, y - 4, client.right, y + rowHeight - 4);
        dc->FillSolidRect(&band, RGB(0, 0, 128));
        dc->SetTextColor(RGB(255, 255, 255));
        for (int c = 0; c < 6; c++)
            dc->TextOut(columns[c], y, CString(headings[c]));
        y += rowHeight;

        CPen grid(PS_SOLID, 1, RGB(64, 64, 64));
        CPen* oldPen = dc->SelectObject(&grid);
        for (const SampleQuote& q : g_quotes) {
            // For price 58200 and reference 57500 the change is 700, shown as an up arrow with
            // 7.00 and 1.22%.
            int change = q.price - q.reference;
            COLORREF colour = change > 0 ? RGB(255, 64, 64) : change < 0 ? RGB(0, 224, 0) : RGB(255, 255, 255);
            dc->SetTextColor(RGB(200, 200, 200));
            dc->TextOut(columns[0], y, CString(q.id));
            dc->SetTextColor(RGB(255, 255, 128));
            dc->TextOut(columns[1], y, CString(q.name));
            dc->SetTextColor(colour);
            dc->TextOut(columns[2], y, FormatPrice(q.price));
            CString sign = change > 0 ? "▲" : change < 0 ? "▼" : " ";
            dc->TextOut(columns[3], y, sign + FormatPrice(change < 0 ? -change : change));
            CString pct;
            // A zero reference shows 0.00% instead of dividing by zero. Unlike the change column,
            // this one keeps its minus sign.
            pct.Format("%.2f%%", q.reference ? change * 100.0 / q.reference : 0.0);
            dc->TextOut(columns[4], y, pct);
            CString volume;
            volume.Format("%d", q.volume);
            dc->SetTextColor(RGB(0, 255, 255));
            dc->TextOut(columns[5], y, volume);
            dc->MoveTo(0, y + rowHeight - 5);
            dc->LineTo(client.right, y + rowHeight - 5);
            y += rowHeight;
        }
        // The pen is a local object, so it has to leave the DC before it is destroyed on return.
        dc->SelectObject(oldPen);
        dc->SelectObject(oldFont);
    }

    CFont m_font;
    CFont m_titleFont;
    unsigned m_tick = 0;

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CQuoteBoardWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_ERASEBKGND()
    ON_WM_TIMER()
    ON_WM_PAINT()
END_MESSAGE_MAP()

class CSampleFrame : public CFrameWnd
{
public:
    CSampleFrame() = default;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT cs)
    {
        if (CFrameWnd::OnCreate(cs) == -1)
            return -1;
        return m_board.Create(this, AFX_IDW_PANE_FIRST) ? 0 : -1;
    }

    afx_msg void OnSize(UINT type, int cx, int cy)
    {
        CFrameWnd::OnSize(type, cx, cy);
        // WM_SIZE can arrive while the board has no window yet.
        if (m_board.GetSafeHwnd())
            m_board.MoveWindow(0, 0, cx, cy);
    }

    // Advances the prices one tick, just as the timer does, rather than merely repainting.
    afx_msg void OnRefresh() { m_board.Step(); }

    CQuoteBoardWnd m_board;

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSampleFrame, CFrameWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_COMMAND(ID_VIEW_REFRESH, OnRefresh)
END_MESSAGE_MAP()

class CSampleApp : public CWinApp
{
public:
    BOOL InitInstance() override
    {
        CSampleFrame* frame = new CSampleFrame;
        // Creating the frame runs its OnCreate, so the board exists by the time this succeeds.
        if (!frame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, NULL, NULL))
            return FALSE;
        m_pMainWnd = frame;
        frame->SetWindowPos(NULL, 40, 40, 720, 420, SWP_NOZORDER);
        frame->ShowWindow(SW_SHOW);
        frame->UpdateWindow();
        return TRUE;
    }
};

// Constructed before the program's entry point runs, which is how the framework finds the
// application object.
CSampleApp theApp;
