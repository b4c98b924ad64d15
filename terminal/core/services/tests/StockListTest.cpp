// Symbol lists: IDs, loading and fallbacks through the quote-data manager's factory, matching of
// market-data events, and the quote calls (made to a recording double of the client library).
#include <afxwin.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "QuoteDataMgr.h"
#include "ScriptedStockFeed.h"
#include "StockList.h"
#include "SymbolListRef.h"
#include "ovStock.h"
#include "ovSymbol.h"

namespace {
// What the lists asked of the client library, and what it answers.
struct Recorder
{
    // Holds the subscription, quote, clear and update requests in the order they arrive.
    // Base-attribute and extended-attribute requests go to their own vectors below, so a test that
    // checks `calls` says nothing about those.
    std::vector<std::string> calls;    // "Add ids pull", "Update key ids", "Remove key pull", ...
    // Each block is copied before the double writes its dates into it, so a test sees the request
    // as it was sent.
    std::vector<std::vector<BYTE>> quoteBlocks;
    std::vector<std::string> baseAttrIDs;
    std::vector<int> extendKinds;
    int baseAttrShort = 0;    // records fewer than the IDs asked for
    bool emptyQuotes = false; // quotes answered with all-zero header records (no data yet)
    // Not advanced by an Add, so two lists subscribed in one test would get the same key.
    unsigned long nextKey = 77;
    INT16 exch = 5;
    std::vector<std::string> extendTexts;
};
// The double's functions are lambdas without captures, as plain function pointers require, so they
// reach the test's state through this pointer. It is set only while a StockListTest fixture is up;
// the plain TESTs above the fixture tests must not cause a client call.
Recorder* g_rec = NULL;
// The quote data of the symbols' layout: header record and newest trade tick.
const int kHeaderSize = 196;
// With the 87-byte record head, a symbol of this layout takes 87 + 196 + 29 = 312 bytes in a quote
// request.
const int kTradeSize = 29;

// Empty parts are dropped, so "A,,B" gives two IDs and NULL or "" gives none.
std::vector<std::string> Split(const char* ids)
{
    std::vector<std::string> out;
    std::string s(ids != NULL ? ids : "");
    size_t start = 0;
    // After a trailing comma, start equals the size. substr accepts that and returns an empty
    // part, and the missing comma then ends the loop.
    while (start <= s.size()) {
        const size_t comma = s.find(',', start);
        const std::string part = s.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (!part.empty())
            out.push_back(part);
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return out;
}

// The entries are matched to the members of MarketDataCalls by position alone, so their order must
// follow that struct. The last two are NULL, and a test must not lead the lists into them.
const MarketDataCalls kRecording = {
    [](const char* ids, int pull) -> unsigned long {
        g_rec->calls.push_back(std::string("Add ") + ids + " " + std::to_string(pull));
        return g_rec->nextKey;
    },
    [](unsigned long key, const char* ids, int pull) -> int {
        g_rec->calls.push_back("Update " + std::to_string(key) + " " + ids + " " + std::to_string(pull));
        return 1;
    },
    [](unsigned long key, int pull) {
        g_rec->calls.push_back("Remove " + std::to_string(key) + " " + std::to_string(pull));
    },
    [](unsigned char* block, long size, long count, const char*) -> int {
        g_rec->quoteBlocks.push_back(std::vector<BYTE>(block, block + size));
        g_rec->calls.push_back("Quote " + std::to_string(count));
        // Each header record gets a trading date unless the symbols have no data yet.
        long offset = 0;
        // Records vary in length, so each one's place is known only after the one before it has
        // been measured. The bound keeps the 87-byte head inside the block even if the count is
        // too high.
        for (long i = 0; i < count && offset + 87 <= size; ++i) {
            // Copied out rather than read through a pointer, because offset 15 within a record is
            // not aligned for its numbers.
            QuoteAttr attr;
            memcpy(&attr, block + offset + 15, sizeof(attr));
            long length = attr.nQuoteLen;
            // The cap of 16 keeps a bad field count from reading past the length array.
            for (int f = 0; f < attr.nFieldCount && f < 16; ++f)
                length += attr.nFieldLen[f];
            // The date is written only where the record reserves at least four header bytes. A
            // record without a layout has a length of zero, so writing there would spill into the
            // next record.
            if (!g_rec->emptyQuotes && attr.nQuoteLen >= 4 && offset + 87 + 4 <= size) {
                // StockListTest reads this same number back through GetField(3), so the two must
                // be changed together.
                const INT32 date = 1705334399;
                memcpy(block + offset + 87, &date, sizeof(date));
            }
            offset += 87 + length;
        }
        return 1;
    },
    [](const char* ids, long flags, const char*) {
        g_rec->calls.push_back(std::string("Clear ") + ids + " " + std::to_string(flags));
    },
    [](const char* ids, long flags, const char*) {
        g_rec->calls.push_back(std::string("UpdateData ") + ids + " " + std::to_string(flags));
    },
    [](const char* ids, BaseAttr** out, int* count, int) -> int {
        // Recorded before the answer is cut short, so the request is seen whole even in the
        // failure tests.
        g_rec->baseAttrIDs.push_back(ids);
        const std::vector<std::string> parts = Split(ids);
        // With three IDs and baseAttrShort 1 the answer holds two records. The call still returns
        // 1, so the lists can notice the shortage only from the count.
        const int n = (int)parts.size() - g_rec->baseAttrShort;
        *count = n < 0 ? 0 : n;
        *out = static_cast<BaseAttr*>(::CoTaskMemAlloc(sizeof(BaseAttr) * (parts.size() + 1)));
        // The extra record keeps the allocation above zero bytes when no ID was given. Zeroing
        // leaves each field that is not set below at 0.
        memset(*out, 0, sizeof(BaseAttr) * (parts.size() + 1));
        for (int i = 0; i < *count; ++i) {
            (*out)[i].nExchID = g_rec->exch;
            strncpy((*out)[i].szID, parts[i].c_str(), 15);
            // A listed stock's layout: the 196-byte header record and the trade ticks.
            KNItemTicks layout = {};
            layout.nHeaderType = 2;
            layout.nHeaderSize = kHeaderSize;
            layout.nTickCount = 1;
            layout.nTickType[0] = 1;
            layout.nTickID[0] = 1;
            layout.nTickSize[0] = kTradeSize;
            // The layout is placed by byte offset within the record. Its sizes come back in the
            // quote requests: the tests expect a header length of 196 and one field with ID 1 and
            // length 29.
            memcpy(reinterpret_cast<BYTE*>(&(*out)[i]) + KN_BASEATTR_LAYOUT_OFFSET, &layout, sizeof(layout));
        }
        return 1;
    },
    [](const char* ids, int kind, ExtendedAttr** out, int* count) -> int {
        // The kind is what the lists derive from the field number a caller asks for; the attribute
        // test checks that mapping.
        g_rec->extendKinds.push_back(kind);
        const std::vector<std::string> parts = Split(ids);
        *count = (int)parts.size();
        *out = static_cast<ExtendedAttr*>(::CoTaskMemAlloc(sizeof(ExtendedAttr) * (parts.size() + 1)));
        memset(*out, 0, sizeof(ExtendedAttr) * (parts.size() + 1));
        // Texts are matched to IDs by position and start two bytes into the data. IDs beyond the
        // last text keep zeroed data, which reads as an empty text.
        for (int i = 0; i < *count && i < (int)g_rec->extendTexts.size(); ++i)
            strncpy((char*)(*out)[i].data + 2, g_rec->extendTexts[i].c_str(), 127);
        return 1;
    },
    NULL,
    NULL,
};

// strncpy may fill the whole field, so an ID as long as szID or longer is stored without a
// terminator. Shorter ones are padded with zeros.
SymbolInfo Record(const char* id, INT16 exch = 0)
{
    SymbolInfo info = {};
    info.nExchID = exch;
    strncpy(info.szID, id, sizeof(info.szID));
    return info;
}

// A list of the given IDs (records as the manager would hand them).
CStockList* ListOf(std::initializer_list<const char*> ids, INT16 exch = 0)
{
    // This vector is gone once ListOf returns, so the list must hold copies of the records. The
    // caller owns the returned list and gives it up with Release.
    std::vector<SymbolInfo> records;
    for (const char* id : ids)
        records.push_back(Record(id, exch));
    CStockList* pList = new CStockList;
    EXPECT_TRUE(pList->FillFromSymbolInfos(records.data(), (int)records.size()));
    return pList;
}

// The process ID in the name keeps test programs that run at the same time out of each other's
// list file. An existing folder is no error, as the result of creating it is ignored.
CString TempFolder()
{
    char szTemp[MAX_PATH];
    ::GetTempPathA(MAX_PATH, szTemp);
    CString str;
    str.Format("%sstocklist_%lu", szTemp, ::GetCurrentProcessId());
    ::CreateDirectoryA(str, NULL);
    return str;
}

// Runs a real quote-data manager under a hidden parent window, with the client library replaced by
// the recording double and the symbol lists read from a file in a temporary folder. Tests call
// UseLists before Create, because the factory resolves references against the lists loaded last.
class StockListTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Set before the table is installed, since every function in the table that is called
        // dereferences it.
        g_rec = &m_rec;
        SetMarketDataCalls(&kRecording);
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), "frame mgr", WS_POPUP, CRect(0, 0, 1, 1), NULL, 0));
        ASSERT_TRUE(m_mgr.Create(&m_parent, 1001));
        // Init is expected to return FALSE in this setup, yet the symbol list manager must exist
        // afterwards, because UseLists loads through it.
        EXPECT_FALSE(m_mgr.Init());
        ASSERT_TRUE(m_mgr.GetSymbolListMgr() != NULL);
        m_folder = TempFolder();
    }
    void TearDown() override
    {
        // The manager is shut down while the double and the recorder are still in place, so that a
        // client call made on the way out still has somewhere to go. The parent window outlives
        // the manager for the same reason.
        m_mgr.Fini();
        ::DeleteFileA(m_folder + "\\SymbolList.ini");
        ::RemoveDirectoryA(m_folder);
        m_parent.DestroyWindow();
        SetMarketDataCalls(NULL);
        g_rec = NULL;
    }
    // Rewrites the whole file and loads it again, so a second call acts as an edit made while
    // lists from the first are still in use. A failed ASSERT in here leaves only this helper; the
    // test goes on.
    void UseLists(const char* text)
    {
        // Binary mode keeps the "\r\n" in the text as written; text mode would turn it into
        // "\r\r\n".
        FILE* f = fopen(m_folder + "\\SymbolList.ini", "wb");
        ASSERT_TRUE(f != NULL);
        fputs(text, f);
        fclose(f);
        ASSERT_TRUE(m_mgr.GetSymbolListMgr()->Init(m_folder, 1));
    }
    // When pRef is given it is the reference used, and nType and id serve only the failure
    // message. The factory rewrites the reference on a fallback, so tests that check where a list
    // ended up must pass their own. The caller releases the list.
    CStockList* Create(int nType, const char* id, CSymbolListRef* pRef = NULL)
    {
        CSymbolListRef ref;
        ref.Set(nType, id);
        CStockList* pList = NULL;
        EXPECT_TRUE(m_mgr.CreateSymbolList(pRef != NULL ? pRef : &ref, &pList)) << nType << " " << id;
        return pList;
    }

    Recorder m_rec;
    CWnd m_parent;
    CQuoteDataMgr m_mgr;
    CString m_folder;
};
}

