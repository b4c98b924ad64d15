// The main frame's menus built at run time: the nine configured top menus, the favourites, the
// symbol menu and the back/forward lists, each item with an id of one of the frame's pools, and
// the kit's create-control and init-popup hooks.
#include "MainFrame.h"

#include <ovSymbol.h>

#include "AppConfig.h"
#include "AppFolders.h"
#include "AppGlobals.h"
#include "AppMessages.h"
#include "ImagePopupControl.h"
#include "MenuNode.h"
#include "PageHistory.h"
#include "QuickPageStore.h"
#include "QuoteDataMgr.h"
#include "SysParam.h"
#include "TradeMenuButton.h"
#include "Utility.h"
#include "ovDoc.h"
#include "resource.h"

#include <ovCommon.h>

#include <memory>

namespace {
const int kBusyAnimationItem = 5071;
const UINT kNewsAllId = 43696;          // "ALL"
const UINT kNewsAllTextId = 43692;      // "全部新聞"
const UINT kNewsDescId = 43693;         // "即時新聞 - %s"
const UINT kNewsPopupId = 36012;        // "即時新聞"
const UINT kMyTrendId = 6471;
const UINT kMyTrendTextId = 47092;      // "我的走勢圖"
const UINT kMyTAId = 6472;
const UINT kMyTATextId = 47093;         // "我的技術分析圖"
const UINT kPaneKindMenu = 8475;        // the pane kinds' names, ids 8476 onwards
const UINT kPaneKindNameFirst = 8476;
const UINT kFavouritesMenu = 12;
const int kColumnsTool = 7102;
const UINT kColumnsMenu = 9660;
const int kFrequencyTool = 7101;
const UINT kBidAskFrequencyMenu = 9670;
const UINT kKLineFrequencyMenu = 9675;
const int kBidAskMode = 7;
const int kKLineMode = 10;
// A menu-bar id minus this one is the index of its top menu: 6453 stands for menu 3. The user
// menus obey the same sum, 6457 - 6450 = 7, so kUserMenuItemFirst and kUserMenuFirst have to
// change together.
const int kTopMenuItemFirst = 6450;
const int kTopMenuItemLast = 6458;
const int kUserMenuItemFirst = 6457;    // "UserMenu1", "UserMenu2": top menus 7 and 8
const int kUserMenuFirst = 7;
const UINT kTradeButtonText = 10052;    // not empty: 6599 is a button
const UINT kTradeButtonBitmap = 10053;
const UINT kReportMenuText = 50001;     // "回報(&R)"
const UINT kTradePopupBitmap = 10054;   // also the string: "1" keeps a button 6599 on the menu bar
const UINT kSystemParamCmd = 6418;     // "系統參數(&P)...": in the system popups
const UINT kAboutCmd = 57664;           // in the help popup
// The toolbar ids run parallel to the menu-bar ids: 5034 and 6453 both lead to top menu 3.
const int kToolbarMenuFirst = 5031;
const int kToolbarMenuLast = 5039;
const int kPaneKindsPopup = 6150;
const int kBack = 6201;
const int kForward = 6202;
const char kLinkExtension[] = "ovl";

CString PoolText(UINT nID)
{
    return LoadAppString(nID);
}

// The bars' controls that keep a top menu (menu-bar items 6450-6458, toolbar items 5031-5039)
// get the frame's current ones.
void AttachTopMenus(CMainFrame* pFrame)
{
    CXTPCommandBars* pBars = pFrame->GetCommandBars();
    for (int nBar = 0; pBars != nullptr && nBar < pBars->GetCount(); nBar++)
    {
        CXTPToolBar* pBar = pBars->GetAt(nBar);
        const BOOL bMenuBar = pBar == pBars->GetMenuBar();
        // The two kinds of bar number the same nine menus differently, so both the range test and
        // the index below depend on the bar.
        const int nFirst = bMenuBar ? kTopMenuItemFirst : kToolbarMenuFirst;
        const int nLast = bMenuBar ? kTopMenuItemLast : kToolbarMenuLast;
        CXTPControls* pControls = pBar->GetControls();
        for (int i = 0; i < pControls->GetCount(); i++)
        {
            CXTPControl* pControl = pControls->GetAt(i);
            if (pControl->GetID() >= nFirst && pControl->GetID() <= nLast)
                pControl->SetPopupMenu(pFrame->GetTopMenu(pControl->GetID() - nFirst));
        }
    }
}

// Whether the menu or one of its submenus has the command.
BOOL MenuHolds(HMENU hMenu, UINT nCmd)
{
    // With MF_BYCOMMAND, GetMenuState searches the submenus too and gives -1 when no item has the
    // id. A NULL menu counts as not holding the command.
    return hMenu != NULL && ::GetMenuState(hMenu, nCmd, MF_BYCOMMAND) != (UINT)-1;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Configured menus

BOOL CMainFrame::BuildMenus()
{
    // The ranges come first because FillMenu draws its ids from these pools. They must not
    // overlap: GetMessageString takes the first pool whose range contains an id.
    m_menuPool.SetRange(MenuPoolFirst, MenuPoolLast);
    m_favouritesPool.SetRange(FavouritesPoolFirst, FavouritesPoolLast);
    m_symbolPool.SetRange(SymbolPoolFirst, SymbolPoolLast);
    // On failure the favourites watcher is left unstarted and the caller gets FALSE after the
    // message has been shown.
    if (!BuildConfiguredMenus())
    {
        ShowMessageId(this, 35021);
        return FALSE;
    }
    // The sink is set before Start so that the first change already has a receiver. The favourites
    // themselves are not read here; their menu is filled when it is first opened.
    m_favouritesWatcher.SetCallback(&m_favouritesSink);
    m_favouritesWatcher.SetPath(GetAppFolders().GetUserFavoriteDir());
    m_favouritesWatcher.Start();
    return TRUE;
}

// DestroyMenu also takes the submenus appended by FillMenu. Clearing the slots makes a second call
// harmless, but bar controls may still hold the old handles, so AttachTopMenus has to follow
// before the bars are used.
void CMainFrame::DestroyTopMenus()
{
    for (HMENU& hMenu : m_hTopMenus)
    {
        if (hMenu != NULL)
            ::DestroyMenu(hMenu);
        hMenu = NULL;
    }
}

// Destroys the old menus, fills new ones from the configuration and hands them to the bars. It
// does not clear the pools: the first build starts with fresh ones, and RebuildMenus empties them
// before calling here.
BOOL CMainFrame::BuildConfiguredMenus()
{
    DestroyTopMenus();
    m_expandedGroups.RemoveAll();
    CAppConfig& config = GetAppConfig();
    if (!config.IsLoaded())
    {
        AttachTopMenus(this);   // no bar item keeps a destroyed menu
        return FALSE;
    }
    // Configured menus beyond TopMenuCount are ignored; when there are fewer, the remaining slots
    // stay NULL from DestroyTopMenus.
    const int nCount = std::min(config.GetTopMenuCount(), (int)TopMenuCount);
    for (int i = 0; i < nCount; i++)
    {
        const CTopMenu* pNode = config.GetTopMenu(i);
        // A missing menu leaves its own slot NULL and the later ones keep their index, so the bar
        // ids still match their menus.
        if (pNode == NULL)
            continue;
        m_hTopMenus[i] = ::CreatePopupMenu();
        FillMenu(m_menuPool, pNode, m_hTopMenus[i]);
    }
    AttachTopMenus(this);
    return TRUE;
}

// The pools are emptied before the build so that their ids can be given out again, and the menu
// pages because FillMenu registers them anew. The favourites pool is left alone, since its items
// come from a folder and not from the configuration.
void CMainFrame::RebuildMenus()
{
    m_menuPool.Clear();
    m_symbolPool.Clear();
    GetQuickPageStore().ClearMenuPages();
    BuildConfiguredMenus();
}

// Appends the node's children to hMenu, calling itself for submenus, and returns whether anything
// was added. A child with children becomes a submenu, one with an empty text a separator, and one
// without an address is skipped. The rest are expanded as a symbol group (type 1) or as news (type
// 2), or become a single command.
BOOL CMainFrame::FillMenu(CMenuCommandTable& pool, const CMenuNode* pNode, HMENU hMenu)
{
    if (pNode == NULL || hMenu == NULL)
        return FALSE;
    BOOL bAdded = FALSE;
    for (int i = 0; i < pNode->GetChildCount(); i++)
    {
        const CMenuNode* pChild = pNode->GetChild(i);
        CString strText, strUrl, strDesc, strParam;
        // A text that cannot be read skips the child, whereas a text that is read but empty goes
        // on and makes a separator further down.
        if (pChild == NULL || !pChild->GetText(strText))
            continue;
        if (pChild->GetChildCount() > 0)
        {
            HMENU hPopup = ::CreatePopupMenu();
            // Once appended, the popup belongs to hMenu and is destroyed with it. A popup that
            // received nothing has no owner yet, so it is destroyed here and no empty submenu
            // appears.
            if (FillMenu(pool, pChild, hPopup))
            {
                ::AppendMenuA(hMenu, MF_POPUP | MF_STRING, (UINT_PTR)hPopup,
                              EscapeMenuAmpersands(strText));
                bAdded = TRUE;
            }
            else
                ::DestroyMenu(hPopup);
            continue;
        }
        if (strText.IsEmpty())
        {
            ::AppendMenuA(hMenu, MF_SEPARATOR, 0, NULL);
            bAdded = TRUE;
            continue;
        }
        if (!pChild->GetUrl(strUrl))
            continue;
        pChild->GetDesc(strDesc);
        // -1 stands for "not given". It is put back after a failed read, so a child without a code
        // cannot pass the nCode >= 0 test below.
        int nExtType = -1, nCode = -1;
        if (!pChild->GetExtType(nExtType))
            nExtType = -1;
        if (!pChild->GetCode(nCode))
            nCode = -1;
        // The item count before and after tells whether the child really added something,
        // whichever branch handled it. With 4 items before, a group of 3 symbols leaves 7; a group
        // that is not found, or a command the pool refuses, leaves 4.
        const int nBefore = ::GetMenuItemCount(hMenu);
        if (nExtType == 1)
        {
            // For a symbol group the address is a pattern and the extra parameter names the group
            // whose symbols are put into it.
            pChild->GetExtParam(strParam);
            ExpandSymbolGroup(pool, hMenu, strUrl, strParam);
        }
        else if (nExtType == 2)
        {
            // ExpandNewsMenu works on the pattern without changing it, so what is stored here is
            // the pattern itself and not the address of one news item.
            if (ExpandNewsMenu(pool, hMenu, strUrl))
                GetAppConfig().GetMenuSource(CModuleCatalog::NewsBaseId)->SetTitle(strUrl);
        }
        else
        {
            // Codes from 0 up to but not including FirstUser are system pages. Trade numbers count
            // only while the trading mode is not 0, so the same configuration can show a number in
            // one mode and none in another.
            const BOOL bSystem = nCode >= 0 && nCode < CQuickPageStore::FirstUser;
            const BOOL bTrade = GetTradingMode() != 0 && CQuickPageStore::IsTradeNumber(nCode);
            if (bSystem || bTrade)
            {
                // Registered before the number is added to strText, so a page without a
                // description gets the plain text as its title. Trade pages get the number in
                // their text but are not registered here.
                if (bSystem)
                    GetQuickPageStore().SetMenuPage(nCode, strUrl, strDesc.IsEmpty() ? strText : strDesc);
                // The code has at least two digits: 5 gives " [05]" and 123 gives " [123]".
                CString strSuffix;
                strSuffix.Format(" [%02d]", nCode);
                strText += strSuffix;
            }
            AddMenuCommand(pool, hMenu, strUrl, strText, strDesc);
        }
        if (::GetMenuItemCount(hMenu) > nBefore)
            bAdded = TRUE;
    }
    return bAdded;
}

// Takes an id from the pool and appends an item with it. The escaped text goes both to the pool
// and to the menu, so an ampersand in a name is shown and does not become a shortcut mark.
void CMainFrame::AddMenuCommand(CMenuCommandTable& pool, HMENU hMenu, LPCTSTR pszLink, LPCTSTR pszText, LPCTSTR pszDesc)
{
    const CString strText = EscapeMenuAmpersands(pszText);
    const UINT nID = pool.Add(strText, pszLink, pszDesc);
    // Without an id nothing is appended, since a click on such an item could not be traced back to
    // a link.
    if (nID == 0)
        return;
    ::AppendMenuA(hMenu, MF_STRING, nID, strText);
    // The description becomes the title recorded for the link. An empty one records nothing, so it
    // does not blank a title set earlier for the same link.
    if (pszDesc != NULL && *pszDesc != '\0')
        GetAppConfig().SetPageTitle(pszLink, pszDesc);
}

// NULL while there is no quote data manager; ExpandSymbolGroup then adds nothing.
COVSymbolListMgr* CMainFrame::GetMenuSymbolListMgr()
{
    return GetQuoteDataMgr() != NULL ? GetQuoteDataMgr()->GetSymbolListMgr() : NULL;
}

// Adds one command for each usable symbol of the group. The pattern must accept the number 2, the
// group and the symbol code, in that order: "page?%d,%s,%s" with group "G1" and code "1234" gives
// "page?2,G1,1234".
BOOL CMainFrame::ExpandSymbolGroup(CMenuCommandTable& pool, HMENU hMenu, LPCTSTR pszPattern, LPCTSTR pszGroup)
{
    COVSymbolListMgr* pMgr = GetMenuSymbolListMgr();
    if (pszPattern == NULL || *pszPattern == '\0' || pszGroup == NULL || *pszGroup == '\0' || pMgr == NULL)
        return FALSE;
    // Recorded before the group is looked up, so a group the list manager cannot supply at this
    // moment is still among the expanded ones.
    AddExpandedGroup(1, pszGroup);
    void* hGroup = NULL;
    if (!pMgr->GetGroupHandle(1, pszGroup, &hGroup, 0) || hGroup == NULL)
        return FALSE;
    CString strGroupName;
    pMgr->GetGroupName(1, pszGroup, strGroupName, 0);
    const int nCount = pMgr->GetGroupSymbolCount(hGroup);
    BOOL bAdded = FALSE;
    for (int i = 0; i < nCount; i++)
    {
        SymbolInfo info = {};
        if (!pMgr->GetGroupSymbolInfo(hGroup, i, &info))
            continue;
        // The code is a fixed-size field that may be filled to its last byte without a terminating
        // zero, so strnlen bounds the read. The name below is bounded to its 48 bytes for the same
        // reason.
        const CString strCode(info.szID, (int)strnlen(info.szID, sizeof(info.szID)));
        // The name field: 48 bytes from offset 34 of the record.
        const char* pName = reinterpret_cast<const char*>(&info) + 34;
        const CString strName(pName, (int)strnlen(pName, 48));
        // Without a code there is no link to form, and without a name nothing to show, so such a
        // record is passed over and the loop goes on.
        if (strCode.IsEmpty() || strName.IsEmpty())
            continue;
        CString strLink, strDesc;
        strLink.Format(pszPattern, 2, pszGroup, (LPCTSTR)strCode);
        // AddMenuCommand also records this text as the page's title, which is why the group name
        // is put in front when there is one; the menu item itself shows just the symbol's name.
        if (strGroupName.IsEmpty())
            strDesc = strName;
        else
            strDesc.Format("%s - %s", (LPCTSTR)strGroupName, (LPCTSTR)strName);
        AddMenuCommand(pool, hMenu, strLink, strName, strDesc);
        bAdded = TRUE;
    }
    return bAdded;
}

void CMainFrame::GetNewsSources(CStringArray& arrCodes, CStringArray& arrNames)
{
    arrCodes.RemoveAll();
    arrNames.RemoveAll();
}

// Adds the news items followed by a separator, with each address formed by putting a source's code
// into the pattern. A NULL pattern is treated as an empty one.
BOOL CMainFrame::ExpandNewsMenu(CMenuCommandTable& pool, HMENU hMenu, LPCTSTR pszPattern)
{
    CStringArray arrCodes, arrNames;
    GetNewsSources(arrCodes, arrNames);
    const CString strPattern = pszPattern != NULL ? pszPattern : "";
    const CString strAllText = PoolText(kNewsAllTextId);
    CString strDescFormat = PoolText(kNewsDescId);
    CString strDesc;
    strDesc.Format(strDescFormat, (LPCTSTR)strAllText);
    const CString strAllLink = CAppConfig::FormatAddress(strPattern, PoolText(kNewsAllId));
    // A lone source is the same as all news, so its item stands directly in hMenu and uses the
    // all-news code. Any other number gets a popup: two sources make three items, and none leaves
    // the all-news item by itself.
    if (arrCodes.GetSize() == 1)
    {
        AddMenuCommand(pool, hMenu, strAllLink, strAllText, strDesc);
        ::AppendMenuA(hMenu, MF_SEPARATOR, 0, NULL);
        return TRUE;
    }
    HMENU hPopup = ::CreatePopupMenu();
    AddMenuCommand(pool, hPopup, strAllLink, strAllText, strDesc);
    for (INT_PTR i = 0; i < arrCodes.GetSize(); i++)
    {
        // The names may be fewer than the codes; a source without a name is shown by its code.
        const CString strName = i < arrNames.GetSize() ? arrNames[i] : arrCodes[i];
        strDesc.Format(strDescFormat, (LPCTSTR)strName);
        AddMenuCommand(pool, hPopup, CAppConfig::FormatAddress(strPattern, arrCodes[i]), strName, strDesc);
    }
    ::AppendMenuA(hMenu, MF_POPUP | MF_STRING, (UINT_PTR)hPopup, PoolText(kNewsPopupId));
    ::AppendMenuA(hMenu, MF_SEPARATOR, 0, NULL);
    return TRUE;
}

// ---------------------------------------------------------------------------------------------
// Favourites

void CMainFrame::EnsureFavouritesMenu(HMENU hMenu)
{
    // Reads and clears the change flag in one step. A change reported while the menu is being
    // filled sets it again and is picked up at the next opening instead of being lost.
    if (::InterlockedExchange(&m_favouritesSink.m_nChanged, 0) != 0)
        m_bFavouritesBuilt = FALSE;
    if (m_bFavouritesBuilt || hMenu == NULL)
        return;
    // The old ids become free for reuse here, so hMenu must no longer hold items from an earlier
    // fill. InitCommandsPopup meets this by passing a freshly loaded menu.
    m_favouritesPool.Clear();
    WalkFavourites(GetAppFolders().GetUserFavoriteDir(), hMenu);
    m_bFavouritesBuilt = TRUE;
}

// Appends a folder's content in two passes, subfolders first and then link files, so the submenus
// stand above the links. Returns FALSE when the folder yields nothing, which tells the caller to
// drop its popup.
BOOL CMainFrame::WalkFavourites(const CString& strFolder, HMENU hMenu)
{
    BOOL bAdded = FALSE;
    WIN32_FIND_DATAA fd;
    HANDLE hFind = ::FindFirstFileA(strFolder + "\\*.*", &fd);
    if (hFind != INVALID_HANDLE_VALUE)
    {
        do
        {
            const CString strName = fd.cFileName;
            // Following "." or ".." would walk the same folders again without end. Plain files are
            // left to the second pass.
            if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || strName == "." || strName == "..")
                continue;
            HMENU hPopup = ::CreatePopupMenu();
            // The subfolder is walked before its popup is appended, so a folder without links at
            // any depth leaves no entry. Its links also take their pool ids ahead of those lying
            // directly in this folder.
            if (WalkFavourites(strFolder + "\\" + strName, hPopup))
            {
                ::AppendMenuA(hMenu, MF_POPUP | MF_STRING, (UINT_PTR)hPopup, EscapeMenuAmpersands(strName));
                bAdded = TRUE;
            }
            else
                ::DestroyMenu(hPopup);
        } while (::FindNextFileA(hFind, &fd));
        ::FindClose(hFind);
    }
    hFind = ::FindFirstFileA(strFolder + "\\*." + kLinkExtension, &fd);
    if (hFind != INVALID_HANDLE_VALUE)
    {
        do
        {
            // A folder whose own name ends in the link extension matches this pattern too, but the
            // first pass has already dealt with it.
            if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                continue;
            const CString strPath = strFolder + "\\" + fd.cFileName;
            // The title is escaped once and used for the pool and the menu alike, while the file's
            // path is stored as the address that OnFavouriteCommand opens.
            const CString strTitle = EscapeMenuAmpersands(CRecentPageList::GetFileTitle(strPath));
            const UINT nID = m_favouritesPool.Add(strTitle, strPath, strTitle);
            // When the pool gives no id the remaining links of this folder are left out. The loop
            // is left by break, not return, so that the search handle is still closed.
            if (nID == 0)
                break;
            ::AppendMenuA(hMenu, MF_STRING, nID, strTitle);
            bAdded = TRUE;
        } while (::FindNextFileA(hFind, &fd));
        ::FindClose(hFind);
    }
    return bAdded;
}

// ---------------------------------------------------------------------------------------------
// Symbol menu

CMenu* CMainFrame::CreateSymbolMenu(int nSymbolType, int nSubType, LPCTSTR pszSymbol)
{
    // The tree belongs to this function and is deleted once the menu is filled. The returned CMenu
    // belongs to the caller. When there is no tree, the symbol pool keeps the ids of the previous
    // menu.
    CTopMenu* pNode = GetAppConfig().BuildSymbolMenu(nSymbolType, nSubType, pszSymbol);
    if (pNode == NULL)
        return NULL;
    CMenu* pMenu = new CMenu;
    pMenu->CreatePopupMenu();
    // The pool serves one symbol menu at a time: ids given to the previous menu are reissued here,
    // so an old menu must not be used after a new one has been made.
    m_symbolPool.Clear();
    FillMenu(m_symbolPool, pNode, pMenu->m_hMenu);
    // These two items carry fixed commands instead of pool ids and appear just when their page has
    // been set.
    if (!GetSysParam().GetTrendPage().IsEmpty())
        ::AppendMenuA(pMenu->m_hMenu, MF_STRING, kMyTrendId, PoolText(kMyTrendTextId));
    if (!GetSysParam().GetTAPage().IsEmpty())
        ::AppendMenuA(pMenu->m_hMenu, MF_STRING, kMyTAId, PoolText(kMyTATextId));
    delete pNode;
    return pMenu;
}

// ---------------------------------------------------------------------------------------------
// Commands and their texts

void CMainFrame::GetMessageString(UINT nID, CString& rMessage) const
{
    // A pool item's message is its stored description. Ids outside the three pools go to the base
    // class, which looks for the framework's own texts.
    const CMenuCommandTable* tables[] = {&m_menuPool, &m_favouritesPool, &m_symbolPool};
    for (const CMenuCommandTable* pTable : tables)
    {
        if (!pTable->InRange(nID))
            continue;
        CString strCaption, strAddress;
        // Emptied first because the function returns even if the lookup finds nothing: an unused
        // pool id then gives an empty message and not the previous one.
        rMessage.Empty();
        pTable->Lookup((WORD)nID, strCaption, strAddress, rMessage);
        return;
    }
    CXTPMDIFrameWnd::GetMessageString(nID, rMessage);
}

void CMainFrame::OnMenuPoolCommand(UINT nID)
{
    // The link's macros with no symbol, then the active page's symbol added.
    CString strCaption, strAddress, strDesc;
    if (!m_menuPool.Lookup((WORD)nID, strCaption, strAddress, strDesc))
        return;
    CString strLink = ExpandLinkMacros(strAddress, "");
    // Tested before the active symbol is added, because afterwards a link that expanded to nothing
    // would no longer be empty and would be opened.
    if (strLink.IsEmpty())
        return;
    AppendActiveSymbol(strLink);
    OpenUrl(strLink, 0);
}

// The offset of 500 must agree with OnSymbolMenuOpen, which subtracts it again: SymbolPoolFirst +
// 3 is posted as SymbolPoolFirst + 503 and looked up as SymbolPoolFirst + 3.
void CMainFrame::OnSymbolMenuCommand(UINT nID)
{
    // Re-posted so that the popup has closed before anything opens.
    PostMessage(WM_COMMAND, nID + 500, 0);
}

void CMainFrame::OnSymbolMenuOpen(UINT nID)
{
    // The link's macros with the symbol the menu was made for.
    CString strCaption, strAddress, strDesc;
    // The lookup happens when the posted message arrives, so the symbol pool and
    // m_strContextSymbol must still be those of the clicked menu at that time.
    if (!m_symbolPool.Lookup((WORD)(nID - 500), strCaption, strAddress, strDesc))
        return;
    const CString strLink = ExpandLinkMacros(strAddress, m_strContextSymbol);
    if (!strLink.IsEmpty())
        OpenUrl(strLink, 0);
}

// The address here is the path of the link file; unlike the other pools' links it is opened as it
// stands, with no macros expanded and no symbol added.
void CMainFrame::OnFavouriteCommand(UINT nID)
{
    CString strCaption, strAddress, strDesc;
    if (m_favouritesPool.Lookup((WORD)nID, strCaption, strAddress, strDesc))
        OpenUrl(strAddress, 0);
}

void CMainFrame::OnUpdateMenuAlwaysEnabled(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
}

void CMainFrame::OnUpdateRecentPlaceholder(CCmdUI* pCmdUI)
{
    m_recentPages.OnUpdatePlaceholder(pCmdUI);
}

void CMainFrame::OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu)
{
    // The base class goes first, so the recent-pages list is put in after the framework has
    // updated the popup's items. The window's system menu is left as it is.
    CXTPMDIFrameWnd::OnInitMenuPopup(pPopupMenu, nIndex, bSysMenu);
    if (!bSysMenu && pPopupMenu != NULL)
        m_recentPages.UpdateMenu(pPopupMenu->m_hMenu);
}

