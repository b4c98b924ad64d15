/*
 * Provides two views built around an embedded browser control: a plain host that sizes and prints
 * its control, and a page view driven by quote data. For the latter, UpdateView opens a key and
 * reads the record that names the page and its info data, then ReloadData turns the info XML into
 * the displayed HTML and writes the page rows into its elements. Data and login notices trigger
 * both steps again. If the info data is not there yet, the view waits in a nested message loop, so
 * notices can change the key and the parsed values in the middle of a load.
 */
#include "ModuleViews.h"

#include "ColorSet.h"
#include "HtmlPage.h"
#include "PageFrame.h"
#include "QuoteDataMgr.h"
#include "QuoteNotice.h"
#include "ovDoc.h"
#include "ovSymbol.h"
#include "ovViewPrint.h"

#include <msxml2.h>
#include <exdisp.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

IMPLEMENT_DYNCREATE(CHtmlHostViewWnd, CChildViewWnd)
IMPLEMENT_DYNCREATE(CFixViewWnd, CTextViewWnd)

namespace {
// ON_REGISTERED_MESSAGE stores the address of this variable in the message map, so it must be a
// variable with static lifetime and not a constant.
UINT s_nSelfPrint = GetSelfPrintMessage();
}

BEGIN_MESSAGE_MAP(CHtmlHostViewWnd, CChildViewWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_REGISTERED_MESSAGE(s_nSelfPrint, OnSelfPrint)
END_MESSAGE_MAP()

int CHtmlHostViewWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CChildViewWnd::OnCreate(lpcs) == -1)
        return -1;
    CRect rc;
    GetClientRect(&rc);
    return m_wndHtml.Create(NULL, WS_CHILD | WS_VISIBLE, rc, this, IDC_HTML) ? 0 : -1;
}

void CHtmlHostViewWnd::OnSize(UINT nType, int cx, int cy)
{
    CChildViewWnd::OnSize(nType, cx, cy);
    // A size message can arrive during creation, before the control has its window.
    if (m_wndHtml.GetSafeHwnd() != NULL)
        m_wndHtml.MoveWindow(0, 0, cx, cy);
}

LRESULT CHtmlHostViewWnd::OnSelfPrint(WPARAM wParam, LPARAM)
{
    return m_wndHtml.PrintPage(wParam != 0);
}

// ---------------------------------------------------------------------------------------------
// The fixed-page view

namespace {

const UINT kLoginNotify = 0x46E;
const UINT kInitialPage = 37002;
const int kFirstPageRecord = 201;
const int kLastPageRecord = 300;
// The symbols an exchange's symbol change names: 1 to 10, in 15-character slots.
const int kMaxChangedSymbols = 10;
const int kSymbolSlot = 15;
// Where a symbol record keeps the symbol's name.
const int kSymbolInfoNameAt = 34;
const int kSymbolInfoNameSize = 48;

const CLSID kClsidDomDocument30 = {0xF5078F32, 0xC551, 0x11D3, {0x89, 0xB9, 0x00, 0x00, 0xF8, 0x1F, 0xE2, 0x21}};
const IID kIidDomDocument2 = {0x2933BF95, 0x7B36, 0x11D2, {0xB2, 0x0E, 0x00, 0xC0, 0x4F, 0x98, 0x3E, 0x60}};

// Calls a member by name through IDispatch: the name is resolved to an ID, then invoked. pArgs
// must hold the arguments in reverse order, last one first, as IDispatch expects. The caller keeps
// ownership of the arguments and clears the result.
HRESULT InvokeDisp(IDispatch* pDisp, LPCWSTR pszName, WORD wFlags, VARIANT* pArgs, UINT nArgs, VARIANT* pResult)
{
    if (pDisp == NULL)
        return E_POINTER;
    DISPID id = DISPID_UNKNOWN;
    LPOLESTR name = const_cast<LPOLESTR>(pszName);
    HRESULT hr = pDisp->GetIDsOfNames(IID_NULL, &name, 1, LOCALE_USER_DEFAULT, &id);
    if (FAILED(hr))
        return hr;
    DISPID put = DISPID_PROPERTYPUT;
    DISPPARAMS params = {pArgs, NULL, nArgs, 0};
    // A property put has to pass its value as the named argument DISPID_PROPERTYPUT; without it
    // Invoke rejects the call.
    if (wFlags == DISPATCH_PROPERTYPUT)
    {
        params.rgdispidNamedArgs = &put;
        params.cNamedArgs = 1;
    }
    return pDisp->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, wFlags, &params, pResult, NULL, NULL);
}

