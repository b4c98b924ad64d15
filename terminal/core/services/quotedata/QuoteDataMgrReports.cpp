// The quote-data manager's order-report login data: the order-report service record of the
// login service, the user's AIDs, the trade-source names and the report subscriptions.
#include "QuoteDataMgr.h"

#include <OVLog.h>
#include <OVSObjApi.h>
#include <OVSProxyApi.h>
#include <PLXProxyApi.h>

#include <string.h>

#include <vector>

#include "AppContext.h"
#include "AppGlobals.h"
#include "MgrMsg.h"
#include "OvcMgr.h"
#include "ServiceHost.h"
#include "XmlDoc.h"

namespace {

// Fields of the order-report service record.
const int kServiceIdAt = 0;
// Five bytes with the service text directly behind them, so a full-width ID has no zero byte and
// must be read with its size.
const int kServiceIdSize = 5;
const int kServiceTextAt = 5;
const int kServiceTextSize = 131;
const int kModeAt = 136;
// Holds a block number, not the text: GetAIDText passes it to ReadPLXBlock, and 0 means there is
// no block.
const int kAIDsAt = 140;
const int kEntriesAt = 276;
const int kEntryCountAt = 280;
// A message-server entry: text at 0, int16 key at 128.
const int kEntrySize = 262;
const int kEntryKeyAt = 128;
// Caps the entry buffer at 256 * 262 = 67072 bytes, whatever count the record claims.
const int kMaxEntries = 256;
// The AIDs text is read up to this many bytes.
const int kMaxAIDText = 64 * 1024;

CString FieldText(const BYTE* pField, size_t nSize)
{
    return CString((const char*)pField, (int)strnlen((const char*)pField, nSize));
}

UINT32 FieldUInt(const BYTE* pField)
{
    UINT32 n = 0;
    memcpy(&n, pField, sizeof(n));
    return n;
}

// The application mode of the record's order-report mode (0 normal, 1 lobby, 3 VIP, others sales).
int ModeOfRecord(const BYTE* pRecord)
{
    if (FieldText(pRecord + kServiceIdAt, kServiceIdSize).IsEmpty())
        return 0;
    // Without a service ID this field is not looked at. Otherwise 0 gives 0, 1 gives 4, 3 gives 2,
    // and a value such as 2 or -1 gives 1.
    const INT32 nMode = (INT32)FieldUInt(pRecord + kModeAt);
    return nMode == 0 ? 0 : nMode == 1 ? 4 : nMode == 3 ? 2 : 1;
}

} // namespace

// pRecord284 must point to a buffer of 284 bytes. The callers here follow each call with
// ReleasePLXInfo, also when it returns FALSE.
BOOL CQuoteDataMgr::ReadPLXInfo(void* pRecord284)
{
    return OVSGetPLXInfo(static_cast<OVSPLXInfo*>(pRecord284)) ? TRUE : FALSE;
}

void CQuoteDataMgr::ReleasePLXInfo(void* pRecord284)
{
    OVSReleasePLXInfo(static_cast<OVSPLXInfo*>(pRecord284));
}

// The callers take the result as a size in bytes: GetAIDText passes NULL and 0 to ask for it
// before reading the text.
int CQuoteDataMgr::ReadPLXBlock(UINT32 dwBlock, void* pBuffer, int nSize)
{
    return OVSGetPLXBlock(dwBlock, pBuffer, nSize);
}

BOOL CQuoteDataMgr::ReadUserInfo22(LPCTSTR pszType, CString& strText)
{
    // One byte more than OVSP_MAX_USERINFO, so the last one can be set to zero below and the
    // conversion to CString finds an end.
    std::vector<char> buffer(OVSP_MAX_USERINFO + 1, '\0');
    if (!OVSGetUserInfo((LoginInfoFlag)22, buffer.data(), pszType))
        return FALSE;
    buffer.back() = '\0';
    strText = buffer.data();
    return TRUE;
}

BOOL CQuoteDataMgr::IsLoggedIn()
{
    return OVSIsLogin() ? TRUE : FALSE;
}

