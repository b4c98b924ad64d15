/*
 * Shows one news article at a time as an HTML page in a floating bar, with save, print, mail and
 * close buttons above it. An article comes in through ShowNews as a headline record or through
 * SetNewsItem as a stock-news item; each clears the former article, stores a copy of the record
 * and asks for the body. When a body is announced later, OnMarketData compares the notice with the
 * stored record and runs the same show step again. The body buffer belongs to the bar from a
 * successful request until FreeBody.
 */
#include "FrameDialogBars.h"

#include <afxdlgs.h>
#include <objbase.h>

#include <KNProxyApi.h>
#include <ovCommon.h>

#include "AppFolders.h"
#include "AppGlobals.h"
#include "DialogGuard.h"
#include "HtmlPage.h"
#include "NewsStyleSheet.h"
#include "OvDockFrame.h"
#include "QuoteDataMgr.h"
#include "QuoteNotice.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// The order matters: Create pairs caption i with command kSaveID + i and with image i of the
// button bitmap.
const UINT kCaptionIDs[4] = {47349, 47350, 47351, 47352};
const UINT kFilterNameID = 47348;
const UINT kFaceID = 36021;
const UINT kMailUnavailableID = 47346;
const int kBackEntry = 41;   // "ChartBG"
const int kTextEntry = 21;   // "Text"
const int kPreset = 2;
const CPoint kAside(3000, 3000);
const DWORD kButtonStyle = 0x50000100;

// Stock-news item: symbol ID, provider id, date, sequence, headline.
const int kItemSymbol = 0, kItemSymbolWidth = 16;
// The fields adjoin: 16 + 5 = 21, 21 + 17 = 38, and the two-byte sequence at 38 ends where the
// headline starts at 40. Changing one width shifts every offset after it.
const int kItemProvider = 16, kItemProviderWidth = 5;
const int kItemDate = 21, kItemDateWidth = 17;
const int kItemSeq = 38;
const int kItemTitle = 40;
// Headline record: provider id, date, sequence, headline.
const int kNewsProviderWidth = 5;
const int kNewsDate = 5, kNewsDateWidth = 9;
const int kNewsSeq = 56;
const int kNewsTitle = 72;

// A 16-bit field of a headline or stock-news item record.
int Int16At(const BYTE* p, int nOffset)
{
    // Copying the bytes avoids a misaligned read, as a record may start at any address. The field
    // is signed, so the bytes FF FF give -1.
    INT16 n = 0;
    memcpy(&n, p + nOffset, sizeof(n));
    return n;
}

} // namespace

BEGIN_MESSAGE_MAP(CNewsReadBar, CFloatingBar)
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_DESTROY()
    ON_MESSAGE(KN_NOTIFY_MESSAGE, OnMarketData)
    ON_MESSAGE(0x606, On0x606)
END_MESSAGE_MAP()

CNewsReadBar::CNewsReadBar()
    : CFloatingBar(9506, 0x2804), m_bShown(FALSE), m_hStockNews(NULL), m_pBody(NULL), m_nBody(0), m_pMainFrame(NULL)
{
    memset(m_headline, 0, sizeof(m_headline));
    memset(m_item, 0, sizeof(m_item));
}

CNewsReadBar::~CNewsReadBar()
{
    Clear();
}

// Record fields have a fixed width and a zero byte only when the text is shorter. The search stops
// at nWidth, so a five-byte field holding ABCDE gives all five characters without reading into the
// next field.
CString CNewsReadBar::ItemText(const BYTE* p, int nWidth)
{
    if (p == NULL || nWidth <= 0)
        return CString();
    const BYTE* pEnd = static_cast<const BYTE*>(memchr(p, 0, nWidth));
    return CString(reinterpret_cast<LPCSTR>(p), pEnd != NULL ? (int)(pEnd - p) : nWidth);
}

CString CNewsReadBar::BuildStyle(COLORREF crBack, COLORREF crText, LPCSTR pszFace, int nSizePx)
{
    return BuildNewsStyleSheet(crBack, crText, pszFace, nSizePx);
}

CString CNewsReadBar::GetPageStyle() const
{
    return BuildStyle(m_colors.GetColor(kBackEntry), m_colors.GetColor(kTextEntry), LoadAppString(kFaceID),
                      m_fontSetting.GetSize());
}

