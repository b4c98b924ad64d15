// The page history with documents of a test main frame: entries, back and forward moves,
// menus and the temporary page files the entries keep.
#include "AppFolders.h"
#include "PageHistory.h"
#include "TestFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A page document; its frame opens addresses as new documents unless told to fail.
class CTestDoc : public IHistoryDocument
{
public:
    explicit CTestDoc(const char* pszLink, const char* pszTitle = "") : m_strTitle(pszTitle)
    {
        // The result is not checked: a text that does not parse leaves the link empty, so tests
        // pass addresses with a known scheme.
        m_link.Parse(pszLink);
    }
    CPageLink GetPageLink() override { return m_link; }
    void SetPageLink(const CPageLink& link) override { m_link = link; }
    CString GetTitle() override { return m_strTitle; }
    void SetTitle(const CString& strTitle) override { m_strTitle = strTitle; }
    int GetModifiedLevel() override { return m_nLevel; }
    void SetModifiedLevel(int nLevel, BOOL, BOOL) override { m_nLevel = nLevel; }
    // Writes just the link text, because the tests check that the file exists and not what it
    // holds. With m_bFailSave set it returns before fopen, so a failed save leaves nothing on
    // disk.
    BOOL DoSave(LPCTSTR pszPath, BOOL) override
    {
        if (m_bFailSave)
            return FALSE;
        FILE* f = fopen(pszPath, "wb");
        if (f == nullptr)
            return FALSE;
        fputs((LPCTSTR)m_link.GetText(), f);
        fclose(f);
        ++m_nSaves;
        return TRUE;
    }
    // Notes the address and flags before the failure check, so a refused open is recorded too.
    IHistoryDocument* OpenLink(LPCTSTR pszAddress, int nFlags) override
    {
        m_opened.push_back(pszAddress);
        m_nOpenFlags = nFlags;
        if (m_bFailOpen)
            return NULL;
        // A file path opens as a page at that location.
        const std::string address = CPageLink::IsUrlText(pszAddress) ? pszAddress : std::string("page://") + pszAddress;
        // m_docs owns each opened document through a unique_ptr, so the returned raw pointer stays
        // valid while the vector grows and until this document is destroyed.
        m_docs.emplace_back(new CTestDoc(address.c_str()));
        // The opened document tells the history, as a page document does.
        if (m_pHistory != nullptr)
        {
            // These calls arrive while the history is still inside its own move. Both must report
            // success there, although the history adds no entry for them.
            EXPECT_TRUE(m_pHistory->Add(m_docs.back().get()));
            EXPECT_TRUE(m_pHistory->UpdateCurrent(m_docs.back().get()));
        }
        return m_docs.back().get();
    }
    // An empty string stands for "no symbol", so a document reports one only after a test fills
    // m_strModuleSymbol. GetModuleTabState works the same way.
    BOOL GetModuleActiveSymbol(CString& strSymbol) override
    {
        strSymbol = m_strModuleSymbol;
        return !m_strModuleSymbol.IsEmpty();
    }
    BOOL GetModuleTabState(CString& strState) override
    {
        strState = m_strTabState;
        return !m_strTabState.IsEmpty();
    }

    CPageLink m_link;
    CString m_strTitle;
    int m_nLevel = 0;
    bool m_bFailSave = false;
    bool m_bFailOpen = false;
    int m_nSaves = 0;
    int m_nOpenFlags = 0;
    CString m_strModuleSymbol;
    CString m_strTabState;
    // Not owned. While it is null, documents opened by OpenLink do not report to a history.
    CPageHistory* m_pHistory = nullptr;
    std::vector<std::string> m_opened;
    std::vector<std::unique_ptr<CTestDoc>> m_docs;
};

class PageHistoryTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // At most 100 entries and at most 10 per menu list; the expected slots and counts below
        // rest on both numbers.
        ASSERT_TRUE(m_history.Init(&m_owner, 100, 10));
    }
    // The document dies when this returns, yet the tests read titles and links from the entries
    // afterwards.
    void Add(const char* pszLink, const char* pszTitle = "")
    {
        CTestDoc doc(pszLink, pszTitle);
        ASSERT_TRUE(m_history.Add(&doc));
    }
    // Joins the titles in slot order, so with one-letter titles a single comparison such as "AC"
    // checks both which entries are left and their order.
    std::string Titles() const
    {
        std::string s;
        for (int i = 0; i < m_history.GetCount(); ++i)
            s += (LPCTSTR)m_history.GetAt(i)->GetTitle();
        return s;
    }
    // A temporary page file kept by the current entry, as when the user leaves an edited page.
    std::string StoreState(const char* pszLink)
    {
        // Acts on the current entry, so it has to follow the Add of the same page directly, before
        // another entry becomes current.
        CTestDoc doc(pszLink);
        doc.m_nLevel = 2;
        EXPECT_TRUE(m_history.StoreCurrentState(&doc));
        return (LPCTSTR)m_history.GetAt(m_history.GetCurrent())->GetTempPath();
    }
    // An entry without a file gives an empty path, which counts as not existing.
    static bool Exists(const std::string& path)
    {
        return !path.empty() && GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
    }

    // Declared before m_history and so destroyed after it, because the history is given a pointer
    // to this document.
    CTestDoc m_owner{"page://owner.ovp"};
    CPageHistory m_history;
};

