/*
 * Pins down how a symbol-list reference becomes text, is read back, and gets its name and symbols.
 * A reference is a kind number plus an ID: Parse and Format handle the short form, while ParseEx
 * and FormatEx add a tail with name and symbols that only kind 1 uses. Resolve and ResolveWithName
 * fetch those two values from a list manager, here a table-backed fake. Many cases start from a
 * filled object, so they show what a call clears and what it leaves alone.
 */
#include "SymbolListRef.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// Name and symbols go straight into the members after Set, so a test can build states such as a
// name without symbols.
CSymbolListRef Make(int type, const char* id, const char* name = "", const char* ids = "")
{
    CSymbolListRef r;
    r.Set(type, id);
    r.m_strName = name;
    r.m_strSymbolIDs = ids;
    return r;
}

TEST(SymbolListRefTest, ShortTextParsing)
{
    struct
    {
        const char* text;
        BOOL result;
        int type;
        const char* id;
    } cases[] = {
        {"2,G1", 1, 2, "G1"},
        {"1,", 0, 1, ""},        // kind 1 needs an ID
        {"12,A", 0, 1, ""},      // comma not in second place
        {"", 0, 1, ""},
        {"7,A", 0, 7, "A"},      // stored, invalid kind
        {"x,A", 1, 0, "A"},      // non-digit kind reads as 0
        {"5,", 1, 5, ""},
        {"3,群組;名,1", 1, 3, "群組;名,1"}, // the short form takes the rest as ID
    };
    for (auto& c : cases)
    {
        // Starting from kind 3 and "old" shows that a failed Parse overwrites the object: "12,A"
        // leaves kind 1 with an empty ID, not the old values.
        CSymbolListRef r = Make(3, "old");
        EXPECT_EQ(r.Parse(c.text), c.result) << c.text;
        EXPECT_EQ(r.m_nType, c.type) << c.text;
        EXPECT_STREQ((LPCTSTR)r.m_strID, c.id) << c.text;
    }
}

TEST(SymbolListRefTest, ValidationEmptiesHalfSetNameAndSymbols)
{
    // A name without symbols counts as half set. Parse reads only kind and ID from "5,X", yet the
    // leftover "Banks" is emptied too.
    CSymbolListRef r = Make(1, "", "Banks", "");
    EXPECT_TRUE(r.Parse("5,X"));
    EXPECT_TRUE(r.m_strName.IsEmpty());
    EXPECT_TRUE(r.m_strSymbolIDs.IsEmpty());

    // With both values present validation keeps them, even for kind 6 and an empty ID.
    CSymbolListRef both = Make(6, "", "Mine", "2330");
    EXPECT_TRUE(both.Validate());
    EXPECT_STREQ((LPCTSTR)both.m_strName, "Mine");
    CSymbolListRef neg = Make(-1, "A");
    EXPECT_FALSE(neg.Validate());
}

TEST(SymbolListRefTest, LongTextRoundTrip)
{
    CSymbolListRef r = Make(1, "L01", "銀行股", "2880,2881");
    // The first comma after the semicolon ends the name, so the symbols may hold commas
    // themselves: "2880,2881" comes back whole.
    EXPECT_STREQ((LPCTSTR)r.FormatEx(), "1,L01;銀行股,2880,2881");

    CSymbolListRef back;
    EXPECT_TRUE(back.ParseEx(r.FormatEx()));
    EXPECT_EQ(back.m_nType, 1);
    EXPECT_STREQ((LPCTSTR)back.m_strID, "L01");
    EXPECT_STREQ((LPCTSTR)back.m_strName, "銀行股");
    EXPECT_STREQ((LPCTSTR)back.m_strSymbolIDs, "2880,2881");

    // The object still holds the name and symbols of the previous parse; for kind 1, text without
    // a tail clears them.
    EXPECT_TRUE(back.ParseEx("1,L01"));
    EXPECT_STREQ((LPCTSTR)back.m_strID, "L01");
    EXPECT_TRUE(back.m_strName.IsEmpty() && back.m_strSymbolIDs.IsEmpty());

    // For kind 2 the tail is dropped: "Other" is not stored, it does not become part of the ID,
    // and the name already held stays.
    CSymbolListRef other = Make(1, "", "Keep", "1,2");
    EXPECT_TRUE(other.ParseEx("2,G1;Other,1"));
    EXPECT_EQ(other.m_nType, 2);
    EXPECT_STREQ((LPCTSTR)other.m_strID, "G1");
    EXPECT_STREQ((LPCTSTR)other.m_strName, "Keep");

    // The tail is left out when kind 1 lacks symbols, and for kind 2 even when both values are
    // set.
    EXPECT_STREQ((LPCTSTR)Make(1, "L01", "Banks", "").FormatEx(), "1,L01");
    EXPECT_STREQ((LPCTSTR)Make(2, "G1", "Banks", "1").FormatEx(), "2,G1");
}

