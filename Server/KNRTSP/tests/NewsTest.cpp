// News objects, boxes, configuration signature and the news store's registry and poll step.
#include "TestSupport.h"

#include "objects/FeedEvent.h"
#include "objects/NewsBoxes.h"
#include "objects/NewsConfig.h"
#include "objects/NewsObject.h"
#include "objects/NewsStore.h"
#include "objects/StoreMgr.h"

#include <objbase.h>
#include <psapi.h>
#include <string.h>

#include <thread>

namespace {

class CNewsOwner : public CTestOwner
{
public:
    CString GetRegionCode() const override { return m_region; }
    BOOL IsConnected() override { return TRUE; }
    // The code is trimmed before it is compared because codes may arrive padded with blanks, as in
    // "ABC ".
    BOOL IsProviderAllowed(LPCTSTR code) const override { return CString(code).Trim() != "BAD"; }
    int QueueNewsRequest(int kind, const CStringArray& params) override
    {
        RecordedPull r{"v1", kind, {}};
        for (INT_PTR i = 0; i < params.GetSize(); ++i)
            r.params.push_back((LPCTSTR)params[i]);
        m_news.push_back(r);
        return 1;
    }
    void SendRefNews(LPCTSTR text) override { m_refs.push_back(text); }
    // Returning 1 says the object was taken for a later store, so pushed news stays in memory
    // until the test calls Store itself.
    int DeferStore(CFeedObject*) override { ++m_deferred; return 1; }
    void ForgetStore(CFeedObject* object) override { m_forgotten.push_back(object); }
    const CRTSettings& GetSettings() const override { return m_settings; }

    CRTSettings m_settings;
    CString m_region = "TW";
    std::vector<RecordedPull> m_news;
    std::vector<std::string> m_refs;
    int m_deferred = 0;
    // Objects may already be deleted when a test looks here, so these pointers may be compared but
    // not dereferenced.
    std::vector<CFeedObject*> m_forgotten;
};

// Store whose pulls are recorded instead of fetched.
class CTestNewsStore : public CNewsStore
{
public:
    explicit CTestNewsStore(CFeedOwner* owner) : CNewsStore(owner) {}
    // Nothing is fetched and no reply is applied, so any change of the pending value seen after a
    // poll step comes from the step itself. m_nResult chooses the outcome the caller sees: 1 by
    // default, -1 for a reply that could not be dispatched.
    int PullAndDispatch(CHttpPull*, int kind, const CStringArray& params) override
    {
        RecordedPull r{"v1", kind, {}};
        for (INT_PTR i = 0; i < params.GetSize(); ++i)
            r.params.push_back((LPCTSTR)params[i]);
        m_pulled.push_back(r);
        return m_nResult;
    }
    std::vector<RecordedPull> m_pulled;
    int m_nResult = 1;
};

// Builds the two-box configuration these tests share: tick type 1 holds headlines and type 2 their
// contents. A caller that passes the result to SetConfig leaves it to the store; other callers
// delete it themselves.
CNewsItemConfig* ShippedNewsConfig(CFeedOwner* owner)
{
    CNewsItemConfig* config = new CNewsItemConfig(owner, nullptr);
    config->m_strList = "NewsSymbolList";
    config->m_nHeaderType = 1;
    config->AddTick(1);
    config->AddTick(2);
    return config;
}

// Gives each test one loaded object backed by a file in a temporary folder. The folder and owner
// are members, so they outlive the object, which TearDown deletes.
class NewsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_config = ShippedNewsConfig(&m_owner);
        // The code is given with a trailing blank on purpose; requests are later expected to carry
        // plain "CNA".
        m_news = new CNewsObject(&m_owner, "CNA ", m_folder.Path() + "\\CNA", m_config);
        // Loading from the empty folder succeeds and leaves a file with empty boxes behind, which
        // later tests read back through a second object.
        ASSERT_EQ(1, m_news->EnsureLoaded());
    }
    void TearDown() override
    {
        // The object was built with the configuration pointer, so it goes before the
        // configuration.
        delete m_news;
        delete m_config;
    }
    // Gives nullptr if box 1 is not a headline box, because the cast is checked at run time.
    CNewsTick_1* Headlines() { return DYNAMIC_DOWNCAST(CNewsTick_1, m_news->GetBox(1)); }

    CTempFolder m_folder;
    CNewsOwner m_owner;
    CNewsItemConfig* m_config = nullptr;
    CNewsObject* m_news = nullptr;
};

// A store on a temporary folder with the shipped configuration.
struct FolderStore
{
    // Members are built in the order folder, owner, store and destroyed in reverse, so the store
    // never outlives the owner it points to or the folder it writes in.
    FolderStore() : store(&owner)
    {
        store.SetFolder(folder.Path() + "\\");
        CNewsItemConfig* config = ShippedNewsConfig(&owner);
        config->m_pStore = &store;
        store.SetConfig(config);
    }
    CTempFolder folder;
    CNewsOwner owner;
    CTestNewsStore store;
};

} // namespace

// A positive n means that n has arrived and everything below it may be missing, so pending becomes
// n - 1, but only if that lowers it. From 4, setting 7 keeps 4 and setting 4 gives 3. Once at 0,
// setting 9 changes nothing. Only -1, the state of a new object, opens it again, after which 1
// gives 0. Each step starts from the value the step before it left, so the order of the table
// matters.
TEST(NewsPendingTest, SetPendingRules)
{
    CNewsOwner owner;
    CNewsItemConfig* config = ShippedNewsConfig(&owner);
    CNewsObject news(&owner, "AB", "", config);
    struct Step { int set; int expected; } steps[] = {
        {5, 4}, {7, 4}, {4, 3}, {3, 2}, {0, 0}, {9, 0}, {1, 0}, {-1, -1}, {1, 0},
    };
    EXPECT_EQ(-1, news.GetPending());
    for (const Step& s : steps) {
        news.SetPending(s.set);
        EXPECT_EQ(s.expected, news.GetPending()) << "after " << s.set;
    }
    delete config;
}