HRESULT PutText(IDispatch* pDisp, LPCWSTR pszName, const CString& strValue)
{
    VARIANT v;
    ::VariantInit(&v);
    V_VT(&v) = VT_BSTR;
    // The variant owns the allocated string, and VariantClear below frees it.
    V_BSTR(&v) = strValue.AllocSysString();
    const HRESULT hr = InvokeDisp(pDisp, pszName, DISPATCH_PROPERTYPUT, &v, 1, NULL);
    ::VariantClear(&v);
    return hr;
}

} // namespace

BEGIN_MESSAGE_MAP(CFixViewWnd, CTextViewWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_TIMER()
    ON_MESSAGE(KN_NOTIFY_MESSAGE, OnDataNotify)
    ON_MESSAGE(kLoginNotify, OnLoginNotify)
    ON_REGISTERED_MESSAGE(s_nSelfPrint, OnSelfPrint)
    ON_COMMAND_RANGE(CFontSetting::CmdLargerFont, CFontSetting::CmdDefaultFont, OnFontSize)
    ON_UPDATE_COMMAND_UI_RANGE(CFontSetting::CmdLargerFont, CFontSetting::CmdDefaultFont, OnUpdateFontSize)
END_MESSAGE_MAP()

void CFixViewWnd::CPageHtmlCtrl::OnDocumentComplete(LPCTSTR lpszURL)
{
    COVHtmlCtrl::OnDocumentComplete(lpszURL);
    // The pointer is null once the owner's destructor has begun, so a late completion event goes
    // no further than the base class.
    if (m_pOwner != nullptr)
        m_pOwner->OnDocumentComplete();
}

CFixViewWnd::CFixViewWnd()
    : m_pBrowser(NULL), m_pDocument(NULL), m_nPageOrdinal(0), m_attr(), m_bTimeOut(FALSE), m_bWaiting(FALSE)
{
    m_html.m_pOwner = this;
    m_strInitPage.LoadString(kInitialPage);
    memset(m_record, 0xFF, sizeof(m_record));
    // -1 marks a value that no page record has supplied; ParseFixPageAttr and ReadInfoData both
    // test for it.
    for (int& n : m_nValues)
        n = -1;
    m_font.ResetSize();
}

CFixViewWnd::~CFixViewWnd()
{
    m_html.m_pOwner = nullptr;
    delete m_pStockKey;
    m_pStockKey = NULL;
}

CString CFixViewWnd::GetLoadingPage()
{
    return "<html><body class=\"t01\"><center><font style='font-size:32px'>讀取設定檔</center></body></html>";
}

int CFixViewWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    // A key that was set before creation wins over the one in the document's link.
    if (m_strKey.IsEmpty())
    {
        if (CovDoc* pDoc = GetDocument())
        {
            m_strKey = pDoc->GetLinkQuery();
            m_strKey.Trim();
        }
    }
    if (CTextViewWnd::OnCreate(lpcs) == -1)
        return -1;
    // If a key is already open at this point, the placeholder page is not needed. Otherwise
    // ShowHtml below requires m_pDocument, so creation fails unless InitView has run by then.
    if (m_pStockKey != NULL)
        return 0;
    const CString strPage = !m_strInitPage.IsEmpty() ? m_strInitPage : GetLoadingPage();
    return ShowHtml(strPage) && Refresh() ? 0 : -1;
}

