// Arrays: CArray with counted and CString elements, the classic arrays, CTypedPtrArray.
#include "afxtempl.h"
#include "CollectionTestSupport.h"
#include <functional>
#include <stdint.h>
#include <string>
#include <vector>

namespace {

// Copies the numbers out through a const reference, so collecting them makes no new counted
// elements and leaves s_nLive as it was.
template <class ARRAY> std::vector<int> ValuesOf(const ARRAY& array)
{
    std::vector<int> values;
    for (INT_PTR i = 0; i < array.GetSize(); i++)
        values.push_back(array[i].m_nValue);
    return values;
}

// Each text is copied into a std::string, so the result stays valid when the array is changed
// afterwards. The conversion needs LPCTSTR to be a char pointer.
template <class ARRAY> std::vector<std::string> StringsOf(const ARRAY& array)
{
    std::vector<std::string> strings;
    for (INT_PTR i = 0; i < array.GetSize(); i++)
        strings.push_back((LPCTSTR)array[i]);
    return strings;
}

// A small CObject with an id to tell instances apart. The typed pointer test keeps these on the
// stack and the arrays merely point at them.
class CCollItem : public CObject
{
public:
    explicit CCollItem(int nId) : m_nId(nId) {}
    int m_nId;
};

} // namespace

// TEST_F takes the alias as the suite name, so the tests below run with the shared fixture but are
// listed under this name.
typedef CountedElementTest CollArrayCounted;

// After each step the live count must equal the number of elements held. A missed destructor
// leaves it too high, a doubled one too low. The inner block ends the arrays' lifetime before the
// last check.
TEST_F(CollArrayCounted, InsertAndRemoveConstructAndDestroyEachElementOnce)
{
    typedef CArray<CCountedElement, const CCountedElement&> CCountedArray;
    {
        CCountedArray array;
        for (int i = 0; i < 10; i++)
            array.Add(CCountedElement(i));
        // The temporaries given to Add die at the end of their statements, so the ten left are the
        // array's own.
        EXPECT_EQ(10, CCountedElement::s_nLive);

        // Three copies go in before index 2, so the old element 2 moves to index 5 and the size
        // becomes 10 + 3 = 13.
        array.InsertAt(2, CCountedElement(100), 3);
        EXPECT_EQ((std::vector<int>{0, 1, 100, 100, 100, 2, 3, 4, 5, 6, 7, 8, 9}), ValuesOf(array));
        EXPECT_EQ(13, CCountedElement::s_nLive);

        // Removing 0 and 1 moves the three 100s to the front. Index 3 then holds the value 2,
        // which the second call removes.
        array.RemoveAt(0, 2);
        array.RemoveAt(3);
        EXPECT_EQ((std::vector<int>{100, 100, 100, 3, 4, 5, 6, 7, 8, 9}), ValuesOf(array));
        EXPECT_EQ(10, CCountedElement::s_nLive);

        // past the end: the gap is filled with default elements
        array.InsertAt(12, CCountedElement(50), 2);
        // The size was 10, so inserting at 12 makes indexes 10 and 11 default elements with value
        // 0 and puts the two 50s at 12 and 13.
        EXPECT_EQ((std::vector<int>{100, 100, 100, 3, 4, 5, 6, 7, 8, 9, 0, 0, 50, 50}), ValuesOf(array));
        EXPECT_EQ(14, CCountedElement::s_nLive);

        // Shrinking from 14 to 4 has to destroy the ten cut elements at once, not when the memory
        // is released.
        array.SetSize(4);
        EXPECT_EQ(4, CCountedElement::s_nLive);
        // Giving up spare room may move the elements to a smaller block, so the values are
        // compared again afterwards.
        array.FreeExtra();
        EXPECT_EQ((std::vector<int>{100, 100, 100, 3}), ValuesOf(array));

        // Copy gives the second array 4 elements and Append another 4. With the 4 in the first
        // array that makes 12 alive.
        CCountedArray other;
        other.Copy(array);
        other.Append(array);
        EXPECT_EQ(12, CCountedElement::s_nLive);
        // The 8 elements are copied, not moved: 4 + 8 = 12 in this array plus the 8 still in the
        // other one make 20.
        array.InsertAt(1, &other);
        EXPECT_EQ(12u, ValuesOf(array).size());
        EXPECT_EQ(20, CCountedElement::s_nLive);

        array.RemoveAll();
        EXPECT_EQ(0, array.GetSize());
        // These 8 belong to the other array, which must not notice that its source was emptied.
        EXPECT_EQ(8, CCountedElement::s_nLive);
    }
    EXPECT_EQ(0, CCountedElement::s_nLive);
}