TEST_F(PageHistoryTest, AddingAfterMovingBackDropsTheLaterEntriesAndTheirFiles)
{
    Add("page://C:\\p\\a.ovp", "A");
    const std::string a = StoreState("page://C:\\p\\a.ovp");
    Add("page://C:\\p\\b.ovp", "B");
    const std::string b = StoreState("page://C:\\p\\b.ovp");
    Add("page://C:\\p\\c.ovp", "C");
    const std::string c = StoreState("page://C:\\p\\c.ovp");
    ASSERT_TRUE(Exists(a) && Exists(b) && Exists(c));
    // From here on the documents that m_owner opens call back into the history, which is what
    // could add entries by mistake.
    m_owner.m_pHistory = &m_history;
    EXPECT_EQ(2, m_history.GetAt(1)->GetModifiedLevel());

    EXPECT_TRUE(m_history.GoBack());
    EXPECT_TRUE(m_history.GoBack());
    EXPECT_EQ(0, m_history.GetCurrent());
    EXPECT_EQ("ABC", Titles()) << "reopening adds no entry";
    EXPECT_FALSE(m_history.CanGoBack());
    EXPECT_TRUE(m_history.CanGoForward());
    // The entries were reopened from their files by the main frame with kind 13.
    ASSERT_EQ(2u, m_owner.m_opened.size());
    // From slot 2 the first move reopens slot 1 and the second slot 0, so b comes before a.
    EXPECT_EQ(b, m_owner.m_opened[0]);
    EXPECT_EQ(a, m_owner.m_opened[1]);
    EXPECT_EQ(HISTORY_OPEN_KIND, m_owner.m_nOpenFlags);
    // OpenLink built this document from the temporary path with no title and level 0; the title,
    // the page's own address and level 2 were put back by the history.
    CTestDoc* reopened = m_owner.m_docs.back().get();
    EXPECT_STREQ("A", (LPCTSTR)reopened->m_strTitle);
    EXPECT_STREQ("page://C:\\p\\a.ovp", (LPCTSTR)reopened->m_link.GetText());
    EXPECT_EQ(2, reopened->m_nLevel);

    // Slot 0 is current, so slots 1 and 2 go together with their files and D lands in slot 1. The
    // file of slot 0 survives until Clear.
    Add("page://C:\\p\\d.ovp", "D");
    EXPECT_EQ("AD", Titles());
    EXPECT_EQ(1, m_history.GetCurrent());
    EXPECT_TRUE(Exists(a));
    EXPECT_FALSE(Exists(b));
    EXPECT_FALSE(Exists(c));
    m_history.Clear();
    EXPECT_FALSE(Exists(a));
    EXPECT_EQ(-1, m_history.GetCurrent());
}

TEST_F(PageHistoryTest, HundredEntriesAtMost)
{
    // Adds 101 entries, titled 0 to 100. The oldest falls out, so slot i ends up holding title i +
    // 1.
    for (int i = 0; i <= 100; ++i)
        Add(("page://p" + std::to_string(i) + ".ovp").c_str(), std::to_string(i).c_str());
    EXPECT_EQ(100, m_history.GetCount());
    EXPECT_EQ(99, m_history.GetCurrent());
    EXPECT_STREQ("1", (LPCTSTR)m_history.GetAt(0)->GetTitle());
    EXPECT_STREQ("100", (LPCTSTR)m_history.GetAt(99)->GetTitle());
    EXPECT_FALSE(m_history.CanGoForward());
    EXPECT_TRUE(m_history.GetNext() == NULL);
}

TEST_F(PageHistoryTest, FailedMoveRemovesTheEntry)
{
    Add("page://a.ovp", "A");
    Add("page://b.ovp", "B");
    Add("page://c.ovp", "C");
    m_owner.m_bFailOpen = true;
    // Slot 1 is the target and cannot be opened, so B is removed. C slides from slot 2 to slot 1
    // and stays the current entry.
    EXPECT_FALSE(m_history.GoBack());
    EXPECT_EQ("AC", Titles());
    EXPECT_EQ(1, m_history.GetCurrent());
    EXPECT_STREQ("C", (LPCTSTR)m_history.GetAt(m_history.GetCurrent())->GetTitle());
    // Slot 1 - 5 lies before the first entry, so the move is refused without dropping an entry,
    // unlike the failed open above.
    EXPECT_FALSE(m_history.Go(-5));
    EXPECT_EQ("AC", Titles());
}