TEST_F(NewsTest, PushedHeadlineAsksForTheGapBeforeIt)
{
    // With 0 nothing is pending, which is the state in which a gap is asked for at once.
    m_news->SetPending(0);
    m_news->RaiseCount(0);
    CRTNewsEventList events;
    // The text reads box 1, headline 5, field numbers, then one value for each field. Positions
    // count from 1, so headline 5 makes the list five long and leaves slots 0 to 3 without a time.
    ASSERT_EQ(1, m_news->ApplyNews(12, RT("1|5|47^86^89^90^91|093000^Title^7^1^3"), &events));
    CNewsTick_1* list = Headlines();
    EXPECT_EQ(5, list->GetCount());
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(0, list->GetTime(i));
    // Times are held as seconds since midnight: 9 * 3600 + 30 * 60 = 34200.
    EXPECT_EQ(34200, list->GetTime(4));
    ASSERT_EQ(1u, m_owner.m_news.size());
    EXPECT_EQ(3, m_owner.m_news[0].kind);
    EXPECT_EQ("CNA", m_owner.m_news[0].params[0]);
    // The request names the first missing headline and how many to fetch: 1 and 4 cover headlines
    // 1 to 4, the gap below headline 5.
    EXPECT_EQ("1", m_owner.m_news[0].params[2]);
    EXPECT_EQ("4", m_owner.m_news[0].params[3]);
    ASSERT_EQ(1, events.GetCount());
    EXPECT_EQ(RTNEV_HEADLINE, events.GetAt(0)->nKind);
    EXPECT_EQ(5, events.GetAt(0)->nValue1);
    EXPECT_EQ(1, m_owner.m_deferred);

    // nothing is asked while headlines are pending
    m_news->SetPending(-1);
    // Headline 8 leaves 6 and 7 empty, yet the number of requests stays at one because the pending
    // poll will cover them.
    m_news->ApplyNews(12, RT("1|8|47|093100"), &events);
    EXPECT_EQ(1u, m_owner.m_news.size());
}

TEST_F(NewsTest, RelatedSymbolListKeepsTheFirstHundred)
{
    CString ids;
    for (int i = 0; i < 120; ++i)
        ids.AppendFormat("%s%d", i ? "," : "", 1000 + i);
    // Field 92 carries the related symbols as one comma-separated value, here 1000 to 1119.
    CString text = RTC("1|1|47^92|090000^") + ids;
    ASSERT_EQ(1, m_news->ApplyNews(12, text, nullptr));
    const RTNewsHeadline* h = Headlines()->GetHeadline(0);
    ASSERT_NE(nullptr, h);
    EXPECT_EQ(100, h->nRelated);
    // Slots count from 0, so the hundredth symbol is 1099. Symbols are padded with blanks to 15
    // characters and symbols 1100 to 1119 are dropped.
    EXPECT_EQ(0, memcmp(h->related[99], "1099           ", 15));

    BYTE* block = nullptr;
    int count = 0;
    // The block is allocated for the caller, who frees it with CoTaskMemFree. Headlines are
    // numbered from 1 here, so headline 2 does not exist and gives 0.
    ASSERT_EQ(1, m_news->GetItem()->GetRelatedSymbols("APP", 1, &block, &count));
    EXPECT_EQ(100, count);
    ASSERT_NE(nullptr, block);
    EXPECT_EQ(0, memcmp(block, "1000 ", 5));
    CoTaskMemFree(block);
    EXPECT_EQ(0, m_news->GetItem()->GetRelatedSymbols("APP", 2, &block, &count));
}

TEST_F(NewsTest, DetailFromPresentContentsOrOneRequest)
{
    m_news->RaiseCount(0);
    CRTNewsEventList events;
    m_news->ApplyNews(12, RT("1|1|47^86^90^91|090000^Head^1^3"), &events);
    // Emptied so that the later count of one covers only the event raised by the contents.
    events.RemoveAll();
    char* text = nullptr;
    int length = 0;
    // Success with a null text means that the contents are not here yet and have been asked for.
    // Callers must check the pointer as well as the result.
    ASSERT_EQ(1, m_news->GetItem()->GetDetail("APP", 1, &text, &length));
    EXPECT_EQ(nullptr, text);
    ASSERT_EQ(1u, m_owner.m_news.size());
    EXPECT_EQ(4, m_owner.m_news[0].kind);
    EXPECT_EQ((std::vector<std::string>{"CNA", m_news->GetDateText().GetString(), "1", "3"}),
              m_owner.m_news[0].params);
    EXPECT_EQ(1, m_news->GetContentRequestCount());

    ASSERT_EQ(1, m_news->ApplyPulled(RT("2|1|47^94|090000^aaa|090001^bbb|090002^ccc"), &events));
    ASSERT_EQ(1, events.GetCount());
    EXPECT_EQ(RTNEV_CONTENT, events.GetAt(0)->nKind);
    EXPECT_EQ(1, events.GetAt(0)->nValue1);
    EXPECT_EQ(0, m_news->GetContentRequestCount());

    ASSERT_EQ(1, m_news->GetItem()->GetDetail("APP", 1, &text, &length));
    ASSERT_NE(nullptr, text);
    // Each content line takes a fixed 512 bytes padded with blanks, and one terminator follows: 3
    // * 512 + 1 = 1537. The second line therefore starts at 512 and the terminator sits at 1536.
    EXPECT_EQ(1537, length);
    EXPECT_EQ(0, memcmp(text, "aaa ", 4));
    EXPECT_EQ(0, memcmp(text + 512, "bbb", 3));
    EXPECT_EQ('\0', text[1536]);
    CoTaskMemFree(text);
    // Headline numbers start at 1 and one headline is held, so 0 and 2 are both refused.
    EXPECT_EQ(0, m_news->GetItem()->GetDetail("APP", 0, &text, &length));
    EXPECT_EQ(0, m_news->GetItem()->GetDetail("APP", 2, &text, &length));
}

