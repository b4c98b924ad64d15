// Maps: MFC's hashing and iteration order, removal while iterating, the classic maps,
// element lifetime, CTypedPtrMap.
#include "afxtempl.h"
#include "CollectionTestSupport.h"
#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

// Keys in the order GetNextAssoc hands them out.
template <class MAP, class KEY, class VALUE> std::vector<KEY> KeysInOrder(const MAP& map)
{
    std::vector<KEY> keys;
    // An empty map gives a NULL start position, so the result is an empty vector. Otherwise
    // GetNextAssoc moves pos on as it fills key and value, and leaves it NULL after the last pair,
    // which ends the loop with that pair already stored.
    POSITION pos = map.GetStartPosition();
    while (pos != NULL)
    {
        KEY key;
        VALUE value;
        map.GetNextAssoc(pos, key, value);
        keys.push_back(key);
    }
    return keys;
}

// Works on the classic maps and on CMap alike, because both name their stored value type
// BASE_VALUE. The keys are copied into std::string so that the tests can compare whole vectors and
// print them on failure.
template <class MAP> std::vector<std::string> StringKeysInOrder(const MAP& map)
{
    std::vector<std::string> keys;
    for (const CString& key : KeysInOrder<MAP, CString, typename MAP::BASE_VALUE>(map))
        keys.push_back((LPCTSTR)key);
    return keys;
}

// The insertion order here is part of the expected results: reordering, adding or dropping an
// entry changes both order tables below and the literal 12 and 13 counts in later tests. The
// entries are distinct, so the count of a filled map equals the length of this array.
const char* const kSymbols[] = {"2330", "2317", "2454", "TXF", "MXF", "0050",
                                "台積電", "鴻海", "聯發科", "期貨", "選擇權", "a"};

// Bucket by bucket; within a bucket the most recent key first
const std::vector<std::string> kSymbolOrder17 = {"選擇權", "聯發科", "2454", "期貨", "鴻海", "2317",
                                                  "MXF", "台積電", "a", "0050", "TXF", "2330"};
// "2330" hashes to 1854120 and "0050" to 1779045; both leave 2 when divided by 7, so the later
// "0050" comes first. The last six keys, from "a" to "2317", all fall in bucket 6 and stand in
// reverse order of insertion.
const std::vector<std::string> kSymbolOrder7 = {"期貨", "0050", "2330", "選擇權", "台積電", "鴻海",
                                                 "a", "聯發科", "MXF", "TXF", "2454", "2317"};

// Derives from CObject so that its address fits the maps to CObject* as well as those to void*.
// The tests keep these objects on the stack, and the maps hold only pointers to them.
class CCollValue : public CObject
{
public:
    explicit CCollValue(int nId) : m_nId(nId) {}
    int m_nId;
};

} // namespace

TEST(CollMap, StringHashIsMfcs)
{
    // nHash * 33 + ch over signed characters: Big5 bytes count as negative
    struct Case
    {
        const char* key;
        // For "ab" the sum is 97 * 33 + 98 = 3299 = 0xCE3. 中文 is A4 A4 A4 E5 in Big5, read as -92,
        // -92, -92, -27; the running value goes -92, -3128, -103316, -3409455, which as a UINT is
        // 0xFFCBF9D1. Unsigned characters, or another execution character set, would give other
        // numbers.
        UINT nHash;
    } cases[] = {
        {"", 0}, {"a", 0x61}, {"ab", 0xCE3}, {"中文", 0xFFCBF9D1}, {"許功蓋", 0x52B32E47}, {"2330", 0x1C4AA8},
    };
    CMapStringToString map;
    CMapStringToPtr mapPtr;
    for (const Case& c : cases)
    {
        // The two template forms and the two member functions must agree. A string key would
        // otherwise land in a different bucket, and so iterate in a different place, depending on
        // which kind of map holds it.
        EXPECT_EQ(c.nHash, HashKey<LPCTSTR>(c.key)) << c.key;
        EXPECT_EQ(c.nHash, HashKey<const CString&>(CString(c.key))) << c.key;
        EXPECT_EQ(c.nHash, map.HashKey(c.key)) << c.key;
        EXPECT_EQ(c.nHash, mapPtr.HashKey(c.key)) << c.key;
    }
    // integers and pointers: the value without its low four bits
    EXPECT_EQ(0u, HashKey<int>(15));
    EXPECT_EQ(1u, HashKey<int>(16));
    EXPECT_EQ(0x10u, HashKey<void*>((void*)0x100));
    // 0x20 >> 4 = 2: the classic map's own member function shifts just as the template does.
    EXPECT_EQ(2u, CMapWordToPtr().HashKey(0x20));
}

