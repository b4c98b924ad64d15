/*
 * Turns the main configuration document into the tables the program works from: top menus, page
 * titles, tick mode lists, command numbers and the module menu. Load gets the document from
 * CAppFolders, resets the command table and hands the document to ReadMoreMaps, whose steps depend
 * on their order. Shipped and user menus both pass through the recursive ReadChildren, which also
 * records a title for each address. Queries for URLs and symbol menus keep nothing and load the
 * document again on each call. GetAppConfig returns one shared object, and a reload deletes its
 * top menus, so pointers from GetTopMenu last only until then.
 */
#include "AppConfig.h"

#include "AppFolders.h"
#include "QuickPageStore.h"
#include "XmlDoc.h"

#include <OVSProxyApi.h>
#include <ovStock.h>

#include <memory>
#include <new>
#include "Utility.h"

namespace {

// Command names a configuration address "command://<name>" runs.
const struct
{
    const char* name;
    UINT id;
} kCommands[] = {
    {"sz_MAP_Favorite_Main", 6432}, {"sz_Map_SymbolMgr", 6410},  {"sz_Map_TitleMgr", 6411},
    {"sz_Map_SymbolColor", 6419},   {"sz_Map_FieldColor", 6420}, {"sz_Map_AlertSet", 6412},
    {"sz_Map_AlertHist", 6413},     {"sz_Map_Notice", 6414},     {"sz_Map_NetWork", 6415},
    {"sz_Map_SysUser", 6416},       {"sz_Map_SysColor1", 6401},  {"sz_Map_SysColor2", 6402},
    {"sz_Map_SysColor3", 6403},     {"sz_Map_SysColor4", 6404},  {"sz_Map_SysColor5", 6405},
    {"sz_Map_SysColor6", 6406},
};

// Captions of the symbol menu's own items and of the favourites catalogue.
const UINT IDS_SYMBOL_TREND = 47096;
const UINT IDS_SYMBOL_ANALYSIS = 47097;
const UINT IDS_SYMBOL_MEMBERS = 47098;
const UINT IDS_FAVORITES = 43791;

// Field and name of the constituents key of an index symbol.
const int kMembersField = 10;
const char kMembersName[] = "V1";

// The default reader. A failed allocation, a result other than 1 and an empty text all return
// FALSE, which ReadTopMenus takes as having no user menus.
BOOL ReadUserMenuFromService(CString& strXml)
{
    std::unique_ptr<char[]> buffer(new (std::nothrow) char[OVSP_MAX_USERINFO + 1]);
    if (!buffer)
        return FALSE;
    buffer[0] = 0;
    if (OVSGetUserInfo(LIF_UserMenu, buffer.get(), "") != 1)
        return FALSE;
    // The last byte is zeroed so that the copy below ends inside the buffer even when the service
    // filled it.
    buffer[OVSP_MAX_USERINFO] = 0;
    strXml = buffer.get();
    return !strXml.IsEmpty();
}

// One reader serves every CAppConfig object. It is consulted during a load, so a replacement has
// to be set before Load to affect it.
CAppConfig::UserMenuReader g_pfnUserMenu = ReadUserMenuFromService;

// The item of a URL type with its caption; nothing when either is empty.
void AddUrlItem(CMenuNode* pMenu, const CXmlDoc& doc, int nType, UINT nCaption, LPCTSTR pszValue)
{
    CString strCaption = LoadResText(nCaption);
    IXMLDOMNode* pItem = NULL;
    CString strPattern;
    strPattern.Format("//Urls/Item[@Type='%d']", nType);
    pItem = XmlSelectNode(doc.GetRoot(), strPattern);
    if (pItem == NULL)
        return;
    CString strUrl;
    BOOL bUrl = XmlGetAttrString(pItem, "Url", strUrl);
    // Released before the tests, so that the early return below leaves no reference behind.
    pItem->Release();
    if (!bUrl || strUrl.IsEmpty() || strCaption.IsEmpty())
        return;
    if (pszValue != NULL)
        strUrl = CAppConfig::FormatAddress(strUrl, pszValue);
    CMenuNode* pNode = new CMenuNode;
    pNode->SetText(strCaption);
    pNode->SetDesc(strCaption);
    pNode->SetUrl(strUrl);
    pMenu->AddChild(pNode);
}

// Field 10 "V1" of the symbol's stock key (the index's constituents list).
CString GetMembersKey(LPCTSTR pszSymbol)
{
    CString strValue;
    if (pszSymbol == NULL || *pszSymbol == 0)
        return strValue;
    CStockKey key;
    // The value is emptied on failure, so the caller needs to test only for an empty string.
    if (!key.Setup(pszSymbol, 1, NULL, "") || !key.GetExtAttrField(kMembersField, kMembersName, strValue))
        strValue.Empty();
    return strValue;
}

} // namespace