TEST(StockListIDs, SuffixStrippingAndStoredLength)
{
    // Stripping cuts the suffix from the point on, so ".TW" leaves nothing, while an ID without a
    // point stays whole. Trailing spaces do not count towards the length: "AB  " gives 2.
    struct Case { const char* id; BOOL strip; const char* text; int len; } cases[] = {
        {"2330.TW", TRUE, "2330", 4}, {"2330.TW", FALSE, "2330.TW", 7}, {".TW", TRUE, "", 0},
        {"ABC", TRUE, "ABC", 3},      {"AB  ", FALSE, "AB", 2},
    };
    for (const Case& c : cases) {
        CStockList* pList = ListOf({c.id});
        // Filled beforehand so that an empty result passes only if GetSymbolID really writes the
        // terminator.
        char buf[16] = "junk";
        EXPECT_EQ(c.len, pList->GetSymbolID(0, buf, c.strip)) << c.id;
        EXPECT_STREQ(c.text, buf) << c.id;
        pList->Release();
    }
    // A stored ID of 16 bytes (no terminator within the field) is refused.
    SymbolInfo info = {};
    memset(info.szID, 'A', sizeof(info.szID));
    // This list lives on the stack and is not released, unlike the heap lists from ListOf.
    CStockList list;
    ASSERT_TRUE(list.FillFromSymbolInfos(&info, 1));
    char buf[16] = "junk";
    EXPECT_EQ(0, list.GetSymbolID(0, buf, FALSE));
    EXPECT_STREQ("", buf);
    // Index 1 is the first position past the end of this one-entry list.
    EXPECT_EQ(0, list.GetSymbolID(1, buf, FALSE));
    EXPECT_EQ(0, list.GetSymbolID(-1, buf, FALSE));
}

