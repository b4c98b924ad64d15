/*
 * Checks the record boxes: how a type number becomes a box class, how a box gets, clears, frees
 * and reloads its zeroed block, and how fixed pages take updates and answer reads. Boxes are saved
 * as a 4-byte length followed by the block, and a load that fails leaves the box without one.
 * Fixed pages come in two kinds, numbered rows and character offsets, and each refuses the other's
 * updates. The page tests build their box through a symbol, and fill output buffers with 0xEE
 * beforehand so that bytes left unwritten can be told apart.
 */
#include "bytes/ByteBuffer.h"
#include "bytes/TextToken.h"
#include "objects/Box.h"
#include "objects/FixPageBox.h"
#include "objects/HeaderBox.h"
#include "objects/TickBox.h"
#include "TestSupport.h"

#include <string.h>

namespace {

TEST(BoxCreation, EveryTypeNumberMakesItsClassWithItsRecordSize)
{
    for (int type = 0; type <= RT_MAX_HEADER_TYPE; ++type) {
        SCOPED_TRACE(type);
        CBox* box = RTCreateBox(RTHeaderBoxClass(type), RUNTIME_CLASS(CHeaderBox));
        ASSERT_NE(nullptr, box);
        CString name;
        // Type 0 maps to the plain base class, while the other numbers carry a suffix, so type 7
        // must give CHeaderBox_7.
        name.Format(type == 0 ? "CHeaderBox" : "CHeaderBox_%d", type);
        EXPECT_EQ(std::string(name), box->GetRuntimeClass()->m_lpszClassName);
        EXPECT_EQ(RTHeaderRecordSize(type), box->DataSize());
        delete box;
    }
    for (int type = 0; type <= RT_MAX_TICK_TYPE; ++type) {
        SCOPED_TRACE(type);
        CTickBox* box =
            static_cast<CTickBox*>(RTCreateBox(RTTickBoxClass(type), RUNTIME_CLASS(CTickBox)));
        ASSERT_NE(nullptr, box);
        CString name;
        name.Format(type == 0 ? "CTickBox" : "CTickBox_%d", type);
        EXPECT_EQ(std::string(name), box->GetRuntimeClass()->m_lpszClassName);
        EXPECT_EQ(RTTickRecordSize(type), box->RecordSize());
        EXPECT_EQ(0, box->DataSize());      // no capacity before Create
        delete box;
    }
    EXPECT_STREQ("CFixPageBox_1", RTFixPageBoxClass(0)->m_lpszClassName);
    EXPECT_STREQ("CFixPageBox_2", RTFixPageBoxClass(1)->m_lpszClassName);
    for (CRuntimeClass* none : {RTHeaderBoxClass(20), RTHeaderBoxClass(-1), RTTickBoxClass(33),
                                RTFixPageBoxClass(2)})
        EXPECT_EQ(nullptr, none);
    EXPECT_EQ(nullptr, RTCreateBox(nullptr, RUNTIME_CLASS(CBox)));
    // The second argument is the base class the new box must derive from. Header class 2 exists
    // but is no tick box, so nothing is made and the caller's cast to CTickBox cannot go astray.
    EXPECT_EQ(nullptr, RTCreateBox(RTHeaderBoxClass(2), RUNTIME_CLASS(CTickBox)));
    // the classes are found by name as well
    CObject* byName = CRuntimeClass::CreateObject("CTickBox_7");
    ASSERT_NE(nullptr, byName);
    EXPECT_TRUE(byName->IsKindOf(RUNTIME_CLASS(CTickBox)));
    delete byName;
}

TEST(BoxBase, EmptySizedBoxesAllocateNothing)
{
    CBox box;
    // A size of zero counts as success although no block is made, so a result of 1 alone does not
    // mean that GetData can be used.
    EXPECT_EQ(1, box.Allocate());
    EXPECT_EQ(nullptr, box.GetData());
    EXPECT_EQ(0, box.GetLength());
    CHeaderBox header;
    EXPECT_EQ(1, header.Create());
    EXPECT_EQ(nullptr, header.GetData());
    CTickBox tick;
    EXPECT_EQ(1, tick.Create());
    EXPECT_EQ(nullptr, tick.GetData());
}

TEST(BoxBase, AllocateGivesZeroesAndTheViewFollows)
{
    CHeaderBox_2 box;
    EXPECT_EQ(nullptr, box.GetRecord());
    ASSERT_EQ(1, box.Allocate());
    ASSERT_NE(nullptr, box.GetRecord());
    EXPECT_EQ(196, box.GetLength());
    for (int i = 0; i < 196; ++i)
        ASSERT_EQ(0, box.GetData()[i]);
    box.GetRecord()->nTotalVolume = 5;
    box.Clear();
    EXPECT_EQ(0, box.GetRecord()->nTotalVolume);
    box.Free();
    EXPECT_EQ(nullptr, box.GetRecord());
    EXPECT_EQ(0, box.GetLength());
    // Allocating again after Free must give zeroes too; the 5 written before must not reappear.
    ASSERT_EQ(1, box.Allocate());
    EXPECT_EQ(0, box.GetRecord()->nTotalVolume);
}

TEST(BoxBase, SaveAndLoadThroughAFile)
{
    CHeaderBox_3 box;
    box.Allocate();
    box.GetRecord()->nTotalVolume = 0x01020304;
    CMemFile file;
    ASSERT_EQ(1, box.SaveLoadFile(&file, FALSE));
    // The file holds the 4-byte length and the 75-byte record of header type 3, 79 bytes together.
    EXPECT_EQ(4u + 75u, (UINT)file.GetLength());
    file.SeekToBegin();
    BYTE head[4];
    file.Read(head, 4);
    EXPECT_EQ(75, ReadI32(head));

    file.SeekToBegin();
    CHeaderBox_3 back;
    // The receiving box was never allocated: loading makes the block itself once the stored length
    // matches the record size.
    ASSERT_EQ(1, back.SaveLoadFile(&file, TRUE));
    EXPECT_EQ(0, memcmp(box.GetData(), back.GetData(), 75));

    // a length that is not this type's record size leaves the box without a block
    file.SeekToBegin();
    CHeaderBox_2 other;
    other.Allocate();
    EXPECT_EQ(0, other.SaveLoadFile(&file, TRUE));
    EXPECT_EQ(nullptr, other.GetData());
    EXPECT_EQ(0, other.GetLength());

    // a stream that ends early
    CMemFile shortFile;
    // The length, low byte first, promises 75 bytes but only 6 follow. The load must fail and also
    // drop the block that the earlier good load gave this box.
    BYTE bytes[10] = {75, 0, 0, 0, 1, 2, 3, 4, 5, 6};
    shortFile.Write(bytes, sizeof(bytes));
    shortFile.SeekToBegin();
    EXPECT_EQ(0, back.SaveLoadFile(&shortFile, TRUE));
    EXPECT_EQ(nullptr, back.GetData());
}

TEST(BoxBase, SaveAndLoadThroughTheByteBuffer)
{
    CBox empty;
    CByteBuffer buffer;
    ASSERT_EQ(1, empty.SaveLoadBuffer(&buffer, FALSE));
    EXPECT_EQ(4, buffer.GetLength());
    CBox emptyBack;
    EXPECT_EQ(1, emptyBack.SaveLoadBuffer(&buffer, TRUE));
    CByteBuffer again;
    empty.SaveLoadBuffer(&again, FALSE);
    CHeaderBox_1 sized;
    // A stored length of 0 suits only a box without a record size; header type 1 has 51 bytes and
    // refuses it.
    EXPECT_EQ(0, sized.SaveLoadBuffer(&again, TRUE));

    CTestOwner owner;
    CTestItem item(&owner, 2);
    item.AddTick(1, 1, 1);
    CSymbolObject* symbol = item.MakeSymbol();
    CTickBox* ticks = symbol->GetTickBox(1);
    // Tick type 1 has 29-byte records, so this is byte 4 of record 3, at offset 91. The saved
    // block is 100 such records, 2900 bytes after the length.
    ticks->GetData()[29 * 3 + 4] = 9;
    CByteBuffer saved;
    ASSERT_EQ(1, ticks->SaveLoadBuffer(&saved, FALSE));
    EXPECT_EQ(4 + 29 * 100, saved.GetLength());
    ticks->Clear();
    ASSERT_EQ(1, ticks->SaveLoadBuffer(&saved, TRUE));
    EXPECT_EQ(9, ticks->GetData()[29 * 3 + 4]);
    CByteBuffer truncated;
    // A hundred bytes cannot hold the 2900-byte block, so the load returns 0 and the box loses the
    // block it had.
    truncated.Append(saved.GetData(), 100);
    EXPECT_EQ(0, ticks->SaveLoadBuffer(&truncated, TRUE));
    EXPECT_EQ(nullptr, ticks->GetData());
    delete symbol;
}

// ---------------------------------------------------------------------------------------

struct PageSymbol
{
    // The item is given the owner's address, so the owner must be declared before it. The symbol
    // is deleted in the destructor's body, while the item and owner it was built from still exist.
    PageSymbol(int attrType, int count, int size) : item(&owner, 17)
    {
        item.AddFixPage(attrType, count, size);
        symbol = item.MakeSymbol("TWD");
        page = symbol->GetFixPage(0);
    }
    ~PageSymbol() { delete symbol; }
    CTestOwner owner;
    CTestItem item;
    CSymbolObject* symbol;
    CFixPageBox* page;
};

TEST(FixPage, RowPageAcceptsRowsInRange)
{
    PageSymbol s(0, 105, 24);
    EXPECT_EQ(0, s.page->GetAttrType());
    EXPECT_EQ(105 * 24, s.page->GetLength());
    CString changed;
    ASSERT_EQ(1, s.page->ApplyText(RT("0|104^last row|105^skipped|3^ABCDEFGHIJKLMNOPQRSTUVWX|"
                                      "5^with number^7|6^ABCDEFGHIJKLMNOPQRSTUVWXY|-1^negative"),
                                   changed));
    // Changed rows are listed in the order of the text, not by number. Row 105 is one past the
    // end, row 6 has 25 characters for 24 bytes and row -1 is negative, so these three are left
    // out and the rest still apply.
    EXPECT_EQ("104,3,5", std::string(changed));
    const BYTE* data = s.page->GetData();
    EXPECT_EQ(0, memcmp("last row\0\0", data + 104 * 24, 10));
    EXPECT_EQ(0, memcmp("ABCDEFGHIJKLMNOPQRSTUVWX", data + 3 * 24, 24));   // no NUL
    EXPECT_EQ(0, memcmp("with number", data + 5 * 24, 11));
    // A second field is a number kept in the last two bytes of the row, low byte first: 7 gives 7
    // and 0 at bytes 22 and 23.
    EXPECT_EQ(7, data[5 * 24 + 22]);
    EXPECT_EQ(0, data[5 * 24 + 23]);
    for (int i = 0; i < 24; ++i)
        EXPECT_EQ(0, data[6 * 24 + i]);

    // a later update zeroes the rest of the row
    changed.Empty();
    ASSERT_EQ(1, s.page->ApplyText(RT("0|3^xy"), changed));
    EXPECT_EQ(0, memcmp("xy\0\0\0", data + 3 * 24, 5));

    EXPECT_EQ(0, s.page->ApplyText(RT("1|3^xy"), changed));     // an offset-page update
    EXPECT_EQ(0, s.page->ApplyText(RT("3^xy"), changed));       // no type at all
}

TEST(FixPage, RowPageTokensAndReads)
{
    PageSymbol s(0, 105, 24);
    std::string text = RT("0|3^row three|4^row four^258");
    CTextToken t(&text[0], (int)text.size());
    CString changed;
    ASSERT_EQ(1, s.page->ApplyTokens(&t, changed));
    EXPECT_EQ("3,4", std::string(changed));
    // 258 is 0x0102, so the low byte 2 comes first and the 1 after it.
    EXPECT_EQ(2, s.page->GetData()[4 * 24 + 22]);
    EXPECT_EQ(1, s.page->GetData()[4 * 24 + 23]);

    BYTE out[100];
    memset(out, 0xEE, sizeof(out));
    // Each row asked for takes a 24-byte slot in the output, even one that does not exist. Row 4
    // therefore lands at byte 48, and the caller can find rows by their place in the list.
    ASSERT_EQ(1, s.page->Read("3,200,4", out, sizeof(out), TRUE));
    EXPECT_EQ(0, memcmp(s.page->GetData() + 3 * 24, out, 24));
    for (int i = 24; i < 48; ++i)
        EXPECT_EQ(0xEE, out[i]);                            // row 200 is skipped
    EXPECT_EQ(0, memcmp(s.page->GetData() + 4 * 24, out + 48, 24));
    EXPECT_EQ(0xEE, out[72]);

    memset(out, 0xEE, sizeof(out));
    ASSERT_EQ(1, s.page->Read("3", out, sizeof(out), FALSE));    // not allowed: blanks
    for (int i = 0; i < 24; ++i)
        EXPECT_EQ(' ', out[i]);
    EXPECT_EQ(0xEE, out[24]);

    // never more than the destination holds
    memset(out, 0xEE, sizeof(out));
    // Fifty bytes hold two whole rows, 48 bytes; the third would end at 72, so nothing from it is
    // written.
    ASSERT_EQ(1, s.page->Read("3,4,5,6,7", out, 50, TRUE));
    EXPECT_EQ(0xEE, out[48]);
    memset(out, 0xEE, sizeof(out));
    ASSERT_EQ(1, s.page->Read("", out, 30, TRUE));
    EXPECT_EQ(0xEE, out[30]);
}

TEST(FixPage, OffsetPageNeverWritesItsLastByte)
{
    PageSymbol s(1, 40, 1);
    s.page->Clear();
    BYTE out[64];
    memset(out, 0xEE, sizeof(out));
    // An empty list reads the whole page. Clear has filled it with blanks up to byte 38 and left a
    // zero in byte 39, which updates never touch.
    ASSERT_EQ(1, s.page->Read("", out, sizeof(out), TRUE));
    for (int i = 0; i < 39; ++i)
        EXPECT_EQ(' ', out[i]);
    EXPECT_EQ(0, out[39]);
    EXPECT_EQ(0xEE, out[40]);

    CString changed;
    ASSERT_EQ(1, s.page->ApplyText(RT("1|34^ABCDE|35^FGHIJ|0^xy|-3^neg|nooffset"), changed));
    // Changes are listed as offset;length. ABCDE at 34 ends at byte 38, the last one that may be
    // written, while FGHIJ at 35 would end at 39 and is dropped whole. Pieces with a negative or
    // missing offset are skipped.
    EXPECT_EQ("34;5,0;2", std::string(changed));
    EXPECT_EQ(0, memcmp("ABCDE\0", s.page->GetData() + 34, 6));
    EXPECT_EQ(0, memcmp("xy  ", s.page->GetData(), 4));

    std::string text = RT("1|10^tok|20|30^a^b");
    CTextToken t(&text[0], (int)text.size());
    changed.Empty();
    ASSERT_EQ(1, s.page->ApplyTokens(&t, changed));
    // The piece 20 has no text and is skipped. Only the first separator ends the offset; a later
    // one belongs to the text, so 30 receives three bytes with 0x06 in the middle.
    EXPECT_EQ("10;3,30;3", std::string(changed));
    EXPECT_EQ(0, memcmp("a\x06" "b", s.page->GetData() + 30, 3));

    memset(out, 0xEE, sizeof(out));
    // Unlike on row pages, a refused range takes no room in the output: 35;5 would reach the last
    // byte, -1 is negative and 7 has no length, so xy and ABCDE stand side by side.
    ASSERT_EQ(1, s.page->Read("0;2,35;5,34;5,-1;3,7", out, sizeof(out), TRUE));
    EXPECT_EQ(0, memcmp("xyABCDE", out, 7));
    EXPECT_EQ(0xEE, out[7]);
    EXPECT_EQ(0, s.page->ApplyText(RT("0|1^x"), changed));
}

TEST(FixPage, PagesWithoutABlockRefuseEverything)
{
    PageSymbol s(0, 4, 8);
    s.page->Free();
    CString changed;
    BYTE out[8];
    EXPECT_EQ(0, s.page->ApplyText(RT("0|1^x"), changed));
    EXPECT_EQ(0, s.page->Read("", out, sizeof(out), TRUE));
    CFixPageBox base;
    EXPECT_EQ(0, base.ApplyText(RT("0|1^x"), changed));
    EXPECT_EQ(0, base.Read("", out, sizeof(out), TRUE));
    EXPECT_EQ(0, base.QueryState());

    PageSymbol saved(0, 4, 8);
    CMemFile file;
    saved.page->GetData()[9] = 'k';
    ASSERT_EQ(1, saved.page->SaveLoadFile(&file, FALSE));
    file.SeekToBegin();
    // Loading gives the freed page a block again, so a page without one is not lost for good.
    ASSERT_EQ(1, s.page->SaveLoadFile(&file, TRUE));
    EXPECT_EQ('k', s.page->GetData()[9]);
}

TEST(FixPage, NarrowRowsKeepTheirNumberInside)
{
    PageSymbol s(0, 3, 1);
    CString changed;
    // A one-byte row has no room for the two-byte number. Stored at size minus 2, it would start
    // at offset -1 for row 0, before the block, so only the text is kept.
    ASSERT_EQ(1, s.page->ApplyText(RT("0|0^x^513|2^y^513"), changed));
    EXPECT_EQ(0, memcmp("x\0y", s.page->GetData(), 3));
    EXPECT_TRUE(HeapIsIntact());
}

} // namespace
