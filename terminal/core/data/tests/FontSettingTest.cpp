/*
 * Exercises a font setting, which turns a size, a text face, a digit face and a font kind from 0
 * to 2 into cached GDI fonts. Sizes move along a fixed ladder, and size zero defers to a default
 * chosen by screen width. Fonts handed out by the Get calls stay bound to the setting's slots and
 * are counted per binding, while the New calls give fonts the caller must delete. The screen
 * width, the manager's faces and the system default size are global, so every test that changes
 * one depends on it being put back afterwards.
 */
#include "FontSetting.h"
#include "SysParam.h"
#include "FontTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Records what an update handler did to one command.
class CRecordCmdUI : public CCmdUI
{
public:
    // Starts at -1 so that a command the handler never touched can be told from one it disabled,
    // which gives 0.
    explicit CRecordCmdUI(UINT nID) : m_nEnabled(-1) { m_nID = nID; }
    // Replaces the base version, which would act on a menu item or control that this object does
    // not have. Any non-zero flag is stored as 1, so the tests can compare exactly.
    void Enable(BOOL bOn) override { m_nEnabled = bOn ? 1 : 0; }
    int m_nEnabled;
};

class FontSettingTest : public testing::Test
{
protected:
    // Screen width and faces belong to the shared manager and outlive a test. Without this reset,
    // a width of 1280 or the face "Courier New" would leak into the next one.
    void TearDown() override
    {
        CFontMgr::SetScreenWidth(0);
        GetFontMgr().Init();
    }
};

TEST_F(FontSettingTest, SizeZeroTakesTheDefaultSizeAndCannotStep)
{
    // Screen width and the default size it selects: 1024 gives 15, so the fonts below must have
    // lfHeight -15. A negative lfHeight asks for character height rather than cell height.
    struct
    {
        int cx, nSize;
    } cases[] = {{800, 14}, {1024, 15}, {1280, 16}};
    for (const auto& c : cases)
    {
        CFontMgr::SetScreenWidth(c.cx);
        CFontSetting setting;
        EXPECT_EQ(setting.GetSize(), 0);
        EXPECT_FALSE(setting.CanEnlarge());
        EXPECT_FALSE(setting.CanShrink());
        // The step methods return 0 when the size did not change. Zero is no rung of the ladder,
        // so both directions refuse and the setting stays at zero.
        EXPECT_EQ(setting.Enlarge(), 0);
        EXPECT_EQ(setting.Shrink(), 0);
        EXPECT_EQ(setting.GetSize(), 0);
        for (int nKind = 0; nKind < 3; ++nKind)
        {
            EXPECT_EQ(LogFontOf(setting.GetFont(nKind)).lfHeight, -c.nSize) << c.cx;
            // Asking for a font one step larger or smaller also falls back to the plain default
            // size, because there is no rung to step from.
            EXPECT_EQ(LogFontOf(setting.GetFontAt(1, nKind)).lfHeight, -c.nSize) << c.cx;
            EXPECT_EQ(LogFontOf(setting.GetFontBelow(1, nKind)).lfHeight, -c.nSize) << c.cx;
            // The New calls pass ownership to the caller, so the entry is held by a smart pointer.
            std::unique_ptr<CFontEntry> pNew(setting.NewFontAt(1, nKind));
            EXPECT_EQ(LogFontOf(pNew.get()).lfHeight, -c.nSize) << c.cx;
        }
    }
}