TEST(StockListIndex, RepeatedSymbolsChainAndEventsReportEveryPosition)
{
    // 2330.TW stands at positions 3 and 7, and NOPOINT at 6 has no point in its ID; the expected
    // numbers below rest on these places.
    CStockList* pList =
        ListOf({"A.TW", "B.TW", "C.TW", "2330.TW", "D.TW", "E.TW", "NOPOINT", "2330.TW"});
    pList->RebuildIndex();
    CStockTable* pTable = pList->GetIndexTable();
    // The one repeated symbol needs exactly one further table behind the first.
    ASSERT_TRUE(pTable->next != NULL);
    EXPECT_TRUE(pTable->next->next == NULL);
    int nPos = -1;
    EXPECT_TRUE(pList->LookupIndex("2330.TW", &nPos));
    EXPECT_EQ(3, nPos);
    // An ID without a point is left out of the index, and a miss sets the position to -1.
    // FindSymbol does not depend on the index and still finds the entry at 6.
    EXPECT_FALSE(pList->LookupIndex("NOPOINT", &nPos));
    EXPECT_EQ(-1, nPos);
    EXPECT_TRUE(pList->FindSymbol("NOPOINT", &nPos));
    EXPECT_EQ(6, nPos);

    CUIntArray hits;
    char id[16] = "2330.TW";
    const int r = pList->OnDataNotify(CQuoteNotice(KNN_SYMBOLCHANGE, (LPARAM)id), &hits, NULL);
    // The result packs the first matching position into the high word and 1 into the low word: (3
    // << 16) | 1 = 196609. The later match at 7 shows only in the hits array.
    EXPECT_EQ((3 << 16) | 1, r);
    ASSERT_EQ(2, hits.GetSize());
    EXPECT_EQ(3u, hits[0]);
    EXPECT_EQ(7u, hits[1]);
    char other[16] = "NOPOINT";
    EXPECT_EQ(0, pList->OnDataNotify(CQuoteNotice(KNN_TICKCHANGE, (LPARAM)other), &hits, NULL));
    pList->ClearIndex();
    // ClearIndex drops the chained tables but keeps the first, so the pointer taken earlier is
    // still good here. The same event then matches nothing until the index is rebuilt.
    EXPECT_TRUE(pTable->next == NULL);
    EXPECT_EQ(0, pList->OnDataNotify(CQuoteNotice(KNN_SYMBOLCHANGE, (LPARAM)id), &hits, NULL));
    pList->Release();
}

TEST_F(StockListTest, DefaultListResolvesToItsUserListAndFollowsRenamesAndNewDefaults)
{
    // Type 0 with an empty ID asks for the default list. The request is kept as it was made, and
    // the resolved reference names the user list behind it, type 1 with ID L01.
    UseLists("[Lists]\r\n1=L01;Banks;2880.TW,2881.TW\r\n2=L02;Tech;2330.TW\r\n[Default]\r\nID=L01\r\n");
    CStockList* pList = Create(0, "");
    ASSERT_TRUE(pList != NULL);
    EXPECT_EQ(0, pList->GetRequestedRef().m_nType);
    EXPECT_EQ(1, pList->GetResolvedRef().m_nType);
    EXPECT_EQ(CString("L01"), pList->GetResolvedRef().m_strID);
    EXPECT_EQ(CString("Banks"), pList->GetListName());
    EXPECT_EQ(2, pList->GetCount());
    EXPECT_TRUE(pList->IsUpToDate());

    // Only the name differs, which is enough to make the list out of date.
    UseLists("[Lists]\r\n1=L01;Banks2;2880.TW,2881.TW\r\n2=L02;Tech;2330.TW\r\n[Default]\r\nID=L01\r\n");
    EXPECT_FALSE(pList->IsUpToDate());
    // Restoring the old name makes the list current again, so the check compares with the present
    // lists and does not remember an earlier change.
    UseLists("[Lists]\r\n1=L01;Banks;2880.TW,2881.TW\r\n2=L02;Tech;2330.TW\r\n[Default]\r\nID=L01\r\n");
    EXPECT_TRUE(pList->IsUpToDate());
    // L01 itself is unchanged here, but the default now points to L02, and this list was requested
    // as the default.
    UseLists("[Lists]\r\n1=L01;Banks;2880.TW,2881.TW\r\n2=L02;Tech;2330.TW\r\n[Default]\r\nID=L02\r\n");
    EXPECT_FALSE(pList->IsUpToDate());
    pList->Release();
}