// Creates the browser control and obtains its document. The order matters: a blank page is loaded
// and waited for before get_Document, since the document is only usable once a page exists. On
// failure the pointers gained so far stay set, and TermView can release them.
BOOL CFixViewWnd::InitView()
{
    CRect rc;
    GetClientRect(&rc);
    CColorSet* pColors = GetFrameColorSet(this);
    if (!m_html.Create(rc, this, IDC_HTML, 3, pColors != NULL ? pColors->GetStyle() : 0, WS_CHILD | WS_VISIBLE))
        return FALSE;
    m_html.SetContextMenu(0);
    m_html.Set3DBorder(1);
    m_html.UseHostUIHander(1);
    m_pBrowser = m_html.GetIWebBrowser2();
    if (m_pBrowser == NULL)
        return FALSE;
    // The view holds its own reference, which TermView gives back. The document pointer needs no
    // AddRef because get_Document already returns a counted one.
    m_pBrowser->AddRef();
    m_pBrowser->put_RegisterAsDropTarget(VARIANT_FALSE);
    if (!m_html.Navigate2("about:blank", navNoHistory | navNoReadFromCache | navNoWriteToCache))
        return FALSE;
    if (m_html.WaitForDocComplete(kWaitMillis) != 0)
        return FALSE;
    m_html.SetNoFocus(1);
    m_html.SetNoKeyDown(1);
    return SUCCEEDED(m_pBrowser->get_Document(&m_pDocument)) && m_pDocument != NULL;
}

// Copes with a partly initialised view, since each pointer and the window are tested separately.
// The interfaces are released before the control's window is destroyed, and the nulled pointers
// make a second call harmless.
void CFixViewWnd::TermView()
{
    if (m_pDocument != NULL)
    {
        m_pDocument->Release();
        m_pDocument = NULL;
    }
    if (m_pBrowser != NULL)
    {
        m_pBrowser->Release();
        m_pBrowser = NULL;
    }
    if (m_html.GetSafeHwnd() != NULL)
        m_html.DestroyWindow();
}

// Puts the current font size into the frame's style sheet, which is why a font change only takes
// effect through Refresh.
CString CFixViewWnd::BuildStyleSheet()
{
    CColorSet* pColors = GetFrameColorSet(this);
    return FillFontSizeMarkers(pColors != NULL ? pColors->GetStyleSheet() : CString(), m_font.GetSize());
}

// Rebuilds the page from the body now in the browser, so row texts already written stay in place.
// The style sheet is added to m_strPageHead only for output and never stored there, so repeated
// refreshes do not pile up style sheets.
BOOL CFixViewWnd::Refresh()
{
    if (m_html.GetSafeHwnd() == NULL)
        return FALSE;
    CString strBody;
    m_html.GetHtmlBody(strBody);
    m_html.SetHTML(WrapHtml(m_strPageHead + BuildStyleSheet(), strBody), 1);
    CColorSet* pColors = GetFrameColorSet(this);
    m_html.SetScrollBarColor(pColors != NULL ? pColors->GetStyle() : 0);
    return TRUE;
}

BOOL CFixViewWnd::ShowHtml(const CString& strHtml)
{
    if (m_pDocument == NULL || strHtml.IsEmpty())
        return FALSE;
    // The browser parses the page first, and its head and body are then read back separately. The
    // head is kept for Refresh, which adds the style sheet to it.
    m_html.SetHTML(strHtml, 1);
    m_strPageHead.Empty();
    m_html.GetHtmlHeadContent(m_strPageHead);
    CString strBody;
    m_html.GetHtmlBody(strBody);
    m_html.SetHTML(WrapHtml(m_strPageHead, strBody), 1);
    return TRUE;
}

// Replaces the open key with a new one for m_strKey. ParseFixPageAttr needs m_pStockKey already
// set, because it asks the key for the page's attributes, and it yields the page number and info
// data number that the registrations below use.
BOOL CFixViewWnd::UpdateView()
{
    ReleaseView();
    CQuoteDataMgr* pMgr = GetQuoteDataMgr();
    if (m_strKey.IsEmpty() || pMgr == NULL || !pMgr->CreateFixPageKey(m_strKey, &m_pStockKey) || m_pStockKey == NULL)
        return FALSE;
    std::vector<OVExtendAttr> records;
    BOOL bOk = m_pStockKey->ReadExtendAttr(records) && !records.empty() && ParseFixPageAttr(records);
    if (bOk && m_nValues[2] > 0)
        bOk = CStockKey::AddInfoData(m_nValues[2]);
    if (!bOk)
    {
        // A key without its page record is no page: the view waits for the symbol again.
        delete m_pStockKey;
        m_pStockKey = NULL;
        return FALSE;
    }
    m_pStockKey->AddFixPage(m_nValues[1], 1);
    return TRUE;
}

