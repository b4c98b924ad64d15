// CArchive: MFC's binary format for values, strings and object graphs, and damaged input.
#include "afx.h"
#include "ArchiveTestSupport.h"
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

// Serialisable classes of the tests
class CCoreItem : public CObject
{
    DECLARE_SERIAL(CCoreItem)
public:
    CString m_strName;
    LONG m_lPrice = 0;
    CCoreItem* m_pLinked = NULL; // not owned: a back reference in the graph

    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
        {
            // The stream holds no field names or types, so the loading branch must read the same
            // fields in the same order and widths.
            ar << m_strName << m_lPrice;
            ar << m_pLinked;
        }
        else
        {
            ar >> m_strName >> m_lPrice;
            // With a cycle in the graph, the object received here may still be in the middle of
            // its own Serialize. Store the pointer, but do not rely on its contents yet.
            ar >> m_pLinked;
        }
    }
};
IMPLEMENT_SERIAL(CCoreItem, CObject, 1)

// Schema 2 adds a volume; schema 1 data still loads
class CCoreQuote : public CCoreItem
{
    DECLARE_SERIAL(CCoreQuote)
public:
    // Stays at -1 when the data has no volume, which lets the schema 1 test tell "not loaded" from
    // a stored value.
    double m_dVolume = -1;
    UINT m_nLoadedSchema = 0;

    void Serialize(CArchive& ar) override
    {
        // The base fields come first in the stream; a schema 1 record ends right after them.
        CCoreItem::Serialize(ar);
        if (ar.IsStoring())
        {
            ar << m_dVolume;
        }
        else
        {
            // MFC expects GetObjectSchema to be called once per object being loaded, so the answer
            // is kept in a member for both the test below and the later checks.
            m_nLoadedSchema = ar.GetObjectSchema();
            if (m_nLoadedSchema >= 2)
                ar >> m_dVolume;
        }
    }
};
// VERSIONABLE_SCHEMA lets a differing stored schema through to Serialize. Without it, as with
// CCoreItem, a mismatch ends in badSchema.
IMPLEMENT_SERIAL(CCoreQuote, CCoreItem, VERSIONABLE_SCHEMA | 2)

// Owns a list of items
class CCoreBook : public CObject
{
    DECLARE_SERIAL(CCoreBook)
public:
    std::vector<CCoreItem*> m_items;
    ~CCoreBook() override
    {
        // a damaged archive may list the same item twice
        std::set<CCoreItem*> owned(m_items.begin(), m_items.end());
        // Only list entries are owned; m_pLinked is not followed. Null entries may stay in the
        // set, since deleting null does nothing.
        for (CCoreItem* p : owned)
            delete p;
    }
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
        {
            ar.WriteCount(m_items.size());
            for (CCoreItem* p : m_items)
                ar << p;
        }
        else
        {
            DWORD_PTR nCount = ar.ReadCount();
            // The list grows one entry at a time instead of reserving nCount. A damaged count
            // therefore claims no memory in advance, and the loop ends when a read runs out of
            // data and throws.
            for (DWORD_PTR i = 0; i < nCount; i++)
            {
                CCoreItem* p = NULL;
                ar >> p;
                m_items.push_back(p);
            }
        }
    }
};
IMPLEMENT_SERIAL(CCoreBook, CObject, 1)

class CCoreNotSerial : public CObject
{
    // Can be created by its runtime class but takes no part in serialisation; DamagedArchivesThrow
    // names it in an archive to see it refused.
    DECLARE_DYNCREATE(CCoreNotSerial)
};
IMPLEMENT_DYNCREATE(CCoreNotSerial, CObject)