TEST_F(StockListTest, DeletedListsAndGroupsFallBack)
{
    UseLists("[Lists]\r\n1=L01;Banks;2880.TW\r\n[Default]\r\nID=L01\r\n"
             "[Group1]\r\n1=Listed;Food;\r\n2=Listed;C1:Cement;1101.TW,1102.TW\r\n");
    // A user list that is gone: the first sub-group that holds symbols, as a group list.
    CSymbolListRef ref;
    // L09 does not exist. Food has no symbols and is passed over, so the search ends at
    // "C1:Cement", whose ID is C1 and whose name is Cement. The reference becomes type 2 with
    // "Listed,C1".
    ref.Set(1, "L09");
    CStockList* pList = Create(1, "", &ref);
    ASSERT_TRUE(pList != NULL);
    EXPECT_STREQ("CGroupList", pList->GetRuntimeClass()->m_lpszClassName);
    EXPECT_EQ(2, ref.m_nType);
    EXPECT_EQ(CString("Listed,C1"), ref.m_strID);
    EXPECT_EQ(CString("Cement"), pList->GetListName());
    EXPECT_EQ(2, pList->GetCount());
    EXPECT_TRUE(pList->IsUpToDate());
    // Renaming the sub-group makes its list out of date though its symbols are the same.
    UseLists("[Lists]\r\n1=L01;Banks;2880.TW\r\n[Default]\r\nID=L01\r\n"
             "[Group1]\r\n1=Listed;Food;\r\n2=Listed;C1:Cement2;1101.TW,1102.TW\r\n");
    EXPECT_FALSE(pList->IsUpToDate());
    pList->Release();

    // A group that is gone: the default list, as a plain list.
    ref.Set(2, "Listed,C9");
    pList = Create(2, "", &ref);
    ASSERT_TRUE(pList != NULL);
    EXPECT_STREQ("CStockList", pList->GetRuntimeClass()->m_lpszClassName);
    EXPECT_EQ(1, ref.m_nType);
    EXPECT_EQ(CString("L01"), ref.m_strID);
    EXPECT_EQ(1, pList->GetCount());
    pList->Release();
}

TEST_F(StockListTest, GroupEventsConcernOnlyTheirGroupLists)
{
    // One group name is the start of the other, A and AB, so an event for A would also reach the
    // AB list if only the beginning were compared.
    UseLists("[Lists]\r\n1=L01;Banks;2880.TW\r\n"
             "[Group1]\r\n1=A;B;1101.TW\r\n2=AB;C;1102.TW\r\n");
    // The ID is handed over padded with spaces to 15 characters.
    m_mgr.GetSymbolListMgr()->m_pSymbolTable->AddSymbols(1, "2330.TW        ", 1);
    CStockList* pGroupAB = Create(2, "A,B");
    CStockList* pGroupABC = Create(2, "AB,C");
    CStockList* pUser = Create(1, "L01");
    CStockList* pAll = Create(4, "");
    CStockList* pIDs = Create(5, "2330.TW,2317.TW");
    ASSERT_TRUE(pGroupAB && pGroupABC && pUser && pAll && pIDs);
    EXPECT_EQ(2, pIDs->GetCount());

    INT16 kind1 = 1, kind3 = 3;
    // r13k1 and r13k3 are the answers expected for a payload of kind 1 and of kind 3. The group
    // lists were created with type 2, and they answer to kind 1 but not to kind 3.
    struct Case { CStockList* list; int r13k1; int r13k3; } cases[] = {
        {pGroupAB, 1, 0}, {pGroupABC, 1, 0}, {pUser, 0, 0}, {pAll, 0, 0}, {pIDs, 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.r13k1, c.list->OnDataNotify(CQuoteNotice(KNN_GROUPTYPECHANGE, (LPARAM)&kind1), NULL, NULL));
        EXPECT_EQ(c.r13k3, c.list->OnDataNotify(CQuoteNotice(KNN_GROUPTYPECHANGE, (LPARAM)&kind3), NULL, NULL));
    }
    // The payload starts with the kind in two bytes, followed by the group name; the zeroed rest
    // ends the name.
    BYTE group[40] = {};
    memcpy(group, &kind1, 2);
    strcpy((char*)group + 2, "A");
    EXPECT_EQ(1, pGroupAB->OnDataNotify(CQuoteNotice(KNN_GROUPCHANGE, (LPARAM)group), NULL, NULL));
    EXPECT_EQ(0, pGroupABC->OnDataNotify(CQuoteNotice(KNN_GROUPCHANGE, (LPARAM)group), NULL, NULL));
    EXPECT_EQ(0, pUser->OnDataNotify(CQuoteNotice(KNN_GROUPCHANGE, (LPARAM)group), NULL, NULL));
    // An event without a payload must be answered with 0 and not be read.
    EXPECT_EQ(0, pGroupAB->OnDataNotify(CQuoteNotice(KNN_GROUPCHANGE, 0), NULL, NULL));
    for (CStockList* p : {pGroupAB, pGroupABC, pUser, pAll, pIDs})
        p->Release();
}

