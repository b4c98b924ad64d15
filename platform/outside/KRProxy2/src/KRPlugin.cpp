/*
 * Loads a plug-in module from the program's folder, sends it requests as lists of texts and reads
 * the XML document it returns. The free functions find the route of a request and lay out its
 * texts in the order the plug-in expects. CKRPlugin::Open must succeed before Request can work,
 * and Close ends the use. All CKRPlugin objects share one lock and the note of which of them
 * started the plug-in last; Request starts it again when that was another one, then has
 * KRReadPluginResult fill the result.
 */
#include "KRPlugin.h"

#include <objbase.h>

#include <ITSPlugin.h>
#include <ovkXml.h>

#include <cstdlib>
#include <cstring>

namespace {

// The module's exported entry. Open accepts it only when it returns 1 and hands over an object.
typedef int(__cdecl* GetTSObjectProc)(ITSPlugin**);

// One plug-in object per module: every call goes through one lock, and a user whose document is
// not the one the plug-in was last started with starts it again.
CRITICAL_SECTION& PluginCallLock()
{
    static CRITICAL_SECTION cs;
    // The comma expression sets up the section exactly once, on the first call; initialisation of
    // a local static is thread-safe.
    static const bool bInit = (::InitializeCriticalSection(&cs), true);
    (void)bInit;
    return cs;
}
// Read and written only while the lock is held. NULL means that nobody has the plug-in started, or
// that the last start failed.
const CKRPlugin* g_pLastStarted = NULL;

// A text list of the plug-in over texts that live as long as it is used.
struct CTextList
{
    // list.texts points into this vector, and its entries point into the caller's strings, so
    // neither may change while the list is in use. A copied object's list would still point into
    // the original's vector.
    std::vector<const char*> pointers;
    TSTextList list = {0, NULL};
    explicit CTextList(const std::vector<std::string>& texts)
    {
        for (const std::string& text : texts)
            pointers.push_back(text.c_str());
        list.count = (int32_t)pointers.size();
        list.texts = pointers.empty() ? NULL : pointers.data();
    }
};

// Converts to code page 950 (Big5). The first call measures and the second fills. The length comes
// from the BSTR itself, so no terminator is counted; NULL gives an empty text.
std::string Narrow(BSTR bstr)
{
    if (bstr == NULL)
        return std::string();
    const int nWide = (int)::SysStringLen(bstr);
    const int n = ::WideCharToMultiByte(950, 0, bstr, nWide, NULL, 0, NULL, NULL);
    std::string out(n > 0 ? (size_t)n : 0, '\0');
    if (n > 0)
        ::WideCharToMultiByte(950, 0, bstr, nWide, &out[0], n, NULL, NULL);
    return out;
}

// Gives the text of the first node at the path, or an empty text when there is none or the read
// fails.
std::string NodeText(IXMLDOMNode* pParent, const wchar_t* pszPath)
{
    std::string text;
    IXMLDOMNode* pNode = NULL;
    BSTR path = ::SysAllocString(pszPath);
    // selectSingleNode returns S_FALSE when nothing matches, which SUCCEEDED would accept, hence
    // the comparison with S_OK.
    if (pParent->selectSingleNode(path, &pNode) == S_OK && pNode != NULL)
    {
        BSTR value = NULL;
        if (SUCCEEDED(pNode->get_text(&value)))
            text = Narrow(value);
        ::SysFreeString(value);
        pNode->Release();
    }
    ::SysFreeString(path);
    return text;
}

// The element children of a node, in order (each a reference the caller releases).
std::vector<IXMLDOMNode*> Elements(IXMLDOMNode* pNode, size_t nMax)
{
    std::vector<IXMLDOMNode*> out;
    IXMLDOMNode* pChild = NULL;
    pNode->get_firstChild(&pChild);
    while (pChild != NULL)
    {
        DOMNodeType type = NODE_INVALID;
        pChild->get_nodeType(&type);
        IXMLDOMNode* pNext = NULL;
        // The next sibling is fetched before the child may be released. It stays NULL if the call
        // fails, which ends the walk.
        pChild->get_nextSibling(&pNext);
        // Once nMax is reached the walk still runs to the end, releasing the remaining children.
        // Text and comment nodes are never returned.
        if (type == NODE_ELEMENT && out.size() < nMax)
            out.push_back(pChild);
        else
            pChild->Release();
        pChild = pNext;
    }
    return out;
}

// The XML of the node at the path ("" when there is none).
std::string NodeXml(IXMLDOMNode* pParent, const wchar_t* pszPath)
{
    std::string text;
    IXMLDOMNode* pNode = NULL;
    BSTR path = ::SysAllocString(pszPath);
    if (pParent->selectSingleNode(path, &pNode) == S_OK && pNode != NULL)
    {
        BSTR value = NULL;
        // Unlike get_text, this keeps the markup, the node's own tag included.
        if (SUCCEEDED(pNode->get_xml(&value)))
            text = Narrow(value);
        ::SysFreeString(value);
        pNode->Release();
    }
    ::SysFreeString(path);
    return text;
}

} // namespace