CString CNewsReadBar::SaveAsName(const CString& strPath)
{
    // Only the last four characters count, in lower case: News.HTM stays as it is, news.txt
    // becomes news.txt.htm.
    CString strTail = strPath.Right(4);
    strTail.MakeLower();
    if (strTail.Find(".htm") < 0)
        return strPath + ".htm";
    return strPath;
}

// Builds the bar, its dock frame and its child windows and leaves them hidden; ShowBody brings
// them up with the first article. A FALSE result can leave some of the windows already created.
BOOL CNewsReadBar::Create(CFrameWnd* pFrame, UINT nTitleID, UINT nBarID, CFontSetting* pFontSetting)
{
    if (pFrame == NULL || !CFrameDialogBar::Create(pFrame, nTitleID, nBarID, pFontSetting))
        return FALSE;
    m_pMainFrame = pFrame;
    if (!FloatInDockFrame(pFrame, kAside, 0x2824))
        return FALSE;
    CColorSet* pFrameColors = GetFrameColorSet(pFrame);
    const int nStyle = pFrameColors != NULL ? pFrameColors->GetStyle() : 0;
    if (!m_html.Create(CRect(0, 0, 0, 0), this, kHtmlID, 3, nStyle, WS_CHILD | WS_VISIBLE, NULL))
        return FALSE;
    m_html.m_nLineScroll = 16;
    if (pFontSetting != NULL)
        m_fontSetting = *pFontSetting;
    CFontEntry* pFont = m_fontSetting.GetFont(0);
    for (int i = 0; i < 4; ++i)
    {
        if (!m_buttons[i].Create(LoadAppString(kCaptionIDs[i]), kButtonStyle, CRect(0, 0, 0, 0), this, kSaveID + i))
            return FALSE;
        m_buttons[i].SetBitmap(kButtonsBitmap, 16, 16, i, RGB(0xC0, 0xC0, 0xC0));
        m_buttons[i].SetImageLayout(TRUE, TRUE);
        if (pFont != NULL && pFont->GetFont() != NULL)
            m_buttons[i].SendMessage(WM_SETFONT, (WPARAM)pFont->GetFont()->GetSafeHandle(), FALSE);
    }
    m_html.SetNoKeyDown(1);
    m_html.SetContextMenu(0);
    m_html.Set3DBorder(1);
    // The empty page is loaded before ApplyPageStyle, at the end of this method, reads the page
    // body and writes it back with a style.
    m_html.Navigate("about:blank");
    m_html.SetMustHaveScroll(1, 1);
    m_html.UseHostUIHander(1);

    PlaceDockFrame();
    pFrame->ShowControlBar(this, FALSE, FALSE);
    ::SetWindowLong(m_hWnd, GWL_EXSTYLE, WS_EX_TRANSPARENT);

    InitSizes(TRUE);
    CRect rcWork;
    if (GetWorkArea(pFrame, rcWork))
    {
        // A work area of 1920 by 1040 gives a floating size of 1536 by 693. Without a work area
        // m_sizeFloat stays as it was.
        m_sizeFloat.cx = rcWork.Width() * 4 / 5;
        m_sizeFloat.cy = rcWork.Height() * 2 / 3;
    }
    // Registers this window for the notices that OnMarketData handles; OnDestroy takes the same
    // handle out again.
    if (CQuoteDataMgr* pData = GetQuoteDataMgr())
        pData->AddListener(m_hWnd);
    m_mail.Load();

    m_colors.LoadPresets(OVK_COLORSET_RESOURCE);
    m_colors.SelectPreset(kPreset);
    m_colors.SetPresetIndex(kPreset);
    ApplyPageStyle();
    return TRUE;
}

// Takes the body back from the page on display and wraps it in the current style, so the article
// need not be requested again.
void CNewsReadBar::ApplyPageStyle()
{
    CString strBody;
    m_html.GetHtmlBody(strBody);
    m_html.SetHTML(WrapHtml(GetPageStyle(), strBody), 1);
    m_html.SetScrollBarColor(m_colors.GetStyle());
    Invalidate();
}

