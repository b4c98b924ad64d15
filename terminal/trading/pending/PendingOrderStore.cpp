// The local pending-order store of the batch views.
#include "PendingOrderStore.h"

#include <OVLog.h>
#include <Order.h>
#include <XTPPropExchangeXMLNode.h>
#include <ovTrade.h>
#include <ovkXml.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "AppGlobals.h"
#include "TradeTags.h"
#include "Utility.h"

namespace {

// Keeps the pending orders of the configuration's views in one XML document, held by the main
// window if one is passed and otherwise in a file. SavePendingOrders and RestorePendingOrders both
// use WalkViews and match a view to the document by a key of its index and group ID. Saving builds
// a new document from the views' lists, carries over stored orders the views could not show, and
// then replaces the store. Restoring rebuilds the views' lists from the stored orders of listed
// accounts. Both need an active service with accounts, and both change the configuration passed
// in.
typedef std::unique_ptr<CXTPPropExchangeXMLNode> NodePtr;

const char kStoreFile[] = "OvtOrders";
// The forms BlankTemplates looks for in a view's trade bar; a form not named here keeps its order.
const char* const kTemplateForms[] = {TAG_TradeStock, TAG_TradeFutures, TAG_TradeOption, TAG_TradeOptionM, TAG_TradeHK};

// Stays empty until SetPendingOrderFile gives a path; GetPendingOrderFile then falls back to the
// module's folder.
CString g_strFile;

// The active service when it holds at least one account.
const CTradeServiceOvt* ActiveServiceWithAccounts()
{
    const CTradeServiceOvt* pService = DealMgr.GetTradeService(DealMgr.GetActServiceTSID());
    return pService != NULL && pService->m_accounts.GetSize() > 0 ? pService : NULL;
}

// Case is ignored, so "ab1" matches a listed "AB1". The first match ends the search, so an account
// listed twice counts once.
BOOL IsListedAccount(const CTradeServiceOvt* pService, LPCTSTR pszAccount)
{
    for (INT_PTR i = 0; i < pService->m_accounts.GetSize(); ++i)
    {
        if (pService->m_accounts[i].CompareNoCase(pszAccount) == 0)
            return TRUE;
    }
    return FALSE;
}

// A new child of that name, whatever the node's direction.
NodePtr NewSection(CXTPPropExchangeXMLNode* pNode, LPCTSTR pszName)
{
    const BOOL bLoading = pNode->IsLoading();
    // GetSection creates a child only while the node is storing, so the flag is switched for this
    // one call and then put back. The child itself comes back in loading mode: callers must call
    // SetLoading(FALSE) before writing properties to it.
    pNode->SetLoading(FALSE);
    NodePtr child(pNode->GetSection(pszName));
    pNode->SetLoading(bLoading);
    if (child != nullptr)
        child->SetLoading(TRUE);
    return child;
}

// The first child of that name, read.
NodePtr ReadSection(CXTPPropExchangeXMLNode* pNode, LPCTSTR pszName)
{
    const BOOL bLoading = pNode->IsLoading();
    pNode->SetLoading(TRUE);
    NodePtr child(pNode->GetSection(pszName));
    pNode->SetLoading(bLoading);
    return child;
}

// Replaces the "Order" of a quick-order form by a blank order of that side.
void BlankTemplate(CXTPPropExchangeXMLNode* pForm, char cSide)
{
    // NewSection adds a child and does not replace one, so the old orders go first; otherwise the
    // form would hold two.
    ViewRemoveSections(pForm, TAG_Order);
    NodePtr order = NewSection(pForm, TAG_Order);
    if (order == nullptr)
        return;
    COrder blank;
    blank.cSide = cSide;
    order->SetLoading(FALSE);
    blank.DoPropExchange(order.get());
}

// Every view element of the configuration with its name in the store, in group and view order.
void WalkViews(CXTPPropExchangeXMLNode* pConfig,
               const std::function<void(CXTPPropExchangeXMLNode* pView, const CString& strKey)>& fnVisit)
{
    const BOOL bLoading = pConfig->IsLoading();
    pConfig->SetCompactMode(TRUE);
    pConfig->SetLoading(TRUE);
    pConfig->ForEachSection(TAG_GroupDoc, [&](CXTPPropExchangeXMLNode* pGroup) {
        pGroup->SetCompactMode(TRUE);
        pGroup->SetLoading(TRUE);
        // A group without a view count leaves nCount at -1, so the loop below does not run for it.
        int nId = 0, nCount = -1;
        PX_Int(pGroup, TAG_ID, nId, 0);
        PX_Int(pGroup, TAG_ViewCount, nCount, -1);
        for (int n = 0; n < nCount; ++n)
        {
            CString strName, strKey;
            strName.Format("%s%d", TAG_ViewPrefix, n);
            // The view's name is unique only within its group, so the store's key adds the group
            // ID: view 2 of group 5 is read under the prefix with "2" and stored under the prefix
            // with "2-5". Changing this format would cut existing stores off from their views.
            strKey.Format("%s%d-%d", TAG_ViewPrefix, n, nId);
            NodePtr view = ReadSection(pGroup, strName);
            if (view != nullptr)
                fnVisit(view.get(), strKey);
        }
        return TRUE;
    });
    pConfig->SetLoading(bLoading);
}

// Blanks the quick-order templates of a view element.
void BlankTemplates(CXTPPropExchangeXMLNode* pView, char cSide)
{
    NodePtr bar = ReadSection(pView, TAG_TradeBar);
    if (bar == nullptr)
        return;
    for (const char* pszForm : kTemplateForms)
    {
        NodePtr form = ReadSection(bar.get(), pszForm);
        if (form != nullptr)
            BlankTemplate(form.get(), cSide);
    }
}

// The stored document's text: the main window's value, or the file.
BOOL ReadStoredText(ITradeAppProp* pMain, CString& strText)
{
    if (pMain != NULL)
    {
        // With a main window the result is TRUE even for an empty value, so callers must test the
        // text as well.
        pMain->LoadTradeAppProp(strText);
        return TRUE;
    }
    strText.Empty();
    CFile file;
    if (!file.Open(GetPendingOrderFile(), CFile::modeRead | CFile::shareDenyWrite))
        return FALSE;
    const ULONGLONG nLength = file.GetLength();
    // The limit is checked before the buffer is allocated, and it also bounds the length that is
    // cast to UINT for the read.
    if (nLength > OVKXML_MAX_BYTES)
        return FALSE;
    std::string bytes((size_t)nLength, '\0');
    // An empty file skips the read, since there is no first byte to point at, and gives an empty
    // text with TRUE. A short read counts as failure, so a partly read document is not parsed.
    const UINT nRead = nLength > 0 ? file.Read(&bytes[0], (UINT)nLength) : 0;
    if (nRead != nLength)
        return FALSE;
    strText = CString(bytes.c_str(), (int)bytes.size());
    return TRUE;
}

// The document as Big5 text with its declaration, one element a line.
BOOL DocumentText(CXTPPropExchangeXMLNode& doc, std::string& text)
{
    IXMLDOMElement* pRoot = doc.GetElement();
    IXMLDOMDocument* pDoc = NULL;
    if (pRoot == NULL || FAILED(pRoot->get_ownerDocument(&pDoc)) || pDoc == NULL)
        return FALSE;
    const BOOL bOk = ovkXmlGetText(pDoc, text) == 1;
    // get_ownerDocument hands over a reference, which must be released whether or not the text
    // could be made.
    pDoc->Release();
    return bOk;
}

// An order's properties as one text, the same however its element was written.
std::string OrderKey(CXTPPropExchangeXMLNode* pNode)
{
    // Loading the element into a COrder and writing that to a fresh node evens out differences in
    // how the element was stored. Two elements with equal properties then give equal keys, which
    // keepUnlisted relies on for counting copies.
    COrder order;
    const BOOL bLoading = pNode->IsLoading();
    pNode->SetLoading(TRUE);
    order.DoPropExchange(pNode);
    pNode->SetLoading(bLoading);
    CXTPPropExchangeXMLNode node(FALSE, NULL, TAG_Order);
    order.DoPropExchange(&node);
    CString strXml;
    node.GetXML(strXml);
    return std::string((LPCTSTR)strXml, (size_t)strXml.GetLength());
}

// The names of the root's child elements, in document order, each once.
std::vector<CString> ChildNames(CXTPPropExchangeXMLNode& doc)
{
    std::vector<CString> names;
    IXMLDOMElement* pRoot = doc.GetElement();
    IXMLDOMNode* pChild = NULL;
    if (pRoot != NULL)
        pRoot->get_firstChild(&pChild);
    while (pChild != NULL)
    {
        BSTR bstrName = NULL;
        DOMNodeType type = NODE_INVALID;
        pChild->get_nodeType(&type);
        if (type == NODE_ELEMENT && SUCCEEDED(pChild->get_nodeName(&bstrName)) && bstrName != NULL)
        {
            const int cb = ::WideCharToMultiByte(950, 0, bstrName, -1, NULL, 0, NULL, NULL);
            CString strName;
            // The length includes the terminating null, so 1 means an empty name and 0 a failed
            // conversion; both leave strName empty and the child is passed over.
            if (cb > 1)
            {
                ::WideCharToMultiByte(950, 0, bstrName, -1, strName.GetBuffer(cb), cb, NULL, NULL);
                strName.ReleaseBuffer();
            }
            if (!strName.IsEmpty() && std::find(names.begin(), names.end(), strName) == names.end())
                names.push_back(strName);
        }
        ::SysFreeString(bstrName);
        IXMLDOMNode* pNext = NULL;
        pChild->get_nextSibling(&pNext);
        pChild->Release();
        pChild = pNext;
    }
    return names;
}

} // namespace