// ---------------------------------------------------------------------------------------------
// The kit's hooks

LRESULT CMainFrame::OnCreateControl(WPARAM /*wParam*/, LPARAM lParam)
{
    return CreateControlHook(reinterpret_cast<XTP_COMMANDBARS_CREATECONTROL*>(lParam));
}

// Decides by id and kind of bar how a control is made. TRUE means that the type was changed or a
// finished control was put into pCreate; FALSE leaves the creation to the kit.
BOOL CMainFrame::CreateControlHook(XTP_COMMANDBARS_CREATECONTROL* pCreate)
{
    if (pCreate == NULL)
        return FALSE;
    const int nID = pCreate->nID;
    // A request without a command bar counts as not being for a toolbar, and so do the menu bar
    // and the popups.
    const BOOL bToolBar = pCreate->pCommandBar != nullptr && pCreate->pCommandBar->GetType() == xtpBarTypeNormal;
    if (bToolBar)
    {
        // Just the type is changed and the kit still makes the control. The lists behind the
        // arrows of these four tools are filled by InitCommandsPopup when they open.
        if (nID == 6201 || nID == 6202 || nID == 7101 || nID == 7102)
        {
            pCreate->controlType = xtpControlSplitButtonPopup;
            return TRUE;
        }
    }
    if (!bToolBar && nID == kBusyAnimationItem)
        return SupplyBusyAnimation(pCreate);
    // The id has to match the kind of bar: 5033 is a top menu on a toolbar, but on the menu bar it
    // falls through to the later tests.
    const BOOL bTopItem = !bToolBar && nID >= kTopMenuItemFirst && nID <= kTopMenuItemLast;
    const BOOL bBarItem = bToolBar && nID >= kToolbarMenuFirst && nID <= kToolbarMenuLast;
    if (bTopItem || bBarItem)
    {
        const HMENU hMenu = GetTopMenu(nID - (bTopItem ? kTopMenuItemFirst : kToolbarMenuFirst));
        CXTPControl* pControl = new CXTPControlButton;
        pControl->SetType(bBarItem ? xtpControlSplitButtonPopup : xtpControlPopup);
        pControl->SetID(nID);
        CString strCaption = pCreate->strCaption;
        if (bBarItem)
        {
            // A command's string can hold two parts divided by a line break, the status text and
            // the tooltip. The caption takes the part in front: "Quotes\nOpen quotes" gives
            // "Quotes".
            strCaption = LoadAppString((UINT)nID);
            const int nBreak = strCaption.Find('\n');
            if (nBreak >= 0)
                strCaption = strCaption.Left(nBreak);
            pControl->SetStyle(3);
        }
        pControl->SetCaption(strCaption);
        // Handed over without ownership, since the frame keeps the top menus and destroys them in
        // DestroyTopMenus. An empty slot gives a control without a popup, which AttachTopMenus can
        // supply later.
        if (hMenu != NULL)
            pControl->SetPopupMenu(hMenu);
        pCreate->pControl = pControl;
        return TRUE;
    }
    if (!bToolBar && (nID == ID_TRADEMENU_BUTTON || (nID >= kTradePopupFirst && nID <= kTradePopupLast)))
        return SupplyTradeMenuControl(pCreate);
    // A popup from a menu resource arrives with id 0, so the system menu is recognised by its
    // holding command 6418. The trading window's short one has an id of its own.
    if (!bToolBar && pCreate->pCommandBar != nullptr && pCreate->pCommandBar->GetType() == xtpBarTypeMenuBar &&
        (nID == ID_SYSTEM_MENU_TRADE || (nID == 0 && pCreate->hMenu != NULL && MenuHolds(pCreate->hMenu, kSystemParamCmd))))
        return SupplySystemMenu(pCreate);
    if (nID == kPaneKindsPopup)
    {
        // The popup is put together from two number ranges in step: kind 3 takes its name from
        // item 8478 and gets the command PaneKindFirst + 2.
        HMENU hKinds = ::CreatePopupMenu();
        HMENU hNames = ::LoadMenuA(AfxGetResourceHandle(), MAKEINTRESOURCEA(kPaneKindMenu));
        const BOOL bTrading = GetTradingMode() == 1 || GetTradingMode() == 2;
        for (int nKind = 1; nKind <= PaneKindCount; nKind++)
        {
            // Kind 14 is left out unless the trading mode is 1 or 2. The ids come from nKind and
            // not from the position, so the kinds after it keep theirs.
            if (nKind == 14 && !bTrading)
                continue;
            char szName[128] = "";
            // A kind whose name cannot be read is still offered, under its number: kind 9 then
            // appears as "9".
            if (hNames == NULL ||
                ::GetMenuStringA(hNames, kPaneKindNameFirst + nKind - 1, szName, sizeof(szName), MF_BYCOMMAND) <= 0)
                wsprintfA(szName, "%d", nKind);
            ::AppendMenuA(hKinds, MF_STRING, PaneKindFirst + nKind - 1, szName);
        }
        // This menu merely supplied the names and is destroyed here, while hKinds passes to the
        // control, which is told by the TRUE below to own it.
        if (hNames != NULL)
            ::DestroyMenu(hNames);
        CXTPControl* pControl = new CXTPControlButton;
        pControl->SetType(xtpControlPopup);
        pControl->SetID(nID);
        pControl->SetCaption(pCreate->strCaption);
        pControl->SetPopupMenu(hKinds, TRUE);
        pCreate->pControl = pControl;
        return TRUE;
    }
    return FALSE;
}