void CNewsReadBar::PlaceDockFrame()
{
    COvDockFrame* pDock = GetDockFrame();
    if (pDock == NULL || m_pMainFrame == NULL || m_pMainFrame->m_hWnd == NULL)
        return;
    CRect rc;
    m_pMainFrame->GetWindowRect(&rc);
    // Sets the frame a tenth of the main frame's width and a quarter of its height in from its
    // corner: a main frame at 100,100 of 1000 by 800 gives 200,300. SWP_HIDEWINDOW also hides the
    // frame, so showing it has to come afterwards.
    pDock->SetWindowPos(NULL, rc.left + rc.Width() / 10, rc.top + rc.Height() / 4, 0, 0,
                        SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_HIDEWINDOW);
}

// The buffer comes from the data calls and has to go back through CoTaskMemFree. Resetting pointer
// and length lets this run again without freeing twice.
void CNewsReadBar::FreeBody()
{
    if (m_pBody != NULL)
        ::CoTaskMemFree(m_pBody);
    m_pBody = NULL;
    m_nBody = 0;
}

// Emptying both records keeps late notices for the former article from matching. The symbol handle
// is tested and reset, so repeated calls, including the destructor's, release it once.
void CNewsReadBar::Clear()
{
    memset(m_headline, 0, sizeof(m_headline));
    memset(m_item, 0, sizeof(m_item));
    m_bShown = FALSE;
    if (m_hStockNews != NULL)
    {
        KNReleaseStockNewsSymbol(m_hStockNews);
        m_hStockNews = NULL;
    }
    FreeBody();
}

CString CNewsReadBar::BodyText() const
{
    if (m_pBody == NULL || m_nBody <= 0)
        return CString();
    // The text ends at the first zero byte or after m_nBody bytes, so the buffer needs no
    // terminator.
    return ItemText(m_pBody, m_nBody);
}

BOOL CNewsReadBar::ShowNews(const BYTE* pRecord)
{
    if (pRecord == NULL || GetSafeHwnd() == NULL)
        return FALSE;
    Clear();
    // The record is copied after Clear, so pRecord must not point into this object, and it must
    // hold at least sizeof(m_headline) bytes.
    memcpy(m_headline, pRecord, sizeof(m_headline));
    m_bShown = TRUE;
    ShowHeadline();
    return TRUE;
}

BOOL CNewsReadBar::SetNewsItem(const BYTE* pItem)
{
    if (pItem == NULL || GetSafeHwnd() == NULL)
        return FALSE;
    Clear();
    memcpy(m_item, pItem, sizeof(m_item));
    const CString strSymbol = ItemText(m_item + kItemSymbol, kItemSymbolWidth);
    const CString strDate = ItemText(m_item + kItemDate, kItemDateWidth);
    // The handle is kept until Clear, because ShowStockItem needs it now and again when the body
    // is announced later.
    m_hStockNews = KNGetStockNewsSymbol(strSymbol, strDate, 1);
    ShowStockItem();
    return TRUE;
}

void CNewsReadBar::ShowHeadline()
{
    FreeBody();
    BYTE* pBody = NULL;
    int nLength = 0;
    CQuoteDataMgr* pData = GetQuoteDataMgr();
    // On success the bar takes over the buffer, and a negative length counts as 0. On failure a
    // buffer handed out all the same is freed here, and the page appears with its headline and an
    // empty body until a matching notice arrives.
    if (pData != NULL && pData->GetNewsDetail(m_headline, &pBody, &nLength))
    {
        m_pBody = pBody;
        m_nBody = std::max(0, nLength);
    }
    else if (pBody != NULL)
        ::CoTaskMemFree(pBody);
    ShowBody(ItemText(m_headline + kNewsTitle, kHeadlineRecord - kNewsTitle), BodyText());
}

void CNewsReadBar::ShowStockItem()
{
    FreeBody();
    // Without a symbol handle there is nothing to query. The method returns before ShowBody, so
    // the page and caption on screen are left alone.
    if (m_hStockNews == NULL)
        return;
    BYTE* pBody = NULL;
    int nLength = 0;
    const CString strProvider = ItemText(m_item + kItemProvider, kItemProviderWidth);
    const CString strDate = ItemText(m_item + kItemDate, kItemDateWidth);
    if (KNGetStockNewsDetail(m_hStockNews, strProvider, strDate, Int16At(m_item, kItemSeq), &pBody, &nLength,
                             GetInternalName()))
    {
        m_pBody = pBody;
        m_nBody = std::max(0, nLength);
    }
    else if (pBody != NULL)
        ::CoTaskMemFree(pBody);
    ShowBody(ItemText(m_item + kItemTitle, kStockItem - kItemTitle), BodyText());
}

