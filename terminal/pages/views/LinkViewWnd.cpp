#include "LinkViewWnd.h"

#include <afxprint.h>

#include "ColorSet.h"
#include "FontMgr.h"
#include "Lookups.h"
#include "NavigationViewWnd.h"
#include "PaneHost.h"
#include "QuoteDataMgr.h"
#include "ovDoc.h"
#include "ovSymbol.h"

#include <cstdlib>
#include <algorithm>
#include <cstring>

IMPLEMENT_DYNCREATE(CLinkViewWnd, CChildViewWnd)

namespace {
const UINT kDataNotice = 1124;
const UINT kColourChange = 0x604;
const UINT kNothing = 0x605;
const UINT kSettingsChange = 0x609;

CString LoadText(UINT nID)
{
    CString str;
    str.LoadString(nID);
    return str;
}

CString GroupField(const GroupInfo& info, int nOffset, int nEnd)
{
    char sz[64] = "";
    const int nLength = std::min<int>(nEnd - nOffset, (int)sizeof(sz) - 1);
    memcpy(sz, info.data + nOffset, nLength);
    sz[nLength] = '\0';
    return CString(sz);
}
}

BEGIN_MESSAGE_MAP(CLinkViewWnd, CChildViewWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_WM_KEYDOWN()
    ON_MESSAGE(kDataNotice, OnDataNotice)
    ON_MESSAGE(kColourChange, OnColourChange)
    ON_MESSAGE(kNothing, OnNothing)
    ON_MESSAGE(kSettingsChange, OnSettingsChange)
    ON_COMMAND_RANGE(CFontSetting::CmdLargerFont, CFontSetting::CmdDefaultFont, OnFontSize)
    ON_UPDATE_COMMAND_UI_RANGE(CFontSetting::CmdLargerFont, CFontSetting::CmdDefaultFont, OnUpdateDisabled)
    ON_UPDATE_COMMAND_UI(6203, OnUpdateDisabled)
    ON_UPDATE_COMMAND_UI_RANGE(5022, 5023, OnUpdateContentCombo)
    ON_NOTIFY(CLinkGridWnd::CodeClick, IDC_PANEL, OnPanelClick)
END_MESSAGE_MAP()

CLinkViewWnd::CLinkViewWnd()
    : m_nGroupType(1), m_nRequestKind(0), m_nStyle(DefaultStyle), m_bListening(FALSE)
{
}

CLinkViewWnd::~CLinkViewWnd()
{
}

CString CLinkViewWnd::GetLinkText() const
{
    CovDoc* pDoc = GetDocument();
    return pDoc != NULL ? pDoc->GetLinkQuery() : CString();
}

int CLinkViewWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CChildViewWnd::OnCreate(lpcs) == -1)
        return -1;
    if (CQuoteDataMgr* pMgr = GetQuoteDataMgr())
    {
        if (!pMgr->AddListener(m_hWnd))
            return -1;
        m_bListening = TRUE;
    }
    if (!m_panel.Create(NULL, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, IDC_PANEL))
        return -1;
    m_fontSetting.ResetSize();
    if (IPaneHost* pHost = GetPaneHostOf(this))
        pHost->UpdateControlBars(0, NULL);
    Load();
    ApplyFont();
    ApplyColours();
    return 0;
}

void CLinkViewWnd::OnDestroy()
{
    if (m_bListening)
    {
        if (CQuoteDataMgr* pMgr = GetQuoteDataMgr())
            pMgr->RemoveListener(m_hWnd);
        m_bListening = FALSE;
    }
    CChildViewWnd::OnDestroy();
}

void CLinkViewWnd::OnSize(UINT nType, int cx, int cy)
{
    CChildViewWnd::OnSize(nType, cx, cy);
    if (cx != 0 && cy != 0 && m_panel.GetSafeHwnd() != NULL)
        m_panel.MoveWindow(0, 0, cx, cy);
}

void CLinkViewWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (m_panel.GetSafeHwnd() != NULL)
        m_panel.OnKeyDown(nChar, nRepCnt, nFlags);
}