// Cuts the text at the first "%s" instead of using it as a printf format, so other percent signs
// survive. With "a?s=%s&x=%20" and "2330", n is 4 and the result is "a?s=2330&x=%20". A second
// "%s" would stay as it is.
CString CAppConfig::FormatAddress(const CString& strFormat, const CString& strValue)
{
    int n = strFormat.Find("%s");
    if (n < 0)
        return strFormat;
    return strFormat.Left(n) + strValue + strFormat.Mid(n + 2);
}

// Accepts one to nine plain digits, so atoi cannot overflow: 999999999 still fits an int. "-1", "
// 7" and ten digits are refused, and n is then left unchanged.
BOOL CAppConfig::ReadDigitsAttr(IXMLDOMNode* pNode, LPCTSTR pszName, int& n)
{
    CString str;
    if (!XmlGetAttrString(pNode, pszName, str) || str.IsEmpty() || str.SpanIncluding("0123456789") != str ||
        str.GetLength() > 9)
        return FALSE;
    n = atoi(str);
    return TRUE;
}

CAppConfig::CAppConfig() : m_bLoaded(FALSE)
{
}

// Both vectors hold raw pointers that this object owns, so the entries must be deleted by hand.
CAppConfig::~CAppConfig()
{
    DeleteTopMenus();
    DeleteTickModes();
}

void CAppConfig::SetUserMenuReader(UserMenuReader pfnReader)
{
    g_pfnUserMenu = pfnReader != NULL ? pfnReader : ReadUserMenuFromService;
}

// The document is fetched before anything is touched, so a failed load leaves the earlier tables
// in place.
BOOL CAppConfig::Load()
{
    CXmlDoc doc;
    if (!GetAppFolders().LoadMainConfig(doc))
        return FALSE;
    ResetCommandMap();
    ReadMoreMaps(doc);
    // 2000 falls in the favourites range of RebuildMenuSource, so this builds that catalogue. The
    // result is ignored: Load succeeds even if the favourites could not be built.
    RebuildMenuSource(2000, "");
    m_bLoaded = TRUE;
    return TRUE;
}

// Rereads what comes from the document but leaves the command table and the favourites catalogue
// alone, unlike Load.
BOOL CAppConfig::LoadMoreMaps()
{
    CXmlDoc doc;
    if (!GetAppFolders().LoadMainConfig(doc))
        return FALSE;
    ReadMoreMaps(doc);
    m_bLoaded = TRUE;
    return TRUE;
}

// Titles are cleared before ReadTopMenus collects them from the menu items. ReadHomeDoc runs
// later, so its description wins when a menu item has the same address.
void CAppConfig::ReadMoreMaps(const CXmlDoc& doc)
{
    DeleteTopMenus();
    m_pageTitles.RemoveAll();
    ReadTopMenus(doc);
    DeleteTickModes();
    ReadTickModes(doc);
    m_strHomeDoc.Empty();
    // the home document and the catalogue give the quick page numbers' defaults
    GetQuickPageStore().ClearDefaults();
    ReadHomeDoc(doc);
    m_moduleMenu.LoadFromConfig(doc);
}

// Empties only the command and replacement maps. Menus, titles and tick modes stay until the next
// read or the destructor, and m_bLoaded keeps its value.
void CAppConfig::Clear()
{
    m_commands.RemoveAll();
    m_replacements.RemoveAll();
}

void CAppConfig::ResetCommandMap()
{
    m_commands.RemoveAll();
    // The number itself is stored in the pointer value. LookupCommand casts it back, and nothing
    // may dereference or free it.
    for (const auto& c : kCommands)
        m_commands.SetAt(c.name, (void*)(UINT_PTR)c.id);
}

void CAppConfig::DeleteTopMenus()
{
    for (CTopMenu* p : m_topMenus)
        delete p;
    m_topMenus.clear();
}

void CAppConfig::DeleteTickModes()
{
    for (CTickModeEntry* p : m_tickModes)
        delete p;
    m_tickModes.clear();
}

