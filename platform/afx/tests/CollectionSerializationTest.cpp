// Serialisation of the collections through CArchive: MFC's byte layout, round trips,
// object collections with shared objects, damaged archives.
#include "afxtempl.h"
#include "ArchiveTestSupport.h"
#include "CollectionTestSupport.h"
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>

// A serialisable element (a class name of its own: run-time classes are found by name).
class CCollSerialItem : public CObject
{
    // Gives the class a run-time entry and an extraction operator, so an archive can create the
    // object from its stored class name.
    DECLARE_SERIAL(CCollSerialItem)
public:
    // The archive creates the object with this constructor and then fills it through Serialize.
    CCollSerialItem() : m_nId(0) {}
    CCollSerialItem(int nId, LPCTSTR pszName) : m_nId(nId), m_strName(pszName) {}
    // Both branches must handle the same fields in the same order and width, because the stored
    // bytes carry no field names.
    void Serialize(CArchive& ar) override
    {
        CObject::Serialize(ar);
        if (ar.IsStoring())
        {
            ar << (LONG)m_nId << m_strName;
        }
        else
        {
            // Read into a LONG because a LONG was stored, then converted to the member's type.
            LONG nId = 0;
            ar >> nId >> m_strName;
            m_nId = (int)nId;
        }
    }
    int m_nId;
    CString m_strName;
};
// The 1 is the schema number stored with the class. Loading compares it with the number in the
// program.
IMPLEMENT_SERIAL(CCollSerialItem, CObject, 1)

namespace {

// Serialize is called directly, not through operator<<, so the bytes hold the contents alone,
// without class name or object tag. That is why the expected layouts start with the count.
ByteVector StoreObject(CObject& object)
{
    return Store([&](CArchive& ar) { object.Serialize(ar); });
}

// The object already exists and is refilled, so a test can also see what happens to its earlier
// contents.
void LoadObject(const ByteVector& bytes, CObject& object)
{
    Load(bytes, [&](CArchive& ar) { object.Serialize(ar); });
}

// Count, length-prefixed strings
ByteVector StringBytes(std::initializer_list<const char*> strings)
{
    // The count is a WORD with its low byte first. The fixed zero as high byte limits this helper
    // to 255 strings.
    ByteVector bytes = {(BYTE)strings.size(), 0};
    for (const char* s : strings)
    {
        // The length counts bytes, not characters, and fills one byte. It suits texts below 255
        // bytes, as MFC uses 0xFF to announce a longer length field.
        bytes.push_back((BYTE)strlen(s));
        bytes.insert(bytes.end(), s, s + strlen(s));
    }
    return bytes;
}

} // namespace

TEST(CollSerialize, StringArrayLayoutAndRoundTrip)
{
    CStringArray strings;
    strings.Add("ab");
    strings.Add("台積電");
    strings.Add("");
    ByteVector bytes = StoreObject(strings);
    EXPECT_EQ(StringBytes({"ab", "台積電", ""}), bytes);

    // Starts with four old elements, one more than is loaded, so loading must replace the contents
    // and also shrink the array.
    CStringArray loaded;
    loaded.Add("old");
    loaded.Add("old");
    loaded.Add("old");
    loaded.Add("old");
    LoadObject(bytes, loaded);
    ASSERT_EQ(3, loaded.GetSize());
    EXPECT_STREQ("ab", (LPCTSTR)loaded[0]);
    EXPECT_STREQ("台積電", (LPCTSTR)loaded[1]);
    EXPECT_STREQ("", (LPCTSTR)loaded[2]);
}