TEST_F(FontSettingTest, EnlargeAndShrinkFollowTheLadder)
{
    // The ladder has no 17, so 16 grows to 18. 32 is the top and 10 the bottom, where one
    // direction stops. A size between rungs, such as 17, moves neither way.
    struct
    {
        int nSize;
        int nEnlarged, nEnlargeResult;
        int nShrunk, nShrinkResult;
    } cases[] = {{32, 32, 0, 30, 1}, {10, 11, 1, 10, 0}, {16, 18, 1, 15, 1}, {17, 17, 0, 17, 0}};
    for (const auto& c : cases)
    {
        // Two settings, so that the upward step does not change the starting size of the downward
        // one.
        CFontSetting up, down;
        up.SetSize(c.nSize);
        down.SetSize(c.nSize);
        // Asked before stepping, since the answer is about the current size: after 30 has grown to
        // 32 it would be no.
        EXPECT_EQ(up.CanEnlarge(), c.nEnlargeResult == 1) << c.nSize;
        EXPECT_EQ(down.CanShrink(), c.nShrinkResult == 1) << c.nSize;
        EXPECT_EQ(up.Enlarge(), c.nEnlargeResult) << c.nSize;
        EXPECT_EQ(up.GetSize(), c.nEnlarged);
        EXPECT_EQ(down.Shrink(), c.nShrinkResult) << c.nSize;
        EXPECT_EQ(down.GetSize(), c.nShrunk);
    }
}

TEST_F(FontSettingTest, UpdateHandlerEnablesLargerAndSmaller)
{
    // Command 6105 is enabled when the size can grow, 6106 when it can shrink. Other ids must be
    // left alone, which shows as the recorder's initial -1.
    struct
    {
        int nSize;
        UINT nID;
        int nEnabled;
    } cases[] = {{32, 6105, 0}, {32, 6106, 1}, {10, 6105, 1}, {10, 6106, 0},
                 {17, 6105, 0}, {17, 6106, 0}, {16, 6107, -1}, {16, 100, -1}};
    for (const auto& c : cases)
    {
        CFontSetting setting;
        setting.SetSize(c.nSize);
        CRecordCmdUI ui(c.nID);
        setting.OnUpdateFontSize(&ui);
        EXPECT_EQ(ui.m_nEnabled, c.nEnabled) << c.nSize << " " << c.nID;
    }
}

TEST_F(FontSettingTest, FontSizeCommandsStepOrTakeTheSystemDefault)
{
    CSysParam& param = GetSysParam();
    // TearDown does not restore this global, so the test puts it back itself. The checks in
    // between are EXPECTs, which carry on after a failure and so still reach the restoring line.
    const int nSaved = param.m_nDefaultFont;
    param.m_nDefaultFont = 20;
    // 6105 steps up and 6106 down; any other id tried here, even 100, takes the system default.
    // The result tells whether the size changed: 12 becomes 20 and gives 1, while 20 stays 20 and
    // gives 0.
    struct
    {
        int nSize;
        UINT nID;
        int nResult, nAfter;
    } cases[] = {{16, 6105, 1, 18}, {32, 6105, 0, 32}, {16, 6106, 1, 15}, {10, 6106, 0, 10},
                 {12, 6107, 1, 20}, {12, 100, 1, 20},  {20, 6107, 0, 20}};
    for (const auto& c : cases)
    {
        CFontSetting setting;
        setting.SetSize(c.nSize);
        EXPECT_EQ(setting.OnFontSize(c.nID), c.nResult) << c.nSize << " " << c.nID;
        EXPECT_EQ(setting.GetSize(), c.nAfter) << c.nSize << " " << c.nID;
    }
    param.m_nDefaultFont = nSaved;
}

TEST_F(FontSettingTest, ResetSizeTakesTheSystemDefault)
{
    CSysParam& param = GetSysParam();
    int nSaved = param.m_nDefaultFont;
    param.m_nDefaultFont = 20;
    CFontSetting setting;
    setting.SetSize(12);
    EXPECT_EQ(setting.ResetSize(), 1);
    EXPECT_EQ(setting.GetSize(), 20);
    // The size is already 20, so a second reset changes nothing and reports 0.
    EXPECT_EQ(setting.ResetSize(), 0);
    param.m_nDefaultFont = nSaved;
}