// Undoes the registrations of UpdateView. The page has to be removed before the key is deleted,
// because the call goes through the key; a null key means that there is nothing to undo.
void CFixViewWnd::ReleaseView()
{
    if (m_pStockKey == NULL)
        return;
    m_pStockKey->RemoveFixPage(m_nValues[1]);
    delete m_pStockKey;
    m_pStockKey = NULL;
    if (m_nValues[2] > 0)
        CStockKey::RemoveInfoData(m_nValues[2]);
}

void CFixViewWnd::ClearData()
{
    if (m_pStockKey != NULL)
        m_pStockKey->UpdateData(1);
}

// Picks record number m_nPageOrdinal, counting from zero and only those with an ID from 201 to
// 300. Its text holds attributes separated by spaces: V1="12" V2="7" sets m_nValues[1] to 12, the
// page number, and m_nValues[2] to 7, the info data number.
BOOL CFixViewWnd::ParseFixPageAttr(const std::vector<OVExtendAttr>& records)
{
    const int nCount = (int)records.size();
    if (nCount <= 0 || m_nPageOrdinal >= nCount)
        return FALSE;
    const OVExtendAttr* pRecord = NULL;
    int nOrdinal = 0;
    for (const OVExtendAttr& r : records)
    {
        if (r.nID < kFirstPageRecord || r.nID > kLastPageRecord)
            continue;
        if (nOrdinal++ == m_nPageOrdinal)
        {
            pRecord = &r;
            break;
        }
    }
    if (pRecord == NULL)
        return FALSE;
    memcpy(m_record, pRecord, sizeof(m_record));
    // The extra byte guarantees a terminator for strtok_r even if the record's text fills its
    // whole field.
    char szText[sizeof(pRecord->szText) + 1] = {0};
    memcpy(szText, pRecord->szText, sizeof(pRecord->szText));
    static const char* const kKeys[5] = {"Type", "V1", "V2", "V3", "V4"};
    char* pContext = NULL;
    for (char* pToken = strtok_r(szText, " ", &pContext); pToken != NULL; pToken = strtok_r(NULL, " ", &pContext))
    {
        const char* pQuote = strchr(pToken, '"');
        if (pQuote == NULL)
            continue;
        for (int i = 0; i < 5; i++)
        {
            if (strstr(pToken, kKeys[i]) != NULL)
            {
                // atoi starts after the opening quote and stops at the closing one.
                m_nValues[i] = atoi(pQuote + 1);
                break;
            }
        }
    }
    // Without V1 there is no page to ask about. m_attr, filled here, supplies the row length and
    // row count for all later reads.
    return m_nValues[1] != -1 && m_pStockKey != NULL && m_pStockKey->GetFixPageAttr(m_nValues[1], &m_attr);
}

// Loads the page first and the rows second, because rows can only be written into elements that
// exist. Every path returns TRUE, so the result does not tell whether something was shown.
BOOL CFixViewWnd::ReloadData()
{
    if (!LoadInfoPage())
        return TRUE;
    // Tested after LoadInfoPage on purpose: its wait handles messages, and a notice may have
    // replaced or released the key meanwhile. Without a key, this pass tries to open one and
    // writes no rows.
    if (m_pStockKey == NULL)
    {
        UpdateView();
        return TRUE;
    }
    std::vector<BYTE> data;
    const int n = m_pStockKey->ReadFixPageField(m_nValues[1], 0, m_attr.nRows, data);
    if (n > 0)
        ShowFixPageRows(data.data(), n, m_attr.nRows, NULL);
    return TRUE;
}

BOOL CFixViewWnd::LoadInfoPage()
{
    CString strPage;
    return ReadInfoXml(strPage, TRUE) && ShowHtml(strPage) && Refresh();
}

