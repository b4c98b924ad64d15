/*
 * Checks a cache of GDI fonts from the choice of a size to the end of a font's life. A request is
 * resolved to a face, a size and a weight, which together form the key under which an entry is
 * shared. The cache drops its oldest entry once it holds 50, unless a CFontRef slot is bound to
 * that entry; a bound entry outlives both Clear and the manager. The screen width used for the
 * default size is shared by the managers, and the last test changes the global manager, so both
 * are put back afterwards.
 */
#include "FontMgr.h"
#include "FontRef.h"
#include "FontTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdlib.h>
#include <string>

namespace {

// GetObjectType gives 0 for a deleted handle. The tests save the handle first, because the entry
// that owned it may be gone by the time of the check.
BOOL IsLiveFont(HFONT hFont)
{
    return GetObjectType(hFont) == OBJ_FONT;
}

class FontMgrTest : public testing::Test
{
protected:
    // A width of 0 returns to the real screen. TearDown also runs when an ASSERT ends a test
    // early.
    void TearDown() override { CFontMgr::SetScreenWidth(0); }
};

TEST_F(FontMgrTest, SizeLadder)
{
    EXPECT_EQ(CFontMgr::GetMinSize(), 10);
    EXPECT_EQ(CFontMgr::GetMidSize(), 20);
    EXPECT_EQ(CFontMgr::GetMaxSize(), 32);
    // Sizes go up by 1 as far as 16 and by 2 from there, so 17 is not a size and has index -1.
    const int ladder[] = {10, 11, 12, 13, 14, 15, 16, 18, 20, 22, 24, 26, 28, 30, 32};
    for (int i = 0; i < 15; ++i)
        EXPECT_EQ(CFontMgr::IndexOfSize(ladder[i]), i);
    EXPECT_EQ(CFontMgr::IndexOfSize(17), -1);
    EXPECT_EQ(CFontMgr::IndexOfSize(0), -1);

    struct
    {
        // Steps count places on the ladder, not points: 16 is at index 6, three steps up is index
        // 9, which is 22. Results stop at 10 and 32 even for huge step counts, and a size that is
        // not on the ladder gives 0.
        int nSize, nSteps, nExpected;
    } steps[] = {{16, 3, 22},  {30, 5, 32},  {11, -4, 10}, {17, 1, 0},         {0, 1, 0},
                 {-3, 1, 0},   {20, 0, 20},  {10, -1, 10}, {32, 1, 32},        {10, 0x7fffffff, 32},
                 {32, -0x7fffffff, 10}};
    for (const auto& c : steps)
        EXPECT_EQ(CFontMgr::StepSize(c.nSize, c.nSteps), c.nExpected) << c.nSize << " by " << c.nSteps;

    // At the ends NextSize gives 0 where StepSize would stay on the last size, so 0 here means
    // that there is no further size.
    struct
    {
        int nSize;
        BOOL bUp;
        BOOL bCan;
        int nNext;
    } next[] = {{10, TRUE, TRUE, 11},  {10, FALSE, FALSE, 0}, {32, TRUE, FALSE, 0}, {32, FALSE, TRUE, 30},
                {16, TRUE, TRUE, 18},  {18, FALSE, TRUE, 16}, {17, TRUE, FALSE, 0}, {0, FALSE, FALSE, 0}};
    for (const auto& c : next)
    {
        EXPECT_EQ(CFontMgr::CanStep(c.nSize, c.bUp), c.bCan) << c.nSize;
        EXPECT_EQ(CFontMgr::NextSize(c.nSize, c.bUp), c.nNext) << c.nSize;
    }
}

TEST_F(FontMgrTest, DefaultSizeByScreenWidth)
{
    struct
    {
        // 1024 itself is a case of its own: below it the size is 14, above it 16.
        int cx, nSize;
    } cases[] = {{800, 14}, {1023, 14}, {1024, 15}, {1025, 16}, {1280, 16}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(CFontMgr::DefaultSizeForWidth(c.cx), c.nSize);
        CFontMgr::SetScreenWidth(c.cx);
        EXPECT_EQ(CFontMgr::GetDefaultSize(), c.nSize);
        // A request without a size comes at the default size.
        CFontMgr mgr;
        CFontEntry* pEntry = NULL;
        ASSERT_EQ(mgr.GetTextFont(0, &pEntry), 1);
        // A negative lfHeight asks GDI for the character height without the internal leading; a
        // positive one would mean the cell height.
        EXPECT_EQ(LogFontOf(pEntry).lfHeight, -c.nSize);
    }
    // Back to the system's width, whatever that is on the machine running the test.
    CFontMgr::SetScreenWidth(0);
    EXPECT_EQ(CFontMgr::GetDefaultSize(), CFontMgr::DefaultSizeForWidth(GetSystemMetrics(SM_CXSCREEN)));
}

TEST_F(FontMgrTest, InitSetsBuiltInFacesAndFaceNames)
{
    CFontMgr mgr;
    mgr.SetTextFace("Arial");
    mgr.SetDigitFace("Tahoma");
    EXPECT_STREQ((LPCTSTR)mgr.GetTextFace(), "Arial");
    // Init replaces faces set before it, so a caller's own faces have to be set afterwards.
    EXPECT_EQ(mgr.Init(), 1);
    EXPECT_STREQ((LPCTSTR)mgr.GetTextFace(), "新細明體");
    EXPECT_STREQ((LPCTSTR)mgr.GetDigitFace(), "Verdana");

    // Empty names change nothing.
    mgr.SetTextFace("");
    mgr.SetDigitFace(NULL);
    EXPECT_STREQ((LPCTSTR)mgr.GetTextFace(), "新細明體");
    EXPECT_STREQ((LPCTSTR)mgr.GetDigitFace(), "Verdana");

    const CMapStringToString& names = mgr.GetFaceNames();
    EXPECT_GT(names.GetCount(), 0);
    for (POSITION pos = names.GetStartPosition(); pos != NULL;)
    {
        CString strKey, strValue;
        names.GetNextAssoc(pos, strKey, strValue);
        // The map serves as a set, with the name as both key and value.
        EXPECT_EQ(strKey, strValue);
        // Windows lists the vertical variants of East Asian fonts under names starting with "@";
        // they are left out.
        EXPECT_NE(strKey.Left(1), "@");
    }
}

// Face, height and weight of each kind; the key names face, size and weight.
TEST_F(FontMgrTest, RequestsResolveFaceSizeAndWeight)
{
    CFontMgr mgr;
    mgr.SetTextFace("Arial");
    mgr.SetDigitFace("Tahoma");
    // An empty face is filled in by kind: 1 and 2 take the digit face, the others tried here, 7
    // and -1 included, take the text face. Digit fonts are bold even at size 10, while text is
    // normal at 16 and bold at 18.
    struct
    {
        int nKind;
        const char* pszFace;
        int nSize;
        const char* pszExpectedFace;
        LONG lWeight;
    } cases[] = {{0, "", 16, "Arial", FW_NORMAL},         {0, "", 18, "Arial", FW_BOLD},
                 {1, "", 12, "Tahoma", FW_BOLD},          {1, "", 10, "Tahoma", FW_BOLD},
                 {2, "", 10, "Tahoma", FW_BOLD},          {0, "Courier New", 12, "Courier New", FW_NORMAL},
                 {7, "", 16, "Arial", FW_NORMAL},         {-1, "", 20, "Arial", FW_BOLD}};
    for (const auto& c : cases)
    {
        CFontEntry* pEntry = NULL;
        ASSERT_EQ(mgr.GetFont(c.nKind, c.pszFace, c.nSize, &pEntry), 1);
        LOGFONTA lf = LogFontOf(pEntry);
        EXPECT_EQ(lf.lfHeight, -c.nSize) << c.nKind;
        EXPECT_EQ(lf.lfWeight, c.lWeight) << c.nKind << " " << c.nSize;
        EXPECT_STREQ(lf.lfFaceName, c.pszExpectedFace);
        CString strKey;
        // Built from the resolved values, not the requested ones: kind 0 with no face at 16 gives
        // "Arial,16,0", where the last number is 1 for bold.
        strKey.Format("%s,%d,%d", c.pszExpectedFace, c.nSize, c.lWeight == FW_BOLD ? 1 : 0);
        EXPECT_EQ(pEntry->GetKey(), strKey);
    }

    // A long face is cut to 31 bytes.
    CFontEntry* pLong = NULL;
    // LOGFONT has room for 32 bytes with the final zero.
    ASSERT_EQ(mgr.GetFont(0, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789", 12, &pLong), 1);
    EXPECT_STREQ(LogFontOf(pLong).lfFaceName, "ABCDEFGHIJKLMNOPQRSTUVWXYZ01234");

    EXPECT_EQ(mgr.GetFont(0, "", 12, NULL), 0);
    EXPECT_EQ(mgr.NewFont(0, "", 12, NULL), 0);
}

TEST_F(FontMgrTest, CachedEntriesAreSharedNewFontsAreNot)
{
    CFontMgr mgr;
    CFontEntry* pFirst = NULL;
    CFontEntry* pAgain = NULL;
    ASSERT_EQ(mgr.GetFont(1, "", 14, &pFirst), 1);
    // Naming the digit face outright resolves to the same key as leaving it empty, so the same
    // entry comes back and the cache does not grow.
    ASSERT_EQ(mgr.GetFont(1, "Verdana", 14, &pAgain), 1);
    EXPECT_EQ(pFirst, pAgain);
    EXPECT_EQ(mgr.GetCacheCount(), 1);

    CFontEntry* pNew = NULL;
    // NewFont leaves the cache alone and hands over an entry with an empty key that belongs to the
    // caller, who deletes it and its font with it.
    ASSERT_EQ(mgr.NewFont(1, "", 14, &pNew), 1);
    ASSERT_NE(pNew, nullptr);
    EXPECT_NE(pNew, pFirst);
    EXPECT_FALSE(mgr.IsCached(pNew));
    EXPECT_EQ(mgr.GetCacheCount(), 1);
    EXPECT_EQ(LogFontOf(pNew).lfHeight, -14);
    EXPECT_EQ(pNew->GetKey(), "");
    HFONT hNew = pNew->GetSafeHandle();
    delete pNew;
    EXPECT_FALSE(IsLiveFont(hNew));

    // Read before Clear, which deletes the unbound entry.
    HFONT hFirst = pFirst->GetSafeHandle();
    mgr.Clear();
    EXPECT_EQ(mgr.GetCacheCount(), 0);
    EXPECT_FALSE(IsLiveFont(hFirst));
}

TEST_F(FontMgrTest, FiftyFirstFontDropsTheOldestUnlessASlotHoldsIt)
{
    CFontMgr mgr;
    CFontEntry* entries[52] = {};
    for (int i = 0; i < 50; ++i)
    {
        CString strFace;
        // Different faces give different keys, so these requests fill the cache with 50 separate
        // entries.
        strFace.Format("Face%d", i);
        ASSERT_EQ(mgr.GetFont(0, strFace, 12, &entries[i]), 1);
    }
    EXPECT_EQ(mgr.GetCacheCount(), 50);
    HFONT hOldest = entries[0]->GetSafeHandle();
    // The 51st entry pushes out entry 0, the oldest, and the count stays at 50.
    ASSERT_EQ(mgr.GetFont(0, "Face50", 12, &entries[50]), 1);
    EXPECT_EQ(mgr.GetCacheCount(), 50);
    EXPECT_FALSE(mgr.IsCached(entries[0]));
    EXPECT_FALSE(IsLiveFont(hOldest));

    // Entry 1 is now the oldest; bound to a slot it goes back to the head and survives.
    CFontRef slot;
    slot.Bind(entries[1], 0, "Face1", 12);
    // One creation examines only one old entry. That is entry 1, which is bound and therefore
    // moved to the head, so nothing is dropped and the count goes to 51.
    ASSERT_EQ(mgr.GetFont(0, "Face51", 12, &entries[51]), 1);
    EXPECT_EQ(mgr.GetCacheCount(), 51);
    EXPECT_TRUE(mgr.IsCached(entries[1]));
    EXPECT_TRUE(IsLiveFont(entries[1]->GetSafeHandle()));
    // The next creation examines entry 2, which no slot holds.
    HFONT hSecond = entries[2]->GetSafeHandle();
    CFontEntry* pNext = NULL;
    ASSERT_EQ(mgr.GetFont(0, "Face52", 12, &pNext), 1);
    // One dropped, one added: the cache stays at 51 and does not shrink back to 50 here.
    EXPECT_EQ(mgr.GetCacheCount(), 51);
    EXPECT_FALSE(IsLiveFont(hSecond));
    EXPECT_TRUE(mgr.IsCached(entries[1]));
    // A cached entry is found again under its key.
    CFontEntry* pFound = NULL;
    ASSERT_EQ(mgr.GetFont(0, "Face1", 12, &pFound), 1);
    EXPECT_EQ(pFound, entries[1]);
    slot.Release();
}

// Clearing the cache while a slot holds an entry keeps that entry alive until the slot lets go.
TEST_F(FontMgrTest, ClearLeavesBoundEntriesToTheirSlots)
{
    // Held by pointer so that the manager can be destroyed in the middle of the test, while the
    // slots still exist.
    auto mgr = std::make_unique<CFontMgr>();
    CFontEntry* pBound = NULL;
    CFontEntry* pFree = NULL;
    ASSERT_EQ(mgr->GetFont(0, "", 12, &pBound), 1);
    ASSERT_EQ(mgr->GetFont(0, "", 13, &pFree), 1);
    HFONT hBound = pBound->GetSafeHandle();
    HFONT hFree = pFree->GetSafeHandle();
    CFontRef slot;
    slot.Bind(pBound, 0, "", 12);
    // Copying a slot adds a use of its own, so both have to let go before the entry can die.
    CFontRef copy(slot);
    EXPECT_EQ(pBound->GetUseCount(), 2);

    mgr->Clear();
    EXPECT_EQ(mgr->GetCacheCount(), 0);
    EXPECT_FALSE(IsLiveFont(hFree));
    EXPECT_TRUE(IsLiveFont(hBound));
    // The slot finds its entry by the request it was bound with and does not need the cache for
    // it.
    EXPECT_EQ(slot.Match(0, "", 12), pBound);

    // The manager going away does not touch the entry either.
    mgr.reset();
    copy.Release();
    EXPECT_TRUE(IsLiveFont(hBound));
    // The last use ends here. With the manager gone, this release is what deletes the font.
    slot.Release();
    EXPECT_FALSE(IsLiveFont(hBound));
}

TEST_F(FontMgrTest, MetricsAndExtents)
{
    CFontMgr mgr;
    CFontEntry* pEntry = NULL;
    ASSERT_EQ(mgr.GetFont(1, "", 20, &pEntry), 1);
    EXPECT_GT(pEntry->GetHeight(), 0);
    EXPECT_GT(pEntry->GetDigitWidth(), 0);
    EXPECT_GT(pEntry->GetLetterWidth(), 0);
    EXPECT_GT(pEntry->GetDoubleByteWidth(), 0);
    ASSERT_NE(pEntry->GetFont(), nullptr);

    // Metrics as the entry's rules give them, measured independently here.
    HDC hDC = GetDC(NULL);
    HGDIOBJ hOld = SelectObject(hDC, pEntry->GetSafeHandle());
    TEXTMETRICA tm = {};
    GetTextMetricsA(hDC, &tm);
    SIZE size = {};
    // Eight letters are measured together and the average is rounded up: a width of 50 gives (50 +
    // 7) / 8 = 7.
    GetTextExtentPoint32A(hDC, "MMMMWWWW", 8, &size);
    int nWidest = 0;
    for (char c = '0'; c <= '9'; ++c)
    {
        SIZE digits = {};
        std::string s(8, c);
        GetTextExtentPoint32A(hDC, s.c_str(), 8, &digits);
        // The widest digit counts, so that a column sized by it fits any number of that many
        // digits.
        nWidest = digits.cx > nWidest ? digits.cx : nWidest;
    }
    SIZE wide = {};
    // Four double-byte characters make up the 8 bytes, so the width is per byte and a full
    // character takes two of them.
    GetTextExtentPoint32A(hDC, "諾萬資訊", 8, &wide);
    // The old font goes back in before the DC is released, so the entry's font is no longer
    // selected when the entry deletes it.
    SelectObject(hDC, hOld);
    ReleaseDC(NULL, hDC);
    EXPECT_EQ(pEntry->GetHeight(), abs(tm.tmHeight));
    EXPECT_EQ(pEntry->GetLetterWidth(), (size.cx + 7) / 8);
    EXPECT_EQ(pEntry->GetDigitWidth(), (nWidest + 7) / 8);
    EXPECT_EQ(pEntry->GetDoubleByteWidth(), (wide.cx + 7) / 8);

    // Extents: measured once, then from the cache whatever the DC.
    CSize measured = pEntry->MeasureText(NULL, "12345.67");
    EXPECT_GT(measured.cx, 0);
    // This call has to come before the one with the DC that cannot measure, since it leaves the
    // extent in the cache.
    EXPECT_EQ(pEntry->GetTextExtent(NULL, "12345.67"), measured);
    // A CDC with no device context attached: measuring with it gives 0, which shows that the next
    // result can only come from the cache.
    CDC noAttrib;
    EXPECT_EQ(pEntry->MeasureText(&noAttrib, "12345.67"), CSize(0, 0));
    EXPECT_EQ(pEntry->GetTextExtent(&noAttrib, "12345.67"), measured);

    // An entry without a font measures nothing.
    CFontEntry empty;
    EXPECT_EQ(empty.GetFont(), nullptr);
    EXPECT_EQ(empty.MeasureText(NULL, "x"), CSize(0, 0));
    EXPECT_EQ(empty.GetTextExtent(NULL, "x"), CSize(0, 0));
}

} // namespace

// A given face map stands for the installed faces until NULL reads them again.
TEST(FontMgrFaces, AGivenFaceMapReplacesTheInstalledFacesUntilTheyAreReadAgain)
{
    CFontMgr& mgr = GetFontMgr();
    // Reads the installed faces first, so that the counts below do not depend on what an earlier
    // test left in the global manager.
    mgr.SetFaceNames(NULL);
    const INT_PTR nInstalled = mgr.GetFaceNames().GetCount();
    CString strValue;
    // The face may or may not be installed on this machine, so its presence is noted here and
    // compared at the end.
    const BOOL bProInstalled = mgr.GetFaceNames().Lookup("Verdana Pro", strValue);
    CMapStringToString faces;
    faces.SetAt("Arial", "Arial");
    faces.SetAt("Verdana Pro", "Verdana Pro");
    mgr.SetFaceNames(&faces);
    EXPECT_EQ(2, mgr.GetFaceNames().GetCount());
    EXPECT_TRUE(mgr.GetFaceNames().Lookup("Verdana Pro", strValue));
    mgr.SetFaceNames(NULL);
    EXPECT_EQ(nInstalled, mgr.GetFaceNames().GetCount());
    EXPECT_EQ(bProInstalled, mgr.GetFaceNames().Lookup("Verdana Pro", strValue));
}