// The index is a position in the list, not a menu ID, since user menus share one ID. The menu
// stays owned by this object; an index out of range gives NULL.
CTopMenu* CAppConfig::GetTopMenu(int nIndex) const
{
    return nIndex >= 0 && nIndex < (int)m_topMenus.size() ? m_topMenus[nIndex] : NULL;
}

void CAppConfig::ReadTopMenus(const CXmlDoc& doc)
{
    // Menus 0, 1, 2, ... up to the first missing ID.
    for (int n = 0;; ++n)
    {
        CString strPattern;
        strPattern.Format("//TopMenu/Menu[@ID='%d']", n);
        IXMLDOMNode* pMenu = XmlSelectNode(doc.GetRoot(), strPattern);
        // The first gap ends the scan: with IDs 0, 1 and 3 in the document, menu 3 is not read.
        if (pMenu == NULL)
            break;
        CTopMenu* pTop = new CTopMenu;
        pTop->SetID(n);
        pTop->SetName(XmlGetAttrStringDef(pMenu, "name", ""));
        ReadChildren(pMenu, pTop, 0, &m_pageTitles);
        pMenu->Release();
        m_topMenus.push_back(pTop);
    }

    // The user's menus from the login service, all with ID 7.
    CString strUserXml;
    // Without a user menu text, or with one that does not parse, the shipped menus read above
    // remain the whole list.
    if (g_pfnUserMenu == NULL || !g_pfnUserMenu(strUserXml))
        return;
    CXmlDoc user;
    if (!user.LoadXml(strUserXml))
        return;
    // Must come before the loop, because ReadChildren applies these replacements to each address
    // it reads.
    RebuildReplacements(doc);
    // Searching ID by ID puts the user's menus in ID order whatever their order in the text.
    // Several menus with the same ID are all taken.
    for (int j = 0; j <= 8; ++j)
    {
        CString strPattern;
        strPattern.Format("//TopMenu/Menu[@ID='%d']", j);
        std::vector<IXMLDOMNode*> menus = XmlSelectNodes(user.GetRoot(), strPattern);
        for (IXMLDOMNode* pMenu : menus)
        {
            CTopMenu* pTop = new CTopMenu;
            pTop->SetID(UserMenuId);
            pTop->SetName(XmlGetAttrStringDef(pMenu, "name", ""));
            ReadChildren(pMenu, pTop, 0, &m_pageTitles);
            m_topMenus.push_back(pTop);
        }
        XmlReleaseNodes(menus);
    }
}

// Adds the child elements of pParent under pNode, calling itself for popups. At the depth limit it
// returns at once, so a popup on the last level is still added but stays empty. A NULL pTitles
// means that no titles are recorded.
void CAppConfig::ReadChildren(IXMLDOMNode* pParent, CMenuNode* pNode, int nDepth, CMapStringToString* pTitles) const
{
    if (nDepth >= MaxMenuDepth)
        return;
    std::vector<IXMLDOMNode*> children = XmlGetChildNodes(pParent);
    try
    {
        for (IXMLDOMNode* pChild : children)
        {
            if (!XmlIsElement(pChild))
                continue;
            CString strText;
            if (XmlIsNamed(pChild, L"PopupMenu"))
            {
                if (!XmlGetAttrString(pChild, "Text", strText))
                    continue;
                CMenuNode* pPopup = new CMenuNode;
                pPopup->SetText(strText);
                ReadChildren(pChild, pPopup, nDepth + 1, pTitles);
                pNode->AddChild(pPopup);
            }
            else if (XmlIsNamed(pChild, L"MenuItem"))
            {
                if (!XmlGetAttrString(pChild, "Text", strText))
                    continue;
                // Held by a unique_ptr so that the continue statements below delete a rejected
                // item.
                std::unique_ptr<CMenuNode> pItem(new CMenuNode);
                pItem->SetText(strText);
                // An item whose Text is present but empty skips all of this and is added without
                // address, description or code.
                if (!strText.IsEmpty())
                {
                    CString strUrl;
                    if (!XmlGetAttrString(pChild, "Url", strUrl))
                        continue;
                    strUrl = ApplyReplacements(strUrl);
                    if (strUrl.Find("://", 1) < 1)
                        continue;
                    pItem->SetUrl(strUrl);
                    pItem->SetDesc(XmlGetAttrStringDef(pChild, "Desc", ""));
                    int n = 0;
                    if (ReadDigitsAttr(pChild, "Code", n))
                        pItem->SetCode(n);
                    if (ReadDigitsAttr(pChild, "ExtType", n))
                    {
                        pItem->SetExtType(n);
                        CString strParam;
                        if (XmlGetAttrString(pChild, "ExtParam", strParam))
                            pItem->SetExtParam(strParam);
                    }
                    // The key is the replaced address. When two items share an address, the one
                    // read later sets the title.
                    if (pTitles != NULL)
                        pTitles->SetAt(strUrl, strText);
                }
                pNode->AddChild(pItem.release());
            }
        }
    }
    catch (std::bad_alloc&)
    {
        // The nodes read so far stay.
    }
    catch (CMemoryException* e)
    {
        // MFC throws this exception by pointer, so the handler has to delete it. Control then
        // reaches the release of the child nodes below, as on the normal path.
        e->Delete();
    }
    XmlReleaseNodes(children);
}