BOOL CFixViewWnd::ReadInfoXml(CString& strOut, BOOL bWait)
{
    CString strData;
    strOut.Empty();
    return ReadInfoData(strData, bWait) && ParseInfoXml(strData, strOut) && !strOut.IsEmpty();
}

// Returns the info data at once if it is present. Otherwise, if bWait is set, it runs a nested
// message loop until a notice or the timer ends it. m_bWaiting blocks a second wait from inside
// that loop, so such a call simply returns FALSE.
BOOL CFixViewWnd::ReadInfoData(CString& strOut, BOOL bWait)
{
    strOut.Empty();
    if (m_nValues[2] < 0)
        return FALSE;
    if (CStockKey::GetInfoDataText(m_nValues[2], strOut))
        return TRUE;
    if (!bWait || m_bWaiting || m_hWnd == NULL)
        return FALSE;
    // Wait for the data (an info-data or exchange event wakes the loop) or for timer 1.
    m_bTimeOut = FALSE;
    SetTimer(kWaitTimer, kWaitMillis, NULL);
    m_bWaiting = TRUE;
    RunModalLoop(MLF_NOIDLEMSG);
    m_bWaiting = FALSE;
    KillTimer(kWaitTimer);
    // The window may have been destroyed while the loop handled messages.
    if (m_bTimeOut || m_hWnd == NULL)
        return FALSE;
    // Being woken does not prove that the data has arrived, so it is read again, using the number
    // that is current now.
    return CStockKey::GetInfoDataText(m_nValues[2], strOut);
}

// Extracts the text of the root's first child: <a><b>page</b><c>x</c></a> gives "page". Empty
// text, malformed XML or a root without children returns FALSE.
BOOL CFixViewWnd::ParseInfoXml(const CString& strText, CString& strOut)
{
    strOut.Empty();
    if (strText.IsEmpty())
        return FALSE;
    // No document type declarations: no entity of the text reaches outside it.
    CString strUpper(strText);
    // Upper-casing a copy lets the search find the declarations in any letter case.
    strUpper.MakeUpper();
    if (strUpper.Find("<!DOCTYPE") >= 0 || strUpper.Find("<!ENTITY") >= 0)
        return FALSE;
    IXMLDOMDocument2* pDoc = NULL;
    if (FAILED(::CoCreateInstance(kClsidDomDocument30, NULL, CLSCTX_INPROC_SERVER, kIidDomDocument2,
                                  (void**)&pDoc)) ||
        pDoc == NULL)
        return FALSE;
    pDoc->put_async(VARIANT_FALSE);
    pDoc->put_validateOnParse(VARIANT_FALSE);
    pDoc->put_resolveExternals(VARIANT_FALSE);
    VARIANT prohibit;
    ::VariantInit(&prohibit);
    V_VT(&prohibit) = VT_BOOL;
    V_BOOL(&prohibit) = VARIANT_TRUE;
    BSTR name = ::SysAllocString(L"ProhibitDTD");
    pDoc->setProperty(name, prohibit);
    ::SysFreeString(name);
    BOOL bOk = FALSE;
    VARIANT_BOOL bLoaded = VARIANT_FALSE;
    BSTR text = strText.AllocSysString();
    // Compared with S_OK because loadXML reports malformed text with S_FALSE, which the SUCCEEDED
    // macro would accept. The node getters below likewise return S_FALSE when there is no node.
    if (text != NULL && pDoc->loadXML(text, &bLoaded) == S_OK && bLoaded == VARIANT_TRUE)
    {
        IXMLDOMElement* pRoot = NULL;
        if (pDoc->get_documentElement(&pRoot) == S_OK && pRoot != NULL)
        {
            IXMLDOMNode* pChild = NULL;
            if (pRoot->get_firstChild(&pChild) == S_OK && pChild != NULL)
            {
                // SysFreeString accepts null, so the success and failure paths share the same
                // cleanup.
                BSTR value = NULL;
                if (pChild->get_text(&value) == S_OK && value != NULL)
                {
                    strOut = CString(value);
                    bOk = TRUE;
                }
                ::SysFreeString(value);
                pChild->Release();
            }
            pRoot->Release();
        }
    }
    ::SysFreeString(text);
    pDoc->Release();
    return bOk;
}