TEST(CollMap, IntegerKeysIterateBucketByBucketNewestFirst)
{
    // The default table has 17 buckets, and 20 >> 4 is only 1, so just the first two are in use. A
    // new pair goes to the head of its bucket's chain, which is why the keys come out descending
    // within a bucket.
    CMap<int, int, int, int> map;
    for (int key = 1; key <= 20; key++)
        map[key] = key * 10;
    // keys 1..15 share bucket 0, keys 16..20 bucket 1
    EXPECT_EQ((std::vector<int>{15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 20, 19, 18, 17, 16}),
              (KeysInOrder<CMap<int, int, int, int>, int, int>(map)));

    CMap<int, int, int, int> spread;
    // With 7 buckets and keys k * 16, the hash is k and the bucket k % 7. So 112 (k = 7) joins 0
    // in bucket 0, 128 joins 16 and 144 joins 32, the newer key first in each pair; 48 to 96 sit
    // alone in buckets 3 to 6.
    spread.InitHashTable(7);
    for (int k = 0; k < 10; k++)
        spread.SetAt(k * 16, k);
    EXPECT_EQ((std::vector<int>{112, 0, 128, 16, 144, 32, 48, 64, 80, 96}),
              (KeysInOrder<CMap<int, int, int, int>, int, int>(spread)));
}

TEST(CollMap, StringKeysIterateInMfcOrder)
{
    CMapStringToString map;
    CMapStringToPtr mapPtr;
    CMapStringToOb mapOb;
    // The two CMap forms differ in how a key is passed, LPCTSTR here and const CString& below, and
    // so use different HashKey instances. Both still have to give the order of the classic maps.
    CMap<CString, LPCTSTR, CString, LPCTSTR> mapTemplate;
    CMap<CString, const CString&, int, int> mapByString;
    for (const char* key : kSymbols)
    {
        map.SetAt(key, "x");
        mapPtr.SetAt(key, NULL);
        mapOb.SetAt(key, NULL);
        mapTemplate.SetAt(key, "x");
        mapByString.SetAt(CString(key), 1);
    }
    map.SetAt("2330", "again"); // an existing key keeps its place
    EXPECT_EQ(kSymbolOrder17, StringKeysInOrder(map));
    EXPECT_EQ(kSymbolOrder17, StringKeysInOrder(mapPtr));
    EXPECT_EQ(kSymbolOrder17, StringKeysInOrder(mapOb));
    EXPECT_EQ(kSymbolOrder17, (StringKeysInOrder(mapTemplate)));
    EXPECT_EQ(kSymbolOrder17, (StringKeysInOrder(mapByString)));

    CMapStringToString small;
    small.InitHashTable(7);
    // Filled through operator[] rather than SetAt, so this also shows that indexing places a new
    // pair the same way.
    for (const char* key : kSymbols)
        small[key] = key;
    EXPECT_EQ(kSymbolOrder7, StringKeysInOrder(small));
    EXPECT_EQ(7u, small.GetHashTableSize());
}