TEST(CollSerialize, DWordArrayLayoutAndLargeCounts)
{
    CDWordArray words;
    words.Add(1);
    words.Add(0xDEADBEEF);
    // The count 2 as a WORD, then each DWORD with its lowest byte first.
    EXPECT_EQ((ByteVector{2, 0, 1, 0, 0, 0, 0xEF, 0xBE, 0xAD, 0xDE}), StoreObject(words));

    // 70000 elements: the count no longer fits a WORD (0xFFFF, then a DWORD)
    words.SetSize(70000);
    // The product is cut to its low 32 bits, which spreads the values over all four bytes, so
    // swapped or lost bytes show up in the comparison.
    for (INT_PTR i = 0; i < words.GetSize(); i++)
        words[i] = (DWORD)(i * 2654435761u);
    ByteVector bytes = StoreObject(words);
    // 2 bytes of marker, 4 of count and 280000 of data.
    ASSERT_EQ(2u + 4u + 70000u * 4u, bytes.size());
    // 70000 is 0x00011170, stored after the 0xFFFF marker as 70 11 01 00.
    EXPECT_EQ((ByteVector{0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}), ByteVector(bytes.begin(), bytes.begin() + 6));
    CDWordArray loaded;
    LoadObject(bytes, loaded);
    ASSERT_EQ(70000, loaded.GetSize());
    EXPECT_EQ(0, memcmp(words.GetData(), loaded.GetData(), 70000 * sizeof(DWORD)));
}

// 300 elements need both bytes of the WORD count. The byte values wrap after 255, while the
// largest word, 299 * 211 = 63089, still fits.
TEST(CollSerialize, ByteAndWordArrays)
{
    CByteArray bytes;
    CWordArray words;
    for (int i = 0; i < 300; i++)
    {
        bytes.Add((BYTE)i);
        words.Add((WORD)(i * 211));
    }
    CByteArray loadedBytes;
    CWordArray loadedWords;
    LoadObject(StoreObject(bytes), loadedBytes);
    LoadObject(StoreObject(words), loadedWords);
    ASSERT_EQ(300, loadedBytes.GetSize());
    ASSERT_EQ(300, loadedWords.GetSize());
    EXPECT_EQ(0, memcmp(bytes.GetData(), loadedBytes.GetData(), 300));
    EXPECT_EQ(0, memcmp(words.GetData(), loadedWords.GetData(), 300 * sizeof(WORD)));

    CByteArray empty;
    EXPECT_EQ((ByteVector{0, 0}), StoreObject(empty));
    // The target still holds 300 bytes from the load above, so a zero count has to empty it.
    LoadObject(ByteVector{0, 0}, loadedBytes);
    EXPECT_TRUE(loadedBytes.IsEmpty());
}

TEST(CollSerialize, StringListKeepsItsOrder)
{
    CStringList list;
    list.AddTail("2330");
    list.AddTail("鴻海");
    list.AddHead("TXF");
    ByteVector bytes = StoreObject(list);
    // A string list has the same layout as a string array, written from head to tail. TXF comes
    // first because it was added at the head.
    EXPECT_EQ(StringBytes({"TXF", "2330", "鴻海"}), bytes);
    CStringList loaded;
    LoadObject(bytes, loaded);
    ASSERT_EQ(3, loaded.GetCount());
    POSITION pos = loaded.GetHeadPosition();
    EXPECT_STREQ("TXF", (LPCTSTR)loaded.GetNext(pos));
    EXPECT_STREQ("2330", (LPCTSTR)loaded.GetNext(pos));
    EXPECT_STREQ("鴻海", (LPCTSTR)loaded.GetNext(pos));
}