TEST_F(StockListTest, ExchangeEventsDropStockObjectsAndRefreshChangedSymbols)
{
    // The records and the double's answers carry the same exchange, so the entries still belong to
    // exchange 5 after the fetch has taken over the base attributes.
    m_rec.exch = 5;
    CStockList* pList = ListOf({"A.TW", "B.TW", "C.OT", "D.TW"}, 5);
    pList->RebuildIndex();
    ASSERT_TRUE(pList->FetchSnapshots(NULL, FALSE));
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(pList->GetStockKey(i) != NULL);

    // Event 1 for another exchange concerns nothing; for exchange 5 every entry.
    INT16 exch = 9;
    CUIntArray hits;
    EXPECT_EQ(0, pList->OnDataNotify(CQuoteNotice(KNN_EXCHANGECHANGE, (LPARAM)&exch), &hits, NULL));
    EXPECT_TRUE(pList->GetStockKey(0) != NULL);
    exch = 5;
    EXPECT_EQ(1, pList->OnDataNotify(CQuoteNotice(KNN_EXCHANGECHANGE, (LPARAM)&exch), &hits, NULL));
    EXPECT_EQ(4, hits.GetSize());
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(pList->GetStockKey(i) == NULL);

    // Event 2 naming two of the list's IDs: those two are refreshed with one base-attribute call.
    ASSERT_TRUE(pList->FetchSnapshots(NULL, FALSE));
    // Kept to show later that an entry the event does not name keeps the very same object.
    CStockKey* pKeyA = pList->GetStockKey(0);
    m_rec.baseAttrIDs.clear();
    // The count comes first, then IDs in fields of 15 bytes from offset 4, and the exchange at
    // 156. Ten IDs would end at 4 + 150 = 154, which agrees with the limit of 10 tested below.
    BYTE payload[160] = {};
    const INT32 nCount = 2;
    memcpy(payload, &nCount, 4);
    memset(payload + 4, ' ', 30);
    memcpy(payload + 4, "B.TW", 4);
    // The fifth character has no counterpart in the entry D.TW, yet position 3 is expected as a
    // hit. The attribute request then carries the entry's own ID, not the text from the payload.
    memcpy(payload + 19, "D.TWX", 5);
    memcpy(payload + 156, &exch, 2);
    // Emptied so that the two hits checked next can come only from this event.
    hits.RemoveAll();
    EXPECT_EQ(1, pList->OnDataNotify(CQuoteNotice(KNN_EXCHANGESYMBOLCHANGE, (LPARAM)payload), &hits, NULL));
    ASSERT_EQ(2, hits.GetSize());
    EXPECT_EQ(1u, hits[0]);
    EXPECT_EQ(3u, hits[1]);
    ASSERT_EQ(1u, m_rec.baseAttrIDs.size());
    EXPECT_EQ("B.TW,D.TW", m_rec.baseAttrIDs[0]);
    EXPECT_EQ(pKeyA, pList->GetStockKey(0));
    EXPECT_TRUE(pList->GetStockKey(1) != NULL);
    EXPECT_TRUE(pList->GetStockKey(3) != NULL);

    // Counts outside 1 to 10 concern nothing.
    for (INT32 n : {0, 11, -1}) {
        // Only the count changes; the IDs and the exchange stay valid, so the answer 0 is due to
        // the count alone.
        memcpy(payload, &n, 4);
        EXPECT_EQ(0, pList->OnDataNotify(CQuoteNotice(KNN_EXCHANGESYMBOLCHANGE, (LPARAM)payload), &hits, NULL)) << n;
    }
    pList->Release();
}

TEST_F(StockListTest, SubscriptionAndIdText)
{
    CStockList* pList = ListOf({"A.TW", "B", "C.TW"});
    char* pszIDs = pList->JoinSymbolIDs(NULL);
    ASSERT_TRUE(pszIDs != NULL);
    EXPECT_STREQ("A.TW,B,C.TW", pszIDs);
    // The text is given back through the class's own function, not with delete or free.
    CStockList::FreeIDs(pszIDs);

    CUIntArray none;
    // An empty selection asks for nothing and fails without a client call, while NULL stands for
    // the whole list.
    EXPECT_FALSE(pList->Subscribe(&none, 1));
    EXPECT_TRUE(m_rec.calls.empty());
    EXPECT_TRUE(pList->Subscribe(NULL, 1));
    EXPECT_EQ(77u, pList->GetQuoteKey());
    CUIntArray two;
    // The positions are added out of order on purpose: the IDs must be sent in the order of the
    // selection, "C.TW,A.TW".
    two.Add(2);
    two.Add(0);
    // The list already has a key, so this becomes an Update of key 77 and not a second Add.
    EXPECT_TRUE(pList->Subscribe(&two, 0));
    EXPECT_FALSE(pList->Subscribe(&none, 1));
    EXPECT_EQ(77u, pList->GetQuoteKey());
    // Giving up one of two references must not end the subscription, which is why the calls are
    // counted before the last Release. Only that one sends the Remove.
    pList->AddRef();
    pList->Release();
    EXPECT_EQ(2u, m_rec.calls.size());
    pList->Release();
    // B appears in the subscription although it has no point; quote fetches leave such entries
    // out.
    const std::vector<std::string> expected = {"Add A.TW,B,C.TW 1", "Update 77 C.TW,A.TW 0", "Remove 77 1"};
    EXPECT_EQ(expected, m_rec.calls);
}

TEST_F(StockListTest, QuoteRequestBlockAndSnapshots)
{
    CStockList* pList = ListOf({"A.TW", "B.TW", "C.TW"});
    // Only the first entry gets an object: the request of all three holds 87 + L, 87, 87 bytes.
    CUIntArray first;
    first.Add(0);
    ASSERT_TRUE(pList->FetchSnapshots(&first, FALSE));
    ASSERT_EQ(1u, m_rec.quoteBlocks.size());
    // 196 + 29 = 225, so the block for the one fetched entry holds 312 bytes.
    const int L = kHeaderSize + kTradeSize;
    EXPECT_EQ((size_t)(87 + L), m_rec.quoteBlocks[0].size());
    EXPECT_TRUE(pList->GetStockKey(0)->IsQuoteValid());

    int nSize = 0, nCount = 0;
    BYTE* pBlock = pList->BuildQuoteRequest(NULL, &nSize, &nCount);
    ASSERT_TRUE(pBlock != NULL);
    // 312 + 87 + 87 = 486 bytes. Entries without an object still take a record, so that the
    // records stay in step with the positions.
    EXPECT_EQ(87 + L + 87 + 87, nSize);
    EXPECT_EQ(3, nCount);
    EXPECT_STREQ("A.TW", (const char*)pBlock);
    QuoteAttr attr;
    memcpy(&attr, pBlock + 15, sizeof(attr));
    EXPECT_EQ(kHeaderSize, attr.nQuoteLen);
    ASSERT_EQ(1, attr.nFieldCount);
    EXPECT_EQ(1, attr.nFieldID[0]);
    EXPECT_EQ(kTradeSize, attr.nFieldLen[0]);
    // The two entries without an object: 15 spaces and 72 zero bytes each, back to back.
    for (const BYTE* pRecord = pBlock + 87 + L; pRecord < pBlock + nSize; pRecord += 87) {
        for (int i = 0; i < 15; ++i)
            ASSERT_EQ(' ', pRecord[i]) << i;
        for (int i = 15; i < 87; ++i)
            ASSERT_EQ(0, pRecord[i]) << i;
    }
    ::CoTaskMemFree(pBlock);

    // Fewer base-attribute records than positions: no object, and the fetch fails.
    m_rec.baseAttrShort = 1;
    EXPECT_FALSE(pList->FetchSnapshots(NULL, FALSE));
    // The double leaves out only the last record, yet position 1 gets no object either: a short
    // answer is refused as a whole, not used as far as it goes.
    EXPECT_TRUE(pList->GetStockKey(1) == NULL);
    EXPECT_TRUE(pList->GetStockKey(2) == NULL);
    m_rec.baseAttrShort = 0;
    ASSERT_TRUE(pList->FetchSnapshots(NULL, FALSE));
    EXPECT_TRUE(pList->GetStockKey(2)->IsQuoteValid());
    // A symbol whose data has not arrived is answered with an empty header: no valid quote, so
    // the next fetch of the entries without one asks for it again and then gets it.
    m_rec.emptyQuotes = true;
    CUIntArray second;
    second.Add(1);
    // TRUE asks again even where a quote is already valid. The empty answer then replaces the
    // earlier state, and the fetch itself still succeeds.
    ASSERT_TRUE(pList->FetchSnapshots(&second, TRUE));
    EXPECT_FALSE(pList->GetStockKey(1)->IsQuoteValid());
    m_rec.emptyQuotes = false;
    // Cleared so that the counts below cover only the fetches that follow; the second of these
    // must add nothing.
    m_rec.quoteBlocks.clear();
    ASSERT_TRUE(pList->FetchSnapshots(&second, FALSE));
    EXPECT_EQ(1u, m_rec.quoteBlocks.size());
    EXPECT_TRUE(pList->GetStockKey(1)->IsQuoteValid());
    EXPECT_EQ(1705334399, pList->GetStockKey(1)->GetField(3));
    ASSERT_TRUE(pList->FetchSnapshots(&second, FALSE));
    EXPECT_EQ(1u, m_rec.quoteBlocks.size()) << "a valid quote is not asked again";

    // Entries whose IDs have no point fetch nothing.
    CStockList* pPlain = ListOf({"A", "B"});
    m_rec.calls.clear();
    // Having nothing to ask for counts as success, even when a refetch is forced.
    EXPECT_TRUE(pPlain->FetchSnapshots(NULL, TRUE));
    EXPECT_TRUE(m_rec.calls.empty());
    pPlain->Release();
    pList->Release();
}

