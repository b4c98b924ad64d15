// The pane clipboard (every mode, the K-line chart's among them): a cell copied and pasted
// through the real clipboard, garbage of the format refused before it is read, and a clipboard
// without the format left alone.
#include "LayoutFile.h"
#include "PageClipboard.h"
#include "PaneRecord.h"
#include "QuoteModeData.h"
#include "XmlDoc.h"
#include "XmlPropNode.h"
#include "ovCommon.h"

#include <gtest/gtest.h>

#include "PropNodePtr.h"

#include <string>
#include <vector>

namespace {

// The record's "Pane" XML, every Mode node included.
std::string PaneXml(CPaneRecord& record)
{
    // Tests compare whole records through this text: two records count as equal when their XML is
    // equal, so one string comparison covers each setting that Save writes.
    CXmlDoc doc;
    EXPECT_TRUE(doc.LoadXml("<Pane/>"));
    NodePtr node(CreateXmlPropNode(doc.GetRoot(), 1));
    record.Save(node.get(), PANE_CLIPBOARD_VERSION);
    CString xml;
    EXPECT_TRUE(node->GetXml(xml));
    return (LPCTSTR)xml;
}

// Puts the bytes on the clipboard as the pane format (or as another format).
void PutBlock(const std::string& bytes, UINT nFormat = CPageClipboard::GetFormat())
{
    ASSERT_TRUE(OpenClipboard(NULL));
    EmptyClipboard();
    // A zero-byte movable allocation gives a discarded block that cannot be locked, so empty input
    // still asks for one byte.
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, bytes.size() ? bytes.size() : 1);
    memcpy(GlobalLock(h), bytes.data(), bytes.size());
    GlobalUnlock(h);
    // Once this succeeds the system owns the memory, so the handle must not be freed here.
    ASSERT_NE(nullptr, SetClipboardData(nFormat, h));
    CloseClipboard();
}

// The clipboard's pane block as bytes (up to the block's size).
std::string ClipboardBlock()
{
    // Returns an empty string when the clipboard cannot be opened or does not hold the format.
    // GlobalSize may be larger than the size asked for at allocation, so the result can carry
    // trailing bytes; callers cut it with GetArchivedStringSize.
    std::string bytes;
    if (!OpenClipboard(NULL))
        return bytes;
    HGLOBAL h = GetClipboardData(CPageClipboard::GetFormat());
    if (h != NULL)
    {
        bytes.assign(static_cast<const char*>(GlobalLock(h)), GlobalSize(h));
        GlobalUnlock(h);
    }
    CloseClipboard();
    return bytes;
}

class PaneClipboardTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The owner is a popup without WS_VISIBLE, so it never shows; it only supplies the window
        // that CopyPane and PastePane take.
        ASSERT_TRUE(m_owner.CreateEx(0, "STATIC", "owner", WS_POPUP, CRect(0, 0, 10, 10), NULL, 0));
        ovResetErrCode();
    }
    void TearDown() override
    {
        // The tests work on the session's real clipboard, so what one test leaves there would be
        // seen by the next.
        if (OpenClipboard(NULL))
        {
            EmptyClipboard();
            CloseClipboard();
        }
        m_owner.DestroyWindow();
    }
    // A cell that differs from a new one in its place, mode, group and settings.
    static void Customise(CPaneRecord& record)
    {
        record.m_rect = CRect(3, 4, 250, 180);
        record.m_nMode = 3;
        record.m_nSyncID = 2;
        // The cast yields NULL for modes that are not quote modes, and those are passed over. Each
        // title flag is flipped and each column raised by 2, relative to the current value, so
        // these settings differ from the defaults whatever the defaults are. The count makes sure
        // at least one mode was changed.
        int nQuote = 0;
        for (int m = 1; m < PANE_MODE_COUNT; ++m)
            if (CQuoteModeData* pQuote = DYNAMIC_DOWNCAST(CQuoteModeData, record.GetModeData(m)))
            {
                pQuote->SetShowTitle(!pQuote->GetShowTitle());
                pQuote->SetLockSymbol(1);
                pQuote->SetColumn(pQuote->GetColumn() + 2);
                ++nQuote;
            }
        EXPECT_GT(nQuote, 0);
        // The mode on screen has been set up, as in a cell that is shown.
        CModeData* pActive = record.GetActiveModeData();
        ASSERT_NE(nullptr, pActive);
        pActive->SetInit(1);
        pActive->Validate();
    }
    CWnd m_owner;
};

