// The order-bar docking manager's trade menus: the menu document of the active trading service
// turned into popups, command ids 6550-6598 with their view addresses and Other-item handlers.
#include "OrderBarDock.h"

#include <OVLog.h>
#include <XTPPropExchangeXMLNode.h>
#include <ovTrade.h>

#include <memory>

#include "AppGlobals.h"
#include "MainFrame.h"
#include "PendingOrderStore.h"
#include "TradeInfoCache.h"
#include "TradeLayoutConfig.h"
#include "Utility.h"

namespace {

// A fixed id of its own, so the toggle entry takes nothing from the ids handed out by TakeMenuId.
const UINT kOrderBarToggle = 5069;

// GetSection returns a new node object that the caller must delete, so each section is held in
// this type. The root from LoadMenuDocument stays a raw pointer and is not deleted by the menu
// code.
typedef std::unique_ptr<CXTPPropExchangeXMLNode> NodePtr;

CString NodeText(CXTPPropExchangeXMLNode* pNode, LPCTSTR pszName)
{
    CString s;
    PX_String(pNode, pszName, s, "");
    return s;
}

} // namespace

// The map holds raw pointers and owns the records. Between the deletes and RemoveAll its entries
// dangle, so nothing may look up a handler in between.
void COrderBarDockManager::FreeHandlerRecords()
{
    POSITION pos = m_menuHandlers.GetStartPosition();
    while (pos != NULL)
    {
        UINT nID = 0;
        MenuHandlerRecord* pRecord = NULL;
        m_menuHandlers.GetNextAssoc(pos, nID, pRecord);
        delete pRecord;
    }
    m_menuHandlers.RemoveAll();
}

// Returns the menu root of the current configuration, loading one first if needed, or NULL.
// Callers fetch it anew each time, because a change of trade kinds deletes the configuration it
// was taken from.
CXTPPropExchangeXMLNode* COrderBarDockManager::LoadMenuDocument()
{
    if (m_pDealMgr == NULL)
        return NULL;
    // The menu of the configuration the manager holds for the active service; without one, the
    // sections of no trade kind.
    const CString strService = m_pDealMgr->GetActServiceTSID();
    if (!strService.IsEmpty())
    {
        if (!LoadTradeConfiguration(strService))
            return NULL;
    }
    else if (m_pTradeConfig == NULL || m_nTradeConfigKinds != 0)
    {
        // Loaded into a local first, so a failed load leaves the current configuration and its
        // kinds as they were.
        std::unique_ptr<CTradeLayoutConfig> config(new CTradeLayoutConfig(TRUE));
        if (!config->Load(0))
            return NULL;
        delete m_pTradeConfig;
        m_pTradeConfig = config.release();
        m_nTradeConfigKinds = 0;
    }
    if (m_pTradeConfig == NULL)
        return NULL;
    CXTPPropExchangeXMLNode* pMenu = m_pTradeConfig->GetMenuNode();
    if (pMenu != NULL)
    {
        pMenu->SetCompactMode(TRUE);
        // The PX_ functions read or write depending on this flag; in loading mode they fill the
        // variables passed to them.
        pMenu->SetLoading(TRUE);
    }
    return pMenu;
}

// Hands out the next command id, or 0 once the range is used up; callers must skip the item on 0.
// With 6598 as the last id, that id is still given out, the counter moves to 6599 and the next
// call returns 0.
UINT COrderBarDockManager::TakeMenuId(UINT& nNextId)
{
    if (nNextId > ID_TRADEMENU_LAST)
    {
        // The flag limits this to one log line per build; both builders clear it before they
        // start.
        if (!m_bMenuIdsLogged)
            OvLog()(2).Write("Trade menu: more items than command ids %d-%d; the rest are left out",
                             ID_TRADEMENU_FIRST, ID_TRADEMENU_LAST);
        m_bMenuIdsLogged = TRUE;
        return 0;
    }
    return nNextId++;
}

void COrderBarDockManager::AppendGroupItems(CXTPPropExchangeXMLNode* pGroup, CMenu& popup, UINT& nNextId)
{
    pGroup->ForEachSection("MenuItem", [&](CXTPPropExchangeXMLNode* item) {
        const UINT nID = TakeMenuId(nNextId);
        if (nID == 0)
            return TRUE;
        CPoint url;
        PX_Point(item, "Url", url, CPoint(-1, -1));
        popup.AppendMenu(MF_STRING, nID, NodeText(item, "Text"));
        // The view address is packed with y in the high word and x in the low word: x 3, y 7 gives
        // 0x00070003. The mask keeps a negative x from overwriting y, so x -1, y 2 gives
        // 0x0002FFFF. An item without a Url is stored as 0xFFFFFFFF.
        m_menuViews.SetAt(nID, ((DWORD)url.y << 16) | ((DWORD)url.x & 0xFFFF));
        return TRUE;
    });
}

