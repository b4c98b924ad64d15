/*
 * Shows the quick numbers 0 to 999 with their page names as an HTML table in an embedded browser
 * window, and prints it. OnInitDialog creates that window in the place of a placeholder control,
 * derives the font size from the dialog's font and hands over the text from BuildPage. The page is
 * built once from the store, so later changes to the store do not show in an open dialog.
 */
#include "QuickPageListDlg.h"

#include "ColorSet.h"
#include "QuickPageStore.h"

namespace {
const UINT kHeaderId = 47022;
const UINT kFooterId = 47023;
const UINT kHtmlId = 1143;
// The printer, the first picture of strip 1006 (the print preview's pictures).
const UINT kBitmapPrint = 1006;
const UINT kBitmapTools = 51;
const COLORREF kIconMask = RGB(192, 192, 192);

// Returns the font rules together with the closing brace, so the caller must open the rule with a
// selector and brace before it.
CString FontLines(LPCTSTR pszFace, int nPoints)
{
    CString str;
    str.Format("FONT-FAMILY: %s;\n", pszFace);
    CString strSize;
    strSize.Format("FONT-SIZE: %ipt;\n", nPoints);
    return str + strSize + " \tFONT-WEIGHT: normal;\n \tLETTER-SPACING: 1px;\n  \tLINE-HEIGHT: 140%;\n \t}\n \t";
}

CString CellPair(const CQuickPageStore& store, int n)
{
    CString strAddress, strName, str;
    const BOOL bPage = store.Get(n, strAddress, strName) && !strName.IsEmpty();
    // The temporary safe string lives until the end of this statement, so its pointer stays valid
    // for Format. A number without a page gets a non-breaking space to keep its cell from being
    // empty.
    str.Format("<td>%d</td><td>%s</td>", n, bPage ? (LPCTSTR)CQuickPageListDlg::MakeHtmlSafe(strName) : "&nbsp;");
    return str;
}
}

IMPLEMENT_DYNAMIC(CQuickPageListDlg, CXTResizeDialog)

BEGIN_MESSAGE_MAP(CQuickPageListDlg, CXTResizeDialog)
    ON_BN_CLICKED(IDC_PRINT, OnPrint)
    ON_BN_CLICKED(IDC_CLOSE, OnClose)
END_MESSAGE_MAP()

CQuickPageListDlg::CQuickPageListDlg(CWnd* pParent) : CXTResizeDialog(IDD, pParent)
{
}

CString CQuickPageListDlg::MakeHtmlSafe(const CString& strText)
{
    CString str = strText;
    // The ampersand goes first; replaced last, it would also change the ampersands of the entities
    // just inserted and spoil them.
    str.Replace("&", "&amp;");
    str.Replace("\"", "&quot;");
    str.Replace("<", "&lt;");
    str.Replace(">", "&gt;");
    return str;
}

CString CQuickPageListDlg::BuildPage(const CQuickPageStore& store, LPCTSTR pszFace, int nPoints)
{
    CString strPage = "<STYLE type=\"text/css\">\n <!--BODY{\n " + FontLines(pszFace, nPoints) + "<!--TABLE{\n" +
                      FontLines(pszFace, nPoints) + "--></STYLE>\n";
    strPage += "<html><body>";
    CString str;
    str.Format("<Table width=\"%d%%\" border=\"%d\" cellpadding=2 cellspacing=2>", 100, 1);
    strPage += str;
    CString strNumber, strName, strHead;
    strNumber.LoadString(44303);
    strName.LoadString(44304);
    strHead.Format("<td width=\"%d%%\">%s</td><td width=\"%d%%\">%s</td>", 12, (LPCTSTR)strNumber, 24, (LPCTSTR)strName);
    strPage += "<tr>" + strHead + strHead + "</tr>";
    // Each table row holds two numbers side by side, 0 and 1 up to 998 and 999, which makes 500
    // rows and matches the doubled heading.
    for (int n = 0; n < 1000; n += 2)
        strPage += "<tr>" + CellPair(store, n) + CellPair(store, n + 1) + "</tr>";
    strPage += "</Table>";
    strPage += "</body></html>";
    return strPage;
}

CString CQuickPageListDlg::GetPrintHeader() const
{
    CString strFormat, strCaption, str;
    // The loaded text serves as the format string, so it may hold one string placeholder and no
    // other.
    strFormat.LoadString(kHeaderId);
    if (CWnd* pFrame = AfxGetMainWnd())
        pFrame->GetWindowText(strCaption);
    str.Format(strFormat, (LPCTSTR)strCaption);
    return str;
}

CString CQuickPageListDlg::GetPrintFooter()
{
    CString str;
    str.LoadString(kFooterId);
    return str;
}

BOOL CQuickPageListDlg::OnInitDialog()
{
    CXTResizeDialog::OnInitDialog();
    CWnd* pPlace = GetDlgItem(IDC_HTML_PLACE);
    CRect rc;
    if (pPlace != NULL)
    {
        pPlace->GetWindowRect(&rc);
        ScreenToClient(&rc);
    }
    // no focus or keys of its own, no context menu; the host's UI handler
    m_html.SetNoFocus(1);
    m_html.SetNoKeyDown(1);
    m_html.SetContextMenu(0);
    m_html.UseHostUIHander(1);
    // Without a placeholder or browser window the rest is skipped and the dialog still opens.
    if (pPlace == NULL || !m_html.Create("", WS_CHILD | WS_VISIBLE, rc, this, kHtmlId))
        return TRUE;
    pPlace->ShowWindow(SW_HIDE);
    m_html.Set3DBorder(1);
    // the colour style of the main frame's colours
    const CColorSet* pColors = GetFrameColorSet(this);
    m_html.SetScrollBarColor(pColors != NULL ? pColors->GetStyle() : 0);
    m_html.Navigate("about:blank");
    if (m_wndPrint.SubclassDlgItem(IDC_PRINT, this))
        m_wndPrint.SetBitmap(kBitmapPrint, 16, 16, 0, kIconMask);
    if (m_wndClose.SubclassDlgItem(IDC_CLOSE, this))
        m_wndClose.SetBitmap(kBitmapTools, 16, 16, 1, kIconMask);
    m_wndPrint.SetNoFocus(TRUE);
    m_wndClose.SetNoFocus(TRUE);
    // The focus is set by hand, which is why the method ends with FALSE.
    GotoDlgCtrl(&m_wndClose);
    m_html.PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1, 20));
    m_html.PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(1, 20));

    // the font of the dialog in points
    LOGFONT lf = {};
    if (CFont* pFont = GetFont())
        pFont->GetLogFont(&lf);
    CClientDC dc(this);
    // A font height given as character height is negative: -12 at 96 dots per inch gives 12 * 72 /
    // 96 = 9 points.
    const int nPoints = -lf.lfHeight * 72 / dc.GetDeviceCaps(LOGPIXELSY);
    m_html.SetHTML(BuildPage(GetQuickPageStore(), lf.lfFaceName, nPoints), TRUE);

    const XT_RESIZEPOINT kTopLeft = {0.0f, 0.0f}, kBottomRight = {1.0f, 1.0f};
    SetResize(kHtmlId, kTopLeft, kBottomRight);
    return FALSE;
}

void CQuickPageListDlg::OnPrint()
{
    if (m_html.GetSafeHwnd() != NULL)
        m_html.IEDefaultPrint(GetPrintHeader(), GetPrintFooter());
}

void CQuickPageListDlg::OnClose()
{
    EndDialog(IDCANCEL);
}