TEST_F(PageHistoryTest, MenusListTenEntriesAroundTheCurrentOne)
{
    for (int i = 0; i < 30; ++i)
        Add(("page://p" + std::to_string(i) + ".ovp").c_str(), std::string(1, (char)('a' + i % 26)).c_str());
    // Back to slot 15 by the menu (command 6300 + n is Go(-n)).
    EXPECT_TRUE(m_history.Go(-14));
    // The 30 entries leave slot 29 current, and 29 - 14 = 15.
    EXPECT_EQ(15, m_history.GetCurrent());
    CPtrArray back, forward;
    ASSERT_EQ(10, m_history.GetBackList(back));
    // The back list runs upwards from slot 5 to slot 14, so the nearest entry is last; the forward
    // list starts with the nearest, slot 16.
    EXPECT_EQ(m_history.GetAt(5), back[0]);
    EXPECT_EQ(m_history.GetAt(14), back[9]);
    ASSERT_EQ(10, m_history.GetForwardList(forward));
    EXPECT_EQ(m_history.GetAt(16), forward[0]);
    EXPECT_EQ(m_history.GetAt(25), forward[9]);
    // 15 + 13 = 28, which leaves slot 29 as the one entry ahead.
    EXPECT_TRUE(m_history.Go(13));
    EXPECT_EQ(28, m_history.GetCurrent());
    EXPECT_EQ(1, m_history.GetForwardList(forward));

    CPageHistory empty;
    EXPECT_FALSE(empty.Init(&m_owner, 0, 10));
    back.RemoveAll();
    // A marker element: its survival shows that the list call did not clear the array.
    back.Add(nullptr);
    EXPECT_EQ(0, empty.GetBackList(back));
    EXPECT_EQ(1, back.GetSize()) << "untouched without entries";
}

TEST_F(PageHistoryTest, ReopeningAddsNoEntryAndStateRules)
{
    Add("page://a.ovp", "A");
    Add("module://7?2330.TW", "M");
    // A module entry: a Hong Kong view's tab state goes with the entry's address, which stays.
    CTestDoc module("module://7?2330.TW");
    module.m_strTabState = "2;5,0#8,1#";
    EXPECT_TRUE(m_history.StoreCurrentState(&module));
    EXPECT_STREQ("module://7?2330.TW", (LPCTSTR)module.m_link.GetText());
    EXPECT_STREQ("module://7?2330.TW", (LPCTSTR)m_history.GetAt(1)->GetLink().GetText());
    EXPECT_STREQ("2;5,0#8,1#", (LPCTSTR)m_history.GetAt(1)->GetLink().GetExtra());
    EXPECT_TRUE(m_history.GetAt(1)->GetTempPath().IsEmpty());
    EXPECT_TRUE(m_history.IsCurrent(&module));

    // A save that fails leaves the entry as it was.
    EXPECT_TRUE(m_history.GoBack());
    CTestDoc page("page://a.ovp");
    page.m_bFailSave = true;
    page.m_nLevel = 2;
    // Neither the temporary path nor level 2 may reach the entry when DoSave returns FALSE.
    EXPECT_FALSE(m_history.StoreCurrentState(&page));
    EXPECT_TRUE(m_history.GetAt(0)->GetTempPath().IsEmpty());
    EXPECT_EQ(0, m_history.GetAt(0)->GetModifiedLevel());

    // While an entry reopens, its document's Add and UpdateCurrent change nothing; a reopened
    // file page in a module-7 frame carries the active symbol.
    page.m_bFailSave = false;
    ASSERT_TRUE(m_history.StoreCurrentState(&page));
    const CString temp = m_history.GetAt(0)->GetTempPath();
    EXPECT_TRUE(m_history.GoForward());
    // Set after GoForward and before GoBack, so that the reopening of slot 0 is the move that
    // meets the symbol.
    m_owner.m_strModuleSymbol = "2330.TW";
    m_owner.m_pHistory = &m_history;
    EXPECT_TRUE(m_history.GoBack());
    m_owner.m_pHistory = nullptr;
    // The history passes a full address here, with the symbol as its query, so OpenLink takes it
    // unchanged.
    EXPECT_EQ(std::string("Page://") + (LPCTSTR)temp + "?2330.TW", m_owner.m_opened.back());
    EXPECT_EQ(2, m_history.GetCount());
    CTestDoc other("page://z.ovp", "Z");
    // Outside a reopening the same call does write to the current entry, as the new title shows.
    EXPECT_TRUE(m_history.UpdateCurrent(&other));
    EXPECT_STREQ("Z", (LPCTSTR)m_history.GetAt(0)->GetTitle());
    // The current entry has just taken over the data of this document, so the two match and the
    // entry goes.
    EXPECT_TRUE(m_history.RemoveCurrentIfSame(&other));
    EXPECT_EQ(1, m_history.GetCount());
    EXPECT_FALSE(m_history.RemoveAt(100));
}

} // namespace
