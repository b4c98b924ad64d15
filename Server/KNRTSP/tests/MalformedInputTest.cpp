// Malformed feed input: truncated texts, unknown fields, huge or negative indexes and counts.
// Every case must leave the heap intact and every block at its size; cases marked "refused"
// must leave every byte of the symbol as it was.
#include "bytes/PackedText.h"
#include "bytes/TextToken.h"
#include "objects/FixPageBox.h"
#include "objects/HeaderBox.h"
#include "objects/TickBox.h"
#include "TestSupport.h"

#include <string.h>

namespace {

// Selects the call in Stock::Apply that receives the text of a case. A new target needs a branch
// there, as the switch has no default and would otherwise run nothing.
enum Target
{
    HeaderPairs,        // header section, text form
    HeaderTokens,       // header section, token form
    IndexSection,       // section 300, text form
    IndexTokens,        // section 300, token form
    TradesIndexed,      // tick box 1 (trades, time list)
    TradesBlock,        // tick box 1, block of lines
    TradesRuns,         // tick box 1, runs of pulled records
    QueueBlock,         // tick box 3 (bid/ask queue, snapshot list), wanted
    QueuePositioned,    // tick box 3, one line
    RowPage,            // fixed page 0 (rows)
    OffsetPage,         // fixed page 1 (offsets)
    RowRead,            // selection read of the row page
    OffsetRead,         // selection read of the offset page
};

// A case that is not marked as refused may change data, but it still has to pass the heap, size
// and count checks.
struct Case
{
    const char* name;
    Target target;
    std::string text;
    bool refused;       // nothing may change
};

std::string Long(char c, size_t n)
{
    return std::string(n, c);
}

// Several numbers are picked to slip through a careless conversion or range check. Id 65543 is
// 65536 + 7 and would become the valid id 7 if cut to 16 bits. Offset 2147483640 plus ten
// characters passes the largest int, so a check on the sum alone could wrap. A block of two lines
// starting at 1000000 begins at the limit and ends at 1000001.
std::vector<Case> Cases()
{
    // The page cases follow the sizes set in Stock. Rows are 24 bytes, so 25 characters are too
    // long, and row 105 is one past the last of 105 rows counted from 0. The offset page has 40
    // bytes: five characters at 35 would fill 35 to 39, but byte 39 must stay zero. Throwing and
    // quietly ignoring the text both count as refusing it.
    return {
        {"empty header", HeaderPairs, "", true},
        {"separators only", HeaderPairs, RT("|||^^^|"), true},
        {"id without value", HeaderPairs, RT("7^"), true},
        {"value without id", HeaderPairs, RT("^5"), true},
        {"three parts", HeaderPairs, RT("7^1^2"), true},
        {"unknown ids", HeaderPairs, RT("999^5|0^5|-7^5|65543^5|197^5"), true},
        {"huge number", HeaderPairs, RT("7^99999999999999999999"), false},
        {"short date", HeaderPairs, RT("3^2024"), true},
        {"long text into a number", HeaderPairs, RT("7^") + Long('9', 5000), false},
        {"binary bytes", HeaderPairs, std::string("\x05\x06\xff\xfe\x80\x06\x05", 7), true},
        {"token: empty", HeaderTokens, "", true},
        {"token: short time", HeaderTokens, RT("70^12"), true},
        {"token: unknown", HeaderTokens, RT("999^5|-1^2"), true},
        {"index: key only", IndexSection, RT("5"), true},
        {"index: prices short", IndexSection, RT("5|0^1^2"), true},
        {"index: prices long", IndexSection, RT("5|0^1^2^3^4^5^6"), true},
        {"index: history without value", IndexSection, RT("5|2"), true},
        {"index: unknown code", IndexSection, RT("5|9^1|-1^2"), true},
        {"index tokens: no value", IndexTokens, RT("5|1|2|3"), true},
        {"index tokens: garbage", IndexTokens, RT("x|y^z"), true},
        {"indexed: empty", TradesIndexed, "", true},
        {"indexed: index only", TradesIndexed, RT("5"), true},
        {"indexed: no value line", TradesIndexed, RT("5|47^48"), false},
        {"indexed: short value line", TradesIndexed, RT("5|47^48|090000"), false},
        {"indexed: extra line", TradesIndexed, RT("5|47|090000|090001"), false},
        {"indexed: past the bound", TradesIndexed, RT("1000001|47|090000"), true},
        {"indexed: int max", TradesIndexed, RT("2147483647|47|090000"), true},
        {"indexed: beyond int", TradesIndexed, RT("99999999999999|47|090000"), true},
        {"indexed: unknown fields", TradesIndexed, RT("3|999^-4^0|1^2^3"), false},
        {"indexed: short time", TradesIndexed, RT("3|47|0900"), false},
        {"indexed: bad date", TradesIndexed, RT("3|3|202401"), false},
        {"block: past the bound", TradesBlock, RT("1000000|47|090000|090001"), true},
        {"block: start at int max", TradesBlock, RT("2147483647|47|090000"), true},
        {"block: no lines", TradesBlock, RT("5"), true},
        {"block: mismatched", TradesBlock, RT("5|47^48|090000"), false},
        {"runs: huge index", TradesRuns, RT("47|2147483647|090000"), true},
        {"runs: negative index", TradesRuns, RT("47|-2147483647|090000"), true},
        {"runs: even line count", TradesRuns, RT("47|1"), true},
        {"runs: index past the array", TradesRuns, RT("47|101|090000|100000|090000"), true},
        {"queue: count at int max", QueueBlock, RT("2147483647|71|B"), true},
        {"queue: count past the bound", QueueBlock, RT("1000001|71|B"), true},
        {"queue: negative count", QueueBlock, RT("-3|71|B"), true},
        {"queue: lines short", QueueBlock, RT("3|71^48|B^1|S^2"), true},
        {"line: count at int max", QueuePositioned, RT("1|2147483647|71|B"), true},
        {"line: position past count", QueuePositioned, RT("9|3|71|B"), true},
        {"line: negative position", QueuePositioned, RT("-2147483647|3|71|B"), true},
        {"line: no lines", QueuePositioned, RT("1|3"), false},
        {"rows: huge row", RowPage, RT("0|2147483647^x|-2147483647^y|105^z"), true},
        {"rows: text too long", RowPage, RT("0|1^") + Long('x', 25), true},
        {"rows: nothing after the type", RowPage, RT("0"), true},
        {"rows: empty", RowPage, "", true},
        {"rows: other type", RowPage, RT("1|1^x"), true},
        {"offsets: sum overflows", OffsetPage, RT("1|2147483640^abcdefghij"), true},
        {"offsets: negative", OffsetPage, RT("1|-2147483647^abc|-1^x"), true},
        {"offsets: reaches last byte", OffsetPage, RT("1|35^abcde"), true},
        {"offsets: long text", OffsetPage, RT("1|0^") + Long('q', 5000), true},
        {"row read: huge rows", RowRead, "2147483647,-2147483647,105,-1", true},
        {"row read: junk", RowRead, ",,,;;;x", true},
        {"offset read: huge pairs", OffsetRead, "2147483647;10,10;2147483647,-5;3,2147483640;100", true},
        {"offset read: junk", OffsetRead, ";;;,,,1;", true},
    };
}

struct Stock
{
    // Gives the boxes real content, so that a refused text that wrongly clears something is
    // noticed as well as one that writes. The item is fully configured before MakeSymbol, and page
    // 0 gets 105 rows of 24 bytes while page 1 gets 40 single bytes.
    Stock() : item(&owner, 2)
    {
        item.AddTick(1, 1, 1);
        item.AddTick(8, 12, 1);
        item.AddTick(3, 13, 0);
        item.AddFixPage(0, 105, 24);
        item.AddFixPage(1, 40, 1);
        symbol = item.MakeSymbol("2330");
        // some data to keep
        std::string trade = RT("2|47^48^51|090000^100^1");
        CTextToken t(&trade[0], (int)trade.size());
        symbol->GetTickBox(1)->ApplyIndexed(&t, FALSE);
        // The stored date matters for the date cases: a text that wrongly started a new day would
        // wipe the trade and the row kept here.
        symbol->GetHeader()->ApplyPairs(RT("3^20240115|6^99"), FALSE, TRUE, nullptr);
        symbol->GetHeader()->ClearChangedFields();
        CString changed;
        symbol->GetFixPage(1)->Clear();
        symbol->GetFixPage(0)->ApplyText(RT("0|1^row"), changed);
    }
    // Runs before owner and item are destroyed, so the symbol never outlives them.
    ~Stock() { delete symbol; }