// Key 0 yields the record's own service ID, possibly empty; another key is searched among the
// message-server entries. strServiceText is filled even when the key is not found and the result
// is FALSE. If the login test or the record read fails, both strings stay as they were.
BOOL CQuoteDataMgr::GetOrderServerInfo(CString& strEntry, CString& strServiceText, int nKey, BOOL bOnlyLoggedIn)
{
    if (bOnlyLoggedIn && !IsLoggedIn())
        return FALSE;
    BYTE record[284];
    // ReleasePLXInfo also gets this buffer after a failed read, so its bytes must be defined
    // beforehand.
    memset(record, 0, sizeof(record));
    if (!ReadPLXInfo(record))
    {
        ReleasePLXInfo(record);
        return FALSE;
    }
    strServiceText = FieldText(record + kServiceTextAt, kServiceTextSize);
    BOOL bResult = TRUE;
    if (nKey == 0)
    {
        strEntry = FieldText(record + kServiceIdAt, kServiceIdSize);
    }
    else
    {
        strEntry.Empty();
        bResult = FALSE;
        // The entries, read only within their block and a bounded count.
        INT32 nCount = (INT32)FieldUInt(record + kEntryCountAt);
        if (nCount > kMaxEntries)
            nCount = kMaxEntries;
        if (nCount > 0)
        {
            std::vector<BYTE> entries((size_t)nCount * kEntrySize, 0);
            int nBlock = ReadPLXBlock(FieldUInt(record + kEntriesAt), entries.data(), (int)entries.size());
            // A short block limits the search to complete entries: with 5 entries wanted (1310
            // bytes) and 600 bytes reported, 600 / 262 leaves 2. A negative result leaves none.
            const int nHeld = nBlock < (int)entries.size() ? nBlock / kEntrySize : nCount;
            for (int i = 0; i < nHeld; ++i)
            {
                const BYTE* pEntry = entries.data() + (size_t)i * kEntrySize;
                INT16 nEntryKey = 0;
                memcpy(&nEntryKey, pEntry + kEntryKeyAt, sizeof(nEntryKey));
                // The first entry with the key wins. The stored key has 16 bits and a sign, so an
                // nKey above 32767 matches nothing.
                if (nEntryKey == nKey)
                {
                    strEntry = FieldText(pEntry, kEntryKeyAt);
                    bResult = TRUE;
                    break;
                }
            }
        }
    }
    ReleasePLXInfo(record);
    return bResult;
}

// Needs a login. strText changes only on success, and success can still mean an empty text, when
// the block starts with a zero byte.
BOOL CQuoteDataMgr::GetAIDText(CString& strText)
{
    if (!IsLoggedIn())
        return FALSE;
    BYTE record[284];
    memset(record, 0, sizeof(record));
    BOOL bResult = FALSE;
    if (ReadPLXInfo(record))
    {
        const UINT32 dwAIDs = FieldUInt(record + kAIDsAt);
        const int nSize = dwAIDs != 0 ? ReadPLXBlock(dwAIDs, NULL, 0) : 0;
        if (nSize > 0)
        {
            // Longer text is cut at 65536 bytes, which may fall inside an AID; the extra vector
            // element keeps a zero byte behind the text.
            const int nRead = nSize < kMaxAIDText ? nSize : kMaxAIDText;
            std::vector<char> text((size_t)nRead + 1, '\0');
            ReadPLXBlock(dwAIDs, text.data(), nRead);
            strText = CString(text.data(), (int)strnlen(text.data(), (size_t)nRead));
            bResult = TRUE;
        }
    }
    ReleasePLXInfo(record);
    return bResult;
}

// Appends to pList without emptying it, so a caller that wants just the current AIDs passes a
// fresh array.
BOOL CQuoteDataMgr::GetAIDList(CStringArray* pList, int /*nReserved*/)
{
    if (pList == NULL)
        return FALSE;
    CString strText;
    if (!GetAIDText(strText))
        return FALSE;
    // Pieces before each comma, then the rest when it is not empty.
    int nStart = 0;
    for (;;)
    {
        // For "A1,,B2," the pieces are "A1", "" and "B2": an empty piece between commas is kept,
        // the one after a final comma is not.
        int nComma = strText.Find(',', nStart);
        if (nComma < 0)
        {
            if (nStart < strText.GetLength())
                pList->Add(strText.Mid(nStart));
            break;
        }
        pList->Add(strText.Mid(nStart, nComma - nStart));
        nStart = nComma + 1;
    }
    return TRUE;
}