// Returns the first match as a pointer into the route table, so the caller must not free it; NULL
// when the request has no route.
const KRPluginRoute* KRFindPluginRoute(int nRequest)
{
    for (const KRPluginRoute& route : KRP_PLUGIN_ROUTES)
        if (route.nRequest == nRequest)
            return &route;
    return NULL;
}

// The order is the plug-in's user list and must not change. The last text is the password, so
// callers wipe the list with KRWipeTexts after the call.
void KRPluginUserTexts(const KRP_ACCOUNT_BLOCK& block, std::vector<std::string>& texts)
{
    texts = {KRGetText(block.szTradeID), KRGetText(block.szAccountID), KRGetText(block.szSession),
             KRGetText(block.szText1684), KRGetText(block.szPassword)};
}

// Overwrites the characters but keeps the number and length of the texts. SecureZeroMemory is used
// because the compiler may drop a plain memset of memory that is not read again.
void KRWipeTexts(std::vector<std::string>& texts)
{
    for (std::string& text : texts)
        if (!text.empty())
            ::SecureZeroMemory(&text[0], text.size());
}

// Keeps the fields in their stored order, so the KRP_ORDER_ constants serve as indexes into the
// list.
void KRPluginOrderTexts(const KRP_ORDER_INFO& info, std::vector<std::string>& texts)
{
    texts.clear();
    for (const char* pszField : info.szField)
        texts.push_back(KRGetText(pszField, KRP_ORDER_FIELD_SIZE));
}

// Rearranges the fields into the Hong Kong order request's sequence. The currency is kept outside
// szField and comes last, as the eighth text.
void KRPluginHKOrderTexts(const KRP_ORDER_INFO& info, std::vector<std::string>& texts)
{
    std::vector<std::string> order;
    KRPluginOrderTexts(info, order);
    texts = {order[KRP_ORDER_REF],   order[KRP_ORDER_TT], order[KRP_ORDER_VOLUME], order[KRP_ORDER_SIDE],
             order[KRP_ORDER_SYMBOL], order[KRP_ORDER_PT], order[KRP_ORDER_PRICE],
             KRGetText(info.szCurrency, sizeof(info.szCurrency))};
}

