// Shows the trading views' labels as a dialog binds them: the caption, the account name, the
// status line, a balance caption, a bank-account caption and the colour static, each made from
// the dialog's font, over a hatched background that shows between the glyphs. For screenshots
// (tools/screenshot.sh); not a test.
#include <afxwin.h>

#include <vector>

#include "ColorStatic.h"
#include "ShowcaseApp.h"
#include "StatusLabel.h"
#include "StyledStatic.h"
#include "TitleLabels.h"

namespace {

struct LabelItem
{
    UINT nID;
    const char* pszText;
};

const LabelItem kItems[] = {
    {1157, "海外帳戶餘額"},
    {1158, "9801234 王小明"},
    {1159, "查詢時間 2026/12/16 09:30:00"},
    {1144, "資料更新時間 [2026/12/16 09:30:00]"},
    {1151, "交割帳號 : 812-0012345678"},
    {1201, "2026/12/01 至 2026/12/16"},
};

void AppendWide(std::vector<WORD>& t, const char* pszText)
{
    wchar_t sz[128] = {0};
    ::MultiByteToWideChar(950, 0, pszText, -1, sz, 128);
    for (const wchar_t* p = sz; *p; ++p)
        t.push_back((WORD)*p);
    t.push_back(0);
}

void AppendDword(std::vector<WORD>& t, DWORD dw)
{
    t.push_back(LOWORD(dw));
    t.push_back(HIWORD(dw));
}

// A dialog template in memory: the caption, the dialog font and one static per label.
std::vector<WORD> BuildTemplate()
{
    std::vector<WORD> t;
    AppendDword(t, DS_SETFONT | DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE);
    AppendDword(t, 0);
    t.push_back((WORD)(sizeof(kItems) / sizeof(kItems[0])));
    t.push_back(10);
    t.push_back(10);
    t.push_back(250);
    t.push_back(150);
    t.push_back(0); // no menu
    t.push_back(0); // the dialog class
    AppendWide(t, "標籤");
    t.push_back(9);
    AppendWide(t, "MingLiU");
    short y = 8;
    for (const LabelItem& item : kItems)
    {
        if (t.size() % 2 != 0)
            t.push_back(0); // DWORD alignment
        AppendDword(t, WS_CHILD | WS_VISIBLE | SS_LEFT);
        AppendDword(t, 0);
        t.push_back(8);
        t.push_back((WORD)y);
        t.push_back(234);
        t.push_back(item.nID == 1157 ? 16 : 14);
        t.push_back((WORD)item.nID);
        t.push_back(0xFFFF);
        t.push_back(0x0082); // static
        AppendWide(t, item.pszText);
        t.push_back(0); // no creation data
        y = (short)(y + (item.nID == 1157 ? 22 : 20));
    }
    return t;
}

class CLabelsDlg : public CDialog
{
public:
    CTitleCaptionLabel m_caption;
    CAccountNameLabel m_account;
    CStatusLabel m_status;
    CBalanceCaptionLabel m_balance;
    CBankAccountLabel m_bank;
    CColorStatic m_range;

protected:
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        CStyledStatic* labels[] = {&m_caption, &m_account, &m_status, &m_balance, &m_bank, &m_range};
        for (int i = 0; i < 6; i++)
            labels[i]->SubclassDlgItem(kItems[i].nID, this);
        m_balance.SetTextColor(RGB(0, 0, 255));
        m_balance.SetBkColor(0);
        m_range.SetTextColor(RGB(160, 0, 0));
        CStyledStatic::SetTextRedraw(&m_status, "查詢時間 2026/12/16 09:31:05");
        return TRUE;
    }
    afx_msg BOOL OnEraseBkgnd(CDC* pDC)
    {
        CRect rc;
        GetClientRect(&rc);
        CBrush hatch(HS_DIAGCROSS, RGB(150, 190, 235));
        pDC->SetBkColor(RGB(255, 248, 220));
        pDC->SetBkMode(OPAQUE);
        pDC->FillRect(&rc, &hatch);
        return TRUE;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CLabelsDlg, CDialog)
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

class CLabelsShowcaseApp : public CShowcaseApp
{
public:
    CLabelsShowcaseApp() : CShowcaseApp("LabelsShowcase", 0) {}

protected:
    CWnd* CreateShowcase() override
    {
        m_template = BuildTemplate();
        CLabelsDlg* pDlg = Own(new CLabelsDlg);
        if (!pDlg->CreateIndirect(reinterpret_cast<LPCDLGTEMPLATE>(m_template.data()), NULL))
            return NULL;
        m_pMainWnd = pDlg;
        return pDlg;
    }
    std::vector<WORD> m_template;
};

CLabelsShowcaseApp theApp;

} // namespace