// Writes rows into the elements sp001, sp002 and so on. Each row is text followed by a two-byte
// flag: with a row length of 22, the text takes 20 bytes and the flag sits at offset 20, and 50
// bytes of data hold two whole rows. pszNames, if given, lists the one-based row numbers to write
// instead of counting from 1.
void CFixViewWnd::ShowFixPageRows(const BYTE* pData, int nBytes, int nCount, LPCTSTR pszNames)
{
    const int nRowLength = m_attr.nRowLength;
    // Data that is empty or starts with a zero byte counts as none. The nCount rows are then still
    // visited, and their texts and classes are blanked.
    if (pData != NULL && (nBytes <= 0 || pData[0] == 0))
        pData = NULL;
    // Only the whole rows the data covers.
    if (pData != NULL)
        nCount = nRowLength >= 2 ? std::min(nCount, nBytes / nRowLength) : 0;
    CString strNames = pszNames != NULL ? pszNames : "";
    int nNamePos = 0;
    for (int b = 0; b < nCount; b++)
    {
        int nNumber = b + 1;
        if (pszNames != NULL)
        {
            const CString strName = strNames.Tokenize(",", nNamePos);
            // Tokenize sets the position to -1 once the list is used up, which ends the loop even
            // if nCount is larger.
            if (nNamePos < 0)
                break;
            nNumber = atoi(strName);
        }
        CString strID;
        strID.Format("sp%03d", nNumber);
        CString strText;
        int nFlag = 0;
        if (pData != NULL)
        {
            const BYTE* pRow = pData + (size_t)b * nRowLength;
            const int nTextLength = nRowLength - 2;
            // The text ends at the first zero byte, or fills its whole width without one.
            const void* pEnd = memchr(pRow, 0, nTextLength);
            strText = CString(reinterpret_cast<const char*>(pRow),
                              pEnd != NULL ? (int)(static_cast<const BYTE*>(pEnd) - pRow) : nTextLength);
            INT16 nValue = 0;
            // Copied bytewise because an odd row length can leave the flag at an unaligned
            // address.
            memcpy(&nValue, pRow + nTextLength, sizeof(nValue));
            nFlag = nValue;
        }
        ApplyFixPageField(strID, strText, nFlag);
    }
}

// Finds the element through the document's "all" collection and sets its text and class. Returns
// FALSE if the page has no such element; ShowFixPageRows ignores that, so a page may leave rows
// out.
BOOL CFixViewWnd::ApplyFixPageField(LPCTSTR pszID, const CString& strText, int nFlag)
{
    if (pszID == NULL || *pszID == '\0' || m_pDocument == NULL)
        return FALSE;
    VARIANT all;
    ::VariantInit(&all);
    if (FAILED(InvokeDisp(m_pDocument, L"all", DISPATCH_PROPERTYGET, NULL, 0, &all)) || V_VT(&all) != VT_DISPATCH ||
        V_DISPATCH(&all) == NULL)
    {
        ::VariantClear(&all);
        return FALSE;
    }
    VARIANT args[2];
    ::VariantInit(&args[0]);
    ::VariantInit(&args[1]);
    // Arguments are stored in reverse, so the element ID goes into args[1]. Index 0 selects the
    // first element if several share the ID.
    V_VT(&args[0]) = VT_I4; // index, the second argument
    V_I4(&args[0]) = 0;
    V_VT(&args[1]) = VT_BSTR;
    V_BSTR(&args[1]) = CString(pszID).AllocSysString();
    VARIANT item;
    ::VariantInit(&item);
    BOOL bDone = FALSE;
    if (SUCCEEDED(InvokeDisp(V_DISPATCH(&all), L"item", DISPATCH_METHOD | DISPATCH_PROPERTYGET, args, 2, &item)) &&
        V_VT(&item) == VT_DISPATCH && V_DISPATCH(&item) != NULL)
    {
        PutText(V_DISPATCH(&item), L"innerText", strText);
        // Flag 2 gives class "tg" and flag 1 gives "tr". Any other value clears the class, so
        // colouring from an earlier update does not linger.
        PutText(V_DISPATCH(&item), L"className", nFlag == 2 ? "tg" : nFlag == 1 ? "tr" : "");
        bDone = TRUE;
    }
    ::VariantClear(&item);
    ::VariantClear(&args[0]);
    ::VariantClear(&args[1]);
    ::VariantClear(&all);
    return bDone;
}