void CNewsReadBar::ShowBody(const CString& strTitle, const CString& strBody)
{
    m_html.SetScrollBarColor(m_colors.GetStyle());
    m_html.SetHTML(WrapHtml(GetPageStyle(), strBody), 1);
    COvDockFrame* pDock = GetDockFrame();
    if (pDock != NULL)
    {
        CString strCaption = strTitle;
        strCaption.TrimRight(' ');
        // MFC's mini dock frame copies its title from the dock bar inside it when it recalculates
        // its layout, so the headline is set on the dock bar and not on the frame.
        if (CWnd* pDockBar = pDock->GetDlgItem(AFX_IDW_DOCKBAR_FLOAT))
            pDockBar->SetWindowText(strCaption);
        // Only a hidden frame is placed anew; one already on screen stays where the user moved it.
        if (!pDock->IsWindowVisible())
            PlaceDockFrame();
    }
    if (m_pMainFrame != NULL)
    {
        m_pMainFrame->ShowControlBar(this, TRUE, FALSE);
        m_pMainFrame->RecalcLayout();
    }
    CRect rc;
    // The client size is read after the bar is shown and the layout recalculated, since both can
    // change it.
    GetClientRect(&rc);
    LayoutButtons(rc.Width(), rc.Height());
    m_html.SetFocus();
}

void CNewsReadBar::LayoutButtons(int cx, int cy)
{
    if (m_html.m_hWnd == NULL)
        return;
    int w = 32;
    CFontEntry* pFont = m_fontSetting.GetFont(0);
    {
        CClientDC dc(this);
        CFont* pOld = pFont != NULL && pFont->GetFont() != NULL ? dc.SelectObject(pFont->GetFont()) : NULL;
        // All four buttons share one width, that of the third caption plus 32. A caption of 28
        // pixels gives 60, so the buttons start at 0, 60, 120 and 180.
        w += dc.GetTextExtent(LoadAppString(kCaptionIDs[2])).cx;
        if (pOld != NULL)
            dc.SelectObject(pOld);
    }
    for (int i = 0; i < 4; ++i)
    {
        if (m_buttons[i].m_hWnd == NULL)
            continue;
        m_buttons[i].MoveWindow(i * w, 0, w, kButtonHeight);
        m_buttons[i].EnableWindow(TRUE);
    }
    m_html.MoveWindow(0, kButtonHeight, cx, std::max(0, cy - kButtonHeight));
}

CSize CNewsReadBar::CalcDynamicLayout(int, DWORD dwMode)
{
    // Neither dock flag set means that the bar floats; its children are then laid out for the
    // remembered size before the window gets it.
    if ((dwMode & (LM_HORZDOCK | LM_VERTDOCK)) == 0)
    {
        if (dwMode & LM_MRUWIDTH)
            LayoutButtons(m_sizeFloat.cx, m_sizeFloat.cy);
        return m_sizeFloat;
    }
    if (dwMode & LM_STRETCH)
        return (dwMode & LM_HORZ) ? CSize(32767, m_sizeDocked.cy) : CSize(m_sizeDocked.cx, 32767);
    return m_sizeDocked;
}

void CNewsReadBar::OnPaintContent(CDC*)
{
}

void CNewsReadBar::OnPaint()
{
    // Although nothing is drawn, CPaintDC has to be created: it validates the update region, and
    // without that Windows would keep sending WM_PAINT.
    CPaintDC dc(this);
    OnPaintContent(&dc);
}

void CNewsReadBar::OnSize(UINT nType, int cx, int cy)
{
    CFloatingBar::OnSize(nType, cx, cy);
    // A minimised or zero-sized bar keeps its last layout instead of shrinking its children to
    // nothing.
    if (nType != SIZE_MINIMIZED && cx != 0 && cy != 0)
        LayoutButtons(cx, cy);
}

void CNewsReadBar::OnDestroy()
{
    m_mail.Unload();
    // Done while m_hWnd still names this window, which the listener was registered under.
    if (CQuoteDataMgr* pData = GetQuoteDataMgr())
        pData->RemoveListener(m_hWnd);
    CFloatingBar::OnDestroy();
}