TEST_F(NewsTest, HeadlineEntriesAndInfo)
{
    // One message can fill several boxes, split by "~". Box 0 is the header, here with the code
    // and the date, and box 1 gets one headline.
    m_news->ApplyNews(13, RT("0|1^CNA|3^20240115~1|1|47^86^87^88|093015^Big news^A^Wang"), nullptr);
    BYTE entries[RT_HEADLINE_SIZE * 2];
    // The filler shows which bytes the call writes: the second entry must still hold it
    // afterwards.
    memset(entries, 0xEE, sizeof(entries));
    // Five entries are asked for but one is held, so the result is 1 and only one entry is
    // written.
    ASSERT_EQ(1, m_news->GetItem()->GetHeadlines("APP", entries, 0, 5));
    EXPECT_STREQ("CNA", (const char*)entries);
    // Texts are fixed slots that include their terminator: 5 bytes of code, 9 of date and 7 of
    // time give the offsets 0, 5, 14 and 21.
    EXPECT_STREQ("20240115", (const char*)entries + 5);
    EXPECT_STREQ("093015", (const char*)entries + 14);
    EXPECT_EQ('A', entries[21]);
    EXPECT_EQ(1, ReadI16(entries + 56));
    EXPECT_EQ(0, memcmp(entries + 72, "Big news", 8));
    EXPECT_EQ(0xEE, entries[RT_HEADLINE_SIZE]);
    EXPECT_EQ(0, m_news->GetItem()->GetHeadlines("APP", entries, 2, 5));
    EXPECT_EQ(0, m_news->GetItem()->GetItemInfo("APP", entries, 1, 0));

    RTNewsInfo info;
    m_news->GetItem()->GetInfo(&info);
    EXPECT_STREQ("CNA", info.szCode);
    EXPECT_STREQ("20240115", info.szDate);
    EXPECT_EQ(1, info.nHeadlines);
    EXPECT_EQ(1, info.nValid);
}

TEST_F(NewsTest, StoredFileLoadsOnlyWithTheSameConfiguration)
{
    m_news->ApplyNews(13, RT("0|3^20240115~1|1|47^86|093015^Kept"), nullptr);
    ASSERT_EQ(1, m_news->Store());

    // A second object on the same path and configuration gets the headline and the header date
    // back, which shows that both are in the file.
    CNewsObject again(&m_owner, "CNA", m_folder.Path() + "\\CNA", m_config);
    ASSERT_EQ(1, again.EnsureLoaded());
    EXPECT_EQ(1, again.GetRecordCount(1));
    EXPECT_EQ(CString("20240115"), again.GetDateText());

    CNewsItemConfig* changed = ShippedNewsConfig(&m_owner);
    // One extra header value is enough to make the stored signature differ, so the file is refused
    // although its path and code match.
    changed->m_headerEx.Add(5);
    CNewsObject other(&m_owner, "CNA", m_folder.Path() + "\\CNA", changed);
    EXPECT_EQ(0, other.LoadFromStore());
    ASSERT_EQ(1, other.EnsureLoaded());    // empty boxes, file rewritten
    EXPECT_EQ(0, other.GetRecordCount(1));
    delete changed;

    CNewsItemConfig* twoTicks = ShippedNewsConfig(&m_owner);
    CFile file(m_folder.Path() + "\\sig", CFile::modeCreate | CFile::modeReadWrite);
    ASSERT_EQ(1, twoTicks->Serialize(&file, FALSE));
    // The signature is a fixed 72 bytes plus 20 for each tick, so two ticks give 112. A change of
    // this size changes the layout of stored files.
    EXPECT_EQ(4 + 64 + 4 + 2 * (4 + 16), (int)file.GetLength());
    // Serialize works from the current file position, so the file is rewound before it is read.
    file.SeekToBegin();
    CNewsItemConfig read(&m_owner, nullptr);
    ASSERT_EQ(1, read.Serialize(&file, TRUE));
    EXPECT_TRUE(read.Equals(*twoTicks));
    file.Close();
    delete twoTicks;
}

TEST_F(NewsTest, HostileCountsAreBounded)
{
    CRTNewsEventList events;
    // The position is refused before the list grows to it; a result of 0 means that nothing was
    // applied.
    EXPECT_EQ(0, m_news->GetBox(1)->ApplyText(RT("2000000000|47|090000"), &events));
    // This is the largest 32-bit int, so the second row would need a position that no longer fits.
    EXPECT_EQ(0, m_news->GetBox(1)->ApplyPage(RT("2147483647|47|090000|090001"), TRUE, TRUE, &events));
    EXPECT_EQ(0, m_news->GetBox(1)->ApplyPage(RT("99999|47|090000|090001|090002"), TRUE, TRUE, &events));
    // Positions start at 1, so a page that starts at 0 is refused.
    EXPECT_EQ(0, m_news->GetBox(1)->ApplyPage(RT("0|47|090000"), TRUE, TRUE, &events));
    EXPECT_EQ(0, m_news->GetBox(1)->ApplyText(RT("3|47^86|090000"), &events));  // counts differ
    EXPECT_LE(m_news->GetRecordCount(1), 3);
    // The headline itself may be applied, but its content range starts at 2000000000 and is as
    // long again. Their sum, 4000000000, is beyond a 32-bit int, so GetDetail must give 0 instead
    // of working with that range.
    m_news->ApplyNews(12, RT("1|1|47^90^91|090000^2000000000^2000000000"), nullptr);
    char* text = nullptr;
    int length = 0;
    EXPECT_EQ(0, m_news->GetItem()->GetDetail("APP", 1, &text, &length));
    BYTE entries[RT_HEADLINE_INFO_SIZE];
    // The buffer has room for one entry, so a negative start must not lead to more than one being
    // written.
    EXPECT_LE(m_news->GetItem()->GetItemInfo("APP", entries, -5, 1), 1);
    EXPECT_TRUE(HeapIsIntact());
}

// Two rows from position 51 fill 51 and 52, so the list is 52 long while 1 to 50 stay empty.
// Pending falls from -1 to 50, the highest empty position, and one event reports the whole page by
// its first position and its row count.
TEST_F(NewsTest, PageSetsPendingFromItsHighestEmptySlot)
{
    m_news->RaiseCount(0);
    CRTNewsEventList events;
    ASSERT_EQ(1, m_news->ApplyNews(13, RT("1|51|47|090000|090001"), &events));
    EXPECT_EQ(52, m_news->GetRecordCount(1));
    EXPECT_EQ(50, m_news->GetPending());   // headlines 1..50 may be missing
    ASSERT_EQ(1, events.GetCount());
    EXPECT_EQ(RTNEV_HEADLINES, events.GetAt(0)->nKind);
    EXPECT_EQ(51, events.GetAt(0)->nValue1);
    EXPECT_EQ(2, events.GetAt(0)->nValue2);
}