BOOL CLinkViewWnd::PreTranslateMessage(MSG* pMsg)
{
    // the space reaches the grid as a key, untranslated
    if (pMsg->message == WM_CHAR && pMsg->wParam == ' ')
        return FALSE;
    return CChildViewWnd::PreTranslateMessage(pMsg);
}

BOOL CLinkViewWnd::ParseLink(const CString& strLink)
{
    const int nQuestion = strLink.Find('?');
    if (nQuestion <= 0)
        return TRUE;
    const CString strGroup = strLink.Left(nQuestion);
    CString strRequest = strLink.Mid(nQuestion + 1);
    if (strRequest.Left(1) == ";")
        return FALSE;
    const int nSemi = strRequest.Find(';');
    if (nSemi > 0)
    {
        m_strSuffix = strRequest.Mid(nSemi);
        strRequest = strRequest.Left(nSemi);
    }
    const int nComma = strGroup.Find(',');
    if (nComma > 0)
    {
        m_nGroupType = atoi(strGroup.Left(nComma));
        m_strGroupID = strGroup.Mid(nComma + 1);
        const int nKindComma = strRequest.Find(',');
        m_nRequestKind = atoi(nKindComma >= 0 ? strRequest.Left(nKindComma) : strRequest);
        if (nKindComma >= 0)
            m_nStyle = atoi(strRequest.Mid(nKindComma + 1));
    }
    else
    {
        m_nRequestKind = atoi(strRequest);
    }
    return TRUE;
}

void CLinkViewWnd::Load()
{
    m_nStyle = DefaultStyle;
    m_strSuffix.Empty();
    if (!ParseLink(GetLinkText()))
        return;
    if (m_panel.GetSafeHwnd() == NULL)
        return;

    CQuoteDataMgr* pMgr = GetQuoteDataMgr();
    COVSymbolListMgr* pLists = pMgr != NULL ? pMgr->GetSymbolListMgr() : NULL;
    void* hGroup = NULL;
    CString strName;
    CStringArray ids, names;
    BOOL bFound = pLists != NULL && !m_strGroupID.IsEmpty() &&
                  pLists->GetGroupHandle(m_nGroupType, m_strGroupID, &hGroup, 0) && hGroup != NULL &&
                  pLists->GetGroupName(m_nGroupType, m_strGroupID, strName, 0);
    if (bFound)
    {
        const int nCount = pLists->GetGroupCount(m_nGroupType, hGroup);
        for (int i = 0; i < nCount; i++)
        {
            GroupInfo info = {};
            if (!pLists->GetGroupInfo(m_nGroupType, hGroup, i, &info))
                continue;
            const CString strID = GroupField(info, OVGROUP_ID, OVGROUP_NAME);
            if (strID.IsEmpty())
                continue;
            ids.Add(strID);
            names.Add(GroupField(info, OVGROUP_NAME, OVGROUP_HASSUBS));
        }
    }

    if (bFound)
    {
        BOOL bSame = m_panel.GetCount() == (int)ids.GetSize();
        for (int i = 0; bSame && i < (int)ids.GetSize(); i++)
        {
            BOOL bListed = FALSE;
            CString strText, strKey;
            for (int j = 0; !bListed && m_panel.GetItem(j, strText, strKey); j++)
                bListed = strText == ids[i];
            bSame = bListed;
        }
        if (bSame)
            return;
        m_panel.ClearItems();
        m_panel.ClearKeys();
        m_panel.SetTitle(strName);
        m_panel.AppendItems(&ids);
        // whole, empty names included, so that member i keeps name i
        m_panel.AppendKeys(&names);
        m_panel.SetHotItem(0);
    }
    else
    {
        m_panel.SetTitle(LoadText(NoDataTextId));
        m_panel.ClearItems();
        m_panel.ClearKeys();
        m_panel.SetHotItem(-1);
    }
    m_panel.SetColumns(m_nStyle);
    m_panel.ComputeRowCount();
    ApplyFont();
    ApplyColours();
}

void CLinkViewWnd::ApplyFont()
{
    if (m_panel.GetSafeHwnd() != NULL)
        m_panel.SetFontSize(CFontMgr::GetMaxSize(), 0);
}