TEST_F(FontSettingTest, BuiltInFacesIgnoreTheSettingsAndTheManagersFaces)
{
    CFontSetting own;
    own.SetSize(16);
    own.SetTextFace("Arial");
    own.SetDigitFace("Tahoma");
    CFontSetting plain;
    plain.SetSize(16);
    // The system settings change the manager's faces after the slots were filled.
    EXPECT_STREQ(LogFontOf(own.GetFont(0, TRUE)).lfFaceName, "新細明體");
    // Changed only after slot 0 was filled, so the next checks would notice a built-in face that
    // followed the manager.
    GetFontMgr().SetTextFace("Courier New");
    GetFontMgr().SetDigitFace("Times New Roman");

    EXPECT_STREQ(LogFontOf(own.GetFont(0, TRUE)).lfFaceName, "新細明體");
    EXPECT_STREQ(LogFontOf(own.GetFont(1, TRUE)).lfFaceName, "Verdana");
    // Kinds 1 and 2 both use the digit face, here the built-in one; kind 0 uses the text face.
    EXPECT_STREQ(LogFontOf(own.GetFontAt(1, 2, TRUE)).lfFaceName, "Verdana");
    // The same slot served the built-in face a moment ago. The face is part of what a slot is
    // matched on, so asking without the flag must not return the remembered font.
    EXPECT_STREQ(LogFontOf(own.GetFont(0, FALSE)).lfFaceName, "Arial");
    EXPECT_STREQ(LogFontOf(own.GetFontBelow(1, 1, FALSE)).lfFaceName, "Tahoma");
    // Empty faces take the manager's.
    EXPECT_STREQ(LogFontOf(plain.GetFont(0)).lfFaceName, "Courier New");
    EXPECT_STREQ(LogFontOf(plain.GetFont(2)).lfFaceName, "Times New Roman");
    std::unique_ptr<CFontEntry> pNew(own.NewFont(0, TRUE));
    EXPECT_STREQ(LogFontOf(pNew.get()).lfFaceName, "新細明體");
}

TEST_F(FontSettingTest, SlotsRememberTheLastFonts)
{
    CFontSetting setting;
    setting.SetSize(16);
    setting.SetDigitFace("Tahoma");
    CFontEntry* pText = setting.GetFont(0);
    ASSERT_NE(pText, nullptr);
    EXPECT_EQ(setting.GetFont(0), pText);
    EXPECT_EQ(setting.GetSlot(0).GetEntry(), pText);
    // Two requests with equal size and face leave one binding, because the second is answered from
    // the slot.
    EXPECT_EQ(pText->GetUseCount(), 1);

    // Stepped fonts go to slots 3 + kind and 6 + kind.
    CFontEntry* pLarger = setting.GetFontAt(1, 1);
    CFontEntry* pSmaller = setting.GetFontBelow(1, 2);
    // Kind 1 one step larger is slot 3 + 1 = 4, and kind 2 one step smaller is slot 6 + 2 = 8.
    EXPECT_EQ(setting.GetSlot(4).GetEntry(), pLarger);
    EXPECT_EQ(setting.GetSlot(8).GetEntry(), pSmaller);
    EXPECT_EQ(LogFontOf(pLarger).lfHeight, -18);
    EXPECT_EQ(LogFontOf(pSmaller).lfHeight, -15);
    EXPECT_STREQ(LogFontOf(pSmaller).lfFaceName, "Tahoma");

    // A copy binds the same entries once more; a size change rebinds.
    {
        CFontSetting copy(setting);
        EXPECT_EQ(copy.GetSize(), 16);
        EXPECT_EQ(copy.GetDigitFace(), "Tahoma");
        EXPECT_EQ(copy.GetFont(0), pText);
        EXPECT_EQ(pText->GetUseCount(), 2);
        copy.SetSize(20);
        CFontEntry* p20 = copy.GetFont(0);
        EXPECT_NE(p20, pText);
        EXPECT_EQ(LogFontOf(p20).lfHeight, -20);
        // Once the copy has moved to size 20 its slot lets go of the 16 font, leaving only the
        // original's binding.
        EXPECT_EQ(pText->GetUseCount(), 1);
    }
    EXPECT_EQ(pText->GetUseCount(), 1);
    CFontSetting assigned;
    // Assignment binds the entries just as copy construction does, and this object lives to the
    // end of the test, so the count stays at 2.
    assigned = setting;
    EXPECT_EQ(pText->GetUseCount(), 2);
    EXPECT_EQ(assigned.GetSlot(4).GetEntry(), pLarger);

    // Caller-owned fonts touch no slot and are not cached.
    std::unique_ptr<CFontEntry> pNew(setting.NewFontBelow(1, 0));
    ASSERT_NE(pNew, nullptr);
    EXPECT_FALSE(GetFontMgr().IsCached(pNew.get()));
    EXPECT_EQ(LogFontOf(pNew.get()).lfHeight, -15);
    // Slot 6 is where GetFontBelow would have put a smaller text font; the New call must leave it
    // empty.
    EXPECT_EQ(setting.GetSlot(6).GetEntry(), nullptr);
}