TEST_F(StockListTest, ExtendedAttributeKindsAndTexts)
{
    CStockList* pList = ListOf({"A.TW", "B.TW"});
    CUIntArray both;
    both.Add(0);
    both.Add(1);
    // The value is the part after the bar, so "x|12" gives "12". An empty text still yields an
    // entry, which keeps the values in step with the selected positions.
    m_rec.extendTexts = {"x|12", ""};
    CStringArray values;
    ASSERT_TRUE(pList->GetExtendedValues(154, &values, &both));
    ASSERT_EQ(2, values.GetSize());
    EXPECT_EQ(CString("12"), values[0]);
    EXPECT_EQ(CString(""), values[1]);
    ASSERT_TRUE(pList->GetExtendedValues(155, &values, &both));
    struct Case { int field; int kind; } cases[] = {{152, 11}, {153, 9}, {159, 12}, {160, 12}, {162, 9}};
    for (const Case& c : cases)
        ASSERT_TRUE(pList->GetExtendedValues(c.field, &values, &both));
    // The first two kinds come from fields 154 and 155 above, the rest from the table in its
    // order. Several fields share a kind: 153, 154 and 162 all ask for 9.
    const std::vector<int> kinds = {9, -1, 11, 9, 12, 12, 9};
    EXPECT_EQ(kinds, m_rec.extendKinds);
    pList->Release();
}

TEST_F(StockListTest, EntriesGiveTheirObjectsSpotAndRelationIDs)
{
    CScriptedStockFeed feed;
    // Relations are scripted for W1.TW alone, one of each kind, so a mix-up of the two kinds would
    // return the wrong ID, and A.TW must have neither.
    feed.relations[std::make_pair(std::string("W1.TW"), (int)OVSTOCK_RELATION_SPOT)] = {"A.TW"};
    feed.relations[std::make_pair(std::string("W1.TW"), (int)OVSTOCK_RELATION_OTHER)] = {"W2.TW"};
    // Installed before the fetch creates the stock objects. The feed is a local, so the list is
    // released and the previous feed put back before it goes out of scope.
    CStockFeed* pOld = ovStockSetFeed(&feed);
    CStockList* pList = ListOf({"W1.TW", "A.TW"});
    CString str;
    EXPECT_FALSE(pList->GetSpotID(str, 0)) << "no stock data object yet";
    ASSERT_TRUE(pList->FetchSnapshots(NULL, FALSE));
    ASSERT_TRUE(pList->GetSpotID(str, 0));
    EXPECT_EQ(CString("A.TW"), str);
    ASSERT_TRUE(pList->GetRelationID(str, 0));
    EXPECT_EQ(CString("W2.TW"), str);
    EXPECT_FALSE(pList->GetSpotID(str, 1));
    EXPECT_FALSE(pList->GetRelationID(str, 1));
    pList->Release();
    ovStockSetFeed(pOld);
}

TEST_F(StockListTest, EditingAUserListFollowsTheManagerAndSavesWhole)
{
    UseLists("[Lists]\r\n1=L01;Banks;2880.TW,2881.TW\r\n");
    CStockList* pList = Create(1, "L01");
    ASSERT_TRUE(pList != NULL);
    // With FALSE the new symbol goes in after position 0, giving 2880, 2882, 2881. Replacing
    // position 2 gives 2880, 2882, 2883, and removing position 0 leaves 2882, 2883.
    EXPECT_TRUE(pList->InsertSymbol("L01", 0, "2882.TW", FALSE));
    EXPECT_TRUE(pList->ReplaceSymbol("L01", 2, "2883.TW"));
    EXPECT_TRUE(pList->RemoveSymbol("L01", 0));
    EXPECT_FALSE(pList->RemoveSymbol("L01", 5));
    // The ID has 16 characters, which would leave no room for a terminator in the stored field.
    // This refusal and the one before it must leave the list as it was.
    EXPECT_FALSE(pList->InsertSymbol("L01", 0, "ABCDEFGHIJKLMNOP", TRUE));
    CString strIDs;
    ASSERT_TRUE(pList->GetSymbolListIDs(strIDs));
    EXPECT_EQ(CString("2882.TW,2883.TW"), strIDs);
    // The list's own entries must have followed the edits without being created anew.
    ASSERT_EQ(2, pList->GetCount());
    CString strID;
    pList->GetSymbolIDString(1, strID);
    EXPECT_EQ(CString("2883.TW"), strID);
    ASSERT_TRUE(pList->SaveSymbolLists());
    EXPECT_TRUE(pList->IsUpToDate());
    // Read back from the file.
    ASSERT_TRUE(m_mgr.GetSymbolListMgr()->Init(m_folder, 1));
    EXPECT_TRUE(pList->IsUpToDate());
    pList->Release();
}

