/*
 * Fits a link panel, supplied by reference, into a child view. The view creates the panel's
 * window, keeps it at full client size and passes on keys, font, colours and print requests. It
 * does not own the panel object, which must outlive it. Most handlers test the panel's window
 * handle first, since messages can arrive before that window exists.
 */
#include "LinkPanelViewWnd.h"

#include <afxprint.h>

#include "ColorSet.h"
#include "FontMgr.h"
#include "LinkPanelWnd.h"
#include "Lookups.h"
#include "NavigationViewWnd.h"
#include "PaneHost.h"
#include "QuoteDataMgr.h"

IMPLEMENT_DYNAMIC(CLinkPanelViewWnd, CChildViewWnd)

namespace {
const UINT kColourChange = 0x604;
// The HTML view reloads its page on this same number; here OnNothing simply answers it with 0.
const UINT kNothing = 0x605;
const UINT kSettingsChange = 0x609;
}

BEGIN_MESSAGE_MAP(CLinkPanelViewWnd, CChildViewWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_WM_KEYDOWN()
    ON_MESSAGE(kColourChange, OnColourChange)
    ON_MESSAGE(kNothing, OnNothing)
    ON_MESSAGE(kSettingsChange, OnSettingsChange)
    ON_COMMAND_RANGE(CFontSetting::CmdLargerFont, CFontSetting::CmdDefaultFont, OnFontSize)
    ON_UPDATE_COMMAND_UI_RANGE(CFontSetting::CmdLargerFont, CFontSetting::CmdDefaultFont, OnUpdateDisabled)
    ON_UPDATE_COMMAND_UI(6203, OnUpdateDisabled)
    ON_UPDATE_COMMAND_UI_RANGE(5022, 5023, OnUpdateContentCombo)
END_MESSAGE_MAP()

CLinkPanelViewWnd::CLinkPanelViewWnd(CLinkPanelWnd& panel, UINT nPanelID)
    : m_bListening(FALSE), m_rPanel(panel), m_nPanelID(nPanelID)
{
}

CLinkPanelViewWnd::~CLinkPanelViewWnd()
{
}

int CLinkPanelViewWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CChildViewWnd::OnCreate(lpcs) == -1)
        return -1;
    // Without a quote manager the view opens all the same, but a refused listener makes its
    // creation fail. m_bListening records the success, so OnDestroy removes only an entry that was
    // really made.
    if (CQuoteDataMgr* pMgr = GetQuoteDataMgr())
    {
        if (!pMgr->AddListener(m_hWnd))
            return -1;
        m_bListening = TRUE;
    }
    // Created with an empty rectangle, because OnSize gives the panel its extent.
    if (!m_rPanel.Create(NULL, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, m_nPanelID))
        return -1;
    m_fontSetting.ResetSize();
    if (IPaneHost* pHost = GetPaneHostOf(this))
        pHost->UpdateControlBars(0, NULL);
    return 0;
}

void CLinkPanelViewWnd::OnDestroy()
{
    if (m_bListening)
    {
        if (CQuoteDataMgr* pMgr = GetQuoteDataMgr())
            pMgr->RemoveListener(m_hWnd);
        m_bListening = FALSE;
    }
    CChildViewWnd::OnDestroy();
}

void CLinkPanelViewWnd::OnSize(UINT nType, int cx, int cy)
{
    CChildViewWnd::OnSize(nType, cx, cy);
    // Zero sizes, as on minimising, are skipped and the panel keeps its last extent.
    if (cx != 0 && cy != 0 && m_rPanel.GetSafeHwnd() != NULL)
        m_rPanel.MoveWindow(0, 0, cx, cy);
}

// Calls the panel's handler directly, so the panel gets keys while the focus is on the view.
void CLinkPanelViewWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (m_rPanel.GetSafeHwnd() != NULL)
        m_rPanel.OnKeyDown(nChar, nRepCnt, nFlags);
}

// Returning FALSE for a typed space skips the base class and leaves the message to normal
// dispatch.
BOOL CLinkPanelViewWnd::PreTranslateMessage(MSG* pMsg)
{
    // the space reaches the panel as a key, untranslated
    if (pMsg->message == WM_CHAR && pMsg->wParam == ' ')
        return FALSE;
    return CChildViewWnd::PreTranslateMessage(pMsg);
}

void CLinkPanelViewWnd::ApplyPanelFont()
{
    if (m_rPanel.GetSafeHwnd() != NULL)
        m_rPanel.SetFontSize(CFontMgr::GetMaxSize(), 0);
}

void CLinkPanelViewWnd::ApplyPanelColours()
{
    if (m_rPanel.GetSafeHwnd() == NULL)
        return;
    CColorSet* pColors = GetFrameColorSet(this);
    // Style 0 applies when the frame has no colour set.
    const int nStyle = pColors != NULL ? pColors->GetStyle() : 0;
    // The colours are told apart by position alone, so their order must match SetColors. The sixth
    // argument is a fixed 255 and does not follow the scheme.
    m_rPanel.SetColors(nStyle, GetSchemeColor(pColors, 20), GetSchemeColor(pColors, 336), GetSchemeColor(pColors, 337),
                       GetSchemeColor(pColors, 335), 255, GetSchemeColor(pColors, 331), GetSchemeColor(pColors, 330),
                       GetSchemeColor(pColors, 333), GetSchemeColor(pColors, 332), GetSchemeColor(pColors, 334));
}

LRESULT CLinkPanelViewWnd::OnColourChange(WPARAM, LPARAM)
{
    ApplyPanelColours();
    return 0;
}

LRESULT CLinkPanelViewWnd::OnNothing(WPARAM, LPARAM)
{
    return 0;
}

// Applies the font and repaints the view; the colours have their own message and are not touched.
LRESULT CLinkPanelViewWnd::OnSettingsChange(WPARAM, LPARAM)
{
    ApplyPanelFont();
    Invalidate();
    return 0;
}

void CLinkPanelViewWnd::OnFontSize(UINT nID)
{
    m_fontSetting.OnFontSize(nID);
}

void CLinkPanelViewWnd::OnUpdateDisabled(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(FALSE);
}

// Blanks the text as well as disabling the control, so no content from another view remains
// displayed.
void CLinkPanelViewWnd::OnUpdateContentCombo(CCmdUI* pCmdUI)
{
    pCmdUI->SetText("");
    pCmdUI->Enable(FALSE);
}

void CLinkPanelViewWnd::OnPrint(CDC* pDC, int nKind, int /*nOrientation*/, CPrintInfo* pInfo)
{
    if (pDC == NULL || m_rPanel.GetSafeHwnd() == NULL)
        return;
    CRect rcView;
    GetClientRect(&rcView);
    // An empty view offers no extent to scale from, so nothing is printed.
    if (rcView.IsRectEmpty())
        return;
    // The shared routine works out the scale and calls back with it; the panel then draws itself
    // into the given device context. The lambda holds this view's pointer, so it must not be kept
    // beyond the view's life.
    CNavigationViewWnd::PrintScaledView(this, pDC, rcView, nKind, pInfo,
                                        [this](CDC* p, int nScale) { m_rPanel.PrintTo(p, nScale); });
}