void CAppConfig::RebuildReplacements(const CXmlDoc& doc)
{
    // Emptied first, so a document without a ReplaceMenu element leaves no replacements from an
    // earlier one.
    m_replacements.RemoveAll();
    IXMLDOMNode* pTable = XmlSelectNode(doc.GetRoot(), "//ReplaceMenu");
    if (pTable == NULL)
        return;
    std::vector<IXMLDOMNode*> children = XmlGetChildNodes(pTable);
    pTable->Release();
    for (IXMLDOMNode* pChild : children)
    {
        CString strText, strUrl;
        // An empty Text is refused because it names nothing to search for. Url is not tested for
        // being empty; an empty one cuts the key out of addresses. A repeated Text keeps the last
        // Url.
        if (XmlIsElement(pChild) && XmlGetAttrString(pChild, "Text", strText) &&
            XmlGetAttrString(pChild, "Url", strUrl) && !strText.IsEmpty())
            m_replacements.SetAt(strText, strUrl);
    }
    XmlReleaseNodes(children);
}

// Entries are applied one after another to the same running text, so one can change what another
// put in. The map's order is not the document's order, so entries must not rely on it.
CString CAppConfig::ApplyReplacements(LPCTSTR pszAddress) const
{
    CString strAddress(pszAddress);
    POSITION pos = m_replacements.GetStartPosition();
    while (pos != NULL)
    {
        CString strKey, strValue;
        m_replacements.GetNextAssoc(pos, strKey, strValue);
        if (strAddress.Find(strKey) >= 0)
            strAddress.Replace(strKey, strValue);
    }
    return strAddress;
}

void CAppConfig::ReadTickModes(const CXmlDoc& doc)
{
    IXMLDOMNode* pModes = XmlSelectNode(doc.GetRoot(), "//SymbolTickMode");
    if (pModes == NULL)
        return;
    std::vector<IXMLDOMNode*> children = XmlGetChildNodes(pModes);
    pModes->Release();
    for (IXMLDOMNode* pChild : children)
    {
        int nType = -1;
        if (!XmlIsNamed(pChild, L"TickMode") || !XmlTryGetAttrInt(pChild, "SymbolType", nType))
            continue;
        int nSubType = 0;
        // A missing, unreadable or negative SubType counts as 0.
        if (!XmlTryGetAttrInt(pChild, "SubType", nSubType) || nSubType < 0)
            nSubType = 0;
        std::vector<IXMLDOMNode*> lists = XmlGetChildNodes(pChild);
        // Only an element with exactly one child node gives an entry; that node's text is the
        // list.
        if (lists.size() == 1)
        {
            CString strList;
            BSTR bstr = NULL;
            if (lists[0]->get_text(&bstr) == S_OK && bstr != NULL)
                strList = CString(bstr);
            ::SysFreeString(bstr);
            CTickModeEntry* pEntry = new CTickModeEntry;
            pEntry->SetSymbolType(nType);
            pEntry->SetSubType(nSubType);
            // The three basic modes go in front of the configured ones: "5,10" is stored as
            // "1,2,3,5,10".
            pEntry->SetModeList("1,2,3," + strList);
            m_tickModes.push_back(pEntry);
        }
        XmlReleaseNodes(lists);
    }
    XmlReleaseNodes(children);
}