namespace {
// A member of a special symbol's table (tick type 25: the member ID in 12 bytes).
struct MemberTick
{
    char id[12];
};
MemberTick Member(const char* id)
{
    MemberTick t = {};
    // At most 12 bytes are copied, so an ID that fills the field has no terminator. Shorter ones
    // end in zeros: "A.TW" is followed by eight.
    memcpy(t.id, id, strlen(id) < sizeof(t.id) ? strlen(id) : sizeof(t.id));
    return t;
}

// An event payload naming a symbol (ID in the first 16 bytes).
struct Payload
{
    char bytes[40] = {};
    explicit Payload(const char* id, INT16 tickID = 0)
    {
        strncpy(bytes, id, 16);
        // The tick ID follows the symbol at offset 16. Only the refill event in these tests sets
        // it, to 10, the ID of the member table.
        memcpy(bytes + 16, &tickID, 2);
    }
};

// Adds a scripted stock feed to the fixture, from which special lists read their members. Tests
// change the feed with Members and then send an event, since the list does not look at its table
// again by itself.
class SpecialListTest : public StockListTest
{
protected:
    void SetUp() override
    {
        StockListTest::SetUp();
        m_pOldFeed = ovStockSetFeed(&m_feed);
    }
    void TearDown() override
    {
        // The feed is taken out before the base fixture shuts down, in the reverse order of SetUp.
        ovStockSetFeed(m_pOldFeed);
        StockListTest::TearDown();
    }
    void Members(const char* special, std::initializer_list<const char*> ids)
    {
        // The old table is dropped and an empty one added first, so calling this with no IDs
        // leaves a table that exists but has no members, which is different from a missing table.
        m_feed.symbols[special].lists.erase(10);
        m_feed.AddList(special, 10, 25, sizeof(MemberTick));
        for (const char* id : ids)
            m_feed.Add(special, 10, 25, Member(id));
    }
    // The special group "SP" of symbol IDX.TW whose members are A.TW and B.TW, loaded.
    CSpecialList* LoadSpecial()
    {
        UseLists("[Group1]\r\n1=Listed;Food;1201.TW\r\n[Group3]\r\n1=SP;S1:Special;IDX.TW\r\n");
        // The members must be in the feed before Create, which reads them while loading.
        Members("IDX.TW", {"A.TW", "B.TW"});
        CStockList* pList = Create(3, "SP");
        EXPECT_TRUE(pList != NULL && pList->IsKindOf(RUNTIME_CLASS(CSpecialList)));
        // A failed load comes back as a list of another class, so the cast below is made only
        // after this check. Callers must be ready for NULL.
        if (pList != NULL && !pList->IsKindOf(RUNTIME_CLASS(CSpecialList))) {
            pList->Release();
            return NULL;
        }
        return static_cast<CSpecialList*>(pList);
    }
    static std::vector<std::string> IDs(CStockList* pList)
    {
        std::vector<std::string> out;
        for (int i = 0; i < pList->GetCount(); ++i) {
            CString str;
            pList->GetSymbolIDString(i, str);
            out.push_back((LPCSTR)str);
        }
        return out;
    }

    CScriptedStockFeed m_feed;
    CStockFeed* m_pOldFeed = NULL;
};
} // namespace

TEST_F(SpecialListTest, LoadsTheMemberTableAndKeepsEntriesThatAlreadyMatch)
{
    CSpecialList* pSpecial = LoadSpecial();
    ASSERT_TRUE(pSpecial != NULL);
    CStockList* pList = pSpecial;
    EXPECT_EQ((std::vector<std::string>{"A.TW", "B.TW"}), IDs(pList));
    EXPECT_EQ(CString("Special"), pList->GetListName());
    // The entries are the base attributes of the members, asked for in one call.
    EXPECT_EQ((std::vector<std::string>{"A.TW,B.TW"}), m_rec.baseAttrIDs);
    // The feed's member records hold only IDs, so exchange 5 can have come only from the base
    // attributes.
    EXPECT_EQ(5, pList->GetItem(1)->info.nExchID);
    ASSERT_TRUE(pSpecial->GetSpecialKey() != NULL);
    EXPECT_TRUE(std::find(m_feed.added.begin(), m_feed.added.end(), 10) != m_feed.added.end());
    EXPECT_EQ(1, (int)std::count(m_feed.quoteReads.begin(), m_feed.quoteReads.end(), "IDX.TW"));
    // A special list is never up to date: group changes always rebuild it.
    EXPECT_FALSE(pList->IsUpToDate());

    // Entries equal to the member table are kept as they are, without asking for attributes.
    m_rec.baseAttrIDs.clear();
    void* hGroup = NULL;
    // The group handle is fetched anew from the manager, and the fill is then called directly, as
    // the factory would build a new list instead.
    ASSERT_TRUE(m_mgr.GetSymbolListMgr()->GetGroupHandle(3, "SP", &hGroup, 1));
    EXPECT_TRUE(pSpecial->FillFromSpecialGroup(hGroup));
    EXPECT_TRUE(m_rec.baseAttrIDs.empty());
    EXPECT_EQ(2, pList->GetCount());
    EXPECT_EQ(5, pList->GetItem(0)->info.nExchID);
    pList->Release();
}

