/*
 * Builds the table of exchanges from the XML configuration and takes it down again.
 * RTLoadExchanges selects the /Config/Exch elements and lets each CExch load itself, which creates
 * its folder and one CMapStore per Map child. Lookups then ask the maps in document order and the
 * first hit wins. A failure at either level returns 0 to the caller, and the table ends up empty
 * rather than partly filled.
 */
#include "objects/Exch.h"

#include "base/FeedHelpers.h"
#include "base/FeedOwner.h"
#include "objects/MapStore.h"
#include "objects/SymbolObject.h"

CExch::CExch(CFeedOwner* owner) : m_pOwner(owner), m_nSubscriptions(0), m_nExchID(0)
{
}

CExch::~CExch()
{
    for (INT_PTR i = 0; i < m_maps.GetSize(); ++i)
        delete (CMapStore*)m_maps[i];
}

int CExch::Load(IXMLDOMElement* element)
{
    int id;
    CString path;
    if (!RTGetAttrInt(element, L"ID", id) || !RTGetAttrText(element, L"Path", path))
        return 0;
    // The table is keyed by WORD, so an id of 65535 loads while 65536 is refused instead of
    // wrapping to key 0.
    if (id < 0 || id > 0xFFFF)
        return 0;
    m_nExchID = id;
    CString root = m_pOwner ? m_pOwner->GetDataFolder() : CString();
    m_strFolder.Format("%s\\%s", (LPCTSTR)root, (LPCTSTR)path);
    RTCreateFolder(m_strFolder);

    RTListHolder maps{RTChildren(element, L"Map")};
    long count = RTChildCount(maps.p);
    for (long i = 0; i < count; ++i) {
        RTElementHolder e{RTChildAt(maps.p, i)};
        CMapStore* map = new CMapStore(m_pOwner, this);
        // A map joins m_maps only once it has loaded, so a failed one is deleted here; those added
        // earlier are left to the destructor.
        if (!e.p || !map->Load(e.p)) {
            delete map;
            return 0;
        }
        m_maps.Add(map);
    }
    return 1;
}

CMapStore* CExch::GetMap(int index) const
{
    if (index < 0 || index >= GetMapCount())
        return nullptr;
    return (CMapStore*)m_maps[index];
}

CSymbolObject* CExch::FindSymbol(LPCTSTR id, int symbolType, BOOL load)
{
    for (int i = 0; i < GetMapCount(); ++i) {
        CSymbolObject* symbol = GetMap(i)->FindSymbol(id, symbolType, load);
        if (symbol)
            return symbol;
    }
    return nullptr;
}

int CExch::FillLayout(int symbolType, RTItemLayout& layout) const
{
    for (int i = 0; i < GetMapCount(); ++i) {
        CItemConfig* item = GetMap(i)->FindItem(symbolType);
        if (item) {
            item->FillLayout(layout);
            return 1;
        }
    }
    return 0;
}

void RTFreeExchanges(CExchMap& exchanges)
{
    POSITION pos = exchanges.GetStartPosition();
    while (pos) {
        WORD key;
        CExch* exch = nullptr;
        exchanges.GetNextAssoc(pos, key, exch);
        delete exch;
    }
    exchanges.RemoveAll();
}

int RTLoadExchanges(CFeedOwner* owner, IXMLDOMDocument* doc, CExchMap& exchanges)
{
    // The old exchanges go first, even when doc is null, so pointers to them are invalid after
    // every call.
    RTFreeExchanges(exchanges);
    if (!doc)
        return 0;
    IXMLDOMNodeList* list = nullptr;
    BSTR query = SysAllocString(L"/Config/Exch");
    HRESULT hr = doc->selectNodes(query, &list);
    SysFreeString(query);
    RTListHolder holder{list};
    if (FAILED(hr) || !list)
        return 0;
    long count = RTChildCount(list);
    for (long i = 0; i < count; ++i) {
        RTElementHolder e{RTChildAt(list, i)};
        CExch* exch = new CExch(owner);
        CExch* existing = nullptr;
        // Lookup comes last because m_nExchID holds the document's id only after Load. A second
        // Exch with ID 5 ends here, and the one stored before it is freed too.
        if (!e.p || !exch->Load(e.p) || exchanges.Lookup((WORD)exch->m_nExchID, existing)) {
            delete exch;
            RTFreeExchanges(exchanges);
            return 0;
        }
        exchanges.SetAt((WORD)exch->m_nExchID, exch);
    }
    return 1;
}

int RTLoadExchangesResource(CFeedOwner* owner, HMODULE module, CExchMap& exchanges, UINT id)
{
    IXMLDOMDocument* doc = nullptr;
    int ok = LoadXmlResource(module, id, &doc) ? RTLoadExchanges(owner, doc, exchanges) : 0;
    if (doc)
        doc->Release();
    // Needed when the resource does not load, since RTLoadExchanges has then not run to empty the
    // table; after its own failure there is nothing left to free.
    if (!ok)
        RTFreeExchanges(exchanges);
    return ok;
}
