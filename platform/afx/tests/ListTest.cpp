// Lists: order, POSITION iteration and removal while iterating, searching, element lifetime.
#include "afxtempl.h"
#include "CollectionTestSupport.h"
#include <string>
#include <vector>

namespace {

// GetNext returns the element at pos and then moves pos to the following node, or to NULL after
// the last, so the loop header has no step of its own. An empty list starts at NULL and gives an
// empty vector.
template <class LIST> std::vector<int> Forward(const LIST& list)
{
    std::vector<int> values;
    for (POSITION pos = list.GetHeadPosition(); pos != NULL;)
        values.push_back((int)list.GetNext(pos));
    return values;
}

// Walks the same chain through the backward links. Tests compare both directions because a wrong
// backward link would not show in a forward walk.
template <class LIST> std::vector<int> Backward(const LIST& list)
{
    std::vector<int> values;
    for (POSITION pos = list.GetTailPosition(); pos != NULL;)
        values.push_back((int)list.GetPrev(pos));
    return values;
}

// Copies each element into a std::string so that whole lists can be compared by content.
std::vector<std::string> StringsOf(const CStringList& list)
{
    std::vector<std::string> strings;
    for (POSITION pos = list.GetHeadPosition(); pos != NULL;)
        strings.push_back((LPCTSTR)list.GetNext(pos));
    return strings;
}

// CObList holds CObject pointers, so its element type has to derive from CObject.
class CCollNode : public CObject
{
public:
    explicit CCollNode(int nId) : m_nId(nId) {}
    int m_nId;
};

} // namespace

TEST(CollList, AddHeadAndTailKeepInsertionOrder)
{
    CList<int, int> list;
    list.AddTail(2);
    list.AddTail(3);
    // Each AddHead goes in front of the previous one, so adding 1 and then 0 leaves 0, 1 before
    // the 2, 3 from the tail.
    list.AddHead(1);
    list.AddHead(0);
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3}), Forward(list));
    EXPECT_EQ((std::vector<int>{3, 2, 1, 0}), Backward(list));
    EXPECT_EQ(0, list.GetHead());
    EXPECT_EQ(3, list.GetTail());
    EXPECT_EQ(4, list.GetCount());

    EXPECT_EQ(0, list.RemoveHead());
    EXPECT_EQ(3, list.RemoveTail());
    EXPECT_EQ((std::vector<int>{1, 2}), Forward(list));
    // On a non-const list both calls return references into the nodes: 1 is overwritten with 10,
    // and 2 + 10 gives 12.
    list.GetHead() = 10;
    list.GetTail() += 10;
    EXPECT_EQ((std::vector<int>{10, 12}), Forward(list));
}

TEST(CollList, RemovingAtTheSavedPositionWhileIterating)
{
    CList<int, int> list;
    for (int i = 0; i < 10; i++)
        list.AddTail(i);
    std::vector<int> visited;
    POSITION pos = list.GetHeadPosition();
    while (pos != NULL)
    {
        // Saved before GetNext moves pos on. RemoveAt then frees a node that pos has already left,
        // so the walk can continue; removing the node at pos itself would leave GetNext reading a
        // freed one.
        POSITION posCurrent = pos;
        int n = list.GetNext(pos);
        visited.push_back(n);
        // Keeps 1, 4 and 7. The removals cover the head (0), the tail (9) and neighbours in the
        // middle (2 and 3).
        if (n % 3 != 1)
            list.RemoveAt(posCurrent);
    }
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}), visited);
    EXPECT_EQ((std::vector<int>{1, 4, 7}), Forward(list));
    EXPECT_EQ((std::vector<int>{7, 4, 1}), Backward(list));

    // backwards, removing everything: the list is empty and usable again
    pos = list.GetTailPosition();
    while (pos != NULL)
    {
        POSITION posCurrent = pos;
        // Called for its step alone; the returned value is not needed.
        list.GetPrev(pos);
        list.RemoveAt(posCurrent);
    }
    // Both ends must be NULL again, or the AddTail below would link its node to a freed one.
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(nullptr, list.GetHeadPosition());
    EXPECT_EQ(nullptr, list.GetTailPosition());
    list.AddTail(5);
    EXPECT_EQ((std::vector<int>{5}), Forward(list));
}

