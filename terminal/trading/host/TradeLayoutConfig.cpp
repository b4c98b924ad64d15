// CTradeLayoutConfig: groups and trade menu of the trade-view configuration.
#include "TradeLayoutConfig.h"

#include <ovTrade.h>

#include <memory>

#include "TradeTags.h"

// Holds the trade view configuration as two XML trees: the object itself is the group tree, and
// m_pMenuNode, owned here, is the trade menu. Load fills both from texts built for one mask,
// AddHomeGroup appends a home group to the first, and FindGroup looks a group up by its id. The
// PX_ calls read or write depending on a node's loading flag, so that flag has to be set before
// each exchange.
CTradeLayoutConfig::CTradeLayoutConfig(BOOL bLoading)
    : CXTPPropExchangeXMLNode(bLoading, NULL, TAG_GroupDocs),
      m_pMenuNode(new CXTPPropExchangeXMLNode(bLoading, NULL, TAG_TradeMenu))
{
}

CTradeLayoutConfig::~CTradeLayoutConfig()
{
    delete m_pMenuNode;
}

BOOL CTradeLayoutConfig::Load(int nMask)
{
    // Mask 0 also means nothing is loaded yet: only a loaded mask is kept.
    if (nMask == m_nLoadedMask && m_nLoadedMask != 0)
        return TRUE;
    if (m_pMenuNode == NULL)
        return FALSE;
    CLayoutBuilder builder;
    const CString strLayout = builder.GetLayoutXML(nMask, ResourceId, AfxGetResourceHandle());
    const CString strMenu = builder.GetMenuXML(nMask, ResourceId, AfxGetResourceHandle());
    if (strLayout.IsEmpty() || strMenu.IsEmpty())
    {
        // With the mask at 0 the next Load builds the texts again, even for the same mask.
        m_nLoadedMask = 0;
        return FALSE;
    }
    m_nLoadedMask = nMask;
    const BOOL bLayout = LoadFromString(strLayout);
    const BOOL bMenu = m_pMenuNode->LoadFromString(strMenu);
    SetCompactMode(TRUE);
    m_pMenuNode->SetCompactMode(TRUE);
    return bLayout && bMenu;
}

BOOL CTradeLayoutConfig::AddHomeGroup(LPCSTR pszGroupDoc)
{
    if (pszGroupDoc == NULL || *pszGroupDoc == 0)
        return FALSE;
    CXTPPropExchangeXMLNode home(TRUE, NULL, TAG_GroupDoc);
    if (!home.LoadFromString(pszGroupDoc))
        return FALSE;
    // Storing mode makes PX_DWord write, so the group gets id 508; the switch back lets PX_Int
    // read the group's own DefaultHome, taken as 1 when absent.
    home.SetLoading(FALSE);
    DWORD dwId = 508;
    PX_DWord(&home, TAG_ID, dwId, 0);
    home.SetLoading(TRUE);
    int nDefaultHome = 1;
    PX_Int(&home, TAG_DefaultHome, nDefaultHome, 1);
    const BOOL bLoading = IsLoading();
    if (!AppendSection(&home))
        return FALSE;
    if (nDefaultHome != 0)
    {
        // InitDoc gets the same id as the group above, so it names the home group; the previous
        // loading mode is put back afterwards.
        SetLoading(FALSE);
        DWORD dwInit = 508;
        PX_DWord(this, TAG_InitDoc, dwInit, 0);
    }
    SetLoading(bLoading);
    return TRUE;
}

CXTPPropExchangeXMLNode* CTradeLayoutConfig::FindGroup(int nGroupId)
{
    return FindSectionByValue(TAG_GroupDoc, TAG_ID, (DWORD)nGroupId);
}