// Builds one of three positional layouts: 12 texts for a Hong Kong cancellation, the last three
// empty, 8 for another cancellation, and 9 for every other action. The volume's place differs
// among them, so the lists cannot be interchanged.
void KRPluginOrderActionTexts(const KRP_ORDER_ACTION_INFO& info, std::vector<std::string>& texts)
{
    std::vector<std::string> order;
    KRPluginOrderTexts(info.order, order);
    const std::string strOrderNo = KRGetText(info.szOrderNo, KRP_ORDER_FIELD_SIZE);
    if (info.nAction == KRP_ACTION_CANCEL_HK)
        texts = {strOrderNo,
                 order[KRP_ORDER_REF],
                 order[KRP_ORDER_TT],
                 order[KRP_ORDER_SYMBOL],
                 order[KRP_ORDER_VOLUME],
                 order[KRP_ORDER_SIDE],
                 order[KRP_ORDER_OT],
                 order[KRP_ORDER_PT],
                 order[KRP_ORDER_PRICE],
                 std::string(),
                 std::string(),
                 std::string()};
    else if (info.nAction == KRP_ACTION_CANCEL)
        texts = {strOrderNo,
                 order[KRP_ORDER_TT],
                 order[KRP_ORDER_SYMBOL],
                 order[KRP_ORDER_OT],
                 order[KRP_ORDER_VOLUME],
                 order[KRP_ORDER_PT],
                 order[KRP_ORDER_PRICE],
                 order[KRP_ORDER_SIDE]};
    else
        texts = {strOrderNo,
                 order[KRP_ORDER_TT],
                 order[KRP_ORDER_SYMBOL],
                 order[KRP_ORDER_OT],
                 order[KRP_ORDER_PT],
                 order[KRP_ORDER_PRICE],
                 order[KRP_ORDER_SIDE],
                 order[KRP_ORDER_COND],
                 order[KRP_ORDER_VOLUME]};
}