TEST(CollList, InsertAroundPositions)
{
    CList<int, int> list;
    // A position stays valid while other nodes are inserted around it, so pos2 and pos3 can be
    // reused below.
    POSITION pos2 = list.AddTail(2);
    list.InsertBefore(pos2, 1);
    POSITION pos3 = list.InsertAfter(pos2, 3);
    list.InsertAfter(pos3, 4);
    // NULL names no neighbour: InsertBefore then adds at the head and InsertAfter at the tail,
    // which puts 0 and 5 at the two ends.
    list.InsertBefore(NULL, 0);
    list.InsertAfter(NULL, 5);
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3, 4, 5}), Forward(list));
    EXPECT_EQ((std::vector<int>{5, 4, 3, 2, 1, 0}), Backward(list));
    list.SetAt(pos3, 30);
    EXPECT_EQ(30, list.GetAt(pos3));
}

TEST(CollList, FindAndFindIndex)
{
    CList<int, int> list;
    for (int n : {7, 8, 7, 9, 7})
        list.AddTail(n);
    // The list has five elements, so 0 and 4 are the outermost valid indexes and -1 and 5 lie just
    // outside. An index out of range gives NULL, not an exception.
    struct Case
    {
        INT_PTR nIndex;
        bool bFound;
    } cases[] = {{-1, false}, {0, true}, {4, true}, {5, false}, {100, false}};
    for (const Case& c : cases)
    {
        POSITION pos = list.FindIndex(c.nIndex);
        EXPECT_EQ(c.bFound, pos != NULL) << c.nIndex;
    }
    EXPECT_EQ(9, list.GetAt(list.FindIndex(3)));

    // every 7 in turn, each search starting after the previous find
    int nFound = 0;
    // A search given a position starts at the node after it. If it included that node, this loop
    // would find the same 7 forever.
    for (POSITION pos = list.Find(7); pos != NULL; pos = list.Find(7, pos))
    {
        nFound++;
        EXPECT_EQ(7, list.GetAt(pos));
    }
    EXPECT_EQ(3, nFound);
    // The sevens are at indexes 0, 2 and 4, so a search starting after index 0 stops at 2. The
    // single 9 is at index 3 and is not found when the search starts there.
    EXPECT_EQ(list.FindIndex(2), list.Find(7, list.FindIndex(0)));
    EXPECT_EQ(nullptr, list.Find(9, list.FindIndex(3)));
    EXPECT_EQ(nullptr, list.Find(6));
}

TEST(CollList, AddingWholeLists)
{
    CList<int, int> list, other;
    list.AddTail(1);
    list.AddTail(2);
    other.AddTail(8);
    other.AddTail(9);
    // A whole list added at the head keeps its own order, 8, 9 and not 9, 8. The source is copied
    // and left as it was, so it can be added again at the tail.
    list.AddHead(&other);
    list.AddTail(&other);
    EXPECT_EQ((std::vector<int>{8, 9, 1, 2, 8, 9}), Forward(list));
    // The source grows while it is being copied, so the copy has to stop after the original
    // elements. The count doubles each time: 2, 4, 8.
    other.AddTail(&other);
    EXPECT_EQ((std::vector<int>{8, 9, 8, 9}), Forward(other));
    other.AddHead(&other);
    EXPECT_EQ((std::vector<int>{8, 9, 8, 9, 8, 9, 8, 9}), Forward(other));
    EXPECT_EQ(8, other.GetCount());
}

TEST(CollList, EmptyListAccessThrows)
{
    CList<int, int> list;
    // MFC exceptions are thrown as pointers, and the handler that ends one has to call Delete on
    // it. An exception of another type is not caught here.
    auto throwsInvalidArg = [](auto f) {
        try
        {
            f();
        }
        catch (CInvalidArgException* e)
        {
            e->Delete();
            return true;
        }
        return false;
    };
    EXPECT_TRUE(throwsInvalidArg([&] { list.GetHead(); }));
    EXPECT_TRUE(throwsInvalidArg([&] { list.GetTail(); }));
    EXPECT_TRUE(throwsInvalidArg([&] { list.RemoveHead(); }));
    EXPECT_TRUE(throwsInvalidArg([&] { list.RemoveTail(); }));
    EXPECT_TRUE(throwsInvalidArg([&] {
        POSITION pos = NULL;
        list.GetNext(pos);
    }));
}

// TEST_F takes the suite name from the fixture's name, so the typedef gives these tests a name of
// their own.
typedef CountedElementTest CollListCounted;