// Puts the groups of a section into one popup. With bSepAfter a separator follows every group, the
// last included; without it separators stand only between groups. Two groups of two items thus
// give six entries or five.
void COrderBarDockManager::AppendSectionItems(CXTPPropExchangeXMLNode* pSection, CMenu& popup, BOOL bSepAfter,
                                              UINT& nNextId)
{
    pSection->ForEachSection("PopupMenu", [&](CXTPPropExchangeXMLNode* group) {
        if (!bSepAfter && popup.GetMenuItemCount() > 0)
            popup.AppendMenu(MF_SEPARATOR);
        AppendGroupItems(group, popup, nNextId);
        if (bSepAfter)
            popup.AppendMenu(MF_SEPARATOR);
        return TRUE;
    });
}

void COrderBarDockManager::AppendOtherItems(CXTPPropExchangeXMLNode* pSection, CMenu& popup, UINT& nNextId)
{
    pSection->ForEachSection("PopupMenu", [&](CXTPPropExchangeXMLNode* group) {
        group->ForEachSection("MenuItem", [&](CXTPPropExchangeXMLNode* item) {
            CPoint url;
            int nFooter = -1;
            PX_Point(item, "Url", url, CPoint(-1, -1));
            PX_Int(item, "Footer", nFooter, -1);
            const CString strParam = NodeText(item, "Param");
            const CString strClass = NodeText(item, "Class");
            CRuntimeClass* pClass = strClass.IsEmpty() ? NULL : CRuntimeClass::FromName(strClass);
            // Items whose class is not registered with the MFC runtime are dropped before an id is
            // taken, so they use up none of the range.
            if (pClass == NULL)
                return TRUE;
            const UINT nID = TakeMenuId(nNextId);
            if (nID == 0)
                return TRUE;
            MenuHandlerRecord* pRecord = new MenuHandlerRecord;
            pRecord->nFooter = nFooter;
            pRecord->pClass = pClass;
            pRecord->strParam = strParam;
            // The map now owns the record; FreeHandlerRecords deletes it.
            m_menuHandlers.SetAt(nID, pRecord);
            SetHandlerParam(nFooter, strParam);
            popup.AppendMenu(MF_STRING, nID, NodeText(item, "Text"));
            return TRUE;
        });
        popup.AppendMenu(MF_SEPARATOR);
        return TRUE;
    });
}

// Adds four popups in fixed order. A missing section still gets an empty popup without a caption,
// so the positions of the others do not shift. Ids run on through the sections, so Other gets what
// the first three leave.
int COrderBarDockManager::BuildMainTradeMenu(CMenu* pMenu)
{
    if (pMenu == NULL)
        return 0;
    CXTPPropExchangeXMLNode* root = LoadMenuDocument();
    if (root == nullptr)
        return 0;
    UINT nNextId = ID_TRADEMENU_FIRST;
    m_bMenuIdsLogged = FALSE;
    m_menuViews.RemoveAll();
    FreeHandlerRecords();
    const char* const sections[4] = {"Trade", "Query", "Book", "Other"};
    for (int i = 0; i < 4; ++i)
    {
        NodePtr section(root->GetSection(sections[i]));
        CMenu popup;
        popup.CreatePopupMenu();
        if (section != nullptr)
        {
            if (i == 3)
                AppendOtherItems(section.get(), popup, nNextId);
            else
                AppendSectionItems(section.get(), popup, i > 0, nNextId);
        }
        // The parent menu takes over the popup handle. Without Detach the CMenu destructor would
        // destroy the popup at the end of the pass.
        pMenu->AppendMenu(MF_POPUP, (UINT_PTR)popup.Detach(),
                          section != nullptr ? NodeText(section.get(), "Text") : CString());
    }
    return 1;
}

// Flatter than the main menu: each Trade group becomes a popup of its own, Query and Book get one
// each, and a missing section is skipped.
int COrderBarDockManager::BuildBarTradeMenu(CMenu* pMenu)
{
    if (pMenu == NULL)
        return 0;
    CXTPPropExchangeXMLNode* root = LoadMenuDocument();
    if (root == nullptr)
        return 0;
    UINT nNextId = ID_TRADEMENU_FIRST;
    m_bMenuIdsLogged = FALSE;
    m_menuViews.RemoveAll();
    if (NodePtr trade = NodePtr(root->GetSection("Trade")))
    {
        trade->ForEachSection("PopupMenu", [&](CXTPPropExchangeXMLNode* group) {
            CMenu popup;
            popup.CreatePopupMenu();
            AppendGroupItems(group, popup, nNextId);
            pMenu->AppendMenu(MF_POPUP, (UINT_PTR)popup.Detach(), NodeText(group, "Text"));
            return TRUE;
        });
    }
    const char* const sections[2] = {"Query", "Book"};
    for (const char* pszSection : sections)
    {
        NodePtr section(root->GetSection(pszSection));
        if (section == nullptr)
            continue;
        CMenu popup;
        popup.CreatePopupMenu();
        AppendSectionItems(section.get(), popup, TRUE, nNextId);
        pMenu->AppendMenu(MF_POPUP, (UINT_PTR)popup.Detach(), NodeText(section.get(), "Text"));
    }
    pMenu->AppendMenu(MF_SEPARATOR);
    CString strToggle;
    strToggle.Format(LoadAppString(37022), (LPCTSTR)LoadAppString(37009));
    pMenu->AppendMenu(MF_STRING, kOrderBarToggle, strToggle);
    return 1;
}