// The first item is in the list twice and the second is in both collections. Loading must give one
// object for each, not one per reference, and must keep the null entry.
TEST(CollSerialize, ObjectListsKeepSharedObjectsShared)
{
    CCollSerialItem first(1, "台積電"), second(2, "鴻海");
    CObList list;
    list.AddTail(&first);
    list.AddTail(&second);
    list.AddTail(&first);
    list.AddTail((CObject*)NULL);
    CObArray array;
    array.Add(&second);

    // the collections themselves go in as objects, so they come back by class
    ByteVector bytes = Store([&](CArchive& ar) { ar << &list << &array; });
    CObject* pListObject = NULL;
    CObject* pArrayObject = NULL;
    // Read in the order of writing. The archive creates both collections, so they belong to the
    // test from here on.
    Load(bytes, [&](CArchive& ar) { ar >> pListObject >> pArrayObject; });
    ASSERT_NE(nullptr, pListObject);
    ASSERT_TRUE(pListObject->IsKindOf(RUNTIME_CLASS(CObList)));
    ASSERT_TRUE(pArrayObject->IsKindOf(RUNTIME_CLASS(CObArray)));
    CObList& loaded = *static_cast<CObList*>(pListObject);
    CObArray& loadedArray = *static_cast<CObArray*>(pArrayObject);
    ASSERT_EQ(4, loaded.GetCount());
    ASSERT_EQ(1, loadedArray.GetSize());

    POSITION pos = loaded.GetHeadPosition();
    CCollSerialItem* pFirst = static_cast<CCollSerialItem*>(loaded.GetNext(pos));
    CCollSerialItem* pSecond = static_cast<CCollSerialItem*>(loaded.GetNext(pos));
    CObject* pFirstAgain = loaded.GetNext(pos);
    CObject* pNull = loaded.GetNext(pos);
    EXPECT_EQ(1, pFirst->m_nId);
    EXPECT_STREQ("台積電", (LPCTSTR)pFirst->m_strName);
    EXPECT_EQ(2, pSecond->m_nId);
    // Comparing pointers, not ids, proves that the third entry is the same object and not an equal
    // copy.
    EXPECT_EQ(pFirst, pFirstAgain);
    EXPECT_EQ(nullptr, pNull);
    // Sharing also holds between the two collections, because one archive keeps track of the
    // objects for both.
    EXPECT_EQ(pSecond, loadedArray[0]);
    EXPECT_TRUE(pSecond->IsKindOf(RUNTIME_CLASS(CCollSerialItem)));

    // The collections do not delete what they point to. Each loaded item is deleted once here,
    // although two pointers lead to each.
    delete pFirst;
    delete pSecond;
    delete pListObject;
    delete pArrayObject;
}

TEST(CollSerialize, MapsRoundTrip)
{
    CMapStringToString names;
    names["2330"] = "台積電";
    names["2317"] = "鴻海";
    names["TXF"] = "台指期";
    ByteVector bytes = StoreObject(names);
    // count, then key and value of each entry in iteration order
    ByteVector expected = {3, 0};
    // A map's order depends on its hashing, not on insertion, so the expected bytes are built by
    // walking the same map instead of being written out.
    for (POSITION pos = names.GetStartPosition(); pos != NULL;)
    {
        CString key, value;
        names.GetNextAssoc(pos, key, value);
        // The key goes in front of its value, each with a one-byte length.
        for (const CString* s : {&key, &value})
        {
            expected.push_back((BYTE)s->GetLength());
            expected.insert(expected.end(), (LPCTSTR)*s, (LPCTSTR)*s + s->GetLength());
        }
    }
    EXPECT_EQ(expected, bytes);

    CMapStringToString loaded;
    LoadObject(bytes, loaded);
    ASSERT_EQ(3, loaded.GetCount());
    CString value;
    EXPECT_TRUE(loaded.Lookup("TXF", value));
    EXPECT_STREQ("台指期", (LPCTSTR)value);
    EXPECT_TRUE(loaded.Lookup("2330", value));
    EXPECT_STREQ("台積電", (LPCTSTR)value);

    CCollSerialItem item(7, "期貨");
    CMapStringToOb byName;
    byName["a"] = &item;
    byName["b"] = &item;
    CMapWordToOb byNumber;
    byNumber[3] = &item;
    // Both maps go through one archive. With two archives the item would be stored twice and come
    // back as separate objects.
    ByteVector objectBytes = Store([&](CArchive& ar) {
        byName.Serialize(ar);
        byNumber.Serialize(ar);
    });
    CMapStringToOb loadedByName;
    CMapWordToOb loadedByNumber;
    Load(objectBytes, [&](CArchive& ar) {
        loadedByName.Serialize(ar);
        loadedByNumber.Serialize(ar);
    });
    CObject* pA = NULL;
    CObject* pB = NULL;
    CObject* pThree = NULL;
    ASSERT_TRUE(loadedByName.Lookup("a", pA));
    ASSERT_TRUE(loadedByName.Lookup("b", pB));
    ASSERT_TRUE(loadedByNumber.Lookup(3, pThree));
    EXPECT_EQ(pA, pB);
    EXPECT_EQ(pA, pThree); // one archive: the object is stored once
    EXPECT_EQ(7, static_cast<CCollSerialItem*>(pA)->m_nId);
    // The three pointers are one object, so a single delete frees it.
    delete pA;
}