// Replaces the former set. The map serves as a set with NULL values, so duplicates merge; an empty
// array lifts the restriction, see IsAIDAllowed.
void CQuoteDataMgr::SetAllowedAIDs(const CStringArray& arrAIDs)
{
    m_mapAID.RemoveAll();
    for (INT_PTR i = 0; i < arrAIDs.GetSize(); ++i)
        m_mapAID.SetAt(arrAIDs[i], NULL);
}

BOOL CQuoteDataMgr::IsAIDAllowed(const CString& strAID) const
{
    void* pValue = NULL;
    // An empty map allows any AID. Otherwise the result of Lookup counts, because the stored value
    // is NULL for allowed AIDs too.
    return m_mapAID.IsEmpty() || m_mapAID.Lookup(strAID, pValue);
}

// Market 0 is the stock map and 1 the future map, in the order of the paths in LoadTradeSources.
BOOL CQuoteDataMgr::GetTradeName(int nMarket, const CString& strTradeID, CString& strName) const
{
    if (nMarket != 0 && nMarket != 1)
        return FALSE;
    return m_mapTradeNames[nMarket].Lookup(strTradeID, strName);
}

BOOL CQuoteDataMgr::SetMsgSymbolSubscription(const CString& strService, const CString& strAccount, BOOL bAdd)
{
    if (strService.IsEmpty() || strAccount.IsEmpty())
        return FALSE;
    CMgrMsg* pMsg = GetMgrMsg();
    if (pMsg == NULL)
        return FALSE;
    if (bAdd)
        pMsg->AddMsgSymbol(strService, strAccount, 0);
    else
        pMsg->RemoveMsgSymbol(strService, strAccount);
    return TRUE;
}

BOOL CQuoteDataMgr::ClearMsgSymbol(const CString& strService, const CString& strAccount)
{
    if (strService.IsEmpty() || strAccount.IsEmpty())
        return FALSE;
    CMgrMsg* pMsg = GetMgrMsg();
    if (pMsg == NULL)
        return FALSE;
    pMsg->ClearMsgSymbol(strService, strAccount);
    return TRUE;
}

// Finds the service entry for nKey and applies both lists to it. FALSE means no entry or two empty
// lists; TRUE is also returned when the lists cancel each other out completely.
BOOL CQuoteDataMgr::UpdateReportSubscriptions(CStringArray* pAdd, CStringArray* pRemove, int nKey, BOOL bOnlyLoggedIn)
{
    CString strEntry, strServiceText;
    if (!GetOrderServerInfo(strEntry, strServiceText, nKey, bOnlyLoggedIn) || strEntry.IsEmpty())
        return FALSE;
    // Working copies, because the pairing below removes elements and the caller's arrays must keep
    // theirs.
    CStringArray arrAdd, arrRemove;
    if (pAdd != NULL)
        arrAdd.Copy(*pAdd);
    if (pRemove != NULL)
        arrRemove.Copy(*pRemove);
    if (arrAdd.IsEmpty() && arrRemove.IsEmpty())
        return FALSE;
    // An account in both lists stays as it is: the first equal pair of each is dropped.
    for (INT_PTR i = arrAdd.GetSize() - 1; i >= 0; --i)
    {
        for (INT_PTR j = 0; j < arrRemove.GetSize(); ++j)
        {
            if (arrAdd[i].GetLength() == arrRemove[j].GetLength() &&
                memcmp((LPCTSTR)arrAdd[i], (LPCTSTR)arrRemove[j], (size_t)arrAdd[i].GetLength()) == 0)
            {
                // Going from the end, a removal does not shift the indexes still to come; the
                // break is needed since arrAdd[i] is no longer this account. Adding A, B, A and
                // removing A leaves A, B to add and nothing to remove.
                arrAdd.RemoveAt(i);
                arrRemove.RemoveAt(j);
                break;
            }
        }
    }
    for (INT_PTR i = 0; i < arrAdd.GetSize(); ++i)
        SetMsgSymbolSubscription(strEntry, arrAdd[i], TRUE);
    for (INT_PTR i = 0; i < arrRemove.GetSize(); ++i)
        SetMsgSymbolSubscription(strEntry, arrRemove[i], FALSE);
    return TRUE;
}