// A kind outside 0..2 is a text font of the manager's face and binds no slot.
TEST_F(FontSettingTest, OtherKindsAreTextFontsWithoutSlots)
{
    CFontSetting setting;
    setting.SetSize(16);
    setting.SetTextFace("Arial");
    // These values would hit real slots if used unchecked: 3 is the slot of the larger text font,
    // and -1 added to 3 gives slot 2.
    for (int nKind : {3, 9, -1})
    {
        CFontEntry* pEntry = setting.GetFont(nKind);
        ASSERT_NE(pEntry, nullptr);
        LOGFONTA lf = LogFontOf(pEntry);
        EXPECT_EQ(lf.lfHeight, -16);
        EXPECT_EQ(lf.lfWeight, FW_NORMAL);
        // The setting's own "Arial" is not used for such kinds.
        EXPECT_STREQ(lf.lfFaceName, (LPCTSTR)GetFontMgr().GetTextFace());
        ASSERT_NE(setting.GetFontAt(1, nKind), nullptr);
        ASSERT_NE(setting.GetFontBelow(1, nKind), nullptr);
    }
    for (int i = 0; i < CFontSetting::SlotCount; ++i)
        EXPECT_EQ(setting.GetSlot(i).GetEntry(), nullptr) << i;
}

} // namespace

namespace {

// A copy takes size, faces and the slots' fonts: the same cached entries, not new ones.
TEST_F(FontSettingTest, CopyTakesSizeFacesAndSharesTheSlotFonts)
{
    CFontSetting a;
    a.SetSize(16);
    a.SetTextFace("細明體");
    a.SetDigitFace("Arial");
    CFontEntry* pText = a.GetFont(0);
    CFontEntry* pLarger = a.GetFontAt(1, 1);
    ASSERT_NE(pText, nullptr);
    CFontSetting b;
    // A different size beforehand shows that assignment overwrites what the target held.
    b.SetSize(12);
    b = a;
    EXPECT_EQ(b.GetSize(), 16);
    EXPECT_STREQ(b.GetTextFace(), "細明體");
    EXPECT_STREQ(b.GetDigitFace(), "Arial");
    // Empty slots are compared too: only slots 0 and 4 were filled, and the others must match as
    // well.
    for (int i = 0; i < CFontSetting::SlotCount; ++i)
    {
        EXPECT_EQ(b.GetSlot(i).GetEntry(), a.GetSlot(i).GetEntry()) << i;
        EXPECT_EQ(b.GetSlot(i).GetKind(), a.GetSlot(i).GetKind()) << i;
        EXPECT_EQ(b.GetSlot(i).GetSize(), a.GetSlot(i).GetSize()) << i;
        EXPECT_STREQ(b.GetSlot(i).GetFace(), a.GetSlot(i).GetFace()) << i;
    }
    // the copy hands out the very fonts the original's slots hold
    EXPECT_EQ(b.GetFont(0), pText);
    EXPECT_EQ(b.GetFontAt(1, 1), pLarger);
    // self-assignment keeps everything
    CFontSetting& self = b;
    // An assignment that released its own slots before reading the source would lose the fonts
    // here.
    b = self;
    EXPECT_EQ(b.GetSize(), 16);
    EXPECT_EQ(b.GetSlot(0).GetEntry(), pText);
    // the copy outlives the original's bindings
    {
        CFontSetting c(a);
        EXPECT_EQ(c.GetFont(0), pText);
    }
    // The inner copy is gone by now. Its destruction may release only its own bindings, so the
    // original still returns the same entry.
    EXPECT_EQ(a.GetFont(0), pText);
}

} // namespace
