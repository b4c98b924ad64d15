// Shows the colour list control as the colour dialogs use it: a name column, two colour
// columns and a description, with the symbol-name palette opened on one cell. For
// screenshots (tools/screenshot.sh); not a test.
#include <afxwin.h>

#include "AppFolders.h"
#include "ColorListCtrl.h"
#include "ColorSet.h"
#include "ShowcaseApp.h"

namespace {

// The palette of the symbol-name colour picker (list 0 of the colour-set resource).
class CShowcaseList : public CColorListCtrl
{
public:
    COLORREF m_palette[64] = {};
    int m_nColors = 0;
    BOOL GetPopupColors(int, int, int& nCount, const COLORREF*& pColors, LPARAM& lExtra) override
    {
        nCount = m_nColors;
        pColors = m_palette;
        lExtra = 0;
        return m_nColors > 0;
    }
};

class CShowcaseWnd : public CFrameWnd
{
public:
    CShowcaseList m_list;

protected:
    // The palette opens once the window is active (a pop-up closes when it loses the focus).
    afx_msg void OnTimer(UINT_PTR nIDEvent)
    {
        KillTimer(nIDEvent);
        m_list.OpenColorPopup(2, 1);

    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CShowcaseWnd, CFrameWnd)
    ON_WM_TIMER()
END_MESSAGE_MAP()

// OLE: the colour-set document is read with MSXML. The frame deletes itself.
class CColorListShowcaseApp : public CShowcaseApp
{
public:
    CColorListShowcaseApp() : CShowcaseApp("ColorListShowcase", START_OLE) {}

protected:
    CWnd* CreateShowcase() override
    {
        CShowcaseWnd* pFrame = new CShowcaseWnd;
        if (!pFrame->Create(NULL, "商品名稱顏色", WS_OVERLAPPEDWINDOW, CRect(40, 40, 560, 360)))
            return NULL;
        m_pMainWnd = pFrame;
        CColorSet colors;
        pFrame->m_list.m_nColors = colors.LoadSelectSymbolColors(64, pFrame->m_list.m_palette, 0);
        CRect rc;
        pFrame->GetClientRect(&rc);
        CShowcaseList& list = pFrame->m_list;
        list.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, rc, pFrame, 100);
        list.SetFont(CFont::FromHandle((HFONT)::GetStockObject(DEFAULT_GUI_FONT)));
        list.InsertColumn(0, "商品名稱", LVCFMT_LEFT, 140);
        list.InsertColumn(1, "文字顏色", LVCFMT_LEFT, 110);
        list.InsertColumn(2, "背景顏色", LVCFMT_LEFT, 110);
        list.InsertColumn(3, "說明", LVCFMT_RIGHT, 140);
        const struct
        {
            const char* name;
            const char* text;
            const char* back;
            const char* desc;
        } rows[] = {
            {"台積電", "FF0000", "000000", "上市 半導體"},
            {"鴻海", "00FF00", "", "上市 電子"},
            {"聯發科", "FFFF00", "0000FF", "上市 IC設計"},
            {"加權指數", "FFFFFF", "404040", "大盤"},
            {"台指期", "00FFFF", "12", "期貨"},
        };
        for (int i = 0; i < 5; ++i)
        {
            list.InsertItem(i, rows[i].name);
            list.SetItemText(i, 1, rows[i].text);
            list.SetItemText(i, 2, rows[i].back);
            list.SetItemText(i, 3, rows[i].desc);
        }
        list.SetColorColumn(1);
        list.SetColorColumn(2);
        list.RefreshItemHeight();
        pFrame->ShowWindow(SW_SHOW);
        pFrame->UpdateWindow();
        pFrame->SetTimer(1, 1500, NULL);
        return pFrame;
    }
};

CColorListShowcaseApp theApp;

} // namespace