BOOL CQuoteDataMgr::LoadTradeSources()
{
    CString strText;
    if (!ReadUserInfo22("Source", strText) || strText.IsEmpty())
        return FALSE;
    CXmlDoc doc;
    if (!doc.LoadXml(strText) || doc.GetRoot() == NULL)
        return FALSE;
    const LPCTSTR kPaths[2] = {"/Source/Stock", "/Source/Future"};
    for (int n = 0; n < 2; ++n)
    {
        // Cleared before the node is sought, so a missing path leaves an empty map and not the
        // names of an earlier load.
        m_mapTradeNames[n].RemoveAll();
        IXMLDOMNode* pNode = XmlSelectNode(doc.GetRoot(), kPaths[n]);
        if (pNode == NULL)
            continue;
        std::vector<IXMLDOMNode*> children = XmlGetChildNodes(pNode);
        for (IXMLDOMNode* pChild : children)
        {
            CString strID, strName;
            if (XmlIsElement(pChild) && XmlGetAttrString(pChild, "TradeID", strID) &&
                XmlGetAttrString(pChild, "TradeName", strName))
                m_mapTradeNames[n].SetAt(strID, strName);
        }
        XmlReleaseNodes(children);
        pNode->Release();
    }
    return TRUE;
}

// Stores the mode in the application context before logging it. OpenMatchReportViews asks the
// context for the mode, so this has to run first.
BOOL CQuoteDataMgr::LogMatchReportMode()
{
    BYTE record[284];
    memset(record, 0, sizeof(record));
    int nMode = 0;
    if (ReadPLXInfo(record))
        nMode = ModeOfRecord(record);
    ReleasePLXInfo(record);
    IAppContext* pApp = GetAppContext();
    if (pApp != NULL)
        pApp->SetAppMode(nMode);

    COVLog& log = OvLog();
    if (nMode == 0)
    {
        log(8).Write("OVK Mode : Normal \n");
        return TRUE;
    }
    CString strServiceId, strServiceText;
    // The result can be ignored: on failure the strings stay empty and the BID line is written
    // without an ID.
    GetOrderServerInfo(strServiceId, strServiceText, 0, TRUE);
    CString strAIDs;
    switch (nMode)
    {
    case 1:
    {
        BOOL bAIDs = GetAIDText(strAIDs);
        log(8).Write("OVK Mode : Match Report Sales \n");
        if (bAIDs && !strAIDs.IsEmpty())
            log(8).Write("AIDs : %s\n", (LPCTSTR)strAIDs);
        else
            log(8).Write(" No AIDs\n");
        break;
    }
    case 2:
        GetAIDText(strAIDs);
        log(8).Write("OVK Mode : Match Report VIP \n");
        log(8).Write("AIDs : %s\n", (LPCTSTR)strAIDs);
        break;
    case 4:
        log(8).Write("OVK Mode : Match Reprot Lobby \n");
        break;
    default:
        log(8).Write("OVK Mode : Undefined \n");
        break;
    }
    log(8).Write("BID : %s\n", (LPCTSTR)strServiceId);
    return TRUE;
}

// TRUE means that the host was there, even without an AID list; in that case the allowed set of an
// earlier call remains.
BOOL CQuoteDataMgr::OpenMatchReportViews()
{
    IServiceHost* pHost = GetServiceHost();
    if (pHost == NULL)
        return FALSE;
    IAppContext* pApp = GetAppContext();
    pHost->OpenMatchReportViews(pApp != NULL ? pApp->GetAppMode() : 0);

    CStringArray arrAIDs;
    if (GetAIDList(&arrAIDs))
    {
        SetAllowedAIDs(arrAIDs);
        // Walks the map and not the array, so an AID that occurs twice in the list is passed on
        // once.
        POSITION pos = m_mapAID.GetStartPosition();
        while (pos != NULL)
        {
            CString strAID;
            void* pValue = NULL;
            m_mapAID.GetNextAssoc(pos, strAID, pValue);
            // The AID's first ten characters, two zero bytes, the flag 1.
            BYTE aid[16];
            // Zeroed first, so that a shorter AID is padded: "ABC" gives three characters and
            // seven zero bytes.
            memset(aid, 0, sizeof(aid));
            memcpy(aid, (LPCTSTR)strAID, strAID.GetLength() < 10 ? (size_t)strAID.GetLength() : 10);
            const INT32 nFlag = 1;
            memcpy(aid + 12, &nFlag, sizeof(nFlag));
            PLXUniqueAID(aid);
        }
    }
    return TRUE;
}