TEST_F(SpecialListTest, EmptyTablesAndFailedLoads)
{
    // An empty member table is a valid list without entries. The other three cases fail to load:
    // TWO names two symbols, one member has no text, or one attribute record is missing. They fall
    // back to the first group that holds symbols, Food with 1201.TW, hence CGroupList with one
    // entry.
    const char* kLists = "[Group1]\r\n1=Listed;Food;1201.TW\r\n[Group3]\r\n1=SP;S1:Special;IDX.TW\r\n"
                         "2=TWO;S2:Two;IDX.TW,ID2.TW\r\n";
    struct Case
    {
        const char* name;
        const char* ref;
        std::vector<const char*> members;
        int baseAttrShort;
        const char* cls;
        int count;
    } cases[] = {
        {"empty member table", "SP", {}, 0, "CSpecialList", 0},
        {"group of two symbols", "TWO", {"A.TW"}, 0, "CGroupList", 1},
        {"empty member text", "SP", {"A.TW", ""}, 0, "CGroupList", 1},
        {"attributes short", "SP", {"A.TW", "B.TW"}, 1, "CGroupList", 1},
    };
    for (const Case& c : cases) {
        UseLists(kLists);
        // The feed outlives each round, so the members of the previous case must go before those
        // of the next are added.
        m_feed.symbols.clear();
        m_feed.AddList("IDX.TW", 10, 25, sizeof(MemberTick));
        for (const char* id : c.members)
            m_feed.Add("IDX.TW", 10, 25, Member(id));
        m_rec.baseAttrShort = c.baseAttrShort;
        m_rec.baseAttrIDs.clear();
        CSymbolListRef ref;
        // The reference is made anew for each case, because a fallback rewrites it.
        ref.Set(3, c.ref);
        CStockList* pList = Create(3, "", &ref);
        ASSERT_TRUE(pList != NULL) << c.name;
        EXPECT_STREQ(c.cls, pList->GetRuntimeClass()->m_lpszClassName) << c.name;
        EXPECT_EQ(c.count, pList->GetCount()) << c.name;
        if (c.count == 0) {
            EXPECT_TRUE(m_rec.baseAttrIDs.empty()) << c.name;
        }
        pList->Release();
    }
}

TEST_F(SpecialListTest, AcceptedSymbolEventsRebuildTheEntriesInPlace)
{
    CSpecialList* pSpecial = LoadSpecial();
    ASSERT_TRUE(pSpecial != NULL);
    CStockList* pList = pSpecial;
    // Events 4 and 5 are matched through the index, which must therefore exist before the first
    // event.
    pList->RebuildIndex();

    // An event for another symbol is not the special symbol's: nothing changes.
    Members("IDX.TW", {"C.TW", "A.TW", "D.TW"});
    Payload other("X.TW");
    EXPECT_EQ(0, pList->OnDataNotify(CQuoteNotice(KNN_SUNRISE, (LPARAM)other.bytes), NULL, NULL));
    EXPECT_EQ((std::vector<std::string>{"A.TW", "B.TW"}), IDs(pList));

    // Event 3 for the special symbol: the entries follow its new table, with their attributes.
    m_rec.baseAttrIDs.clear();
    Payload sunrise("IDX.TW");
    EXPECT_NE(0, pList->OnDataNotify(CQuoteNotice(KNN_SUNRISE, (LPARAM)sunrise.bytes), NULL, NULL));
    EXPECT_EQ((std::vector<std::string>{"C.TW", "A.TW", "D.TW"}), IDs(pList));
    // A.TW was loaded before but is asked for again: once the table differs, the attributes of all
    // members are fetched in one call.
    EXPECT_EQ((std::vector<std::string>{"C.TW,A.TW,D.TW"}), m_rec.baseAttrIDs);
    EXPECT_TRUE(pSpecial->GetSpecialKey() != NULL);
    // The index follows the new positions; events 4 and 5 stay with the base matching.
    Payload ticks("D.TW");
    CUIntArray hits;
    // The test does not rebuild the index itself, so finding D.TW at position 2 shows that the
    // event did. The result is (2 << 16) | 1 = 131073.
    EXPECT_EQ((2 << 16) | 1, pList->OnDataNotify(CQuoteNotice(KNN_SYMBOLCHANGE, (LPARAM)ticks.bytes), &hits, NULL));
    ASSERT_EQ(1, hits.GetSize());
    EXPECT_EQ(2u, hits[0]);
    Payload gone("B.TW");
    EXPECT_EQ(0, pList->OnDataNotify(CQuoteNotice(KNN_TICKCHANGE, (LPARAM)gone.bytes), NULL, NULL));

    // Event 6 refilling the member table, now empty: no entries.
    Members("IDX.TW", {});
    Payload refill("IDX.TW", 10);
    EXPECT_NE(0, pList->OnDataNotify(CQuoteNotice(KNN_SYMBOLTICKLISTCHANGE, (LPARAM)refill.bytes), NULL, NULL));
    EXPECT_EQ(0, pList->GetCount());
    // An empty table is not a failure, so the special object stays and later events can still fill
    // the list.
    EXPECT_TRUE(pSpecial->GetSpecialKey() != NULL);

    // A rebuild that fails leaves no entries and no special object; later events answer 0.
    Members("IDX.TW", {"A.TW", "B.TW"});
    m_rec.baseAttrShort = 1;
    // The answer is not 0 although the rebuild fails, because the entries have changed: they are
    // gone.
    EXPECT_NE(0, pList->OnDataNotify(CQuoteNotice(KNN_SUNRISE, (LPARAM)sunrise.bytes), NULL, NULL));
    EXPECT_EQ(0, pList->GetCount());
    EXPECT_TRUE(pSpecial->GetSpecialKey() == NULL);
    m_rec.baseAttrShort = 0;
    // The attributes are complete again, but without a special object there is nothing to match
    // the event against, so the list stays empty.
    EXPECT_EQ(0, pList->OnDataNotify(CQuoteNotice(KNN_SUNRISE, (LPARAM)sunrise.bytes), NULL, NULL));
    EXPECT_EQ(0, pList->GetCount());
    pList->Release();
}