int ViewRemoveSections(CXTPPropExchangeXMLNode* pNode, LPCTSTR pszName)
{
    IXMLDOMElement* pElement = pNode != NULL ? pNode->GetElement() : NULL;
    if (pElement == NULL || pszName == NULL)
        return 0;
    // Element names arrive as wide strings, so the Big5 name is converted once and compared in
    // that form.
    const std::wstring strName = ovkBig5ToWide(pszName, strlen(pszName));
    std::vector<IXMLDOMNode*> found;
    IXMLDOMNode* pChild = NULL;
    pElement->get_firstChild(&pChild);
    while (pChild != NULL)
    {
        BSTR bstrName = NULL;
        DOMNodeType type = NODE_INVALID;
        pChild->get_nodeType(&type);
        if (type == NODE_ELEMENT && SUCCEEDED(pChild->get_nodeName(&bstrName)) && bstrName != NULL &&
            strName == std::wstring(bstrName, ::SysStringLen(bstrName)))
        {
            // The walk releases pChild below, so the list takes its own reference. Removal waits
            // until the walk is over, because a removed node no longer has a sibling to continue
            // from.
            pChild->AddRef();
            found.push_back(pChild);
        }
        ::SysFreeString(bstrName);
        IXMLDOMNode* pNext = NULL;
        pChild->get_nextSibling(&pNext);
        pChild->Release();
        pChild = pNext;
    }
    int nRemoved = 0;
    for (IXMLDOMNode* pNode : found)
    {
        IXMLDOMNode* pOut = NULL;
        if (SUCCEEDED(pElement->removeChild(pNode, &pOut)))
            ++nRemoved;
        // removeChild returns the node with a further reference in pOut, separate from the one
        // taken for the list; both must be released.
        if (pOut != NULL)
            pOut->Release();
        pNode->Release();
    }
    return nRemoved;
}