void CMainFrame::OnSplitButtonExecute(UINT /*nID*/, NMHDR* pNMHDR, LRESULT* pResult)
{
    // A click on the face behaves as one on the arrow.
    CXTPControl* pControl = pNMHDR != NULL ? reinterpret_cast<NMXTPCONTROL*>(pNMHDR)->pControl : NULL;
    // The result is set to 1 whether or not there was a control whose popup could be opened.
    if (pControl != NULL && pControl->GetParent() != NULL)
        pControl->GetParent()->OpenControlPopup(pControl);
    *pResult = 1;
}

LRESULT CMainFrame::OnInitCommandsPopup(WPARAM /*wParam*/, LPARAM lParam)
{
    CXTPPopupBar* pPopup = reinterpret_cast<CXTPPopupBar*>(lParam);
    // By the command of the control that opened it; a menu-bar item has none.
    CXTPControl* pOwner = pPopup != NULL ? pPopup->GetControlPopup() : NULL;
    // -1 stands for an opener that is missing or has no positive id. InitCommandsPopup then
    // recognises the popup by the items it holds.
    InitCommandsPopup(pPopup, pOwner != NULL && pOwner->GetID() > 0 ? pOwner->GetID() : -1);
    return 0;
}

// Fills a popup just before it is shown. Back, forward and the pane tools are known by the control
// that opened them; with -1 the popup is known by an item it holds. Popups of other owners are
// left unchanged.
void CMainFrame::InitCommandsPopup(CXTPPopupBar* pPopup, int nOwnerID)
{
    if (pPopup == NULL)
        return;
    CXTPControls* pControls = pPopup->GetControls();
    if (nOwnerID == kBack || nOwnerID == kForward)
    {
        // Cleared before the document is looked for, so without an active page the list is empty
        // and does not show the last page's history.
        pControls->RemoveAll();
        CovDoc* pDoc = NULL;
        if (CView* pView = GetActivePageView())
            pDoc = dynamic_cast<CovDoc*>(pView->GetDocument());
        if (pDoc == NULL)
            return;
        CPtrArray items;
        const BOOL bBack = nOwnerID == kBack;
        if (bBack)
            pDoc->GetHistory().GetBackList(items);
        else
            pDoc->GetHistory().GetForwardList(items);
        const int nMax = bBack ? HistoryBackMax : HistoryForwardMax;
        const int nCount = (int)items.GetSize();
        // The command id carries n, the place in the shown list, not the index in items. With 5
        // pages back, n = 0 shows items[4] and n = 1 shows items[3]. Entries beyond the maximum
        // are left out, which for the back list are the oldest.
        for (int n = 0; n < nCount && n < nMax; n++)
        {
            // Back: the newest first; forward: from the first.
            const CPageHistoryItem* pItem = (const CPageHistoryItem*)items[bBack ? nCount - 1 - n : n];
            CString strText = pItem->GetTitle();
            if (strText.IsEmpty())
                strText = pItem->GetLink().GetText();
            pControls->Add(xtpControlButton, (bBack ? HistoryBackFirst : HistoryForwardFirst) + n,
                           EscapeMenuAmpersands(strText));
        }
        return;
    }
    if (nOwnerID == kColumnsTool || nOwnerID == kFrequencyTool)
    {
        // The pane frame's tools: the columns, menu 9660 ("1欄" to "5欄"); the data frequency by
        // the active cell's mode, 9670 for a bid/ask pane and 9675 for a K-line chart, else none.
        pControls->RemoveAll();
        UINT nMenu = kColumnsMenu;
        if (nOwnerID == kFrequencyTool)
        {
            const int nMode = GetActivePaneMode();
            // 0 means that the active pane has no frequency to choose; no menu is loaded and the
            // popup stays empty.
            nMenu = nMode == kBidAskMode ? kBidAskFrequencyMenu : nMode == kKLineMode ? kKLineFrequencyMenu : 0;
        }
        HMENU hMenu = nMenu != 0 ? ::LoadMenuA(AfxGetResourceHandle(), MAKEINTRESOURCEA(nMenu)) : NULL;
        // The popup makes its own controls from the submenu, so the loaded menu can be destroyed
        // straight away.
        if (hMenu != NULL)
        {
            pPopup->LoadMenu(::GetSubMenu(hMenu, 0));
            ::DestroyMenu(hMenu);
        }
        return;
    }
    if (nOwnerID == -1)
    {
        // The first recent-file id marks the popup with the recent pages, and that placeholder is
        // where the list is put in.
        if (CXTPControl* pPlaceholder = pControls->FindControl(ID_RECENT_FILE_FIRST))
        {
            m_recentPages.UpdateMenu(pPlaceholder);
            return;
        }
        if (pControls->FindControl(6430) != nullptr)
        {
            // Menu 12, a separator and the favourites, made again after the folder changed.
            if (::InterlockedExchange(&m_favouritesSink.m_nChanged, 0) != 0)
                m_bFavouritesBuilt = FALSE;
            // The menu is kept between openings so that the favourites folder is read again only
            // after a change, or when there is no menu yet.
            if (!m_bFavouritesBuilt || m_hFavouritesMenu == NULL)
            {
                if (m_hFavouritesMenu != NULL)
                    ::DestroyMenu(m_hFavouritesMenu);
                m_hFavouritesMenu = ::LoadMenuA(AfxGetResourceHandle(), MAKEINTRESOURCEA(kFavouritesMenu));
                HMENU hItems = m_hFavouritesMenu != NULL ? ::GetSubMenu(m_hFavouritesMenu, 0) : NULL;
                if (hItems == NULL)
                    return;
                ::AppendMenuA(hItems, MF_SEPARATOR, 0, NULL);
                // EnsureFavouritesMenu returns early while this is TRUE, which it can still be
                // when the menu handle was NULL. The newly loaded menu would then stay without its
                // favourites.
                m_bFavouritesBuilt = FALSE;
                EnsureFavouritesMenu(hItems);
            }
            // The controls of the opening before are replaced even when the kept menu has not
            // changed; otherwise loading it would add the same items again.
            pControls->RemoveAll();
            pPopup->LoadMenu(::GetSubMenu(m_hFavouritesMenu, 0));
            return;
        }
        if (CXTPControl* pItem = pControls->FindControl(6120))
            pItem->SetIconId(6118);
    }
}