void CFixViewWnd::OnInitView()
{
    UpdateTitle();
    ReloadData();
}

void CFixViewWnd::UpdateTitle()
{
    CovDoc* pDoc = GetDocument();
    if (pDoc == NULL)
        return;
    CString strTitle;
    CQuoteDataMgr* pMgr = GetQuoteDataMgr();
    COVSymbolListMgr* pLists = pMgr != NULL ? pMgr->GetSymbolListMgr() : NULL;
    SymbolInfo info;
    memset(&info, 0, sizeof(info));
    if (pLists != NULL && !m_strKey.IsEmpty() && pLists->GetSymbolInfo(m_strKey, NULL, &info))
    {
        // The name may fill its 48 bytes without a terminator, hence the bounded strnlen. If no
        // name is found, the title becomes the document's location, a hyphen and the key.
        const char* pName = reinterpret_cast<const char*>(&info) + kSymbolInfoNameAt;
        strTitle = CString(pName, (int)strnlen(pName, kSymbolInfoNameSize));
    }
    if (strTitle.IsEmpty())
        strTitle = pDoc->GetLocation() + "-" + m_strKey;
    pDoc->SetTitleFromView(strTitle);
}

void CFixViewWnd::OnDocumentComplete()
{
    // EndModalLoop is only meant for a running loop, so completions outside a wait are ignored.
    if (!m_bWaiting)
        return;
    KillTimer(kWaitTimer);
    EndModalLoop(0);
}

// Ends the nested loop of ReadInfoData and must only be called during a wait. m_bWaiting is left
// alone, because ReadInfoData clears it after the loop returns.
void CFixViewWnd::EndWait()
{
    KillTimer(kWaitTimer);
    EndModalLoop(0);
}

// During a wait a load is already suspended further up the call stack. Ending the loop lets it
// continue, while a second ReloadData from here would only run inside it.
BOOL CFixViewWnd::WakeOrReload()
{
    if (m_bWaiting)
    {
        EndWait();
        return TRUE;
    }
    return ReloadData();
}

void CFixViewWnd::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kWaitTimer)
    {
        CTextViewWnd::OnTimer(nIDEvent);
        return;
    }
    // Stopping the timer makes it fire once per wait. The flag is set before the loop ends so that
    // ReadInfoData sees a timeout and gives up.
    KillTimer(kWaitTimer);
    m_bTimeOut = TRUE;
    if (m_bWaiting)
        EndModalLoop(0);
}

void CFixViewWnd::OnSize(UINT nType, int cx, int cy)
{
    CTextViewWnd::OnSize(nType, cx, cy);
    // Minimised or empty sizes are skipped, so the control keeps its last usable size.
    if (nType != SIZE_MINIMIZED && cx >= 1 && cy >= 1 && m_html.GetSafeHwnd() != NULL)
        ShowWindowAtSize(&m_html, cx, cy);
}

// Reports whether one of the changed symbols begins with the key, ignoring case: key "AB" matches
// "abc". A key longer than a 15-character slot is refused, because the comparison would run past
// the slot.
BOOL CFixViewWnd::SymbolsNameKey(const CQuoteNotice& notice) const
{
    const int nCount = notice.ExchSymbolTotal();
    const int nLength = m_strKey.GetLength();
    if (nCount < 1 || nCount > kMaxChangedSymbols || nLength <= 0 || nLength > kSymbolSlot)
        return FALSE;
    for (int i = 0; i < nCount; i++)
    {
        if (_strnicmp(notice.ExchSymbolID(i), m_strKey, nLength) == 0)
            return TRUE;
    }
    return FALSE;
}