TEST(NewsStoreTest, PendingPagesAreFetchedFromTheTop)
{
    CTempFolder folder;
    CNewsOwner owner;
    CTestNewsStore store(&owner);
    store.SetFolder(folder.Path() + "\\");
    store.SetConfig(ShippedNewsConfig(&owner));
    ASSERT_EQ(1, store.AddNews("CNA"));
    CNewsObject* news = store.Lookup("CNA");
    ASSERT_NE(nullptr, news);
    EXPECT_EQ(1, store.GetBurst());
    // Setting 251 says that 251 is present, which leaves 250 as the highest missing headline.
    news->SetPending(251);
    ASSERT_EQ(250, news->GetPending());

    // Pages hold up to 100 headlines and are taken from the top down: 250 - 100 + 1 = 151, then
    // 150 gives 51, and the last 50 start at 1. Each step lowers the pending value to just below
    // the page it asked for.
    const char* expected[][2] = {{"151", "100"}, {"51", "100"}, {"1", "50"}};
    for (auto& page : expected) {
        ASSERT_EQ(1, store.PollStep());
        ASSERT_FALSE(store.m_pulled.empty());
        EXPECT_EQ(page[0], store.m_pulled.back().params[2]);
        EXPECT_EQ(page[1], store.m_pulled.back().params[3]);
    }
    EXPECT_EQ(0, news->GetPending());
    // The lower-case code finds the same object. The update puts it back to -1 and asks for an
    // immediate poll.
    store.UpdateNews("cna");
    EXPECT_TRUE(store.IsPollNow());
    EXPECT_EQ(-1, news->GetPending());
    ASSERT_EQ(1, store.PollStep());
    // A start of -1 asks for the latest page, since the number of the newest headline is not known
    // yet.
    EXPECT_EQ("-1", store.m_pulled.back().params[2]);
    EXPECT_EQ("100", store.m_pulled.back().params[3]);

    // a reply that cannot be dispatched leaves nothing pending
    store.m_nResult = -1;
    store.Poll();
    EXPECT_EQ(0, news->GetPending());
    EXPECT_EQ(1, store.PollStep());
    EXPECT_FALSE(store.IsPollNow());
}

// In region CN the file name and the code sent to the provider get the suffix "CN", while the key
// inside the object stays the bare code.
TEST(NewsStoreTest, RegionDecidesCodeNamesAndFolders)
{
    struct Case { const char* region; const char* file; const char* ref; } cases[] = {
        {"TW", "ABC", "ABC"},
        {"CN", "ABCCN", "ABCCN"},
    };
    for (const Case& c : cases) {
        CTempFolder folder;
        CNewsOwner owner;
        owner.m_region = c.region;
        CTestNewsStore store(&owner);
        store.SetFolder(folder.Path() + "\\");
        store.SetConfig(ShippedNewsConfig(&owner));
        ASSERT_EQ(1, store.AddNews("ABC "));
        CNewsObject* news = store.Lookup("ABC");
        ASSERT_NE(nullptr, news);
        // Five bytes are compared so that the terminator is included: the key is the code padded
        // to four characters.
        EXPECT_EQ(0, memcmp(news->GetKey(), "ABC ", 5));
        EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(folder.Path() + "\\" + c.file));
        ASSERT_EQ(1u, owner.m_refs.size());
        EXPECT_EQ(c.ref, owner.m_refs[0]);

        // Subscriptions are counted. The second AddNews sends nothing, the first RemoveNews sends
        // nothing, and only the last one sends the code with a leading "-".
        EXPECT_EQ(1, store.AddNews("ABC"));
        EXPECT_EQ(1u, owner.m_refs.size());    // already subscribed
        store.RemoveNews("ABC");
        EXPECT_EQ(1u, owner.m_refs.size());
        store.RemoveNews("ABC");
        ASSERT_EQ(2u, owner.m_refs.size());
        EXPECT_EQ(std::string("-") + c.ref, owner.m_refs[1]);

        // A code the owner does not allow leaves no trace: no object is made and no subscription
        // is sent.
        EXPECT_EQ(0, store.AddNews("BAD"));
        EXPECT_EQ(nullptr, store.Lookup("BAD"));
        EXPECT_EQ(nullptr, store.FindItem("   "));
        EXPECT_EQ(2u, owner.m_refs.size());
        RTNewsInfo info;
        // Asking about an unknown code creates its object. With ABC, which stays in memory after
        // its last subscription ends, that makes two.
        EXPECT_EQ(1, store.ItemCall("XY", &info));
        EXPECT_STREQ("XY", info.szCode);
        EXPECT_EQ(2, store.GetCount());
    }
}

TEST(NewsStoreTest, LoadsTheNewsElement)
{
    CTempFolder folder;
    CNewsOwner owner;
    // The relative Path in the element is resolved against this folder, and Load creates the
    // directory.
    owner.m_folder = folder.Path();
    IXMLDOMDocument* doc = nullptr;
    ASSERT_EQ(1, LoadXmlText("<News Path=\"News\\\" Name=\"News\"><Item Mode=\"0\" Name=\"News\" "
                             "Load=\"NewsSymbolList\" HeaderType=\"1\" HeaderEx=\"\">"
                             "<Tick Name=\"Headline\" TickType=\"1\" TickEx=\"\"/>"
                             "<Tick Name=\"Content\" TickType=\"2\" TickEx=\"\"/></Item></News>",
                             &doc));
    IXMLDOMElement* root = nullptr;
    ASSERT_TRUE(SUCCEEDED(doc->get_documentElement(&root)) && root);
    CNewsStore store(&owner);
    ASSERT_EQ(1, store.Load(root));
    EXPECT_TRUE(FolderExists(folder.Path() + "\\News"));
    ASSERT_NE(nullptr, store.GetConfig());
    EXPECT_EQ(1, store.GetConfig()->m_nHeaderType);
    ASSERT_EQ(2, store.GetConfig()->GetTickCount());
    // Ticks are indexed from 0, so index 1 is the content tick.
    EXPECT_EQ(2, store.GetConfig()->GetTick(1)->m_nTickType);
    EXPECT_EQ(CString("NewsSymbolList"), store.GetConfig()->m_strList);
    // Both pointers are COM references owned by this test, so each needs its own Release.
    root->Release();
    doc->Release();
}