TEST_F(CollListCounted, ElementsLiveExactlyAsLongAsTheirNodes)
{
    {
        // Nodes are allocated in blocks of 4, so 25 elements need seven blocks with 28 slots. The
        // live count has to follow the elements, not the slots.
        CList<CCountedElement, const CCountedElement&> list(4);
        for (int i = 0; i < 25; i++)
            list.AddTail(CCountedElement(i));
        EXPECT_EQ(25, CCountedElement::s_nLive);
        // The list shrinks as i grows, so this removes every second element: 0, 2, 4 and so on up
        // to 18. That leaves 1 at the head and 15 elements in all.
        for (int i = 0; i < 10; i++)
            list.RemoveAt(list.FindIndex(i));
        EXPECT_EQ(15, CCountedElement::s_nLive);
        CCountedElement head = list.RemoveHead();
        EXPECT_EQ(1, head.m_nValue);
        // 14 elements in the list and the local copy in head.
        EXPECT_EQ(15, CCountedElement::s_nLive);
        EXPECT_NE(nullptr, list.Find(CCountedElement(23)));
        list.RemoveAll();
        EXPECT_EQ(1, CCountedElement::s_nLive);
        // Adding head twice makes two separate copies; with head itself that is 3.
        list.AddHead(head);
        list.AddHead(head);
        EXPECT_EQ(3, CCountedElement::s_nLive);
    }
    EXPECT_EQ(0, CCountedElement::s_nLive);
}

TEST(CollList, StringListWithText)
{
    CStringList list;
    list.AddTail("台積電");
    list.AddTail(CString("鴻海"));
    list.AddHead("2330");
    POSITION pos = list.Find("鴻海");
    ASSERT_NE(nullptr, pos);
    list.InsertBefore(pos, "聯發科");
    list.InsertAfter(pos, CString("期貨"));
    EXPECT_EQ((std::vector<std::string>{"2330", "台積電", "聯發科", "鴻海", "期貨"}), StringsOf(list));
    EXPECT_EQ(list.FindIndex(1), list.Find(CString("台積電")));
    // Find compares whole strings, so a mere prefix does not match. The next search starts after
    // the head, which holds the only "2330".
    EXPECT_EQ(nullptr, list.Find("台積", NULL));
    EXPECT_EQ(nullptr, list.Find("2330", list.GetHeadPosition()));

    CStringList more;
    more.AddTail("TXF");
    list.AddHead(&more);
    list.AddTail(&more);
    list.SetAt(list.GetHeadPosition(), "MXF");
    EXPECT_EQ((std::vector<std::string>{"MXF", "2330", "台積電", "聯發科", "鴻海", "期貨", "TXF"}), StringsOf(list));
    EXPECT_STREQ("MXF", (LPCTSTR)list.RemoveHead());
    EXPECT_STREQ("TXF", (LPCTSTR)list.GetTail());
}

TEST(CollList, TypedPtrLists)
{
    // The lists store pointers and do not delete what they point to, so these objects can live on
    // the stack.
    CCollNode first(1), second(2), third(3);
    CTypedPtrList<CObList, CCollNode*> nodes;
    nodes.AddTail(&second);
    nodes.AddHead(&first);
    nodes.AddTail(&third);
    std::vector<int> ids;
    for (POSITION pos = nodes.GetHeadPosition(); pos != NULL;)
    {
        CCollNode* pNode = nodes.GetNext(pos);
        ids.push_back(pNode->m_nId);
    }
    EXPECT_EQ((std::vector<int>{1, 2, 3}), ids);
    EXPECT_EQ(3, nodes.GetTail()->m_nId);
    // GetHead returns a reference to the stored pointer, so this swaps the pointer and leaves the
    // object alone. The list is now third, second, third, and removing both ends leaves second.
    nodes.GetHead() = &third;
    EXPECT_EQ(3, nodes.RemoveHead()->m_nId);
    EXPECT_EQ(3, nodes.RemoveTail()->m_nId);

    CTypedPtrList<CObList, CCollNode*> more;
    more.AddTail(&first);
    nodes.AddTail(&more);
    nodes.AddHead(&more);
    EXPECT_EQ(3, nodes.GetCount());
    EXPECT_EQ(1, nodes.GetHead()->m_nId);
    POSITION pos = nodes.Find(&second);
    ASSERT_NE(nullptr, pos);
    EXPECT_EQ(2, nodes.GetAt(pos)->m_nId);

    int values[2] = {5, 6};
    CTypedPtrList<CPtrList, int*> pointers;
    pointers.AddTail(&values[0]);
    pointers.AddTail(&values[1]);
    POSITION posTail = pointers.GetTailPosition();
    // GetPrev returns the 6 and moves posTail to the first node, so the next line reads 5. The two
    // checks depend on this order.
    EXPECT_EQ(6, *pointers.GetPrev(posTail));
    EXPECT_EQ(5, *pointers.GetAt(posTail));
}