// Accepts two kinds of root element: "Result", which must have a Code attribute, and "Request", a
// follow-up to be sent. NULL, unreadable XML, another root or a Result without Code gives FALSE
// and leaves the result at its defaults.
BOOL KRReadPluginResult(const char* pszDocument, KRPluginResult& result)
{
    result = KRPluginResult();
    if (pszDocument == NULL)
        return FALSE;
    IXMLDOMDocument* pDoc = NULL;
    if (FAILED(ovkXmlCreate(&pDoc)) || pDoc == NULL)
        return FALSE;
    BOOL bRead = FALSE;
    IXMLDOMElement* pRoot = NULL;
    if (ovkXmlLoadText(pDoc, pszDocument, -1, OVKXML_OUTSIDE_TEXT) && pDoc->get_documentElement(&pRoot) == S_OK &&
        pRoot != NULL)
    {
        BSTR name = NULL;
        pRoot->get_nodeName(&name);
        const bool bResult = Narrow(name) == "Result";
        const bool bFollowUp = Narrow(name) == "Request";
        ::SysFreeString(name);
        if (bFollowUp)
        {
            // A follow-up request: its function (SubCmd) and its parameter values.
            bRead = TRUE;
            result.bFollowUp = TRUE;
            VARIANT sub;
            ::VariantInit(&sub);
            BSTR subName = ::SysAllocString(L"SubCmd");
            // The type is checked before bstrVal is used, since a missing attribute leaves no
            // string in the variant. nFollowFunction then keeps its default, though the document
            // still counts as read.
            if (pRoot->getAttribute(subName, &sub) == S_OK && sub.vt == VT_BSTR)
                result.nFollowFunction = _wtoi(sub.bstrVal);
            ::SysFreeString(subName);
            ::VariantClear(&sub);
            IXMLDOMNode* pParams = NULL;
            BSTR params = ::SysAllocString(L"ParametersArray/Parameters");
            if (pRoot->selectSingleNode(params, &pParams) == S_OK && pParams != NULL)
            {
                for (IXMLDOMNode* pValue : Elements(pParams, KRP_MAX_FIELDS))
                {
                    BSTR value = NULL;
                    pValue->get_text(&value);
                    // An empty element still adds an empty text, so the later values keep their
                    // positions.
                    result.followValues.push_back(Narrow(value));
                    ::SysFreeString(value);
                    pValue->Release();
                }
                pParams->Release();
            }
            ::SysFreeString(params);
        }
        VARIANT code;
        ::VariantInit(&code);
        BSTR attr = ::SysAllocString(L"Code");
        // bResult is tested first, so a follow-up's root is not searched for a Code.
        if (bResult && pRoot->getAttribute(attr, &code) == S_OK && code.vt == VT_BSTR)
        {
            bRead = TRUE;
            result.nCode = _wtoi(code.bstrVal);
            result.strErrorCode = NodeText(pRoot, L"Error/ErrCode");
            result.strDescription = NodeText(pRoot, L"Error/Desc");
            result.strServerTime = NodeText(pRoot, L"Data/ServerTime");
            result.strInfo = NodeXml(pRoot, L"Data/Info");
            // Takes the first Msg attribute of a Data element at any depth below Info.
            result.strInfoMessage = NodeText(pRoot, L"Data/Info//Data/@Msg");
            IXMLDOMNode* pSummary = NULL;
            BSTR summary = ::SysAllocString(L"Data/Summary");
            if (pRoot->selectSingleNode(summary, &pSummary) == S_OK && pSummary != NULL)
            {
                for (IXMLDOMNode* pField : Elements(pSummary, KRP_MAX_FIELDS))
                {
                    BSTR value = NULL;
                    pField->get_text(&value);
                    result.summary.push_back(Narrow(value));
                    ::SysFreeString(value);
                    pField->Release();
                }
                pSummary->Release();
            }
            ::SysFreeString(summary);
            IXMLDOMNode* pRecords = NULL;
            BSTR path = ::SysAllocString(L"Data/Records");
            if (pRoot->selectSingleNode(path, &pRecords) == S_OK && pRecords != NULL)
            {
                // Elements limits both the records and the fields of each; what exceeds the limits
                // is dropped without an error. Empty fields keep their place, as the readers go by
                // position.
                for (IXMLDOMNode* pRecord : Elements(pRecords, KRP_MAX_RECORDS))
                {
                    std::vector<std::string> fields;
                    for (IXMLDOMNode* pField : Elements(pRecord, KRP_MAX_FIELDS))
                    {
                        BSTR value = NULL;
                        pField->get_text(&value);
                        fields.push_back(Narrow(value));
                        ::SysFreeString(value);
                        pField->Release();
                    }
                    result.records.push_back(fields);
                    pRecord->Release();
                }
                pRecords->Release();
            }
            ::SysFreeString(path);
        }
        ::SysFreeString(attr);
        ::VariantClear(&code);
        // Reached for any root element, whichever branch ran, so the reference is given back on
        // every path.
        pRoot->Release();
    }
    pDoc->Release();
    return bRead;
}

CKRPlugin::CKRPlugin() {}

CKRPlugin::~CKRPlugin()
{
    Close();
}

// Refuses separators and the drive colon, so the name cannot lead out of the folder Open puts
// before it: "x.dll" passes, "..\x.dll" and "C:x.dll" do not.
BOOL CKRPlugin::IsBareFileName(const std::string& strFile)
{
    return !strFile.empty() && strFile.find_first_of("\\/:") == std::string::npos && strFile != "." &&
           strFile != "..";
}