void SetPendingOrderFile(LPCTSTR pszPath)
{
    // NULL clears the path, which brings back the default one.
    g_strFile = pszPath != NULL ? pszPath : "";
}

CString GetPendingOrderFile()
{
    if (!g_strFile.IsEmpty())
        return g_strFile;
    return GetModuleFolder() + "\\" + kStoreFile;
}

BOOL HasPendingOrderService()
{
    return ActiveServiceWithAccounts() != NULL;
}

BOOL ExchangePendingOrders(CXTPPropExchangeXMLNode* pConfig, BOOL bLoad, ITradeAppProp* pMain)
{
    return bLoad ? RestorePendingOrders(pConfig, pMain) : SavePendingOrders(pConfig, pMain);
}

BOOL SavePendingOrders(CXTPPropExchangeXMLNode* pConfig, ITradeAppProp* pMain)
{
    const CTradeServiceOvt* pService = ActiveServiceWithAccounts();
    // Without a service there is no account list to tell shown orders from hidden ones, so the
    // function leaves before touching the store.
    if (pConfig == NULL || pService == NULL)
    {
        OvLog()(2).Write("SavePendingOrders: nothing written: %s\n",
                         pConfig == NULL ? "no configuration" : "no active service with accounts");
        return FALSE;
    }
    CXTPPropExchangeXMLNode doc(FALSE, NULL, TAG_KWConfig);
    if (doc.GetElement() == NULL)
        return FALSE;
    CXTPPropExchangeXMLNode previous(TRUE, NULL, TAG_KWConfig);
    CString strOld;
    // A missing file or an empty value just means there is nothing to carry over; the save goes on
    // with the views' lists alone.
    BOOL bPrevious = ReadStoredText(pMain, strOld) && !strOld.IsEmpty();
    if (bPrevious && !previous.LoadFromString(strOld))
    {
        OvLog()(2).Write("SavePendingOrders: the stored document is not readable; it is replaced by the views' lists\n");
        bPrevious = FALSE;
    }
    // The stored orders of accounts this service does not list were never shown, so they stay:
    // each as often as it was stored, less the copies the view's list holds already.
    auto keepUnlisted = [&](LPCTSTR pszKey, CXTPPropExchangeXMLNode* pOrders) {
        if (!bPrevious)
            return;
        NodePtr child = ReadSection(&previous, pszKey);
        NodePtr oldOrders = child != nullptr ? ReadSection(child.get(), TAG_Orders) : nullptr;
        if (oldOrders == nullptr)
            return;
        // Counts the copies per key in the view's list. If an order is stored three times and the
        // list holds it once, the first stored copy uses up that count and the other two are
        // appended, so three remain.
        std::map<std::string, int> inList;
        pOrders->ForEachSection(TAG_Order, [&](CXTPPropExchangeXMLNode* pOrder) {
            ++inList[OrderKey(pOrder)];
            return TRUE;
        });
        oldOrders->ForEachSection(TAG_Order, [&](CXTPPropExchangeXMLNode* pOrder) {
            COrder order;
            pOrder->SetLoading(TRUE);
            order.DoPropExchange(pOrder);
            // For a listed account the view's list is authoritative: an order the user removed
            // there must not return from the old document.
            if (IsListedAccount(pService, order.strAccountID))
                return TRUE;
            int& nHeld = inList[OrderKey(pOrder)];
            if (nHeld > 0)
                --nHeld;
            else
                pOrders->AppendSection(pOrder);
            return TRUE;
        });
    };
    std::vector<CString> written;
    WalkViews(pConfig, [&](CXTPPropExchangeXMLNode* pView, const CString& strKey) {
        // This blanks the templates in the caller's configuration itself, and they stay blank even
        // if the store cannot be written later.
        BlankTemplates(pView, 'N');
        NodePtr orders = ReadSection(pView, TAG_Orders);
        if (orders == nullptr)
            return;
        NodePtr child = NewSection(&doc, strKey);
        if (child == nullptr || !child->AppendSection(orders.get()))
            return;
        // Read back from the new document, so that the kept orders are added to the document's
        // list and not to the view's.
        NodePtr copied = ReadSection(child.get(), TAG_Orders);
        if (copied != nullptr)
            keepUnlisted(strKey, copied.get());
        // Only views whose list was copied are recorded. A view that left early above is missing
        // here, so the loop below carries its stored list over.
        written.push_back(strKey);
    });
    // The stored lists of views this configuration does not hold stay whole.
    if (bPrevious)
    {
        for (const CString& strKey : ChildNames(previous))
        {
            if (std::find(written.begin(), written.end(), strKey) != written.end())
                continue;
            NodePtr stored = ReadSection(&previous, strKey);
            if (stored != nullptr && doc.AppendSection(stored.get()))
                written.push_back(strKey);
        }
    }
    std::string text;
    // Failing here leaves the old store as it was, since nothing has been written yet.
    if (!DocumentText(doc, text))
    {
        OvLog()(2).Write("SavePendingOrders: the document has no text\n");
        return FALSE;
    }
    // Replaced whole: the registry value in one write, the file through a temporary file.
    BOOL bSaved;
    if (pMain != NULL)
        bSaved = pMain->SaveTradeAppProp(text.c_str());
    else
        bSaved = ovkSaveFileSafe(GetPendingOrderFile(), text.data(), text.size()) == 1;
    if (!bSaved)
        OvLog()(2).Write("SavePendingOrders: %s could not be written\n",
                         pMain != NULL ? "TradeAppProp" : (LPCTSTR)GetPendingOrderFile());
    return bSaved;
}