    // Joins the bytes of the header, the three tick boxes with their latest records and counts,
    // and both pages into one vector, so that a single comparison covers them. The header's
    // changed-field set is not part of it.
    std::vector<BYTE> Snapshot() const
    {
        std::vector<BYTE> all;
        // A null pointer adds nothing. A block that appears only while a case runs therefore makes
        // the snapshot longer and counts as a change.
        auto add = [&all](const BYTE* p, int n) {
            if (p)
                all.insert(all.end(), p, p + n);
        };
        CHeaderBox* h = symbol->GetHeader();
        add(h->GetData(), h->GetLength());
        // Tick boxes are numbered from 1, fixed pages from 0.
        for (int n = 1; n <= 3; ++n) {
            CTickBox* t = symbol->GetTickBox(n);
            add(t->GetData(), t->GetLength());
            add(t->GetLatest(), t->RecordSize());
            all.push_back((BYTE)t->GetCount());
        }
        for (int i = 0; i < 2; ++i)
            add(symbol->GetFixPage(i)->GetData(), symbol->GetFixPage(i)->GetLength());
        return all;
    }

    // Runs one call for the case and lets its exceptions through to the test. Return values and
    // output arguments are ignored, since the test judges only the state left behind.
    void Apply(const Case& c)
    {
        // The token works on a separate, writable copy, so the text of the case stays as it was.
        // Empty text is passed as a null pointer with length 0, which tries that edge too.
        std::string buf = c.text;
        CTextToken token(buf.empty() ? nullptr : &buf[0], (int)buf.size());
        CHeaderBox* h = symbol->GetHeader();
        CString changed;
        CRTIntArray a, b;
        int start = 0, lines = 0, position = 0;
        BYTE out[256];
        switch (c.target) {
        case HeaderPairs: h->ApplyPairs(c.text.c_str(), FALSE, TRUE, nullptr); break;
        case HeaderTokens: h->ApplyPairTokens(&token, FALSE, TRUE, nullptr); break;
        case IndexSection: h->ApplyIndexSection(c.text.c_str()); break;
        case IndexTokens: h->ApplyIndexTokens(&token); break;
        case TradesIndexed: symbol->GetTickBox(1)->ApplyIndexed(&token, TRUE); break;
        case TradesBlock: symbol->GetTickBox(1)->ApplyBlockTokens(&token, &start, &lines, TRUE); break;
        case TradesRuns: symbol->GetTickBox(1)->ApplyRuns(c.text.c_str(), a, b); break;
        case QueueBlock: symbol->GetTickBox(3)->ApplyBlockTokens(&token, &start, &lines, TRUE); break;
        case QueuePositioned: symbol->GetTickBox(3)->ApplyPositioned(&token, &position); break;
        case RowPage: symbol->GetFixPage(0)->ApplyTokens(&token, changed); break;
        case OffsetPage: symbol->GetFixPage(1)->ApplyText(c.text.c_str(), changed); break;
        // Read is told that the buffer has 48 bytes while it really has 256. The remaining 208
        // hold 0xEE as a guard, so a write past the stated size is caught without damaging the
        // stack.
        case RowRead:
            memset(out, 0xEE, sizeof(out));
            symbol->GetFixPage(0)->Read(c.text.c_str(), out, 48, TRUE);
            for (int i = 48; i < 256; ++i) {
                ASSERT_EQ(0xEE, out[i]) << c.name;
            }
            break;
        // The same guard is used for pairs of offset and length, where huge lengths or negative
        // offsets could carry the copy past the 48 bytes.
        case OffsetRead:
            memset(out, 0xEE, sizeof(out));
            symbol->GetFixPage(1)->Read(c.text.c_str(), out, 48, TRUE);
            for (int i = 48; i < 256; ++i) {
                ASSERT_EQ(0xEE, out[i]) << c.name;
            }
            break;
        }
    }