// A notice counts only if all three key fields equal those of the stored record, so a body that
// arrives for an article already replaced is ignored. Clear empties both records, so at most one
// of the two branches can be live.
LRESULT CNewsReadBar::OnMarketData(WPARAM wParam, LPARAM lParam)
{
    const CQuoteNotice notice(wParam, lParam);
    if (!notice.HasPayload())
        return 0;
    if (notice.Kind() == KNN_NEWSDETAIL && m_bShown)
    {
        if (notice.NewsProvider() == ItemText(m_headline, kNewsProviderWidth) &&
            notice.NewsDate() == ItemText(m_headline + kNewsDate, kNewsDateWidth) &&
            notice.NewsIndex() == Int16At(m_headline, kNewsSeq))
            ShowHeadline();
    }
    else if (notice.Kind() == KNN_STOCKNEWSDETAIL && m_item[0] != 0)
    {
        if (notice.Symbol() == ItemText(m_item + kItemSymbol, kItemSymbolWidth) &&
            notice.StockNewsRequestDate() == ItemText(m_item + kItemDate, kItemDateWidth) &&
            notice.StockNewsSeqNo() == Int16At(m_item, kItemSeq))
            ShowStockItem();
    }
    return 0;
}

LRESULT CNewsReadBar::On0x606(WPARAM, LPARAM)
{
    return 0;
}

BOOL CNewsReadBar::OnCommand(WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam))
    {
    case kSaveID: OnSaveAs(); return TRUE;
    case kPrintID: OnPrint(); return TRUE;
    case kMailID: OnMail(); return TRUE;
    case kCloseID: OnCloseBar(); return TRUE;
    default: return CFloatingBar::OnCommand(wParam, lParam);
    }
}

void CNewsReadBar::OnSaveAs()
{
    CDialogGuard guard;
    if (!guard.CheckSingle(m_pMainFrame))
        return;
    CString strFilter = LoadAppString(kFilterNameID) + " (*.htm)|*.htm||";
    CFileDialog dlg(FALSE, "htm", NULL, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, strFilter, m_pMainFrame);
    // Replaces the dialog's own path buffer with a larger one. It has to outlive DoModal, because
    // GetPathName reads the result from it.
    char szFile[1024] = "";
    dlg.m_ofn.lpstrFile = szFile;
    dlg.m_ofn.nMaxFile = sizeof(szFile);
    if (dlg.DoModal() != IDOK)
        return;
    const CString strPath = SaveAsName(dlg.GetPathName());
    FILE* f = fopen(strPath, "wb");
    if (f == NULL)
        return;
    // Writes the body bytes up to the first zero byte, without the style sheet put round them on
    // screen. With no body the file is still created, but empty.
    if (m_pBody != NULL && m_nBody > 0)
        fwrite(m_pBody, 1, BodyText().GetLength(), f);
    fclose(f);
}

void CNewsReadBar::OnPrint()
{
    m_html.ExecWB(OLECMDID_PRINT, OLECMDEXECOPT_DONTPROMPTUSER);
}

void CNewsReadBar::OnMail()
{
    HWND hParent = m_pMainFrame != NULL ? m_pMainFrame->GetSafeHwnd() : NULL;
    // a library that lacks an entry point is never called: the user is told instead
    if (!m_mail.IsAvailable())
    {
        ovShowMessage(hParent, kMailUnavailableID, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // Clear leaves only one of the two records filled, so at most one title has text; an item
    // title replaces the headline.
    CString strSubject = ItemText(m_headline + kNewsTitle, kHeadlineRecord - kNewsTitle);
    const CString strItemTitle = ItemText(m_item + kItemTitle, kStockItem - kItemTitle);
    if (!strItemTitle.IsEmpty())
        strSubject = strItemTitle;
    if (m_mail.SendHtml(hParent, BodyText(), strSubject) != CMapiLibrary::sendDone)
        ovShowMessage(hParent, kMailUnavailableID, MB_OK | MB_ICONEXCLAMATION);
}

void CNewsReadBar::OnCloseBar()
{
    // Posted, not sent, so the button's click handling finishes before COvDockFrame::OnClose hides
    // the bar.
    if (COvDockFrame* pDock = GetDockFrame())
        pDock->PostMessage(WM_CLOSE);
}