// No growth step is set, so 3000 single additions make the array pick its own sizes and move its
// elements again and again.
TEST_F(CollArrayCounted, ManyReallocationsMoveElementsProperly)
{
    CArray<CCountedElement, const CCountedElement&> array;
    for (int i = 0; i < 3000; i++)
    {
        // front inserts shift the whole array; element 0 is re-added from inside the array
        if (i % 100 == 0)
            array.InsertAt(0, CCountedElement(-i));
        else if (i % 7 == 0)
            array.Add(array[0]);
        else
            array.Add(CCountedElement(i));
    }
    // Each pass adds exactly one element, whichever branch it takes.
    EXPECT_EQ(3000, array.GetSize());
    EXPECT_EQ(3000, CCountedElement::s_nLive);
    // 2900 is the last multiple of 100 in the loop, so its negative is the last value put in
    // front.
    EXPECT_EQ(-2900, array[0].m_nValue);
    // 2999 is a multiple of neither 100 nor 7, so the last pass appends its own index.
    EXPECT_EQ(2999, array[array.GetUpperBound()].m_nValue);
    array.RemoveAt(0, 1500);
    EXPECT_EQ(1500, CCountedElement::s_nLive);
}

// Here the elements own text, so a shift that lost or shared a buffer wrongly would show up as
// changed strings.
TEST(CollArray, StringElementsKeepTheirTextThroughShifts)
{
    CArray<CString, const CString&> array;
    array.Add("台積電");
    array.Add("鴻海");
    array.Add(CString("2330"));
    array.InsertAt(1, CString("期貨"), 2);
    EXPECT_EQ((std::vector<std::string>{"台積電", "期貨", "期貨", "鴻海", "2330"}), StringsOf(array));
    array.RemoveAt(2, 2);
    EXPECT_EQ((std::vector<std::string>{"台積電", "期貨", "2330"}), StringsOf(array));

    // adding an element of the array itself while the array grows
    for (int i = 0; i < 200; i++)
        array.Add(array[0]);
    // 3 + 200 elements. The argument refers to element 0 of the same array, so its value must be
    // taken before the old block is given up.
    EXPECT_EQ(203, array.GetSize());
    EXPECT_STREQ("台積電", (LPCTSTR)array[202]);

    // Elements are CString but arguments are plain text pointers. Writing index 3 of a one-element
    // array fills indexes 1 and 2 with empty strings.
    CArray<CString, LPCTSTR> byText;
    byText.Add("選擇權");
    byText.SetAtGrow(3, "2454");
    EXPECT_EQ((std::vector<std::string>{"選擇權", "", "", "2454"}), StringsOf(byText));
}

TEST(CollArray, NewElementsStartAtZero)
{
    CArray<int, int> numbers;
    numbers.SetSize(3);
    EXPECT_EQ(0, numbers[0] + numbers[1] + numbers[2]);
    numbers[0] = 7;
    numbers[1] = 8;
    numbers[2] = 9;
    // Cutting to one element and growing again must not bring back the old 8 and 9 from memory
    // that was kept.
    numbers.SetSize(1);
    numbers.SetSize(3);
    EXPECT_EQ(7, numbers[0]);
    EXPECT_EQ(0, numbers[1]);
    EXPECT_EQ(0, numbers[2]);
    // The size goes from 3 to 7: indexes 3 to 5 are filled with zeros and index 6 gets the value.
    numbers.SetAtGrow(6, 5);
    EXPECT_EQ(7, numbers.GetSize());
    EXPECT_EQ(0, numbers[5]);
    EXPECT_EQ(5, numbers[6]);

    // POINT has no constructor to clear its members, so the zeros must come from the array.
    CArray<POINT, POINT> points;
    points.SetSize(2);
    EXPECT_EQ(0, points[1].x);
    EXPECT_EQ(0, points[1].y);

    // The classic arrays follow the same rule: the skipped index 3 is zero beside a value with its
    // high bit set.
    CDWordArray words;
    words.SetAtGrow(4, 0xDEADBEEF);
    EXPECT_EQ(0u, words[3]);
    EXPECT_EQ(0xDEADBEEFu, words[4]);
}

