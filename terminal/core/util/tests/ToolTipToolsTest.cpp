/*
 * Checks adding and removing tooltip tools on a real tooltip control, and the copying of tip text
 * into fixed buffers. The fixture builds a hidden parent with two children and a tooltip, then
 * queries the control by message to see what was registered. The text tests need no window; they
 * check that a copy is always terminated and never ends on half of a double-byte character.
 */
#include "ToolTipTools.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

class ToolTipToolsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Registers the common control classes; the tooltip window cannot be created before that.
        INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_WIN95_CLASSES};
        ::InitCommonControlsEx(&icc);
        m_hParent = ::CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 200, 100, NULL, NULL, NULL, NULL);
        m_hChild = ::CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 50, 20, m_hParent, NULL, NULL, NULL);
        m_hOther = ::CreateWindowExA(0, "STATIC", "", WS_CHILD, 60, 0, 50, 20, m_hParent, NULL, NULL, NULL);
        m_hTip = ::CreateWindowExA(0, TOOLTIPS_CLASSA, "", WS_POPUP, 0, 0, 0, 0, m_hParent, NULL, NULL, NULL);
        ASSERT_NE(m_hTip, (HWND)NULL);
    }
    void TearDown() override
    {
        ::DestroyWindow(m_hTip);
        ::DestroyWindow(m_hParent);
    }
    // Asks the control itself, so the tests do not rely on the helpers' own return values.
    int Count() const { return (int)::SendMessageA(m_hTip, TTM_GETTOOLCOUNT, 0, 0); }
    // The tool at index n.
    TOOLINFOA Tool(int n, char* buf)
    {
        TOOLINFOA ti;
        memset(&ti, 0, sizeof(ti));
        ti.cbSize = sizeof(ti);
        // The control copies the tool's text into this buffer, so it must be large enough for the
        // longest tip used.
        ti.lpszText = buf;
        ::SendMessageA(m_hTip, TTM_ENUMTOOLSA, n, (LPARAM)&ti);
        return ti;
    }

    HWND m_hParent = NULL, m_hChild = NULL, m_hOther = NULL, m_hTip = NULL;
};

TEST_F(ToolTipToolsTest, WindowAndRectangleToolsWithThePlatformRecordSize)
{
    // The 32-bit record is 44 bytes; this program sends its own platform's size.
    EXPECT_GT(sizeof(TOOLINFOA), sizeof(void*) == 8 ? 44u : 0u);
    ASSERT_TRUE(AddWindowTool(m_hTip, m_hChild, "child"));
    RECT rc = {1, 2, 30, 40};
    ASSERT_TRUE(AddRectTool(m_hTip, m_hOther, "rect", rc, 7));
    ASSERT_EQ(Count(), 2);

    char buf[80] = "";
    TOOLINFOA a = Tool(0, buf);
    // A window tool is identified by the child's handle in uId, with the parent in hwnd. A
    // rectangle tool instead has its own window in hwnd and the caller's number in uId.
    EXPECT_EQ(a.uFlags & (TTF_IDISHWND | TTF_SUBCLASS), (UINT)(TTF_IDISHWND | TTF_SUBCLASS));
    EXPECT_EQ(a.hwnd, m_hParent);
    EXPECT_EQ(a.uId, (UINT_PTR)m_hChild);
    EXPECT_STREQ(buf, "child");
    TOOLINFOA b = Tool(1, buf);
    EXPECT_EQ(b.uFlags & (TTF_IDISHWND | TTF_SUBCLASS), (UINT)TTF_SUBCLASS);
    EXPECT_EQ(b.hwnd, m_hOther);
    EXPECT_EQ(b.uId, 7u);
    EXPECT_EQ(b.rect.left, 1);
    EXPECT_EQ(b.rect.bottom, 40);

    EXPECT_FALSE(AddWindowTool(NULL, m_hChild, "x"));
    EXPECT_FALSE(AddRectTool(m_hTip, NULL, "x", rc, 1));
}