// An exact match of type and subtype wins; otherwise the first entry of the type serves. With
// entries (1,0) and (1,2), a request for (1,5) gets the list of (1,0), while (2,0) returns FALSE
// and leaves strList alone.
BOOL CAppConfig::GetTickModeList(int nSymbolType, int nSubType, CString& strList) const
{
    const CTickModeEntry* pFound = NULL;
    for (const CTickModeEntry* p : m_tickModes)
    {
        if (p->GetSymbolType() == nSymbolType && p->GetSubType() == nSubType)
        {
            pFound = p;
            break;
        }
    }
    for (size_t i = 0; pFound == NULL && i < m_tickModes.size(); ++i)
    {
        if (m_tickModes[i]->GetSymbolType() == nSymbolType)
            pFound = m_tickModes[i];
    }
    if (pFound == NULL)
        return FALSE;
    strList = pFound->GetModeList();
    return !strList.IsEmpty();
}

BOOL CAppConfig::GetDefaultTickModes(CString& strList)
{
    strList = "1,2,3";
    return TRUE;
}

void CAppConfig::ReadHomeDoc(const CXmlDoc& doc)
{
    IXMLDOMNode* pHome = XmlSelectNode(doc.GetRoot(), "//HomeDoc");
    if (pHome == NULL)
        return;
    CString strAddress;
    if (XmlIsNamed(pHome, L"HomeDoc") && XmlGetAttrString(pHome, "HomeDocModule", strAddress))
    {
        m_strHomeDoc = strAddress;
        CString strDesc;
        if (XmlGetAttrString(pHome, "Desc", strDesc) && !strDesc.IsEmpty())
            SetPageTitle(m_strHomeDoc, strDesc);
        int nCode = -1;
        // The page number must lie from 0 to FirstUser - 1. The description passed on may be
        // empty.
        if (XmlTryGetAttrInt(pHome, "Code", nCode) && nCode >= 0 && nCode < CQuickPageStore::FirstUser)
            GetQuickPageStore().SetDefaultPage(nCode, m_strHomeDoc, strDesc);
    }
    pHome->Release();
}

// The tests run upwards, so each needs only its upper bound: 2000 to 4999 are favourites and 5000
// to 5999 news. 7000 is a single extra number for the module menu; other numbers from 6000 up give
// NULL.
CModuleCatalog* CAppConfig::GetMenuSource(UINT nCommandId)
{
    if (nCommandId < 2000 || nCommandId == 7000)
        return &m_moduleMenu;
    if (nCommandId < 5000)
        return &m_favoriteMenu;
    if (nCommandId < 6000)
        return &m_newsMenu;
    return NULL;
}

// Uses the ranges of GetMenuSource, except that 7000 has no rebuild here and returns FALSE.
BOOL CAppConfig::RebuildMenuSource(UINT nCommandId, LPCTSTR pszParam)
{
    if (nCommandId < 2000)
    {
        CXmlDoc doc;
        return GetAppFolders().LoadMainConfig(doc) && m_moduleMenu.LoadFromConfig(doc);
    }
    if (nCommandId < 5000)
        return RebuildFavorites(nCommandId);
    if (nCommandId < 6000)
        return m_newsMenu.BuildNews(nCommandId, pszParam);
    return FALSE;
}

BOOL CAppConfig::RebuildFavorites(UINT nCommandId)
{
    m_favoriteMenu.SetTitle(LoadResText(IDS_FAVORITES));
    const CString strFolder = GetAppFolders().GetUserFavoriteDir();
    m_favoriteMenu.LoadFromFolder(strFolder, CModuleCatalog::FavouritesFirstId);
    // Only this second step decides the result; what LoadFromFolder returns is not looked at.
    return m_favoriteMenu.FillFromFolder(strFolder, nCommandId);
}

BOOL CAppConfig::LookupCommand(LPCTSTR pszName, UINT& nId) const
{
    void* pValue = NULL;
    if (pszName == NULL || *pszName == 0 || !m_commands.Lookup(pszName, pValue))
        return FALSE;
    nId = (UINT)(UINT_PTR)pValue;
    return TRUE;
}