// With a growth step of 64 the first Add makes room for 64 elements. The pointer is taken after
// that Add, and the next 63 fill the block exactly, so the data must not move. A 65th element
// would be free to move it.
TEST(CollArray, GrowByReservesRoom)
{
    CArray<int, int> numbers;
    numbers.SetSize(0, 64);
    numbers.Add(1);
    const int* pData = numbers.GetData();
    for (int i = 0; i < 63; i++)
        numbers.Add(i);
    EXPECT_EQ(pData, numbers.GetData());
    EXPECT_EQ(63, numbers.GetUpperBound());
    EXPECT_FALSE(numbers.IsEmpty());
    EXPECT_EQ(64, numbers.GetCount());
}

// With two elements, index 2 is the first one out of range. The lambdas share one array by
// reference, so the check at the end shows that no refused call changed it.
TEST(CollArray, BadIndexesAndSizesThrow)
{
    CArray<CString, const CString&> array;
    array.Add("a");
    array.Add("b");
    // The name is printed when a case fails, since the loop line alone would not tell which call
    // it was.
    struct Case
    {
        const char* name;
        std::function<void()> f;
    } cases[] = {
        {"GetAt(-1)", [&] { array.GetAt(-1); }},
        {"GetAt(size)", [&] { array.GetAt(2); }},
        {"operator[](size)", [&] { array[2]; }},
        {"ElementAt(size)", [&] { array.ElementAt(2); }},
        {"SetAt(size)", [&] { array.SetAt(2, CString("x")); }},
        {"RemoveAt past end", [&] { array.RemoveAt(1, 2); }},
        {"RemoveAt(-1)", [&] { array.RemoveAt(-1); }},
        {"InsertAt(-1)", [&] { array.InsertAt(-1, CString("x")); }},
        {"InsertAt count 0", [&] { array.InsertAt(0, CString("x"), 0); }},
        {"SetAtGrow(-1)", [&] { array.SetAtGrow(-1, CString("x")); }},
        {"SetSize(-1)", [&] { array.SetSize(-1); }},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(ThrowsMfc<CInvalidArgException>(c.f)) << c.name;
    EXPECT_EQ((std::vector<std::string>{"a", "b"}), StringsOf(array));
}

// Sizes that cannot be met must fail before the old contents are touched. The cases cover a byte
// count that overflows, one that fits but cannot be allocated, and an old size plus insert count
// that overflows. The shift by 57 needs a 64-bit INT_PTR.
TEST(CollArray, HugeSizesThrowMemoryExceptionAndKeepTheArray)
{
    CStringArray strings;
    strings.Add("台積電");
    CByteArray bytes;
    bytes.Add(1);
    struct Case
    {
        const char* name;
        std::function<void()> f;
    } cases[] = {
        {"bytes overflow", [&] { strings.SetSize(INTPTR_MAX); }},
        {"impossible allocation", [&] { strings.SetSize((INT_PTR)1 << 57); }},
        {"insert overflow", [&] { strings.InsertAt(0, "x", INTPTR_MAX); }},
        {"byte array", [&] { bytes.SetSize(INTPTR_MAX - 1); }},
        {"grow far", [&] { bytes.SetAtGrow(INTPTR_MAX - 1, 0); }},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(ThrowsMfc<CMemoryException>(c.f)) << c.name;
    // ASSERT stops the test here if the size is wrong, because the next line reads element 0.
    ASSERT_EQ(1, strings.GetSize());
    EXPECT_STREQ("台積電", (LPCTSTR)strings[0]);
    ASSERT_EQ(1, bytes.GetSize());
    EXPECT_EQ(1, bytes[0]);
}

TEST(CollArray, StringArrayTakesTextAndStrings)
{
    CStringArray strings;
    // Add returns the index of the new element, so the first call gives 0.
    EXPECT_EQ(0, strings.Add("2330"));
    EXPECT_EQ(1, strings.Add(CString("鴻海")));
    strings.InsertAt(0, "TXF", 2);
    strings.SetAt(1, "MXF");
    strings.SetAtGrow(5, CString("0050"));
    EXPECT_EQ((std::vector<std::string>{"TXF", "MXF", "2330", "鴻海", "", "0050"}), StringsOf(strings));

    // the text of an element of the array itself, while the array grows
    for (int i = 0; i < 50; i++)
        strings.Add((LPCTSTR)strings[3]);
    // The writes up to index 5 left 6 elements, and 50 more put the last one at index 55.
    EXPECT_STREQ("鴻海", (LPCTSTR)strings[55]);
    strings.SetSize(2);

    // Source and target are the same array, so the count to copy must be fixed before growing: 2
    // elements become 4.
    strings.Append(strings);
    EXPECT_EQ((std::vector<std::string>{"TXF", "MXF", "TXF", "MXF"}), StringsOf(strings));
    // The four old elements go in after the first one. They must be read as they were before the
    // gap opened, or the shifted tail would be copied instead.
    strings.InsertAt(1, &strings);
    EXPECT_EQ((std::vector<std::string>{"TXF", "TXF", "MXF", "TXF", "MXF", "MXF", "TXF", "MXF"}), StringsOf(strings));

    // Seven of the eight copies are removed and the source keeps its 8, so the two arrays share no
    // storage.
    CStringArray copy;
    copy.Copy(strings);
    copy.RemoveAt(0, 7);
    EXPECT_EQ((std::vector<std::string>{"MXF"}), StringsOf(copy));
    EXPECT_EQ(8, strings.GetSize());
}

template <class ARRAY> class CollValueArray : public testing::Test
{
};
// The plain number arrays and one CArray run through the same test body, so they must offer the
// same interface.
typedef testing::Types<CByteArray, CWordArray, CDWordArray, CUIntArray, CArray<short, short>> ValueArrayTypes;
TYPED_TEST_SUITE(CollValueArray, ValueArrayTypes);

TYPED_TEST(CollValueArray, AddInsertRemove)
{
    // decltype does not run the call, so GetAt(0) on an empty array is harmless here. The
    // reference is stripped first because remove_const has no effect on a reference to const.
    typedef typename std::remove_reference<decltype(TypeParam().GetAt(0))>::type CElement;
    typedef typename std::remove_const<CElement>::type TYPE;
    TypeParam array;
    for (int i = 1; i <= 5; i++)
        array.Add((TYPE)i);
    // The array is now 9 9 1 2 3 4 5. Removing two at index 3 drops 2 and 3, and the two writes
    // turn the 9s into 8 and 7.
    array.InsertAt(0, (TYPE)9, 2);
    array.RemoveAt(3, 2);
    array.SetAt(0, (TYPE)8);
    array.ElementAt(1) = (TYPE)7;
    // Widening to int lets one expected list serve all the element types.
    std::vector<int> values;
    for (INT_PTR i = 0; i < array.GetSize(); i++)
        values.push_back((int)array[i]);
    EXPECT_EQ((std::vector<int>{8, 7, 1, 4, 5}), values);
    EXPECT_EQ(4, array.GetUpperBound());
    EXPECT_EQ(8, (int)array.GetData()[0]);
}

TEST(CollArray, TypedPtrArrays)
{
    CCollItem first(1), second(2), third(3);
    CTypedPtrArray<CObArray, CCollItem*> items;
    items.Add(&first);
    items.Add(&third);
    items.InsertAt(1, &second);
    // No cast is needed: the typed wrapper returns CCollItem* although CObArray stores CObject*.
    CCollItem* pItem = items[1];
    EXPECT_EQ(2, pItem->m_nId);
    EXPECT_EQ(3, items.GetAt(2)->m_nId);
    items.ElementAt(2) = &first;
    EXPECT_EQ(1, items[2]->m_nId);

    CTypedPtrArray<CObArray, CCollItem*> more;
    more.Add(&third);
    items.Append(more);
    // Append put the third item at the end and this puts it in front too, giving ids 3 1 2 1 3.
    items.InsertAt(0, &more);
    EXPECT_EQ(5, items.GetSize());
    EXPECT_EQ(3, items[0]->m_nId);
    EXPECT_EQ(3, items[4]->m_nId);

    int values[3] = {10, 20, 30};
    CTypedPtrArray<CPtrArray, int*> pointers;
    for (int& n : values)
        pointers.Add(&n);
    // Index 3 is skipped over and must read as a null pointer.
    pointers.SetAtGrow(4, &values[0]);
    EXPECT_EQ(nullptr, pointers[3]);
    EXPECT_EQ(10, *pointers[4]);
    *pointers[1] += 1;
    EXPECT_EQ(21, values[1]);
}

// Each class must be found by its name, derive directly from CObject, and be creatable by name
// exactly when it is marked serialisable.
TEST(CollRuntime, ClassesAndSerialisability)
{
    struct Case
    {
        CRuntimeClass* pClass;
        const char* name;
        bool bSerial;
    } cases[] = {
        {RUNTIME_CLASS(CByteArray), "CByteArray", true},
        {RUNTIME_CLASS(CWordArray), "CWordArray", true},
        {RUNTIME_CLASS(CDWordArray), "CDWordArray", true},
        {RUNTIME_CLASS(CUIntArray), "CUIntArray", false},
        {RUNTIME_CLASS(CPtrArray), "CPtrArray", false},
        {RUNTIME_CLASS(CObArray), "CObArray", true},
        {RUNTIME_CLASS(CStringArray), "CStringArray", true},
        {RUNTIME_CLASS(CPtrList), "CPtrList", false},
        {RUNTIME_CLASS(CObList), "CObList", true},
        {RUNTIME_CLASS(CStringList), "CStringList", true},
        {RUNTIME_CLASS(CMapWordToPtr), "CMapWordToPtr", false},
        {RUNTIME_CLASS(CMapWordToOb), "CMapWordToOb", true},
        {RUNTIME_CLASS(CMapPtrToWord), "CMapPtrToWord", false},
        {RUNTIME_CLASS(CMapPtrToPtr), "CMapPtrToPtr", false},
        {RUNTIME_CLASS(CMapStringToPtr), "CMapStringToPtr", false},
        {RUNTIME_CLASS(CMapStringToOb), "CMapStringToOb", true},
        {RUNTIME_CLASS(CMapStringToString), "CMapStringToString", true},
    };
    for (const Case& c : cases)
    {
        EXPECT_STREQ(c.name, c.pClass->m_lpszClassName);
        EXPECT_EQ(RUNTIME_CLASS(CObject), c.pClass->m_pBaseClass) << c.name;
        EXPECT_EQ(CRuntimeClass::FromName(c.name), c.pClass) << c.name;
        CObject* pObject = CRuntimeClass::CreateObject(c.name);
        // Loading needs to create objects by name. Classes without that support give null here, so
        // there is nothing to delete.
        if (c.bSerial)
        {
            ASSERT_NE(nullptr, pObject) << c.name;
            EXPECT_EQ(c.pClass, pObject->GetRuntimeClass());
            EXPECT_TRUE(pObject->IsSerializable()) << c.name;
            delete pObject;
        }
        else
        {
            EXPECT_EQ(nullptr, pObject) << c.name;
        }
    }
    // the templates have no run-time class of their own
    CArray<int, int> array;
    // CArray inherits the function from CObject, so it reports the class of its base.
    EXPECT_EQ(RUNTIME_CLASS(CObject), array.GetRuntimeClass());
    CStringList list;
    EXPECT_TRUE(list.IsKindOf(RUNTIME_CLASS(CObject)));
    EXPECT_FALSE(list.IsKindOf(RUNTIME_CLASS(CObList)));
}