BOOL CMainFrame::SupplyTradeMenuControl(XTP_COMMANDBARS_CREATECONTROL* pCreate)
{
    const int nID = pCreate->nID;
    if (nID == ID_TRADEMENU_BUTTON)
        return SupplyTradeMenuButton(pCreate);
    // A scratch menu, destroyed with its remaining submenus when the function ends. The one popup
    // that is wanted must therefore be taken out of it first.
    CMenu menu;
    if (!menu.CreatePopupMenu())
        return FALSE;
    CString strCaption = pCreate->strCaption;
    HMENU hPopup = NULL;
    // Trade, Query, Book or Other of the main trade menu: its caption and its popup.
    m_dockManager.BuildMainTradeMenu(&menu);
    const int nPos = nID - kTradePopupFirst;
    // The id gives the position: kTradePopupFirst + 2 takes the third item. Past the end of the
    // menu, the control keeps the caption it was requested with and gets no popup.
    if (nPos < (int)menu.GetMenuItemCount())
    {
        CString strText;
        menu.GetMenuString((UINT)nPos, strText, MF_BYPOSITION);
        strCaption = strText;
        hPopup = ::GetSubMenu(menu.GetSafeHmenu(), nPos);
        ::RemoveMenu(menu.GetSafeHmenu(), (UINT)nPos, MF_BYPOSITION);   // the popup lives on alone
    }
    CXTPControl* pControl = new CXTPControlButton;
    pControl->SetType(xtpControlPopup);
    pControl->SetID(nID);
    pControl->SetCaption(strCaption);
    // TRUE makes the control the owner of the popup, which no longer belongs to a menu that would
    // destroy it.
    if (hPopup != NULL)
        pControl->SetPopupMenu(hPopup, TRUE);
    pCreate->pControl = pControl;
    return TRUE;
}