TEST(CollMap, RemovingTheReturnedKeyWhileIterating)
{
    CMap<int, int, CString, LPCTSTR> map;
    // Keys are 0, 3, 6 up to 597. Indexing creates an empty CString inside the map and Format
    // writes straight into it.
    for (int key = 0; key < 200; key++)
        map[key * 3].Format("%d", key);
    // A multiset, so that a key handed out twice raises the size. The two checks after the loop
    // then tell apart a skipped pair (fewer than 200 visits) and a repeated one (fewer than 200
    // distinct keys).
    std::multiset<int> visited;
    POSITION pos = map.GetStartPosition();
    while (pos != NULL)
    {
        int key;
        CString value;
        // GetNextAssoc has already moved pos to the following pair when it returns, so the pair
        // just returned can be removed without disturbing the walk. Removing some other key, which
        // pos might refer to, is not covered by this.
        map.GetNextAssoc(pos, key, value);
        visited.insert(key);
        if (key % 2 != 0)
        {
            EXPECT_TRUE(map.RemoveKey(key));
        }
    }
    EXPECT_EQ(200u, visited.size());
    EXPECT_EQ(200u, std::set<int>(visited.begin(), visited.end()).size());
    // The key 3n is odd just when n is odd, so half of the 200 pairs were removed.
    EXPECT_EQ(100, map.GetCount());
    for (int key = 0; key < 200; key++)
    {
        CString value;
        // Comparing with FALSE turns the BOOL into a bool, the type of the expected expression on
        // the left.
        EXPECT_EQ((key * 3) % 2 == 0, map.Lookup(key * 3, value) != FALSE) << key;
    }

    CMapStringToString names;
    for (const char* key : kSymbols)
        names[key] = key;
    std::vector<std::string> seen;
    for (pos = names.GetStartPosition(); pos != NULL;)
    {
        CString key, value;
        names.GetNextAssoc(pos, key, value);
        seen.push_back((LPCTSTR)key);
        // Drops the names that do not begin with a digit. A Big5 lead byte is negative as a signed
        // char and fails the first comparison, so the Chinese names go along with "TXF", "MXF" and
        // "a". The four numeric codes must keep their relative order from kSymbolOrder17.
        if (!(key[0] >= '0' && key[0] <= '9'))
            names.RemoveKey(key);
    }
    EXPECT_EQ(kSymbolOrder17, seen);
    EXPECT_EQ((std::vector<std::string>{"2454", "2317", "0050", "2330"}), StringKeysInOrder(names));
}

TEST(CollMap, RemovingEveryKeyWhileIteratingEmptiesTheMap)
{
    CMapPtrToPtr map;
    // Only the addresses are used, as 50 distinct keys; the ints themselves are never read.
    int values[50];
    for (int& n : values)
        map[&n] = &n;
    int nVisited = 0;
    POSITION pos = map.GetStartPosition();
    while (pos != NULL)
    {
        void* key;
        void* value;
        map.GetNextAssoc(pos, key, value);
        // Every pair was stored with its address as both key and value, so a mismatch would mean
        // that the walk had mixed up two pairs.
        EXPECT_EQ(key, value);
        EXPECT_TRUE(map.RemoveKey(key));
        nVisited++;
    }
    EXPECT_EQ(50, nVisited);
    EXPECT_TRUE(map.IsEmpty());
    EXPECT_EQ(nullptr, map.GetStartPosition());
    // The emptied map must accept pairs again. values[4] is now present as a value but not as a
    // key, so looking it up as a key gives NULL.
    map[&values[3]] = &values[4];
    EXPECT_EQ(&values[4], map.GetValueAt(&values[3]));
    EXPECT_EQ(nullptr, map.GetValueAt(&values[4]));
}