BOOL CKRPlugin::Open(const std::string& strFile, const std::string& strInitDocument)
{
    // Closes first, so after a failed Open the object holds no plug-in at all, not the earlier
    // one.
    Close();
    const std::string strFolder = KRGetProgramFolder();
    if (!IsBareFileName(strFile) || strFolder.empty())
        return FALSE;
    // The program's folder only: the full path, with its own folder searched for what it needs.
    HMODULE hModule = ::LoadLibraryExA((strFolder + strFile).c_str(), NULL, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (hModule == NULL)
        return FALSE;
    GetTSObjectProc pfnGet = (GetTSObjectProc)(void*)::GetProcAddress(hModule, "GetTSObject");
    ITSPlugin* pPlugin = NULL;
    // On failure the module is unloaded and the members stay NULL, which makes Request return
    // FALSE.
    if (pfnGet == NULL || pfnGet(&pPlugin) != 1 || pPlugin == NULL)
    {
        ::FreeLibrary(hModule);
        return FALSE;
    }
    m_hModule = hModule;
    m_pPlugin = pPlugin;
    // Only stored here: the plug-in is started by the first Request, so a document it refuses
    // shows up there and not in Open.
    m_strInitDocument = strInitDocument;
    return TRUE;
}

// May be called repeatedly, as without a plug-in it returns at once. The order matters: the
// object's code lives in the module, so its Close has to run before FreeLibrary.
void CKRPlugin::Close()
{
    if (m_pPlugin == NULL)
        return;
    ::EnterCriticalSection(&PluginCallLock());
    // Only the object that started the plug-in last may stop it; otherwise closing one user would
    // stop the plug-in under another.
    if (g_pLastStarted == this)
    {
        m_pPlugin->Close();
        g_pLastStarted = NULL;
    }
    ::LeaveCriticalSection(&PluginCallLock());
    m_pPlugin = NULL;
    ::FreeLibrary(m_hModule);
    m_hModule = NULL;
}

// TRUE means that a document came back and could be read; whether the request itself succeeded is
// told by result.nCode.
BOOL CKRPlugin::Request(int nMarket, int nFunction, const std::vector<std::string>& user,
                        const std::vector<std::string>& signature,
                        const std::vector<std::vector<std::string>>& params, KRPluginResult& result)
{
    result = KRPluginResult();
    if (m_pPlugin == NULL)
        return FALSE;
    // The plug-in reads and writes its documents through MSXML.
    const HRESULT hrCom = ::CoInitializeEx(NULL, COINIT_MULTITHREADED);
    const CTextList userList(user);
    const CTextList signatureList(signature);
    std::vector<CTextList> records;
    // records owns the pointer arrays and recordLists only refers to them, so both must live until
    // the plug-in has returned.
    records.reserve(params.size());
    for (const std::vector<std::string>& record : params)
        records.emplace_back(record);
    std::vector<TSTextList> recordLists;
    for (const CTextList& record : records)
        recordLists.push_back(record.list);
    const TSRecordList paramList = {(int32_t)recordLists.size(), recordLists.empty() ? NULL : recordLists.data()};
    // Stays NULL when the start fails or the plug-in writes no document; both end in FALSE.
    char* pszOut = NULL;
    BOOL bStarted = TRUE;
    ::EnterCriticalSection(&PluginCallLock());
    if (g_pLastStarted != this)
    {
        // Requests by users A, A, B, A start the plug-in three times: for the first A, for B and
        // for the last A. After a failed start the note is NULL, so the next request tries again.
        bStarted = m_pPlugin->Init(m_strInitDocument.c_str()) == 1;
        g_pLastStarted = bStarted ? this : NULL;
    }
    // The start check and the request share one hold of the lock; otherwise another user could
    // start the plug-in with its own document in between.
    if (bStarted)
        m_pPlugin->Request(nMarket, nFunction, &userList.list, &signatureList.list, &paramList, &pszOut);
    ::LeaveCriticalSection(&PluginCallLock());
    BOOL bRead = FALSE;
    if (pszOut != NULL)
    {
        // Read before the wipe below; the result keeps its own copies of the texts, so the
        // document can be freed.
        bRead = KRReadPluginResult(pszOut, result);
        // The document may hold the account's texts.
        ::SecureZeroMemory(pszOut, strlen(pszOut));
        ::CoTaskMemFree(pszOut);
    }
    // Only a successful CoInitializeEx, S_FALSE included, may be balanced. It fails when the
    // thread already uses another COM mode, and uninitialising then would undo someone else's
    // call.
    if (SUCCEEDED(hrCom))
        ::CoUninitialize();
    return bRead;
}