namespace {

TEST(CoreArchive, FundamentalValuesRoundTrip)
{
    ByteVector bytes = Store([](CArchive& ar) {
        // The casts choose the overload and with it the number of bytes written.
        ar << (BYTE)0xAB << (WORD)0xBEEF << (LONG)-5 << (DWORD)0xDEADBEEF << 1.25f << -2.5 << (LONGLONG)-1234567890123LL
           << (ULONGLONG)0xFEDCBA9876543210ULL << (int)-77 << (short)-2 << 'q' << true << 123u << L'中';
    });
    // One term per value in the order written, 53 bytes in all: no padding or type tags, one byte
    // for bool and two for wchar_t.
    EXPECT_EQ(1u + 2 + 4 + 4 + 4 + 8 + 8 + 8 + 4 + 2 + 1 + 1 + 4 + 2, bytes.size());
    EXPECT_EQ(0xAB, bytes[0]);
    EXPECT_EQ(0xEF, bytes[1]); // little-endian
    Load(bytes, [](CArchive& ar) {
        BYTE by;
        WORD w;
        LONG l;
        DWORD dw;
        float f;
        double d;
        LONGLONG ll;
        ULONGLONG ull;
        int i;
        short sh;
        char ch;
        bool b;
        unsigned u;
        wchar_t wch;
        // Each variable's type decides how many bytes are taken, so one wrong type would shift
        // every value after it.
        ar >> by >> w >> l >> dw >> f >> d >> ll >> ull >> i >> sh >> ch >> b >> u >> wch;
        EXPECT_EQ(0xAB, by);
        EXPECT_EQ(0xBEEF, w);
        EXPECT_EQ(-5, l);
        EXPECT_EQ(0xDEADBEEFu, dw);
        EXPECT_EQ(1.25f, f);
        EXPECT_EQ(-2.5, d);
        EXPECT_EQ(-1234567890123LL, ll);
        EXPECT_EQ(0xFEDCBA9876543210ULL, ull);
        EXPECT_EQ(-77, i);
        EXPECT_EQ(-2, sh);
        EXPECT_EQ('q', ch);
        EXPECT_TRUE(b);
        EXPECT_EQ(123u, u);
        EXPECT_EQ(L'中', wch);
    });
}

TEST(CoreArchive, Big5StringsWithEveryLengthPrefix)
{
    struct
    {
        int nLength;
        // The lengths sit on the edges of the prefix forms. Up to 254 fits one byte; 255 needs
        // 0xFF and a WORD, 3 bytes. 0xFFFE as a WORD is the UTF-16 mark, so from that length on
        // the prefix is 0xFF, 0xFFFF and a DWORD, 7 bytes.
        size_t nPrefix;
    } cases[] = {{0, 1}, {8, 1}, {254, 1}, {255, 3}, {0xFFFD, 3}, {0xFFFE, 7}, {70000, 7}};
    for (const auto& c : cases)
    {
        // Big5 text with '\' trail bytes, cut to the length
        CString strText;
        while (strText.GetLength() < c.nLength)
            strText += "行情報價功許";
        // Left counts bytes, so an odd length such as 255 ends in half a character. The archive
        // has to carry it byte for byte all the same.
        strText = strText.Left(c.nLength);
        ByteVector bytes = Store([&](CArchive& ar) { ar << strText; });
        ASSERT_EQ(c.nPrefix + (size_t)c.nLength, bytes.size()) << c.nLength;
        // A one-byte prefix is the length itself; both longer forms start with 0xFF.
        EXPECT_EQ(c.nPrefix == 1 ? c.nLength : 0xFF, bytes[0]);
        if (c.nPrefix == 7)
        {
            EXPECT_EQ(0xFFFF, bytes[1] | (bytes[2] << 8));
        }
        EXPECT_EQ(0, memcmp(bytes.data() + c.nPrefix, (LPCTSTR)strText, (size_t)c.nLength));
        Load(bytes, [&](CArchive& ar) {
            CString strBack;
            ar >> strBack;
            EXPECT_TRUE(strBack == strText) << c.nLength;
        });
    }
}

TEST(CoreArchive, ReadsUtf16StringsAsBig5)
{
    // 0xFF 0xFFFE marks a UTF-16 string, then the usual length prefix
    ByteVector bytes = {0xFF, 0xFE, 0xFF, 4};
    for (wchar_t ch : std::wstring(L"行情報價"))
    {
        // Low byte first. The 4 in the prefix counts UTF-16 units, not bytes, so eight bytes
        // follow it.
        bytes.push_back((BYTE)(ch & 0xFF));
        bytes.push_back((BYTE)(ch >> 8));
    }
    Load(bytes, [](CArchive& ar) {
        CString s;
        ar >> s;
        EXPECT_EQ("行情報價", std::string(s));
    });
}

TEST(CoreArchive, CountsAndTextLines)
{
    ByteVector bytes = Store([](CArchive& ar) {
        ar.WriteCount(3);
        ar.WriteCount(0xFFFF);
        ar.WriteCount(100000);
        ar.WriteString("第一行\r\n第二行\n");
        ar.WriteString("功\\最後");
    });
    // 3 takes a WORD. 0xFFFF is itself the escape value, so it needs the escape plus a DWORD, 6
    // bytes, just like 100000. WriteString adds neither prefix nor terminator: 15 and 7 are the
    // Big5 bytes with their line ends.
    EXPECT_EQ(2u + 6 + 6 + 15 + 7, bytes.size());
    Load(bytes, [](CArchive& ar) {
        EXPECT_EQ(3u, ar.ReadCount());
        EXPECT_EQ(0xFFFFu, ar.ReadCount());
        EXPECT_EQ(100000u, ar.ReadCount());
        CString strLine;
        ASSERT_TRUE(ar.ReadString(strLine));
        EXPECT_EQ("第一行", std::string(strLine));
        ASSERT_TRUE(ar.ReadString(strLine));
        EXPECT_EQ("第二行", std::string(strLine));
        // The last line has no newline and still counts as a line; only the call after it, with
        // nothing left to read, returns FALSE.
        ASSERT_TRUE(ar.ReadString(strLine));
        EXPECT_EQ("功\\最後", std::string(strLine));
        EXPECT_FALSE(ar.ReadString(strLine));
    });
}

TEST(CoreArchive, ObjectGraphWithSharedReferences)
{
    CCoreBook book;
    // On the heap because the book's destructor deletes its entries.
    CCoreItem* pItem = new CCoreItem;
    pItem->m_strName = "台積電";
    pItem->m_lPrice = 600;
    CCoreQuote* pQuote = new CCoreQuote;
    pQuote->m_strName = "聯發科";
    pQuote->m_lPrice = 900;
    pQuote->m_dVolume = 1234.5;
    pQuote->m_pLinked = pItem; // a reference to an object stored before
    pItem->m_pLinked = pQuote; // a reference to an object not yet stored
    // Storing pItem reaches pQuote through m_pLinked, so pQuote's data is written nested inside
    // pItem's. The second entry is then only a reference, the third a null, and the fourth a
    // reference again.
    book.m_items = {pItem, pQuote, NULL, pItem};

    ByteVector bytes = Store([&](CArchive& ar) { ar << &book; });
    book.m_items.pop_back(); // the second pItem entry is the same object
    book.m_items.pop_back();

    CObject* pLoaded = NULL;
    Load(bytes, [&](CArchive& ar) { ar >> pLoaded; });
    ASSERT_NE(nullptr, pLoaded);
    // Loading into a plain CObject pointer asks for no particular class, so the type is checked
    // here.
    CCoreBook* pBook = DYNAMIC_DOWNCAST(CCoreBook, pLoaded);
    ASSERT_NE(nullptr, pBook);
    ASSERT_EQ(4u, pBook->m_items.size());
    CCoreItem* pItem2 = pBook->m_items[0];
    ASSERT_NE(nullptr, pItem2);
    EXPECT_EQ(RUNTIME_CLASS(CCoreItem), pItem2->GetRuntimeClass());
    EXPECT_EQ("台積電", std::string(pItem2->m_strName));
    EXPECT_EQ(600, pItem2->m_lPrice);
    CCoreQuote* pQuote2 = DYNAMIC_DOWNCAST(CCoreQuote, pBook->m_items[1]);
    ASSERT_NE(nullptr, pQuote2);
    EXPECT_EQ(1234.5, pQuote2->m_dVolume);
    EXPECT_EQ(2u, pQuote2->m_nLoadedSchema);
    // Pointer equality, not equal contents: the cycle must come back as the same two objects.
    EXPECT_EQ(pItem2, pQuote2->m_pLinked);
    EXPECT_EQ(pQuote2, pItem2->m_pLinked);
    EXPECT_EQ(nullptr, pBook->m_items[2]);
    EXPECT_EQ(pItem2, pBook->m_items[3]);
    pBook->m_items.pop_back();
    // The virtual destructor runs through the base pointer and frees the loaded items too.
    delete pLoaded;
}

TEST(CoreArchive, ClassTagsFollowMfcLayout)
{
    CCoreItem a, b;
    ByteVector bytes = Store([&](CArchive& ar) {
        ar << &a << &b << &a;
    });
    // new class: FFFF, schema, name length, name; then the object's data
    const BYTE header[] = {0xFF, 0xFF, 0x01, 0x00, 0x09, 0x00, 'C', 'C', 'o', 'r', 'e', 'I', 't', 'e', 'm'};
    // Stops the test if the output is too short, so that memcmp stays inside the buffer.
    ASSERT_GT(bytes.size(), sizeof(header));
    EXPECT_EQ(0, memcmp(bytes.data(), header, sizeof(header)));
    // object a: empty name (00), price (4 bytes), null link (0000)
    size_t nPos = sizeof(header) + 1 + 4 + 2;
    // b: class index 1 with the class tag, then its data; a again: object index 2
    ASSERT_EQ(nPos + 2 + 7 + 2, bytes.size());
    // nPos is 15 + 1 + 4 + 2 = 22. The two bytes read as 0x8001: the high bit marks a known class,
    // the rest is its index.
    EXPECT_EQ(0x01, bytes[nPos]);
    EXPECT_EQ(0x80, bytes[nPos + 1]);
    // Two tag bytes and seven data bytes of b lie between. Classes and objects share one
    // numbering, so the class took 1 and a took 2.
    EXPECT_EQ(0x02, bytes[nPos + 9]);
    EXPECT_EQ(0x00, bytes[nPos + 10]);
}

TEST(CoreArchive, OlderSchemaOfVersionableClass)
{
    // a CCoreQuote written with schema 1 (no volume)
    ByteVector bytes = {0xFF, 0xFF, 0x01, 0x00, 0x0A, 0x00, 'C', 'C', 'o', 'r', 'e', 'Q', 'u', 'o', 't', 'e',
                   0x02, 'A', 'B', 0x07, 0x00, 0x00, 0x00, 0x00, 0x00};
    // After the class header come the name (length 2, "AB"), the price 7 in four bytes and a null
    // link in two. Nothing follows, so an attempt to read a volume would throw endOfFile.
    Load(bytes, [](CArchive& ar) {
        CCoreQuote* pQuote = NULL;
        ar >> pQuote;
        ASSERT_NE(nullptr, pQuote);
        EXPECT_EQ(1u, pQuote->m_nLoadedSchema);
        EXPECT_EQ("AB", std::string(pQuote->m_strName));
        EXPECT_EQ(7, pQuote->m_lPrice);
        EXPECT_EQ(-1, pQuote->m_dVolume);
        delete pQuote;
    });
}

// Loads damaged bytes; returns the CArchiveException cause, or -1 when the load succeeded.
int LoadDamaged(const ByteVector& bytes)
{
    int nCause = -1;
    // Stays NULL if the load throws before assigning it, which makes the delete below harmless.
    CObject* pObject = NULL;
    try
    {
        Load(bytes, [&](CArchive& ar) { ar >> pObject; });
    }
    catch (CArchiveException* e)
    {
        // Only archive exceptions are turned into a result. Anything else leaves this function and
        // fails the calling test, which CorruptedBytesNeverCrash depends on.
        nCause = e->m_cause;
        e->Delete();
    }
    delete pObject;
    return nCause;
}

ByteVector WithName(const char* pszClass, WORD wSchema)
{
    // Builds the header of a new class: 0xFFFF, the schema low byte first, then the name length.
    // The length's high byte is fixed at 0, so names must stay under 256 characters.
    ByteVector bytes = {0xFF, 0xFF, (BYTE)wSchema, (BYTE)(wSchema >> 8), (BYTE)strlen(pszClass), 0};
    for (const char* p = pszClass; *p != '\0'; p++)
        bytes.push_back((BYTE)*p);
    return bytes;
}

TEST(CoreArchive, DamagedArchivesThrow)
{
    ByteVector unknown = WithName("CNoSuchClass", 1);
    EXPECT_EQ(CArchiveException::badClass, LoadDamaged(unknown));
    ByteVector wrongSchema = WithName("CCoreItem", 5);
    EXPECT_EQ(CArchiveException::badSchema, LoadDamaged(wrongSchema));
    // a class that is not DECLARE_SERIAL cannot come out of an archive
    ByteVector notSerial = WithName("CCoreNotSerial", 0xFFFF);
    EXPECT_EQ(CArchiveException::badClass, LoadDamaged(notSerial));
    // references to indexes that were never loaded
    EXPECT_EQ(CArchiveException::badIndex, LoadDamaged({0x05, 0x00}));
    // 0x8003 is a class tag with index 3, but no class has been loaded.
    EXPECT_EQ(CArchiveException::badIndex, LoadDamaged({0x03, 0x80}));
    // 0x7FFF announces a 32-bit tag. The DWORD is 0x80000010: the top bit marks a class, and index
    // 0x10 was never assigned.
    EXPECT_EQ(CArchiveException::badIndex, LoadDamaged({0xFF, 0x7F, 0x10, 0x00, 0x00, 0x80}));
    // a class name longer than any class
    ByteVector longName = {0xFF, 0xFF, 0x01, 0x00, 0x60, 0xEA};
    // The header claims 0xEA60 = 60000 characters while only 194 follow. Expecting badClass rather
    // than endOfFile shows that the length itself is refused.
    longName.resize(200, 'A');
    EXPECT_EQ(CArchiveException::badClass, LoadDamaged(longName));
    // a string that claims 256 MB but has two bytes: read in chunks, ends at the end
    ByteVector bigString = WithName("CCoreItem", 1);
    // These bytes stand where m_strName is read: 0xFF, 0xFFFF, then the DWORD 0x10000000 =
    // 268435456.
    const BYTE big[] = {0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x10, 'x', 'y'};
    bigString.insert(bigString.end(), big, big + sizeof(big));
    EXPECT_EQ(CArchiveException::endOfFile, LoadDamaged(bigString));
    // a string that claims 4 GB is refused outright
    ByteVector hugeString = WithName("CCoreItem", 1);
    // The DWORD is 0xFFFFFFFE. badIndex, not endOfFile, tells a refused length from one that
    // merely ran out of data.
    const BYTE huge[] = {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 'x', 'y'};
    hugeString.insert(hugeString.end(), huge, huge + sizeof(huge));
    EXPECT_EQ(CArchiveException::badIndex, LoadDamaged(hugeString));
    // nothing at all
    EXPECT_EQ(CArchiveException::endOfFile, LoadDamaged({}));
}

TEST(CoreArchive, EveryTruncationThrowsEndOfFile)
{
    CCoreBook book;
    for (int i = 0; i < 3; i++)
    {
        CCoreQuote* p = new CCoreQuote;
        p->m_strName.Format("商品%d", i);
        p->m_dVolume = i;
        // Each quote links to the one before it, already stored, so the cuts also fall inside back
        // references.
        p->m_pLinked = book.m_items.empty() ? NULL : book.m_items.back();
        book.m_items.push_back(p);
    }
    ByteVector bytes = Store([&](CArchive& ar) { ar << &book; });
    // The whole stream must load first; otherwise failures of the shortened ones would prove
    // nothing.
    ASSERT_EQ(-1, LoadDamaged(bytes));
    // Runs from the empty stream to one byte short of the full length, so every single byte has to
    // be needed by the load.
    for (size_t n = 0; n < bytes.size(); n++)
    {
        ByteVector cut(bytes.begin(), bytes.begin() + (long)n);
        EXPECT_EQ(CArchiveException::endOfFile, LoadDamaged(cut)) << "cut at " << n;
    }
}

TEST(CoreArchive, CorruptedBytesNeverCrash)
{
    CCoreBook book;
    for (int i = 0; i < 4; i++)
    {
        CCoreItem* p = i % 2 ? new CCoreQuote : new CCoreItem;
        p->m_strName = "功許四乙";
        p->m_pLinked = book.m_items.empty() ? NULL : book.m_items.front();
        book.m_items.push_back(p);
    }
    ByteVector bytes = Store([&](CArchive& ar) { ar << &book; });
    // A fixed seed gives the same damage on every run, so a failure can be repeated.
    unsigned nSeed = 12345;
    int nFailures = 0;
    for (int nTry = 0; nTry < 2000; nTry++)
    {
        ByteVector damaged = bytes;
        // One, two or three bytes are overwritten, in turn with nTry.
        for (int k = 0; k < 1 + nTry % 3; k++)
        {
            nSeed = nSeed * 1103515245u + 12345u;
            // Position and value come from different bits of the seed, and the modulo keeps the
            // position inside the buffer.
            damaged[(nSeed >> 8) % damaged.size()] = (BYTE)(nSeed >> 20);
        }
        // only a clean load or an archive exception may come out
        if (LoadDamaged(damaged) != -1)
            nFailures++;
    }
    // Some damage has to be noticed, but not every try: a changed price byte, for example, still
    // loads as valid data.
    EXPECT_GT(nFailures, 0);
}

TEST(CoreArchive, ModeErrorsAndFilePosition)
{
    CMemFile file;
    {
        // The inner scope destroys the archive before "TAIL" is written, so its buffered bytes
        // reach the file first.
        CArchive ar(&file, CArchive::store);
        ar << (DWORD)42 << CString("中文");
        BYTE by;
        // The exception arrives as a pointer. The inner catch checks its cause and deletes it,
        // then throws an int merely to tell EXPECT_THROW that this path was taken.
        EXPECT_THROW(
            {
                try
                {
                    ar >> by;
                }
                catch (CArchiveException* e)
                {
                    EXPECT_EQ(CArchiveException::writeOnly, e->m_cause);
                    e->Delete();
                    throw 1;
                }
            },
            int);
    }
    file.Write("TAIL", 4);
    file.SeekToBegin();
    {
        CArchive ar(&file, CArchive::load);
        DWORD dw = 0;
        CString s;
        ar >> dw >> s;
        EXPECT_EQ(42u, dw);
        EXPECT_EQ("中文", std::string(s));
        EXPECT_THROW(
            {
                try
                {
                    ar << (BYTE)1;
                }
                catch (CArchiveException* e)
                {
                    EXPECT_EQ(CArchiveException::readOnly, e->m_cause);
                    e->Delete();
                    throw 1;
                }
            },
            int);
        ar.Close();
    }
    // closing a load archive gives back the bytes it read ahead
    char szTail[5] = {};
    // Four bytes fill a zeroed array of five, so the text stays terminated for the comparison
    // below.
    EXPECT_EQ(4u, file.Read(szTail, 4));
    EXPECT_STREQ("TAIL", szTail);
}

TEST(CoreArchive, LargeDataThroughADiskFile)
{
    char szDir[MAX_PATH];
    GetTempPathA(MAX_PATH, szDir);
    CString strPath;
    // GetTempPathA ends its result with a backslash, so none is added. The process id keeps test
    // runs at the same time apart, and the Chinese part exercises a path outside ASCII.
    strPath.Format("%s核心_archive_%lu.dat", szDir, GetCurrentProcessId());
    std::vector<BYTE> raw(100000);
    for (size_t i = 0; i < raw.size(); i++)
        raw[i] = (BYTE)(i * 7);
    {
        CFile file(strPath, CFile::modeCreate | CFile::modeWrite);
        // A 512-byte buffer makes the 100000 bytes far exceed it. Declared after the file, the
        // archive is destroyed first and can still flush into it.
        CArchive ar(&file, CArchive::store, 512);
        ar << CString("開始");
        ar.Write(raw.data(), (UINT)raw.size());
        ar << CString("結束");
    }
    {
        CFile file(strPath, CFile::modeRead);
        CArchive ar(&file, CArchive::load, 512);
        EXPECT_EQ(strPath, ar.GetFile()->GetFilePath());
        CString s;
        ar >> s;
        EXPECT_EQ("開始", std::string(s));
        std::vector<BYTE> back(raw.size());
        EXPECT_EQ(back.size(), ar.Read(back.data(), (UINT)back.size()));
        EXPECT_TRUE(back == raw);
        ar >> s;
        EXPECT_EQ("結束", std::string(s));
        BYTE extra;
        // At the end of the data Read returns 0, whereas the >> operators throw endOfFile.
        EXPECT_EQ(0u, ar.Read(&extra, 1));
    }
    // Placed after the block so that the archive and the file object are both gone before the file
    // is removed.
    CFile::Remove(strPath);
}

} // namespace