TEST(CollMap, LookupSetAtAndIndexing)
{
    CMapStringToString map;
    EXPECT_TRUE(map.IsEmpty());
    CString value = "unchanged";
    EXPECT_FALSE(map.Lookup("2330", value));
    EXPECT_STREQ("unchanged", (LPCTSTR)value);
    // Reading through operator[] inserts the missing key with an empty value. SetAt on the next
    // line therefore overwrites an existing pair, and the count checked below is 2, not 3.
    EXPECT_TRUE(map["2330"].IsEmpty());
    map.SetAt("2330", "台積電");
    map["2317"] = "鴻海";
    ASSERT_TRUE(map.Lookup("2330", value));
    EXPECT_STREQ("台積電", (LPCTSTR)value);
    EXPECT_EQ(2, map.GetCount());

    // A writable array, so that its address differs from the map's own copy of the key and its
    // text can be changed afterwards. Had the map kept the caller's pointer, pszMapKey would read
    // "X317" below.
    char key[] = "2317";
    LPCTSTR pszMapKey = NULL;
    ASSERT_TRUE(map.LookupKey(key, pszMapKey));
    EXPECT_NE((LPCTSTR)key, pszMapKey);
    key[0] = 'X';
    EXPECT_STREQ("2317", pszMapKey);
    EXPECT_FALSE(map.LookupKey("9999", pszMapKey));

    // PLookup returns the pair inside the map, not a copy, so the assignment to value is seen by
    // the next lookup. It returns NULL for a missing key and, unlike operator[], does not insert
    // one.
    CMapStringToString::CPair* pPair = map.PLookup("2317");
    ASSERT_NE(nullptr, pPair);
    EXPECT_STREQ("2317", (LPCTSTR)pPair->key);
    pPair->value = "鴻海精密";
    EXPECT_STREQ("鴻海精密", (LPCTSTR)map["2317"]);
    EXPECT_EQ(nullptr, map.PLookup("2454"));

    EXPECT_TRUE(map.RemoveKey("2330"));
    EXPECT_FALSE(map.RemoveKey("2330"));
    EXPECT_EQ(1, map.GetCount());
    map.RemoveAll();
    EXPECT_TRUE(map.IsEmpty());
    EXPECT_FALSE(map.RemoveKey("2317"));

    CMap<int, int, double, double> numbers;
    // Indexing a missing key yields a zeroed double, which makes the += on the next line well
    // defined. 1.5 is exact in binary, so comparing with EXPECT_EQ holds.
    EXPECT_EQ(0.0, numbers[42]);
    numbers[42] += 1.5;
    double d = 0;
    EXPECT_TRUE(numbers.Lookup(42, d));
    EXPECT_EQ(1.5, d);
}

TEST(CollMap, ClassicMapsByKeyType)
{
    CCollValue one(1), two(2);
    int slots[2];

    CMapWordToPtr wordToPtr;
    wordToPtr[7] = &slots[0];
    void* p = NULL;
    EXPECT_TRUE(wordToPtr.Lookup(7, p));
    EXPECT_EQ(&slots[0], p);
    EXPECT_FALSE(wordToPtr.Lookup(8, p));

    CMapWordToOb wordToOb;
    // The two ends of the WORD range; 0 is an ordinary key, not a marker for an empty slot.
    wordToOb.SetAt(0xFFFF, &one);
    wordToOb.SetAt(0, &two);
    CObject* pOb = NULL;
    EXPECT_TRUE(wordToOb.Lookup(0xFFFF, pOb));
    EXPECT_EQ(&one, pOb);
    EXPECT_TRUE(wordToOb.RemoveKey(0));
    EXPECT_EQ(1, wordToOb.GetCount());

    CMapPtrToWord ptrToWord;
    ptrToWord[&slots[1]] = 300;
    WORD w = 0;
    EXPECT_TRUE(ptrToWord.Lookup(&slots[1], w));
    EXPECT_EQ(300, w);
    // A key indexed for the first time gets the value 0.
    EXPECT_EQ(0, ptrToWord[&slots[0]]);

    CMapStringToPtr stringToPtr;
    stringToPtr["期貨"] = &slots[1];
    EXPECT_TRUE(stringToPtr.Lookup("期貨", p));
    EXPECT_EQ(&slots[1], p);
    // "期" is a prefix of the stored key; the whole string has to match.
    EXPECT_FALSE(stringToPtr.Lookup("期", p));

    CMapStringToOb stringToOb;
    stringToOb["one"] = &one;
    LPCTSTR pszKey = NULL;
    EXPECT_TRUE(stringToOb.LookupKey("one", pszKey));
    EXPECT_STREQ("one", pszKey);
    EXPECT_TRUE(stringToOb.Lookup("one", pOb));
    EXPECT_EQ(&one, pOb);
}