void CLinkViewWnd::ApplyColours()
{
    if (m_panel.GetSafeHwnd() == NULL)
        return;
    CColorSet* pColors = GetFrameColorSet(this);
    const int nStyle = pColors != NULL ? pColors->GetStyle() : 0;
    m_panel.SetColors(nStyle, GetSchemeColor(pColors, 20), GetSchemeColor(pColors, 336), GetSchemeColor(pColors, 337),
                      GetSchemeColor(pColors, 335), 255, GetSchemeColor(pColors, 331), GetSchemeColor(pColors, 330),
                      GetSchemeColor(pColors, 333), GetSchemeColor(pColors, 332), GetSchemeColor(pColors, 334));
}

LRESULT CLinkViewWnd::OnDataNotice(WPARAM wParam, LPARAM)
{
    if (wParam == 13 || wParam == 14)
        Load();
    return 0;
}

LRESULT CLinkViewWnd::OnColourChange(WPARAM, LPARAM)
{
    ApplyColours();
    return 0;
}

LRESULT CLinkViewWnd::OnNothing(WPARAM, LPARAM)
{
    return 0;
}

LRESULT CLinkViewWnd::OnSettingsChange(WPARAM, LPARAM)
{
    ApplyFont();
    Invalidate();
    return 0;
}

void CLinkViewWnd::OnFontSize(UINT nID)
{
    m_fontSetting.OnFontSize(nID);
}

void CLinkViewWnd::OnUpdateDisabled(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(FALSE);
}

void CLinkViewWnd::OnUpdateContentCombo(CCmdUI* pCmdUI)
{
    pCmdUI->SetText("");
    pCmdUI->Enable(FALSE);
}

void CLinkViewWnd::OnPanelClick(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    const NMLINKGRID* pClick = reinterpret_cast<const NMLINKGRID*>(pNMHDR);
    CString strID, strName;
    if (pClick == NULL || !m_panel.GetItem(pClick->nItem, strID, strName) || strName.IsEmpty())
        return;
    CString strRequest;
    strRequest.Format("%d,%s,%s", m_nGroupType, (LPCTSTR)m_strGroupID, (LPCTSTR)strName);
    if (!m_strSuffix.IsEmpty())
        strRequest += m_strSuffix;
    if (IPaneHost* pHost = GetPaneHostOf(this))
        pHost->PostOpenRequest(m_nRequestKind, strRequest);
}

void CLinkViewWnd::OnPrint(CDC* pDC, int nKind, int /*nOrientation*/, CPrintInfo* pInfo)
{
    if (pDC == NULL || m_panel.GetSafeHwnd() == NULL)
        return;
    const int cxPage = pDC->GetDeviceCaps(HORZRES);
    const int cyPage = pDC->GetDeviceCaps(VERTRES);
    CRect rcView;
    GetClientRect(&rcView);
    if (rcView.IsRectEmpty())
        return;
    const int nScale = CNavigationViewWnd::GetPrintScale(cxPage, cyPage, rcView.Width(), rcView.Height());
    int xOffset = 0, yOffset = 0;
    if (nKind == 1 || nKind == 2)
    {
        yOffset = 200;
        xOffset = (cxPage - nScale * rcView.Width()) / 2;
    }
    int nLastPage = 0;
    if (pInfo != NULL && pInfo->m_pPD != NULL)
        nLastPage = pInfo->m_pPD->m_pd.nToPage;
    if (nLastPage > 0)
        CNavigationViewWnd::PrintHeaderFooter(this, pDC, cxPage, cyPage, rcView, (int)pInfo->m_nCurPage, nLastPage);

    const int nSaved = pDC->SaveDC();
    pDC->SetMapMode(MM_ANISOTROPIC);
    pDC->SetWindowOrg(0, 0);
    pDC->SetWindowExt(rcView.Width(), rcView.Height());
    pDC->SetViewportOrg(xOffset, yOffset);
    pDC->SetViewportExt(rcView.Width() * nScale, rcView.Height() * nScale);
    m_panel.PrintTo(pDC, nScale);
    pDC->RestoreDC(nSaved);
}
