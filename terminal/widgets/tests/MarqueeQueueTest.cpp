/*
 * Plays short scripts on a marquee queue of ints and compares the outcome with a table. The queue
 * keeps two lists, both newest first: pending records, and a history that TakeNext falls back on
 * once nothing is pending. RunScript turns a row's script into queue calls and Join turns the
 * lists into text, so a row of kCases needs just strings and a capacity. The tests after the table
 * cover a failed take and clearing one list alone.
 */
#include "MarqueeQueue.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

typedef CMarqueeQueue<int> CIntQueue;

std::string Join(const CIntQueue::RecList& list)
{
    std::ostringstream out;
    for (size_t i = 0; i < list.size(); ++i)
        out << (i > 0 ? " " : "") << list[i];
    return out.str();
}

// Runs a script on a queue and gives what the takes returned, separated by blanks ("-" for a take
// that found nothing). Steps: "+N" adds N, ">" TakeNext, "<" TakePending, "T" TopUpFromHistory,
// "xN" removes every N, "C" Clear, "cN" SetCapacity(N).
std::string RunScript(CIntQueue& queue, const char* pszScript)
{
    std::istringstream in(pszScript);
    std::ostringstream out;
    std::string step;
    bool bFirst = true;
    while (in >> step) {
        // One-letter steps such as ">" carry no number and get 0; "+4" gives 4, and "c-1" would
        // give -1.
        const int n = step.size() > 1 ? std::stoi(step.substr(1)) : 0;
        int rec = -1;
        BOOL bTaken = FALSE;
        switch (step[0]) {
        case '+':
            queue.Add(n);
            // Goes on with the while loop, not just out of the switch, so steps other than takes
            // add nothing to the output.
            continue;
        case 'T':
            queue.TopUpFromHistory();
            continue;
        case 'x':
            queue.RemoveIf([n](int r) { return r == n; });
            continue;
        case 'C':
            queue.Clear();
            continue;
        case 'c':
            queue.SetCapacity(n);
            continue;
        case '>':
            bTaken = queue.TakeNext(rec);
            break;
        case '<':
            bTaken = queue.TakePending(rec);
            break;
        default:
            ADD_FAILURE() << "unknown step " << step;
            continue;
        }
        out << (bFirst ? "" : " ");
        bFirst = false;
        if (bTaken)
            out << rec;
        else
            out << "-";
    }
    return out.str();
}

struct QueueCase
{
    // Printed on failure, because the generated test name carries just the row's index.
    const char* pszName;
    int nCapacity;
    const char* pszScript;
    const char* pszTaken;   // what the takes gave
    const char* pszPending; // the lists afterwards, newest first
    const char* pszHistory;
};

// In "the history circulates" capacity 3 has dropped 1, leaving 4 3 2 in both lists. Three takes
// empty the pending list, the fourth starts again from the history with 4, and the seventh gives 4
// once more, leaving 3 2 pending.
const QueueCase kCases[] = {
    {"newest at the head of both lists", 10, "+1 +2 +3", "", "3 2 1", "3 2 1"},
    {"the oldest dropped past capacity", 3, "+1 +2 +3 +4 +5", "", "5 4 3", "5 4 3"},
    {"capacity one keeps the newest", 1, "+1 +2", "", "2", "2"},
    {"capacity zero keeps the record just added", 0, "+1 +2", "", "2", "2"},
    {"a negative capacity sets no limit", -1, "+1 +2 +3 +4", "", "4 3 2 1", "4 3 2 1"},
    {"takes come newest first", 10, "+1 +2 +3 < < < <", "3 2 1 -", "", "3 2 1"},
    {"pending only until empty", 10, "+1 +2 < < <", "2 1 -", "", "2 1"},
    {"the history circulates", 3, "+1 +2 +3 +4 > > > > > > >", "4 3 2 4 3 2 4", "3 2", "4 3 2"},
    {"a new record comes next", 10, "+1 +2 +3 > +4 > > > >", "3 4 2 1 4", "3 2 1", "4 3 2 1"},
    {"nothing to take", 10, "> <", "- -", "", ""},
    {"clear empties both lists", 10, "+1 +2 C >", "-", "", ""},
    {"top-up appends the history to the pending tail", 10, "+1 +2 +3 < T", "3", "2 1 3 2 1", "3 2 1"},
    {"top-up stops at capacity", 4, "+1 +2 +3 < T", "3", "2 1 3 2", "3 2 1"},
    {"a negative capacity tops up nothing", -1, "+1 +2 < < T", "2 1", "", "2 1"},
    {"a lower capacity trims nothing until the next add", 5, "+1 +2 +3 +4 c2", "", "4 3 2 1", "4 3 2 1"},
    {"the next add trims to the lower capacity", 5, "+1 +2 +3 +4 c2 +5", "", "5 4", "5 4"},
    {"remove drops a record from both lists", 10, "+1 +2 +1 +3 x1", "", "3 2", "3 2"},
};

class MarqueeQueueTable : public testing::TestWithParam<QueueCase>
{
};

TEST_P(MarqueeQueueTable, Script)
{
    const QueueCase& c = GetParam();
    CIntQueue queue(c.nCapacity);
    EXPECT_EQ(c.nCapacity, queue.GetCapacity());
    // The right side is a std::string, so this compares characters, not pointers. The script must
    // run before the lists are read below.
    EXPECT_EQ(c.pszTaken, RunScript(queue, c.pszScript)) << c.pszName;
    EXPECT_EQ(c.pszPending, Join(queue.Pending())) << c.pszName;
    EXPECT_EQ(c.pszHistory, Join(queue.History())) << c.pszName;
    EXPECT_EQ((int)queue.Pending().size(), queue.GetPendingCount());
    EXPECT_EQ((int)queue.History().size(), queue.GetHistoryCount());
}

INSTANTIATE_TEST_SUITE_P(Cases, MarqueeQueueTable, testing::ValuesIn(kCases));

TEST(MarqueeQueue, ATakeThatFindsNothingLeavesTheRecord)
{
    CIntQueue queue;
    EXPECT_EQ(10, queue.GetCapacity());
    // With both lists empty TakeNext has no history to fall back on either, so 42 must survive
    // both calls.
    int rec = 42;
    EXPECT_FALSE(queue.TakePending(rec));
    EXPECT_FALSE(queue.TakeNext(rec));
    EXPECT_EQ(42, rec);
}

TEST(MarqueeQueue, EachListClearsOnItsOwn)
{
    CIntQueue queue;
    queue.Add(1);
    queue.Add(2);
    queue.ClearPending();
    EXPECT_EQ(0, queue.GetPendingCount());
    EXPECT_EQ("2 1", Join(queue.History()));
    // 3 enters both lists, so clearing the history must leave it pending.
    queue.Add(3);
    queue.ClearHistory();
    EXPECT_EQ("3", Join(queue.Pending()));
    EXPECT_EQ(0, queue.GetHistoryCount());
}

} // namespace