// Windows treats these names as devices in every folder and in either letter case, so opening a
// file by such a name would reach the device. An empty path marks an object that lives in memory
// only.
TEST(NewsStoreTest, DeviceCodesAreKeptInMemoryWithoutAFile)
{
    for (const char* code : {"COM8", "AUX", "aux", "LPT1", "NUL", "CON", "PRN", "COM1"}) {
        SCOPED_TRACE(code);
        FolderStore f;
        // a pulled headline first (memory), then a subscription (would be a file)
        CNewsObject* pulled = f.store.FindItem(code);
        ASSERT_NE(nullptr, pulled);
        ASSERT_EQ(1, pulled->ApplyPulled(RT("1|1|47^86|090000^Device"), nullptr));
        ASSERT_EQ(1, f.store.AddNews(code));
        CNewsObject* news = f.store.Lookup(code);
        // Subscribing must go on with the object that already holds the pulled headline and not
        // replace it.
        ASSERT_EQ(pulled, news);
        EXPECT_TRUE(news->m_strPath.IsEmpty());
        {
            // ApplyNews runs under the object's write lock here; the block ends before Store is
            // called so that the lock is free again.
            CBusyWriteLock lock(news->m_lock);
            ASSERT_EQ(1, news->ApplyNews(12, RT("1|2|47^86|090001^Pushed"), nullptr));
            ASSERT_EQ(1, news->ApplyNews(11, RT("1|1|47^86|090002^Sunrise"), nullptr));
        }
        // Store reports success although there is no file to write, so callers need no special
        // case for these codes.
        EXPECT_EQ(1, news->Store());
        // The list held two headlines, one pulled and one pushed. The message of kind 11 starts it
        // afresh, so only its own headline remains.
        EXPECT_EQ(1, news->GetRecordCount(1));
        EXPECT_TRUE(FilesIn(f.folder.Path()).empty());
        // the store goes on with a code that is a file name
        ASSERT_EQ(1, f.store.AddNews("CNA"));
        EXPECT_EQ(std::vector<std::string>{"CNA"}, FilesIn(f.folder.Path()));
    }
}

TEST(NewsStoreTest, OnlySubscribedCodesAreStoredOnDisk)
{
    FolderStore f;
    CNewsObject* news = f.store.FindItem("N9");
    ASSERT_NE(nullptr, news);
    {
        CBusyWriteLock lock(news->m_lock);
        ASSERT_EQ(1, news->ApplyNews(11, RT("1|1|47^86|090000^Head"), nullptr));
    }
    // Success here does not mean that a file exists: a code without a subscription is left in
    // memory.
    EXPECT_EQ(1, news->Store());
    EXPECT_TRUE(FilesIn(f.folder.Path()).empty());

    // a subscription stores what the object holds
    ASSERT_EQ(1, f.store.AddNews("N9"));
    EXPECT_EQ(std::vector<std::string>{"N9"}, FilesIn(f.folder.Path()));
    // This object serves only as a reader: LoadFromStore shows what is in the file, apart from
    // what the store has in memory.
    CNewsObject again(&f.owner, "N9", f.folder.Path() + "\\N9", f.store.GetConfig());
    ASSERT_EQ(1, again.LoadFromStore());
    EXPECT_EQ(1, again.GetRecordCount(1));

    // the next run reads the file of a code not yet subscribed but does not write it
    CTestNewsStore next(&f.owner);
    next.SetFolder(f.folder.Path() + "\\");
    next.SetConfig(ShippedNewsConfig(&f.owner));
    CNewsObject* read = next.FindItem("N9");
    ASSERT_NE(nullptr, read);
    EXPECT_EQ(1, read->GetRecordCount(1));
    // Rows at positions 2 and 3 join the one read from the file, so memory holds three headlines
    // while the file still has one. The subscription below brings the file up to three.
    ASSERT_EQ(1, read->ApplyPulled(RT("1|2|47|090001|090002"), nullptr));
    EXPECT_EQ(3, read->GetRecordCount(1));
    EXPECT_EQ(1, read->Store());
    ASSERT_EQ(1, again.LoadFromStore());
    EXPECT_EQ(1, again.GetRecordCount(1));
    ASSERT_EQ(1, next.AddNews("N9"));
    ASSERT_EQ(1, again.LoadFromStore());
    EXPECT_EQ(3, again.GetRecordCount(1));
}