TEST_F(PaneClipboardTest, CopyThenPasteRestoresEveryModeKey)
{
    CPaneRecord source;
    Customise(source);
    const std::string expected = PaneXml(source);
    CPaneRecord fresh;
    // Without this difference a paste that did nothing would also pass the comparison below.
    ASSERT_NE(expected, PaneXml(fresh));

    ASSERT_TRUE(CPageClipboard().CopyPane(&source, &m_owner));
    EXPECT_EQ(0u, ovGetErrCode());
    // Registering a name again returns the same format number, so this pins the registered name
    // itself, which GetFormat alone would not show.
    ASSERT_TRUE(IsClipboardFormatAvailable(RegisterClipboardFormatA("OVK 1.0 Clip board Data")));
    EXPECT_TRUE(CPageClipboard().IsAvailable());

    // One archived string: its length prefix, then the Big5 "Page" text with all 14 modes.
    const std::string block = ClipboardBlock();
    const SIZE_T nSize = CPageClipboard::GetArchivedStringSize((const BYTE*)block.data(), block.size());
    ASSERT_GT(nSize, 0u);
    // An MFC archived string has a 1-byte length below 0xFF, else 0xFF and a 2-byte length, else
    // 0xFF 0xFF 0xFF and a 4-byte length. Text of 300 bytes starts FF 2C 01, so the prefix is 3.
    const size_t nPrefix = (BYTE)block[0] < 0xFF ? 1 : ((BYTE)block[1] == 0xFF && (BYTE)block[2] == 0xFF ? 7 : 3);
    const std::string text = block.substr(nPrefix, nSize - nPrefix);
    EXPECT_EQ(0u, text.find("<Page>")) << text.substr(0, 40);
    int nModes = 0;
    // The space in the pattern keeps closing tags out of the count.
    for (size_t at = text.find("<Mode "); at != std::string::npos; at = text.find("<Mode ", at + 1))
        ++nModes;
    EXPECT_EQ(PANE_MODE_COUNT - 1, nModes);

    CPaneRecord pasted;
    ASSERT_TRUE(CPageClipboard().PastePane(&pasted, &m_owner));
    EXPECT_EQ(0u, ovGetErrCode());
    EXPECT_EQ(expected, PaneXml(pasted));
    EXPECT_EQ(CRect(3, 4, 250, 180), pasted.m_rect);
    EXPECT_EQ(3, pasted.m_nMode);
    EXPECT_EQ(2, pasted.m_nSyncID);
    // The data stays for another paste.
    CPaneRecord again;
    EXPECT_TRUE(CPageClipboard().PastePane(&again, &m_owner));
    EXPECT_EQ(expected, PaneXml(again));
}

TEST_F(PaneClipboardTest, GarbageIsRefusedAndTheClipboardEmptied)
{
    // Well-formed content of 57 bytes, so the cases that put a too large length before it (0x4000
    // and 0x7FFFFFFF) can only be refused for the length. The later cases, from "not XML" on, have
    // correct lengths and fail on their content instead. Strings holding a zero byte are built
    // with an explicit size, since a plain literal would end there.
    const std::string page = "<Page><Param Rect='1,1,9,9' Mode='1' SyncID='-1'/></Page>";
    struct Case
    {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"length past the block", std::string("\xC8", 1) + "<Page/>"},
        {"word length past the block", std::string("\xFF\x00\x40", 3) + page},
        {"dword length past the block", std::string("\xFF\xFF\xFF\xFF\xFF\xFF\x7F", 7) + page},
        {"cut prefix", std::string("\xFF", 1)},
        {"wide string", std::string("\xFF\xFE\xFF\x02", 4) + "<\0P\0"},
        {"not XML", std::string(1, (char)11) + "hello world"},
        {"another root", std::string(1, (char)9) + "<Layout/>"},
        {"no Param", std::string(1, (char)7) + "<Page/>"},
        {"bad Rect", std::string(1, (char)39) + "<Page><Param Rect='a' Mode='1'/></Page>"},
    };
    for (const Case& c : cases)
    {
        // A refused paste empties the clipboard, so each case has to put its own block there.
        PutBlock(c.bytes);
        CPaneRecord target;
        // The target is customised so that a paste that reset it to defaults would show up as a
        // change too.
        Customise(target);
        const std::string before = PaneXml(target);
        ovResetErrCode();
        EXPECT_FALSE(CPageClipboard().PastePane(&target, &m_owner)) << c.what;
        EXPECT_EQ(OVK_ERR_MEMORY_DATA, ovGetErrCode()) << c.what;
        EXPECT_FALSE(IsClipboardFormatAvailable(CPageClipboard::GetFormat())) << c.what;
        EXPECT_EQ(before, PaneXml(target)) << c.what;
    }
}

TEST_F(PaneClipboardTest, WithoutTheFormatNothingHappens)
{
    PutBlock("plain text", CF_TEXT);
    EXPECT_FALSE(CPageClipboard().IsAvailable());
    CPaneRecord target;
    const std::string before = PaneXml(target);
    ovResetErrCode();
    EXPECT_FALSE(CPageClipboard().PastePane(&target, &m_owner));
    // A missing format is no error: the code stays 0 and the other data survives, unlike the
    // refusal of garbage.
    EXPECT_EQ(0u, ovGetErrCode());
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_EQ(before, PaneXml(target));
}

TEST_F(PaneClipboardTest, ArchivedStringSizeChecksTheBlock)
{
    // The wanted size is prefix plus length, or 0 for a refusal: 03 "abc" gives 1 + 3 = 4, and
    // bytes after the string are ignored. An empty string still counts its prefix and gives 1,
    // which keeps it apart from 0. With length FFFFFFFF, adding 7 in 32 bits would wrap to 6 and
    // seem to fit in 9 bytes. The literals are split because a hex escape would swallow a
    // following "abc".
    struct Case
    {
        std::string bytes;
        SIZE_T want;
    } cases[] = {
        {std::string("\x03" "abc", 4), 4},
        {std::string("\x03" "abcdef", 7), 4},
        {std::string("\x04" "abc", 4), 0},
        {std::string("\x00", 1), 1},
        {std::string("\xFF\x05\x00" "abcde", 8), 8},
        {std::string("\xFF\x06\x00" "abcde", 8), 0},
        {std::string("\xFF\xFF\xFF\x02\x00\x00\x00" "ab", 9), 9},
        {std::string("\xFF\xFF\xFF\xFF\xFF\xFF\xFF" "ab", 9), 0},
        {std::string("\xFF\xFF", 2), 0},
        {std::string(), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.want, CPageClipboard::GetArchivedStringSize((const BYTE*)c.bytes.data(), c.bytes.size())) << testing::PrintToString(c.bytes);
    EXPECT_EQ(0u, CPageClipboard::GetArchivedStringSize(NULL, 10));
}

} // namespace