LRESULT CFixViewWnd::OnDataNotify(WPARAM wParam, LPARAM lParam)
{
    const CQuoteNotice notice(wParam, lParam);
    switch (notice.Kind())
    {
    case KNN_EXCHANGECHANGE:
        // The key is renewed before the wait is woken, so the suspended ReadInfoData continues
        // with the new info data number.
        UpdateView();
        WakeOrReload();
        return 1;
    case KNN_EXCHANGESYMBOLCHANGE:
        // Symbol changes matter only while no key is open, that is, while the view still waits for
        // its symbol.
        if (!notice.HasPayload() || m_pStockKey != NULL || !SymbolsNameKey(notice))
            return 0;
        UpdateView();
        WakeOrReload();
        return 1;
    case KNN_INFODATACHANGE:
        if (!notice.HasPayload() || notice.DataType() != m_nValues[2])
            return 0;
        WakeOrReload();
        return 1;
    case KNN_SYMBOLFIXPAGECHANGE:
        return OnFixPageChange(notice);
    default:
        return 0;
    }
}

// Updates only the changed rows if the notice lists them, and otherwise the whole page. The key
// must take in the notice first, since IsFixPageUpdated and the reads that follow ask that same
// key.
BOOL CFixViewWnd::OnFixPageChange(const CQuoteNotice& notice)
{
    if (!notice.HasPayload() || m_pStockKey == NULL ||
        !m_pStockKey->KNSDataNotify(notice.Kind(), (LPARAM)notice.Payload()) ||
        !m_pStockKey->IsFixPageUpdated(m_nValues[1]))
        return FALSE;
    const CString strOffsets = notice.FixPageOffset();
    const int nRowLength = m_attr.nRowLength;
    std::vector<BYTE> data;
    CParamParser parser;
    if (!strOffsets.IsEmpty() && parser.fnParseParam(strOffsets))
    {
        BOOL bStopped = FALSE;
        for (int i = 0; i < parser.fnGetLength() && !bStopped; i++)
        {
            int nFirst = 0, nCount = 0;
            parser.fnGetParamPair(i, nFirst, nCount);
            const int n = m_pStockKey->ReadFixPageField(m_nValues[1], nFirst, nCount, data);
            // Exactly one row came back, so only its element is written. Offsets count from zero
            // and elements from one: offset 4 updates sp005. A result of any other positive size
            // abandons the row-wise update for a full read below.
            if (n == nRowLength)
            {
                CString strName;
                strName.Format("%d", nFirst + 1);
                ShowFixPageRows(data.data(), n, 1, strName);
            }
            else if (n > 0)
                bStopped = TRUE;
        }
        if (!bStopped)
            return TRUE;
    }
    const int n = m_pStockKey->ReadFixPageField(m_nValues[1], 0, m_attr.nRows, data);
    if (n > 0)
        ShowFixPageRows(data.data(), n, m_attr.nRows, NULL);
    return n > 0;
}

// Retries opening the page after a login notice, but only if no key is open yet. lParam must point
// to at least four readable bytes, which hold the status; only status 0 leads to a retry.
LRESULT CFixViewWnd::OnLoginNotify(WPARAM wParam, LPARAM lParam)
{
    if (wParam != 0 || lParam == 0 || m_pStockKey != NULL)
        return 0;
    INT32 nStatus = -1;
    memcpy(&nStatus, reinterpret_cast<const void*>(lParam), sizeof(nStatus));
    if (nStatus == 0 && UpdateView())
        ReloadData();
    return 0;
}

BOOL CFixViewWnd::PrintPage()
{
    return m_html.PrintPage(FALSE);
}

BOOL CFixViewWnd::PrintPreviewPage()
{
    return m_html.PrintPage(TRUE);
}

LRESULT CFixViewWnd::OnSelfPrint(WPARAM wParam, LPARAM)
{
    return wParam != 0 ? PrintPreviewPage() : PrintPage();
}

void CFixViewWnd::OnFontSize(UINT nID)
{
    // The new size reaches the page only through the style sheet, so the page is rebuilt, and only
    // if the size really changed.
    if (m_font.OnFontSize(nID))
        Refresh();
}

void CFixViewWnd::OnUpdateFontSize(CCmdUI* pCmdUI)
{
    if (pCmdUI->m_nID == CFontSetting::CmdDefaultFont)
        pCmdUI->Enable(TRUE);
    else
        m_font.OnUpdateFontSize(pCmdUI);
}