TEST_F(ToolTipToolsTest, RemoveToolLeavesOtherWindowsTools)
{
    RECT rc = {0, 0, 10, 10};
    ASSERT_TRUE(AddRectTool(m_hTip, m_hChild, "a", rc, 1));
    // The same id 1 as the tool above, but in another window: a tool is known by window and id
    // together.
    ASSERT_TRUE(AddRectTool(m_hTip, m_hOther, "b", rc, 1));
    ASSERT_TRUE(AddRectTool(m_hTip, m_hOther, "c", rc, 2));
    ASSERT_EQ(Count(), 3);
    // Returns (the count no longer falls) with the other window's tools in place.
    EXPECT_TRUE(RemoveTool(m_hTip, m_hChild, 1));
    EXPECT_EQ(Count(), 2);
    // Removing an absent tool still returns TRUE and must leave the count at 2.
    EXPECT_TRUE(RemoveTool(m_hTip, m_hChild, 1));
    EXPECT_EQ(Count(), 2);
    EXPECT_TRUE(RemoveTool(m_hTip, m_hOther, 2));
    EXPECT_EQ(Count(), 1);
    EXPECT_TRUE(RemoveTool(m_hTip, m_hOther, 1));
    EXPECT_EQ(Count(), 0);
    EXPECT_TRUE(RemoveTool(m_hTip, m_hOther, 1));
    EXPECT_TRUE(RemoveTool(NULL, m_hOther, 1));
}

} // namespace

namespace {

// One copy to try; buffer is the size in bytes including the closing null.
struct CutCase
{
    const char* text;
    size_t buffer;
    const char* expected;
};

TEST(ToolTipText, CutToTheBufferNeverInsideABig5Character)
{
    const std::string longText(100, 'a');
    // An 80-byte buffer holds 79 characters and the null.
    const std::string cut79(79, 'a');
    // 78 ASCII bytes then a Big5 character: the character would end at byte 80
    const std::string bs78(78, 'b');
    // The lead byte would fit at offset 78, but its second byte would take offset 79, which the
    // null needs. The whole character is dropped, leaving 78 bytes.
    const std::string straddle = bs78 + "\xB3\x73" + "c";
    // The table keeps raw pointers into the strings above, so those must outlive the loop.
    const CutCase cases[] = {
        {"連線狀態：登入成功", 80, "連線狀態：登入成功"},
        {longText.c_str(), 80, cut79.c_str()},
        {straddle.c_str(), 80, bs78.c_str()},
        {"\xB3\x73\xBD\x75", 4, "\xB3\x73"},   // 3 bytes room: one character
        {"ab", 1, ""},
        {nullptr, 80, ""},
    };
    for (const CutCase& c : cases)
    {
        char buf[128];
        // Filled with 'x' so that a missing terminator shows up in the comparison.
        memset(buf, 'x', sizeof(buf));
        size_t n = CopyToolTipText(c.text, buf, c.buffer);
        EXPECT_STREQ(buf, c.expected);
        EXPECT_EQ(n, strlen(c.expected));
        // Strictly less, because the null always takes one place.
        EXPECT_LT(n, c.buffer);
    }
    EXPECT_EQ(CopyToolTipText("x", nullptr, 80), 0u);
}

TEST(ToolTipText, WideCopyConvertsBig5AndCutsToTheBuffer)
{
    WCHAR buf[80];
    // Big5 converts to two characters; the wide buffer counts characters, not bytes.
    EXPECT_EQ(CopyToolTipTextW("\xB3\x73\xBD\x75", buf, 80), 2u);
    EXPECT_EQ(buf[0], (WCHAR)0x9023);   // 連
    EXPECT_EQ(buf[2], L'\0');
    const std::string longText(100, 'a');
    EXPECT_EQ(CopyToolTipTextW(longText.c_str(), buf, 80), 79u);
    // Index 78 is the last of the 79 characters copied, and the null fills the final place.
    EXPECT_EQ(buf[78], L'a');
    EXPECT_EQ(buf[79], L'\0');
    // Spoils the first character so that the null text must really clear the buffer.
    buf[0] = L'x';
    EXPECT_EQ(CopyToolTipTextW(nullptr, buf, 80), 0u);
    EXPECT_EQ(buf[0], L'\0');
    EXPECT_EQ(CopyToolTipTextW("x", nullptr, 80), 0u);
}

} // namespace