TEST(NewsStoreTest, FolderBoundDropsTheOldestFilesFirst)
{
    const int kb = 1024;
    // Files are named f0, f1 and so on from oldest to newest, and both limits apply. For 400 KB
    // files and 1 MB, 1600 KB drops to 1200 and then to 800, which leaves f2 and f3. In the last
    // case the file limit removes f0 and f1, and the remaining 1400 KB costs f2 as well. A single
    // file above the limit is removed too.
    struct Case
    {
        int fileLimit, folderMB;
        std::vector<int> sizes;             // oldest first
        std::vector<std::string> kept;
    } cases[] = {
        {3, 256, {10, 10, 10, 10, 10}, {"f2", "f3", "f4"}},
        {5, 256, {10, 10, 10, 10, 10}, {"f0", "f1", "f2", "f3", "f4"}},
        {256, 1, {400 * kb, 400 * kb, 400 * kb, 400 * kb}, {"f2", "f3"}},
        {256, 1, {900 * kb, 200 * kb, 10}, {"f1", "f2"}},
        {256, 1, {10, 2048 * kb}, {}},
        {0, 0, {10, 2048 * kb, 10}, {"f0", "f1", "f2"}},   // no bound
        {2, 1, {10, 10, 700 * kb, 700 * kb}, {"f3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fileLimit * 1000 + c.folderMB);
        FolderStore f;
        for (size_t i = 0; i < c.sizes.size(); ++i) {
            CString path;
            path.Format("%s\\f%d", (LPCTSTR)f.folder.Path(), (int)i);
            CFile file(path, CFile::modeCreate | CFile::modeWrite);
            file.SetLength(c.sizes[i]);
            // File times are set by hand, 0.1 seconds apart, because files made in quick
            // succession could not be relied on to differ.
            FILETIME t = {(DWORD)(1000000 * (i + 1)), 30000000};
            ASSERT_TRUE(SetFileTime((HANDLE)file.m_hFile, nullptr, nullptr, &t));
            file.Close();
        }
        // The limits are set after the store was built, which works because TrimFolder uses the
        // owner's settings as they are when it is called.
        f.owner.m_settings.nNewsFileLimit = c.fileLimit;
        f.owner.m_settings.nNewsFolderMB = c.folderMB;
        // The result is the number of files deleted.
        EXPECT_EQ((int)(c.sizes.size() - c.kept.size()), f.store.TrimFolder());
        EXPECT_EQ(c.kept, FilesIn(f.folder.Path()));
    }
}

TEST(NewsStoreTest, StoringKeepsTheFolderWithinItsBound)
{
    FolderStore f;
    f.owner.m_settings.nNewsFileLimit = 2;
    for (const char* code : {"A1", "A2", "A3", "A4"})
        ASSERT_EQ(1, f.store.AddNews(code));
    EXPECT_EQ(2u, FilesIn(f.folder.Path()).size());
    EXPECT_EQ(4, f.store.GetCount());      // dropped files leave the objects in memory
}

TEST_F(NewsTest, HeadlineIndexGrowsOnlyWithinTheGapWindow)
{
    // The end of the list may move past at most RT_GAP_LIMIT empty slots. With 10 headlines held,
    // position RT_GAP_LIMIT + 11 leaves exactly that many empty and is accepted, and one position
    // further is refused.
    struct Case
    {
        int before;     // headlines held first (0: none)
        int index;
        int accepted;
    } cases[] = {
        {0, RT_GAP_LIMIT + 1, 1},  {0, RT_GAP_LIMIT + 2, 0},   {10, RT_GAP_LIMIT + 11, 1},
        {10, RT_GAP_LIMIT + 12, 0}, {0, 36000, 0},             {5, 99999, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        CNewsObject news(&m_owner, "N9", "", m_config);
        ASSERT_EQ(1, news.EnsureLoaded());
        char text[96];
        if (c.before > 0) {
            // One headline at position c.before is enough to make the list that long; the slots
            // below it stay empty.
            snprintf(text, sizeof(text), "1|%d|47|090000", c.before);
            ASSERT_EQ(1, news.ApplyNews(12, RT(text), nullptr));
        }
        CNewsTick* list = news.GetBox(1);
        int capacity = list->GetCapacity();
        news.SetPending(0);
        // The owner is shared by all cases, so requests left by the setup or by an earlier case
        // must not be counted.
        m_owner.m_news.clear();
        char pushed[64], page[64];
        snprintf(pushed, sizeof(pushed), "%d|47|090001", c.index);
        snprintf(page, sizeof(page), "%d|47|090001|090002", c.index);
        EXPECT_EQ(c.accepted, list->ApplyText(RT(pushed), nullptr));
        EXPECT_EQ(c.accepted, list->ApplyPage(RT(page), FALSE, FALSE, nullptr));
        if (c.accepted) {
            // The single push ends the list at c.index, and the two-row page from the same
            // position adds one more.
            EXPECT_EQ(c.index + 1, list->GetCount());
            continue;
        }
        // nothing grown; the range after the end is asked for
        EXPECT_EQ(c.before, list->GetCount());
        EXPECT_EQ(capacity, list->GetCapacity());
        // The push and the page are each refused, and each asks for the same range of RT_GAP_LIMIT
        // headlines right after the end.
        ASSERT_EQ(2u, m_owner.m_news.size());
        EXPECT_EQ(3, m_owner.m_news[0].kind);
        EXPECT_EQ(std::to_string(c.before + 1), m_owner.m_news[0].params[2]);
        EXPECT_EQ(std::to_string(RT_GAP_LIMIT), m_owner.m_news[0].params[3]);
        // while the latest page is still pending the poll walks down the window instead
        news.SetPending(-1);
        EXPECT_EQ(0, list->ApplyText(RT(pushed), nullptr));
        // The top of the window becomes the pending value: with 10 held it is RT_GAP_LIMIT + 10.
        // No request is queued, so the count stays at two.
        EXPECT_EQ(c.before + RT_GAP_LIMIT, news.GetPending());
        EXPECT_EQ(2u, m_owner.m_news.size());
    }
}

TEST_F(NewsTest, SunriseFilesAreLeftToTheStoreWorker)
{
    for (int i = 0; i < 200; ++i) {
        char text[64];
        snprintf(text, sizeof(text), "1|1|47^86|0900%02d^Sun", i % 60);
        ASSERT_EQ(1, m_news->ApplyNews(11, RT(text), nullptr));
    }
    EXPECT_EQ(1, m_owner.m_deferred);      // one deferral for the whole burst
    CNewsObject onDisk(&m_owner, "CNA", m_folder.Path() + "\\CNA", m_config);
    // Loading succeeds because the fixture already wrote a file, but that file still has empty
    // boxes: none of the 200 messages has reached the disk.
    ASSERT_EQ(1, onDisk.LoadFromStore());
    EXPECT_EQ(0, onDisk.GetRecordCount(1));
    ASSERT_EQ(1, m_news->Store());          // what the worker does
    ASSERT_EQ(1, onDisk.LoadFromStore());
    EXPECT_EQ(1, onDisk.GetRecordCount(1));

    // without a store worker the sunrise is written at once
    CTestOwner plain;
    CNewsObject alone(&plain, "CNB", m_folder.Path() + "\\CNB", m_config);
    ASSERT_EQ(1, alone.EnsureLoaded());
    ASSERT_EQ(1, alone.ApplyNews(11, RT("1|1|47^86|090000^Sun"), nullptr));
    CNewsObject aloneOnDisk(&plain, "CNB", m_folder.Path() + "\\CNB", m_config);
    ASSERT_EQ(1, aloneOnDisk.LoadFromStore());
    EXPECT_EQ(1, aloneOnDisk.GetRecordCount(1));
}

// Only objects that are neither subscribed, handed out nor referenced count as idle. When a new
// one takes the count past the limit, the one unused for longest is dropped, and using an object
// again moves it to the newest end.
TEST(NewsStoreTest, IdleObjectsPastTheBoundGoLeastRecentlyUsedFirst)
{
    FolderStore f;
    f.owner.m_settings.nNewsIdleObjects = 3;
    ASSERT_EQ(1, f.store.AddNews("SUB"));
    // handed to a client, or referenced by one: kept and not counted
    f.store.FindItem("OUT")->SetHandedOut();
    f.store.FindItem("REF")->GetItem()->AddRef();
    // subscribed once, now idle, with data not yet stored
    ASSERT_EQ(1, f.store.AddNews("WAS"));
    {
        // The hold keeps the object from being dropped while it is changed. It is declared before
        // the lock so that the lock is released first, while the object is still certain to exist.
        CNewsStore::CHold was(f.store, "WAS");
        CBusyWriteLock lock(was->m_lock);
        ASSERT_EQ(1, was->ApplyNews(12, RT("1|2|47^86|090000^Kept"), nullptr));
    }
    f.store.RemoveNews("WAS");
    for (const char* code : {"I1", "I2"})
        ASSERT_NE(nullptr, f.store.FindItem(code));
    // The three are WAS, I1 and I2. SUB, OUT and REF are in the store but not counted.
    EXPECT_EQ(3, f.store.GetIdleCount());
    ASSERT_NE(nullptr, f.store.FindItem("WAS"));        // used again: now the newest

    struct Step
    {
        const char* make;
        const char* dropped;    // least recently used idle object that nobody holds
    } steps[] = {{"I3", "I1"}, {"I4", "I2"}, {"I5", "WAS"}};
    // Kept to identify the object after it has been dropped; from then on it may only be compared.
    CNewsObject* was = f.store.Lookup("WAS");
    for (const Step& step : steps) {
        SCOPED_TRACE(step.make);
        ASSERT_NE(nullptr, f.store.Lookup(step.dropped));
        ASSERT_NE(nullptr, f.store.FindItem(step.make));
        EXPECT_EQ(nullptr, f.store.Lookup(step.dropped));
        EXPECT_EQ(3, f.store.GetIdleCount());
    }
    for (const char* code : {"SUB", "OUT", "REF"})
        EXPECT_NE(nullptr, f.store.Lookup(code)) << code;
    // SUB, OUT and REF remain, together with I3, I4 and I5.
    EXPECT_EQ(6, f.store.GetCount());
    // every dropped object left the store worker; the one with a file was stored first
    EXPECT_EQ(3u, f.owner.m_forgotten.size());
    EXPECT_EQ(was, f.owner.m_forgotten.back());
    CNewsObject onDisk(&f.owner, "WAS", f.folder.Path() + "\\WAS", f.store.GetConfig());
    ASSERT_EQ(1, onDisk.LoadFromStore());
    // The headline was pushed at position 2, so the list has two slots. They are in the file
    // because the object was stored before it was deleted.
    EXPECT_EQ(2, onDisk.GetRecordCount(1));

    // a held object is not dropped, even as the oldest; it goes when no longer held
    {
        CNewsStore::CHold held(f.store, "I3");
        // I3 still takes one of the three places while it is held, so the next oldest object goes
        // in its stead: I6 drops I4, I7 drops I5 and I8 drops I6.
        const Step more[] = {{"I6", "I4"}, {"I7", "I5"}, {"I8", "I6"}};
        for (const Step& step : more) {
            SCOPED_TRACE(step.make);
            ASSERT_NE(nullptr, f.store.FindItem(step.make));
            EXPECT_EQ(nullptr, f.store.Lookup(step.dropped));
        }
        EXPECT_EQ(held.Get(), f.store.Lookup("I3"));
    }
    ASSERT_NE(nullptr, f.store.FindItem("I9"));
    EXPECT_EQ(nullptr, f.store.Lookup("I3"));

    // a subscription of a code makes it count no more
    ASSERT_EQ(1, f.store.AddNews("I9"));
    // I7 and I8 are left; I9 is subscribed now. With the limit at 0, the four new objects below
    // bring the count to six.
    EXPECT_EQ(2, f.store.GetIdleCount());

    // no bound
    f.owner.m_settings.nNewsIdleObjects = 0;
    for (const char* code : {"J1", "J2", "J3", "J4"})
        ASSERT_NE(nullptr, f.store.FindItem(code));
    EXPECT_EQ(6, f.store.GetIdleCount());
}

// Commit charge of the process (Wine leaves PrivateUsage 0; PagefileUsage is the same figure).
static SIZE_T CommittedBytes()
{
    PROCESS_MEMORY_COUNTERS_EX counters;
    memset(&counters, 0, sizeof(counters));
    // The size has to be set before the call, since it tells Windows which version of the
    // structure it is filling.
    counters.cb = sizeof(counters);
    GetProcessMemoryInfo(GetCurrentProcess(), (PROCESS_MEMORY_COUNTERS*)&counters, sizeof(counters));
    return counters.PrivateUsage ? counters.PrivateUsage : counters.PagefileUsage;
}

TEST(NewsStoreTest, HeadlinesOfManyUnsubscribedCodesStayWithinTheBound)
{
    const int limit = 16;
    FolderStore f;
    f.owner.m_settings.nNewsIdleObjects = limit;
    ASSERT_EQ(1, f.store.AddNews("CNA"));
    // headlines as the decoder applies them: one frame per code, then one for the subscribed
    auto push = [&](const char* code, const char* text) {
        CNewsStore::CHold news(f.store, code);
        ASSERT_TRUE((bool)news);
        CRTNewsEventList events;
        {
            CBusyWriteLock lock(news->m_lock);
            ASSERT_EQ(1, news->ApplyNews(12, RT(text), &events));
        }
    };
    push("CNA", "1|1|47^86|090000^First");
    // Measured after the subscribed object exists, so the growth covers only the other codes.
    SIZE_T before = CommittedBytes();
    ASSERT_GT(before, (SIZE_T)0);
    for (int i = 0; i < 200; ++i) {
        char code[8];
        snprintf(code, sizeof(code), "Q%03d", i);
        push(code, "1|1|47^86|090000^Other");
        ASSERT_LE(f.store.GetIdleCount(), limit);
    }
    CRTNewsEventList events;
    {
        CNewsStore::CHold news(f.store, "CNA");
        CBusyWriteLock lock(news->m_lock);
        ASSERT_EQ(1, news->ApplyNews(12, RT("1|2|47^86|090100^Second"), &events));
    }
    double grownMB = ((double)CommittedBytes() - (double)before) / (1024.0 * 1024.0);
    printf("200 unsubscribed codes: %d objects, committed memory grew %.1f MB\n", f.store.GetCount(),
           grownMB);
    // The 16 newest idle objects and the subscribed CNA.
    EXPECT_EQ(limit + 1, f.store.GetCount());
    // about 0.34 MB an object: 200 of them would be 68 MB
    EXPECT_LT(grownMB, 16.0);
    // the subscribed code kept its headlines and reported the new one
    CNewsObject* cna = f.store.Lookup("CNA");
    ASSERT_NE(nullptr, cna);
    EXPECT_EQ(2, cna->GetRecordCount(1));
    ASSERT_EQ(1, events.GetCount());
    EXPECT_EQ(RTNEV_HEADLINE, events.GetAt(0)->nKind);
    EXPECT_EQ(2, events.GetAt(0)->nValue1);
}

TEST(NewsStoreTest, DroppedObjectsLeaveTheStoreWorker)
{
    // Connects the store to a real StoreMgr, so that deferring and forgetting act on an actual
    // queue. It is declared before the store and is therefore destroyed after it.
    struct CStoreOwner : CNewsOwner
    {
        int DeferStore(CFeedObject* object) override { return worker.Defer(object); }
        void ForgetStore(CFeedObject* object) override { worker.Forget(object); }
        StoreMgr worker;
    } owner;
    owner.m_settings.nNewsIdleObjects = 2;
    CTempFolder folder;
    CTestNewsStore store(&owner);
    store.SetFolder(folder.Path() + "\\");
    CNewsItemConfig* config = ShippedNewsConfig(&owner);
    config->m_pStore = &store;
    store.SetConfig(config);
    ASSERT_EQ(1, store.AddNews("SUB"));
    // each headline hands its object to the store worker; D1 and D2 are dropped meanwhile
    for (const char* code : {"SUB", "D1", "D2", "D3", "D4"}) {
        CNewsStore::CHold news(store, code);
        CBusyWriteLock lock(news->m_lock);
        ASSERT_EQ(1, news->ApplyNews(12, RT("1|1|47^86|090000^Head"), nullptr)) << code;
    }
    EXPECT_EQ(nullptr, store.Lookup("D1"));
    EXPECT_EQ(nullptr, store.Lookup("D2"));
    // With a limit of two, D3 pushes out D1 and D4 pushes out D2. Each must leave the queue before
    // it is deleted, or the worker would later store a deleted object. SUB, D3 and D4 remain.
    EXPECT_EQ(3, owner.worker.PendingCount());
    EXPECT_EQ(3, owner.worker.RunOnce());
    // The worker handles all three objects, but only the subscribed code may have a file.
    EXPECT_EQ(std::vector<std::string>{"SUB"}, FilesIn(folder.Path()));
}

// With 97 codes and room for four idle objects, objects are created and dropped all the time.
// Every thread that changes an object must therefore hold it first and then take its lock.
TEST(NewsStoreTest, ThreadsWorkOnHeldObjectsWhileOthersAreDropped)
{
    FolderStore f;
    f.owner.m_settings.nNewsIdleObjects = 4;
    ASSERT_EQ(1, f.store.AddNews("SUB"));
    const int rounds = 600;
    // pushed headlines of many codes, headlines of the subscribed code, and client look-ups
    auto pushes = [&](int seed) {
        for (int i = 0; i < rounds; ++i) {
            char code[8];
            // 97 is prime, so steps of 7 visit every code before one repeats, and the seed makes
            // the two pushing threads start at different codes.
            snprintf(code, sizeof(code), "C%03d", (i * 7 + seed * 13) % 97);
            CNewsStore::CHold news(f.store, code);
            CBusyWriteLock lock(news->m_lock);
            news->ApplyNews(12, RT("1|1|47^86|090000^Head"), nullptr);
        }
    };
    // Only one thread writes this and it is read after that thread was joined, so it needs no
    // lock.
    int subscribed = 0;
    auto own = [&] {
        for (int i = 1; i <= rounds; ++i) {
            char text[64];
            // Positions rise by one and leave no gap, so each push must be accepted and add 1 to
            // the total.
            snprintf(text, sizeof(text), "%d|47^86|090000^Own", i);
            CNewsStore::CHold news(f.store, "SUB");
            CBusyWriteLock lock(news->m_lock);
            subscribed += news->GetBox(1)->ApplyText(RT(text), nullptr);
        }
    };
    auto lookups = [&] {
        for (int i = 0; i < rounds; ++i) {
            char code[8];
            snprintf(code, sizeof(code), "C%03d", (i * 11) % 97);
            RTNewsInfo info;
            f.store.ItemCall(code, &info);
        }
    };
    std::thread a(pushes, 1), b(pushes, 2), c(own), d(lookups);
    // The threads use local variables by reference, so all of them must end before the test looks
    // at the store or returns.
    a.join();
    b.join();
    c.join();
    d.join();
    EXPECT_EQ(rounds, subscribed);
    EXPECT_EQ(rounds, f.store.Lookup("SUB")->GetRecordCount(1));
    EXPECT_LE(f.store.GetIdleCount(), 4);
    // Every object left is either idle or the one subscribed code.
    EXPECT_EQ(f.store.GetIdleCount() + 1, f.store.GetCount());
}
