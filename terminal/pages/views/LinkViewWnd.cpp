/*
 * Shows the members of one symbol group as a grid of clickable entries. The document's link query
 * is split into group type, group ID, request kind, column style and suffix, and Load then looks
 * the group up and fills the panel with two parallel lists, IDs and names. A click combines the
 * stored group fields with the clicked entry's name into a request that is posted to the pane
 * host. Group notices run Load again, so the parsed fields always belong to the latest load.
 */
#include "LinkViewWnd.h"

#include "Lookups.h"
#include "PaneHost.h"
#include "QuoteDataMgr.h"
#include "QuoteNotice.h"
#include "ovDoc.h"
#include "ovSymbol.h"

#include <cstdlib>
#include <algorithm>
#include <cstring>

IMPLEMENT_DYNCREATE(CLinkViewWnd, CLinkPanelViewWnd)

namespace {
CString LoadText(UINT nID)
{
    CString str;
    str.LoadString(nID);
    return str;
}

// Copies the bytes from nOffset up to nEnd into a zero-terminated buffer, because a field may fill
// its slot without a terminator. Text beyond 63 bytes is cut, and nEnd must not lie before
// nOffset.
CString GroupField(const GroupInfo& info, int nOffset, int nEnd)
{
    char sz[64] = "";
    const int nLength = std::min<int>(nEnd - nOffset, (int)sizeof(sz) - 1);
    memcpy(sz, info.data + nOffset, nLength);
    sz[nLength] = '\0';
    return CString(sz);
}
}

BEGIN_MESSAGE_MAP(CLinkViewWnd, CLinkPanelViewWnd)
    ON_WM_CREATE()
    ON_MESSAGE(KN_NOTIFY_MESSAGE, OnDataNotice)
    ON_NOTIFY(CLinkGridWnd::CodeClick, IDC_PANEL, OnPanelClick)
END_MESSAGE_MAP()

CLinkViewWnd::CLinkViewWnd()
    : CLinkPanelViewWnd(m_panel, IDC_PANEL), m_nGroupType(1), m_nRequestKind(0), m_nStyle(DefaultStyle)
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
    // The base class runs first because Load returns without filling anything while m_panel has no
    // window.
    if (CLinkPanelViewWnd::OnCreate(lpcs) == -1)
        return -1;
    Load();
    ApplyFont();
    ApplyColours();
    return 0;
}

// Splits a link such as "1,ABC?5,3;x" into group type 1, group ID "ABC", request kind 5, style 3
// and suffix ";x". A link with no question mark, or with one at the start, returns TRUE and
// changes nothing; only a request part that begins with a semicolon returns FALSE.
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
    // Style and suffix are optional in the link, so both are reset before parsing; otherwise
    // values from the previous link would survive.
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
            // A member without an ID is left out of both lists, which keeps ids and names aligned
            // by index.
            const CString strID = GroupField(info, OVGROUP_ID, OVGROUP_NAME);
            if (strID.IsEmpty())
                continue;
            ids.Add(strID);
            names.Add(GroupField(info, OVGROUP_NAME, OVGROUP_HASSUBS));
        }
    }

    if (bFound)
    {
        // Compares the count first and then looks for each new ID among the panel's items,
        // whatever their order. A match leaves the panel and its highlight untouched.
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
    ApplyPanelFont();
}

void CLinkViewWnd::ApplyColours()
{
    ApplyPanelColours();
}

LRESULT CLinkViewWnd::OnDataNotice(WPARAM wParam, LPARAM lParam)
{
    const CQuoteNotice notice(wParam, lParam);
    switch (notice.Kind())
    {
    case KNN_GROUPTYPECHANGE:
    case KNN_GROUPCHANGE:
        Load();
        break;
    default:
        break;
    }
    return 0;
}

void CLinkViewWnd::OnPanelClick(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    const NMLINKGRID* pClick = reinterpret_cast<const NMLINKGRID*>(pNMHDR);
    CString strID, strName;
    if (pClick == NULL || !m_panel.GetItem(pClick->nItem, strID, strName) || strName.IsEmpty())
        return;
    CString strRequest;
    // Type 1, group "ABC", name "Foo" and suffix ";x" give "1,ABC,Foo;x". The suffix still carries
    // its semicolon, so it is appended as it is.
    strRequest.Format("%d,%s,%s", m_nGroupType, (LPCTSTR)m_strGroupID, (LPCTSTR)strName);
    if (!m_strSuffix.IsEmpty())
        strRequest += m_strSuffix;
    if (IPaneHost* pHost = GetPaneHostOf(this))
        pHost->PostOpenRequest(m_nRequestKind, strRequest);
}