TEST(CollMap, BlockSizesAndTableSizes)
{
    struct Case
    {
        // The number of pairs a map allocates at a time. The cases run from one pair per block to
        // 256 and include 0, which must still give a working map.
        INT_PTR nBlockSize;
        // The values go from 4999 buckets for 3000 pairs, where most chains are short or empty, to
        // a single bucket, where all the pairs form one chain and a lookup walks along it.
        UINT nHashSize; // 0: the default
    } cases[] = {{1, 0}, {10, 0}, {10, 4999}, {256, 1}, {0, 101}};
    for (const Case& c : cases)
    {
        CMap<DWORD, DWORD, DWORD, DWORD> map(c.nBlockSize);
        EXPECT_EQ(17u, map.GetHashTableSize());
        if (c.nHashSize != 0)
            map.InitHashTable(c.nHashSize);
        UINT nExpectedSize = c.nHashSize != 0 ? c.nHashSize : 17;
        for (DWORD key = 0; key < 3000; key++)
            map[key * 7] = key;
        EXPECT_EQ(3000, map.GetCount());
        // Removes the pairs with an even index, 1500 in all, from the middle of chains as well as
        // from their ends. The loop after it checks that the odd ones remain with their own
        // values.
        for (DWORD key = 0; key < 3000; key += 2)
            map.RemoveKey(key * 7);
        for (DWORD key = 0; key < 3000; key++)
        {
            DWORD value = 0;
            BOOL bFound = map.Lookup(key * 7, value);
            ASSERT_EQ(key % 2 == 1, bFound != FALSE) << c.nBlockSize << " " << key;
            if (bFound)
            {
                ASSERT_EQ(key, value);
            }
        }
        map.RemoveAll();
        // RemoveAll must keep the chosen table size, so that the insertion that follows rebuilds a
        // table of the same size and not one of the default 17.
        EXPECT_EQ(nExpectedSize, map.GetHashTableSize());
        map[1] = 1;
        EXPECT_EQ(1, map.GetCount());
    }
}

TEST(CollMap, InitHashTableOnAFilledMapKeepsTheEntries)
{
    CMapStringToString map;
    for (const char* key : kSymbols)
        map[key] = key;
    // Pairs have to move to the bucket that fits the new size: "a" hashes to 97, which is bucket
    // 12 of 17 but bucket 6 of 7. A pair left under its old index could no longer be found.
    map.InitHashTable(7);
    EXPECT_EQ(7u, map.GetHashTableSize());
    EXPECT_EQ(12, map.GetCount());
    for (const char* key : kSymbols)
    {
        CString value;
        EXPECT_TRUE(map.Lookup(key, value)) << key;
        EXPECT_STREQ(key, (LPCTSTR)value);
    }
}

TEST(CollMap, PairIterationFollowsTheSameOrder)
{
    CMapStringToString map;
    for (const char* key : kSymbols)
        map[key] = "";
    std::vector<std::string> keys;
    for (CMapStringToString::CPair* pPair = map.PGetFirstAssoc(); pPair != NULL; pPair = map.PGetNextAssoc(pPair))
    {
        keys.push_back((LPCTSTR)pPair->key);
        // Changing the value during the walk is harmless, because only the key decides a pair's
        // bucket. PGetNextAssoc finds its way from the current pair, so that pair must still be in
        // the map when the loop steps on.
        pPair->value = pPair->key + "!";
    }
    EXPECT_EQ(kSymbolOrder17, keys);
    EXPECT_STREQ("鴻海!", (LPCTSTR)map["鴻海"]);

    // Through a const reference the same calls return pointers to const pairs, so this loop can
    // read but not change them.
    const CMapStringToString& constMap = map;
    int nCount = 0;
    for (const CMapStringToString::CPair* pPair = constMap.PGetFirstAssoc(); pPair != NULL;
         pPair = constMap.PGetNextAssoc(pPair))
        nCount++;
    EXPECT_EQ(12, nCount);
    CMapStringToString empty;
    EXPECT_EQ(nullptr, empty.PGetFirstAssoc());
}

// TEST_F uses the fixture's name as the suite name; the alias gives these tests a name of their
// own beside CollMap.
typedef CountedElementTest CollMapCounted;