    CTestOwner owner;
    CTestItem item;
    CSymbolObject* symbol;
};

TEST(MalformedInput, NoCrashAndNothingOutsideTheBoxes)
{
    // The vector returned by Cases lives until the loop ends, so the reference to each case stays
    // valid.
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        // Each case gets a new symbol, so damage or leftovers from one cannot hide or cause a
        // failure in the next.
        Stock s;
        std::vector<BYTE> before = s.Snapshot();
        try {
            s.Apply(c);
        } catch (CUserException* e) {
            e->Delete();    // conversion failures end the update, as the feed decoder expects
        }
        // Checked first and with ASSERT, because the reads below would mean little on a damaged
        // heap.
        ASSERT_TRUE(HeapIsIntact());
        EXPECT_EQ(196, s.symbol->GetHeader()->GetLength());
        EXPECT_EQ(105 * 24, s.symbol->GetFixPage(0)->GetLength());
        EXPECT_EQ(40, s.symbol->GetFixPage(1)->GetLength());
        // The last byte of the offset page has to remain zero whatever was written, so text in the
        // page always ends inside it.
        EXPECT_EQ(0, s.symbol->GetFixPage(1)->GetData()[39]);
        for (int n = 1; n <= 3; ++n) {
            CTickBox* t = s.symbol->GetTickBox(n);
            EXPECT_LE(t->GetCount(), RT_MAX_TICK_RECORDS);
            EXPECT_GE(t->GetCount(), 0);
            // Capacity and block size must still agree after a refused or partly applied text; a
            // box that changed one without the other would index past its memory.
            EXPECT_EQ(t->GetCapacity() * t->RecordSize(), t->GetLength());
        }
        // The comparison comes after the catch, so a refusal that throws must leave the data as
        // untouched as one that returns.
        if (c.refused) {
            EXPECT_TRUE(before == s.Snapshot());
        }
    }
}

TEST(MalformedInput, PackedBodiesOfAnyBytesDecodeWithinTwiceTheirLength)
{
    std::vector<BYTE> bytes(4096);
    // The fixed seed gives the same bytes in every run, so a failure can be repeated. It is not
    // reset between rounds, which makes each round use different data.
    unsigned seed = 12345;
    for (int round = 0; round < 50; ++round) {
        for (BYTE& b : bytes) {
            seed = seed * 1103515245 + 12345;
            // Bits 16 to 23 are used because the low bits of such a generator repeat after a short
            // cycle. The unsigned multiplication is meant to wrap, which is well defined.
            b = (BYTE)(seed >> 16);
        }
        // The length runs from 0 to 4095, so it stays inside the buffer and may be zero.
        int len = (int)(seed % bytes.size());
        CString text = DecodePackedText(bytes.data(), len);
        // Each packed byte may yield two characters at most, so 100 bytes may give no more than
        // 200.
        EXPECT_LE(text.GetLength(), 2 * len);
    }
    // One check after all 50 rounds is enough to find heap damage, though it does not tell which
    // round caused it.
    EXPECT_TRUE(HeapIsIntact());
}

} // namespace