// Returns FALSE for ids without a view address, such as those of Other items. Ids are numbered
// afresh by each build, so the answer is for the menu built last.
BOOL COrderBarDockManager::LookUpMenuView(UINT nID, DWORD& dwPacked) const
{
    return m_menuViews.Lookup(nID, dwPacked);
}

// Searches the document rather than the built menu, so it also finds items that got no command id.
// nGroupID is compared with x and nView with y; the result is empty if nothing matches.
CString COrderBarDockManager::GetViewName(int nGroupID, int nView)
{
    CString strName;
    CXTPPropExchangeXMLNode* root = LoadMenuDocument();
    if (root == nullptr)
        return strName;
    for (const char* pszSection : {"Trade", "Query", "Book"})
    {
        NodePtr section(root->GetSection(pszSection));
        if (section == nullptr)
            continue;
        section->ForEachSection("PopupMenu", [&](CXTPPropExchangeXMLNode* group) {
            group->ForEachSection("MenuItem", [&](CXTPPropExchangeXMLNode* item) {
                CPoint pt;
                PX_Point(item, "Url", pt, CPoint(-1, -1));
                if (pt.x == nGroupID && pt.y == nView)
                    strName = NodeText(item, "Text");
                // Returning FALSE ends the enumeration, so the first match with a text wins.
                return strName.IsEmpty();
            });
            return strName.IsEmpty();
        });
        if (!strName.IsEmpty())
            break;
    }
    return strName;
}

// The class and link set in the cache for the record's footer take precedence over those stored
// from the menu item. Returns FALSE if there is no record, usable handler or active pane.
BOOL COrderBarDockManager::RunMenuHandler(UINT nID, LPCTSTR /*pszLink*/)
{
    MenuHandlerRecord* pRecord = NULL;
    if (!m_menuHandlers.Lookup(nID, pRecord) || pRecord == NULL)
        return FALSE;
    const CTradeInfoCache& cache = GetTradeInfoCache();
    const CString strLink = cache.GetViewSettingText(pRecord->nFooter, CTradeInfoCache::FieldLink);
    const CString strClass = cache.GetViewSettingText(pRecord->nFooter, CTradeInfoCache::FieldHandler);
    CRuntimeClass* pClass = strClass.IsEmpty() ? NULL : CRuntimeClass::FromName(strClass);
    // Covers both an empty class name and one that is not registered.
    if (pClass == NULL)
        pClass = pRecord->pClass;
    // The handler object lives only until this method returns, so Execute must not leave pointers
    // to it behind.
    std::unique_ptr<CObject> pObject(pClass != NULL ? pClass->CreateObject() : NULL);
    CMenuCustomHandler* pHandler = dynamic_cast<CMenuCustomHandler*>(pObject.get());
    if (pHandler == NULL)
        return FALSE;
    COrderBarDockPane* pPane = FindPaneById(GetActivePaneId());
    if (pPane == NULL)
        return FALSE;
    pHandler->Execute(!strLink.IsEmpty() ? strLink : pRecord->strParam, pPane->GetServiceId(), pRecord);
    return TRUE;
}

int COrderBarDockManager::LoadTradeConfiguration(LPCTSTR pszServiceId)
{
    if (pszServiceId == NULL || *pszServiceId == 0 || m_pDealMgr == NULL)
        return 0;
    const int nKinds = m_pDealMgr->GetSupportTrade(pszServiceId);
    // The configuration depends on the trade kinds, not on the service id, so switching between
    // services with equal kinds reloads nothing.
    if (m_pTradeConfig != NULL && nKinds == m_nTradeConfigKinds)
        return 1;
    std::unique_ptr<CTradeLayoutConfig> config(new CTradeLayoutConfig(TRUE));
    if (!config->Load(nKinds))
        return 0;
    // The lists a connection restored are saved before their configuration goes, and read
    // into the new one, so that the next save still holds them.
    const BOOL bHeld = m_bConfigHoldsOrders;
    if (bHeld)
        KeepPendingOrders();
    delete m_pTradeConfig;
    m_pTradeConfig = config.release();
    m_nTradeConfigKinds = nKinds;
    // Must come after the swap, since the lists are read into the configuration passed here.
    if (bHeld)
        ExchangePendingOrders(m_pTradeConfig, TRUE, DYNAMIC_DOWNCAST(CMainFrame, m_pFrame));
    m_bConfigHoldsOrders = bHeld;
    return 1;
}