TEST_F(CollMapCounted, ValuesLiveExactlyAsLongAsTheirKeys)
{
    {
        // The inner scope ends before the last check, so both maps and value are gone when the
        // live count is read. With 3 pairs to a block, 30 pairs span several blocks, and a removed
        // pair's value must be destroyed even though its neighbours in the block live on.
        CMap<int, int, CCountedElement, const CCountedElement&> map(3);
        for (int key = 0; key < 30; key++)
            map.SetAt(key, CCountedElement(key));
        EXPECT_EQ(30, CCountedElement::s_nLive);
        for (int key = 0; key < 30; key += 3)
            map.RemoveKey(key);
        // Keys 0, 3 up to 27 are ten removals, which leaves 20.
        EXPECT_EQ(20, CCountedElement::s_nLive);
        CCountedElement value;
        EXPECT_TRUE(map.Lookup(29, value));
        EXPECT_EQ(29, value.m_nValue);
        map.RemoveAll();
        // The one left is the local value, which also accounts for the 13 below: 12 named elements
        // plus this one.
        EXPECT_EQ(1, CCountedElement::s_nLive);

        CMap<CString, LPCTSTR, CCountedElement, const CCountedElement&> byName;
        for (const char* key : kSymbols)
            byName[key].m_nValue = 1;
        EXPECT_EQ(13, CCountedElement::s_nLive);
        for (POSITION pos = byName.GetStartPosition(); pos != NULL;)
        {
            CString key;
            byName.GetNextAssoc(pos, key, value);
            byName.RemoveKey(key);
        }
        EXPECT_EQ(1, CCountedElement::s_nLive);
        // Leaves one pair in the map on purpose, so that the final count of 0 also depends on the
        // map's destructor destroying its values.
        byName["again"] = value;
    }
    EXPECT_EQ(0, CCountedElement::s_nLive);
}

TEST(CollMap, TypedPtrMaps)
{
    CCollValue one(1), two(2);
    // The typed wrapper stores through the untyped base map and adds the casts, so Lookup and
    // GetNextAssoc can take a CCollValue* variable directly.
    CTypedPtrMap<CMapStringToPtr, CString, CCollValue*> byName;
    byName.SetAt("one", &one);
    byName["two"] = &two;
    CCollValue* pValue = NULL;
    ASSERT_TRUE(byName.Lookup("two", pValue));
    EXPECT_EQ(2, pValue->m_nId);
    EXPECT_FALSE(byName.Lookup("three", pValue));
    int nSum = 0;
    for (POSITION pos = byName.GetStartPosition(); pos != NULL;)
    {
        CString key;
        byName.GetNextAssoc(pos, key, pValue);
        nSum += pValue->m_nId;
    }
    EXPECT_EQ(3, nSum);
    EXPECT_TRUE(byName.RemoveKey("one"));

    CTypedPtrMap<CMapWordToOb, WORD, CCollValue*> byNumber;
    byNumber[5] = &one;
    ASSERT_TRUE(byNumber.Lookup(5, pValue));
    EXPECT_EQ(&one, pValue);

    CTypedPtrMap<CMapPtrToPtr, CCollValue*, CCollValue*> links;
    links[&one] = &two;
    links[&two] = &one;
    POSITION pos = links.GetStartPosition();
    int nLinks = 0;
    while (pos != NULL)
    {
        CCollValue* pFrom;
        CCollValue* pTo;
        links.GetNextAssoc(pos, pFrom, pTo);
        // The two links join objects 1 and 2 in opposite directions, so the sum is 3 for either.
        // The check does not depend on the iteration order, which follows from stack addresses.
        EXPECT_EQ(3, pFrom->m_nId + pTo->m_nId);
        nLinks++;
    }
    EXPECT_EQ(2, nLinks);
}

TEST(CollMap, SixtyFourBitKeys)
{
    CMap<__int64, __int64, int, int> map;
    // This key and the next have all-zero low halves. If keys were cut to 32 bits, both would
    // become 0, the second would overwrite the first, and the lookup of 0 below would succeed.
    map[0x100000000LL] = 1;
    map[0x200000000LL] = 2;
    map[-1] = 3;
    int n = 0;
    EXPECT_TRUE(map.Lookup(0x200000000LL, n));
    EXPECT_EQ(2, n);
    EXPECT_TRUE(map.Lookup(-1, n));
    EXPECT_EQ(3, n);
    EXPECT_FALSE(map.Lookup(0, n));
    // The 64-bit hash combines the hashes of the two 32-bit halves with XOR. For the key 1 both
    // are 0, since 1 >> 4 and 0 >> 4 are 0.
    EXPECT_EQ(HashKey<DWORD>(1) ^ HashKey<DWORD>(0), HashKey<__int64>(1));
}