TEST(SymbolListRefTest, ShortFormsOfNoListAndAllSymbols)
{
    // A fresh reference is kind 1 without an ID. It formats as "1,", which Parse refuses, so this
    // state does not survive a round trip.
    CSymbolListRef fresh;
    EXPECT_STREQ((LPCTSTR)fresh.Format(), "1,");
    EXPECT_FALSE(CSymbolListRef().Parse(fresh.Format()));

    CString caption;
    caption.LoadString(IDS_SYMBOLLIST_ALL);
    // Kind 4 writes the resource caption in place of its ID, so "anything" is lost and the caption
    // is the ID after reading back.
    CSymbolListRef all = Make(4, "anything");
    EXPECT_STREQ((LPCTSTR)all.Format(), (LPCTSTR)("4," + caption));
    CSymbolListRef back;
    EXPECT_TRUE(back.Parse(all.Format()));
    EXPECT_EQ(back.m_nType, 4);
    EXPECT_STREQ((LPCTSTR)back.m_strID, (LPCTSTR)caption);

    EXPECT_STREQ((LPCTSTR)Make(6, "").Format(), "6,");
}

TEST(SymbolListRefTest, EqualityLegacyAndCopies)
{
    // Equality looks at kind and whole ID; a differing name does not matter.
    EXPECT_TRUE(Make(1, "L01", "A").IsEqual(Make(1, "L01", "B")));
    EXPECT_TRUE(Make(1, "L01") != Make(2, "L01"));
    EXPECT_TRUE(Make(1, "台積") != Make(1, "台積電"));

    struct
    {
        const char* text;
        BOOL result;
        int type;
        const char* id;
    } legacy[] = {{"1,ABC", 1, 2, "ABC"}, {"3,", 1, 3, ""}, {"2,ABC", 0, 9, "keep"}, {"1ABC", 0, 9, "keep"}, {"", 0, 9, "keep"}};
    for (auto& c : legacy)
    {
        // Unlike Parse, a refused legacy text leaves kind 9 and "keep" untouched. An accepted one
        // may be renumbered: "1,ABC" becomes kind 2, while "3," stays 3.
        CSymbolListRef r = Make(9, "keep");
        EXPECT_EQ(r.ParseLegacy(c.text), c.result) << c.text;
        EXPECT_EQ(r.m_nType, c.type) << c.text;
        EXPECT_STREQ((LPCTSTR)r.m_strID, c.id) << c.text;
    }
    EXPECT_FALSE(Make(9, "keep").ParseLegacy(nullptr));

    CSymbolListRef src = Make(1, "L01", "n", "s");
    CSymbolListRef copy(src), assigned;
    assigned = src;
    for (const CSymbolListRef* r : {&copy, &assigned})
    {
        EXPECT_EQ(r->m_nType, 1);
        EXPECT_STREQ((LPCTSTR)r->m_strSymbolIDs, "s");
    }
}

// The symbol-list manager's two calls, answered from a table.
struct FakeListMgr
{
    std::map<std::string, std::pair<std::string, std::string>> lists; // ID -> name, symbols
    int calls = 0;
    // A wrong flag or unknown ID returns before the output is written, so the caller's string
    // keeps its value.
    BOOL GetOVSymbolListName(const CString& id, CString& name, int flag)
    {
        ++calls;
        auto it = lists.find((LPCTSTR)id);
        if (flag != 1 || it == lists.end())
            return FALSE;
        name = it->second.first.c_str();
        return TRUE;
    }
    BOOL GetSymoblIDList(const CString& id, CString& ids, int flag)
    {
        auto it = lists.find((LPCTSTR)id);
        if (flag != 1 || it == lists.end())
            return FALSE;
        ids = it->second.second.c_str();
        return TRUE;
    }
};

TEST(SymbolListRefTest, ResolveTakesNameAndSymbolsOfUserLists)
{
    FakeListMgr mgr;
    mgr.lists["L01"] = {"銀行", "2880,2881"};
    mgr.lists["G1"] = {"Group", "1"};

    CSymbolListRef r = Make(1, "L01");
    // The cast gives the null pointer the fake's type; without a manager the call just reports
    // failure.
    EXPECT_FALSE(r.Resolve((FakeListMgr*)nullptr));
    EXPECT_TRUE(r.Resolve(&mgr));
    EXPECT_STREQ((LPCTSTR)r.FormatEx(), "1,L01;銀行,2880,2881");

    CSymbolListRef stale = Make(1, "L01");
    EXPECT_TRUE(stale.ResolveWithName("舊名", &mgr)); // the manager's name wins
    EXPECT_STREQ((LPCTSTR)stale.m_strName, "銀行");

    // G1 is in the table, so the failure comes from the kind and not from a missing list.
    CSymbolListRef group = Make(2, "G1");
    EXPECT_FALSE(group.Resolve(&mgr)); // only kind 1 keeps name and symbols
    EXPECT_TRUE(group.m_strName.IsEmpty());

    // L99 is not in the table. A failed lookup must not wipe the values already held.
    CSymbolListRef gone = Make(1, "L99", "Old", "1");
    EXPECT_FALSE(gone.Resolve(&mgr));
    EXPECT_STREQ((LPCTSTR)gone.m_strName, "Old");
    EXPECT_FALSE(gone.ResolveWithName("Name", &mgr));
    EXPECT_STREQ((LPCTSTR)gone.m_strSymbolIDs, "1");
}

} // namespace