// Makes the system popup of either kind of window: the trading window's is loaded from its
// resource, the page windows' is the one already in the menu bar.
BOOL CMainFrame::SupplySystemMenu(XTP_COMMANDBARS_CREATECONTROL* pCreate)
{
    HMENU hPopup = NULL;
    BOOL bOwn = FALSE;
    if (pCreate->nID == ID_SYSTEM_MENU_TRADE)
    {
        HMENU hMenu = ::LoadMenuA(AfxGetResourceHandle(), MAKEINTRESOURCEA(ID_SYSTEM_MENU_TRADE));
        if (hMenu == NULL)
            return FALSE;
        // The submenu is taken out before its parent is destroyed, because DestroyMenu would take
        // it along. bOwn then leaves it to the control, while a menu that came from the menu bar
        // keeps its owner.
        hPopup = ::GetSubMenu(hMenu, 0);
        if (hPopup != NULL)
            ::RemoveMenu(hMenu, 0, MF_BYPOSITION);   // the popup lives on alone
        ::DestroyMenu(hMenu);
        bOwn = TRUE;
    }
    else
        hPopup = pCreate->hMenu;   // the menu bar's own
    if (hPopup == NULL)
        return FALSE;
    CXTPControl* pControl = new CXTPControlPopup;
    // The two ids let ApplyMenuBarItems tell the popups apart and show each in its own kind of
    // window.
    pControl->SetID(pCreate->nID == ID_SYSTEM_MENU_TRADE ? ID_SYSTEM_MENU_TRADE : ID_SYSTEM_MENU_PAGE);
    pControl->SetCaption(pCreate->strCaption);
    pControl->SetStyle(1);
    pControl->SetPopupMenu(hPopup, bOwn);
    // Written back because the page windows' popup arrived with id 0.
    pCreate->nID = pControl->GetID();
    pCreate->pControl = pControl;
    return TRUE;
}