BOOL CAppConfig::GetAllUrls(CStringArray& urls) const
{
    // Emptied before the load, so a failed call does not leave old addresses in the caller's
    // array. TRUE can still come with an empty list.
    urls.RemoveAll();
    CXmlDoc doc;
    if (!GetAppFolders().LoadMainConfig(doc))
        return FALSE;
    std::vector<IXMLDOMNode*> items = XmlSelectNodes(doc.GetRoot(), "//Urls/Item");
    for (IXMLDOMNode* pItem : items)
    {
        CString strValue;
        if (XmlGetAttrString(pItem, "Url", strValue) && !strValue.IsEmpty())
            urls.Add(strValue);
    }
    XmlReleaseNodes(items);
    return TRUE;
}

BOOL CAppConfig::GetUrlByType(int nType, CString& strUrl) const
{
    CXmlDoc doc;
    if (!GetAppFolders().LoadMainConfig(doc))
        return FALSE;
    CString strPattern;
    strPattern.Format("//Urls/Item[@Type='%d']", nType);
    IXMLDOMNode* pItem = XmlSelectNode(doc.GetRoot(), strPattern);
    if (pItem == NULL)
        return FALSE;
    CString strValue;
    BOOL bResult = XmlGetAttrString(pItem, "Url", strValue);
    pItem->Release();
    // The caller's string is written only on success.
    if (bResult)
        strUrl = strValue;
    return bResult;
}

// The caller owns the returned menu and must delete it. NULL means that the document did not load,
// no menu fits the symbol type, or memory ran out.
CTopMenu* CAppConfig::BuildSymbolMenu(int nSymbolType, int nSubType, LPCTSTR pszSymbol) const
{
    CXmlDoc doc;
    if (!GetAppFolders().LoadMainConfig(doc))
        return NULL;
    CString strPattern;
    strPattern.Format("//SymbolMenu/Menu[@SymbolType='%d' and @SubType='%d']", nSymbolType, nSubType);
    IXMLDOMNode* pMenu = XmlSelectNode(doc.GetRoot(), strPattern);
    if (pMenu == NULL)
    {
        // No menu for this subtype, so the first one of the symbol type is taken, whatever its
        // SubType.
        strPattern.Format("//SymbolMenu/Menu[@SymbolType='%d']", nSymbolType);
        pMenu = XmlSelectNode(doc.GetRoot(), strPattern);
    }
    if (pMenu == NULL)
        return NULL;
    CTopMenu* pTop = NULL;
    try
    {
        std::unique_ptr<CTopMenu> pNew(new CTopMenu);
        // These fixed items are added first and so stand above the configured ones.
        AddUrlItem(pNew.get(), doc, 0, IDS_SYMBOL_TREND, NULL);
        AddUrlItem(pNew.get(), doc, 1, IDS_SYMBOL_ANALYSIS, NULL);
        if (nSymbolType == 3 || nSymbolType == 4 || nSymbolType == 15)
        {
            CString strMembers = GetMembersKey(pszSymbol);
            if (!strMembers.IsEmpty())
                AddUrlItem(pNew.get(), doc, 3, IDS_SYMBOL_MEMBERS, strMembers);
        }
        ReadChildren(pMenu, pNew.get(), 0, NULL);
        pTop = pNew.release();
    }
    catch (std::bad_alloc&)
    {
        // The unique_ptr has already deleted the half-built menu; pMenu is still released below.
        pTop = NULL;
    }
    pMenu->Release();
    return pTop;
}

void CAppConfig::SetPageTitle(LPCTSTR pszAddress, LPCTSTR pszTitle)
{
    if (pszAddress == NULL || *pszAddress == 0 || pszTitle == NULL || *pszTitle == 0)
        return;
    m_pageTitles.SetAt(pszAddress, pszTitle);
}

BOOL CAppConfig::LookupPageTitle(LPCTSTR pszAddress, CString& strTitle) const
{
    if (pszAddress == NULL)
        return FALSE;
    CString strAddress(pszAddress);
    // The longer mark is tried first, because ";PG," also matches inside "?;PG," and would leave a
    // stray "?" at the end of the address.
    int nCut = strAddress.Find("?;PG,");
    if (nCut < 0)
        nCut = strAddress.Find(";PG,");
    if (nCut >= 0)
        strAddress = strAddress.Left(nCut);
    if (m_pageTitles.Lookup(strAddress, strTitle))
        return TRUE;
    int nSemi = strAddress.Find(';');
    if (nSemi < 0)
        return FALSE;
    return m_pageTitles.Lookup(strAddress.Left(nSemi), strTitle);
}

CAppConfig& GetAppConfig()
{
    static CAppConfig config;
    return config;
}