BOOL RestorePendingOrders(CXTPPropExchangeXMLNode* pConfig, ITradeAppProp* pMain)
{
    const CTradeServiceOvt* pService = ActiveServiceWithAccounts();
    if (pConfig == NULL || pService == NULL)
        return FALSE;
    CXTPPropExchangeXMLNode doc(TRUE, NULL, TAG_KWConfig);
    CString strText;
    if (!ReadStoredText(pMain, strText))
        return FALSE;
    if (strText.IsEmpty())
        return FALSE;
    // The configuration is still untouched up to this point, so each FALSE return leaves the views
    // and their templates as they were.
    if (!doc.LoadFromString(strText))
    {
        OvLog()(2).Write("RestorePendingOrders: the stored document is not readable\n");
        return FALSE;
    }
    // Restoring gives the blank templates the default side from DealMgr, where saving uses 'N'.
    const char cSide = (char)DealMgr.GetTradeDefault('S');
    WalkViews(pConfig, [&](CXTPPropExchangeXMLNode* pView, const CString& strKey) {
        BlankTemplates(pView, cSide);
        NodePtr child = ReadSection(&doc, strKey);
        // The templates are blanked in any case, but a view the store does not know keeps its
        // list, and a view without a list is not given one.
        if (child == nullptr || !pView->IsSectionExists(TAG_Orders))
            return;
        // The stored list replaces the view's list instead of being merged into it, so restoring
        // twice does not double the orders.
        ViewRemoveSections(pView, TAG_Orders);
        NodePtr orders = NewSection(pView, TAG_Orders);
        NodePtr stored = ReadSection(child.get(), TAG_Orders);
        if (orders == nullptr || stored == nullptr)
            return;
        stored->ForEachSection(TAG_Order, [&](CXTPPropExchangeXMLNode* pStored) {
            COrder order;
            pStored->SetLoading(TRUE);
            order.DoPropExchange(pStored);
            // Once per order, however often the service lists its account.
            if (!IsListedAccount(pService, order.strAccountID))
                return TRUE;
            // Side, type, price and volume are reset while the other loaded properties, such as
            // the account, are kept: an order stored with price 25.5 and volume 3 comes back with
            // 0 for both.
            order.cSide = 'N';
            order.nOrderType = 0;
            order.dPrice = 0;
            order.strPrice.Empty();
            order.nVolume = 0;
            NodePtr node = NewSection(orders.get(), TAG_Order);
            if (node != nullptr)
            {
                // NewSection returned the node in loading mode; without this switch DoPropExchange
                // would read from the empty node instead of writing the order.
                node->SetLoading(FALSE);
                order.DoPropExchange(node.get());
            }
            return TRUE;
        });
    });
    // TRUE means the document was read and the views were walked, not that an order was restored.
    return TRUE;
}