CString CMainFrame::GetTradeMenuText(UINT nID)
{
    return LoadAppString(nID);
}

// Finds the module that holds the bitmap and loads it in its own size, or returns NULL. The handle
// is the caller's to delete, as SupplyTradeMenuButton does in both of its branches.
HBITMAP CMainFrame::LoadTradeMenuBitmap(UINT nID)
{
    HINSTANCE hInst = AfxFindResourceHandle(MAKEINTRESOURCE(nID), RT_BITMAP);
    return (HBITMAP)::LoadImageA(hInst, MAKEINTRESOURCEA(nID), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION);
}

// String 10052 chooses the form of item 6599: with a text it is a button, without one a popup.
// Both forms end with the same id and alignment.
BOOL CMainFrame::SupplyTradeMenuButton(XTP_COMMANDBARS_CREATECONTROL* pCreate)
{
    const CString strButton = GetTradeMenuText(kTradeButtonText);
    CXTPControl* pControl = NULL;
    if (!strButton.IsEmpty())
    {
        // A button: the bitmap button of 10053 when there is one, else the kit's plain button.
        HBITMAP hBitmap = LoadTradeMenuBitmap(kTradeButtonBitmap);
        BITMAP bm = {};
        if (hBitmap != NULL && ::GetObject(hBitmap, sizeof(bm), &bm) != 0)
        {
            // The button's window is made once and used again when the control is requested
            // another time.
            if (m_pTradeMenuButton == NULL)
            {
                // If Create fails the object is freed on leaving the block and the member stays
                // NULL, so this request falls back to a plain button and the next one tries again.
                std::unique_ptr<CTradeMenuButton> pButton(new CTradeMenuButton);
                if (pButton->Create("", WS_CHILD | WS_VISIBLE | BS_NOTIFY | BS_BITMAP, CRect(0, 0, bm.bmWidth, bm.bmHeight),
                                    this, ID_TRADEMENU_BUTTON))
                {
                    pButton->SetOwner(this);
                    pButton->SetBitmap(CSize(bm.bmWidth, bm.bmHeight), hBitmap);
                    m_pTradeMenuButton = pButton.release();
                }
            }
            if (m_pTradeMenuButton != NULL)
            {
                CXTPControlCustom* pCustom = new CXTPControlCustom;
                pCustom->SetControl(m_pTradeMenuButton->GetSafeHwnd());
                pCustom->SetWidth(bm.bmWidth);
                pControl = pCustom;
            }
        }
        if (hBitmap != NULL)
            ::DeleteObject(hBitmap);
        // Reached without a control when the bitmap is missing or unreadable, or when the bitmap
        // button could not be created.
        if (pControl == NULL)
            pControl = new CXTPControlButton;
        pControl->SetCaption(strButton);
        pControl->SetTooltip(strButton);
    }
    else
    {
        // A popup of the command-bar trade menu: the picture of 10054, else the item's caption.
        CMenu menu;
        if (!menu.CreatePopupMenu())
            return FALSE;
        m_dockManager.BuildBarTradeMenu(&menu);
        CXTPControlPopup* pPopup = NULL;
        HBITMAP hBitmap = LoadTradeMenuBitmap(kTradePopupBitmap);
        BITMAP bm = {};
        if (hBitmap != NULL && ::GetObject(hBitmap, sizeof(bm), &bm) != 0)
        {
            CImagePopupControl* pImage = new CImagePopupControl;
            pImage->LoadImage(bm.bmWidth, bm.bmHeight, hBitmap);
            pPopup = pImage;
        }
        else
        {
            pPopup = new CXTPControlPopup;
            pPopup->SetCaption(pCreate->strCaption);
        }
        if (hBitmap != NULL)
            ::DeleteObject(hBitmap);
        // Detached so that the local CMenu does not destroy the popup on return; the control owns
        // it from here on.
        pPopup->SetPopupMenu(menu.Detach(), TRUE);
        pControl = pPopup;
    }
    // ApplyMenuBarItems finds the item by this id in either form. The alignment is added to the
    // flags already set, not put in their place.
    pControl->SetID(ID_TRADEMENU_BUTTON);
    pControl->SetFlags(pControl->GetFlags() | xtpFlagRightAlign);
    pCreate->pControl = pControl;
    return TRUE;
}