// Stores templates with CString and int elements, first alone to compare bytes and then together
// in one archive.
TEST(CollSerialize, TemplatesUseSerializeElements)
{
    CArray<CString, LPCTSTR> strings;
    strings.Add("ab");
    strings.Add("台積電");
    strings.Add("");
    ByteVector stringBytes = StoreObject(strings);
    EXPECT_EQ(StringBytes({"ab", "台積電", ""}), stringBytes);

    CArray<int, int> numbers;
    numbers.Add(1);
    numbers.Add(-2);
    ByteVector numberBytes = StoreObject(numbers);
    // Each int takes four bytes, lowest first, so -2 becomes FE FF FF FF.
    EXPECT_EQ((ByteVector{2, 0, 1, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF}), numberBytes);

    CList<CString, const CString&> list;
    list.AddTail(CString("鴻海"));
    list.AddTail(CString("2317"));
    CMap<CString, LPCTSTR, int, int> map;
    map["TXF"] = 20000;
    map["MXF"] = 5000;
    // Nothing separates the four collections in the stream. Each must read exactly what it wrote,
    // or the next one starts at the wrong byte.
    ByteVector bytes = Store([&](CArchive& ar) {
        strings.Serialize(ar);
        numbers.Serialize(ar);
        list.Serialize(ar);
        map.Serialize(ar);
    });

    CArray<CString, LPCTSTR> loadedStrings;
    CArray<int, int> loadedNumbers;
    CList<CString, const CString&> loadedList;
    CMap<CString, LPCTSTR, int, int> loadedMap;
    // Same order as storing, since the bytes do not say which collection comes next.
    Load(bytes, [&](CArchive& ar) {
        loadedStrings.Serialize(ar);
        loadedNumbers.Serialize(ar);
        loadedList.Serialize(ar);
        loadedMap.Serialize(ar);
    });
    ASSERT_EQ(3, loadedStrings.GetSize());
    EXPECT_STREQ("台積電", (LPCTSTR)loadedStrings[1]);
    ASSERT_EQ(2, loadedNumbers.GetSize());
    EXPECT_EQ(-2, loadedNumbers[1]);
    ASSERT_EQ(2, loadedList.GetCount());
    EXPECT_STREQ("鴻海", (LPCTSTR)loadedList.GetHead());
    EXPECT_STREQ("2317", (LPCTSTR)loadedList.GetTail());
    int n = 0;
    EXPECT_TRUE(loadedMap.Lookup("TXF", n));
    EXPECT_EQ(20000, n);
    EXPECT_EQ(2, loadedMap.GetCount());
}

TEST(CollSerialize, DamagedCountsEndAtTheEndOfTheArchive)
{
    // a count of 0x7FFFFFFF elements followed by a few bytes only
    ByteVector damaged = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 1, 2, 3, 4, 5, 6, 7, 8};
    CDWordArray words;
    CByteArray bytes;
    CStringArray strings;
    CArray<double, double> doubles;
    CObArray objects;
    CStringList list;
    CMapStringToString map;
    // Base pointers let one loop load the same bytes into different collections through the
    // virtual Serialize.
    CObject* collections[] = {&words, &bytes, &strings, &doubles, &objects, &list, &map};
    for (CObject* pCollection : collections)
    {
        // Loading must end with an archive exception despite the huge count. For the string array
        // the data reads as lengths 1 and 3 with their text, then a length of 7 with one byte
        // left. The double array is named CObject in a failure message, as the template has no
        // class name of its own.
        EXPECT_TRUE(ThrowsMfc<CArchiveException>([&] { LoadObject(damaged, *pCollection); }))
            << pCollection->GetRuntimeClass()->m_lpszClassName;
    }
}

TEST(CollSerialize, ElementsWithoutArchiveFormatAreNotSupported)
{
    // A std::string manages memory of its own, so its raw bytes would mean nothing after loading.
    // One element is added so that storing has something to refuse.
    CArray<std::string, const std::string&> array;
    array.Add("x");
    EXPECT_TRUE(ThrowsMfc<CNotSupportedException>([&] { StoreObject(array); }));
}