// Fits the menu bar to the configuration, the login state and the trading mode. Items are removed
// first, and then those that remain are assigned to the kinds of window that show them.
void CMainFrame::ApplyMenuBarItems()
{
    CXTPCommandBars* pBars = GetCommandBars();
    CXTPMenuBar* pMenuBar = pBars != NULL ? pBars->GetMenuBar() : NULL;
    if (pMenuBar == NULL)
        return;
    CXTPControls* pControls = pMenuBar->GetControls();
    // The user menus by their ids: a removed one moves the items after it.
    for (int i = 0; i < 2; i++)
    {
        CXTPControl* pItem = pControls->FindControl(kUserMenuItemFirst + i);
        if (pItem == NULL)
            continue;
        // Ids 6457 and 6458 go with top menus 7 and 8. Without a loaded configuration both are
        // NULL, and so both items are removed.
        const CTopMenu* pMenu = GetAppConfig().IsLoaded() ? GetAppConfig().GetTopMenu(kUserMenuFirst + i) : NULL;
        if (pMenu != NULL)
            pItem->SetCaption(pMenu->GetName());
        else
            pControls->Remove(pControls->IndexOf(pItem));
    }
    // The report menu only while logged in with a trading mode (or while logging in).
    int nState = 0;
    // A state that cannot be queried counts as 0, so the report menu is removed then as well.
    if (!QueryLoginConnState(nState))
        nState = 0;
    // States 2 and 3 need a trading mode: state 2 with mode 1 keeps the menu and with mode 0 loses
    // it. State 1 keeps it in either mode.
    if (nState == 0 || ((nState == 2 || nState == 3) && GetTradingMode() == 0))
    {
        const CString strReport = LoadAppString(kReportMenuText);
        // Runs from the end, so that a removal does not shift items still to be looked at. The
        // report menu is found by its caption, which must equal string 50001 exactly.
        for (int i = pControls->GetCount() - 1; i >= 0; i--)
            if (pControls->GetAt(i)->GetCaption() == strReport)
                pControls->Remove(i);
    }
    // The item goes when it is a button and string 10054 is not "1". In its popup form, with 10052
    // empty, it stays.
    if (!GetTradeMenuText(kTradeButtonText).IsEmpty() && GetTradeMenuText(kTradePopupBitmap) != "1")
        if (CXTPControl* pTrade = pControls->FindControl(ID_TRADEMENU_BUTTON))
            pControls->Remove(pControls->IndexOf(pTrade));
    // The trading window shows the trade popups and the short system popup, the page windows
    // their menus and the full one; the help popup (and any other holding 6418) both.
    for (int i = 0; i < pControls->GetCount(); i++)
    {
        CXTPControl* pControl = pControls->GetAt(i);
        const int nID = pControl->GetID();
        // Items given no template here are left to show in both kinds of window. A popup holding
        // 6418 or 57664 is such a case, unless it has the page system menu's own id.
        if ((nID >= kTradePopupFirst && nID <= kTradePopupLast) || nID == ID_SYSTEM_MENU_TRADE)
            pControl->AssignDocTemplate(IDR_TRADEFRAME);
        else if (pControl->GetType() == xtpControlPopup &&
                 (nID == ID_SYSTEM_MENU_PAGE ||
                  (!MenuHolds(pControl->GetPopupMenu(), kSystemParamCmd) && !MenuHolds(pControl->GetPopupMenu(), kAboutCmd))))
            pControl->AssignDocTemplate(IDR_MAINFRAME);   // also a top menu 6450-6458 not attached yet
    }
    pMenuBar->EnableDocking(kMenuBarDocking);
    pMenuBar->SetFlags(kMenuBarFlags);
    // Laying out is done here when the kit reports no change of its own, because the captions and
    // removals above still have to take effect.
    if (!pMenuBar->ShowDocTemplateControls(CXTPCommandBar::GetActiveDocTemplate(this)))
        pMenuBar->LayoutControls();
}
