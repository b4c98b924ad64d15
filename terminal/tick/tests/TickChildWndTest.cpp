// The sub-window classes of the symbol-detail pane, the real-time indicator table and a new
// column width cache.
#include "RealtimeIndicator.h"
#include "TickBARowList.h"
#include "TickSubWnds.h"

#include <gtest/gtest.h>

// Runs each id from 1 to 27 through the same checks, names[nId - 1] being the expected class, so
// id 8 must give "CTickKWnd". The base answers are asserted for all the classes, so a class that
// overrides one of them with another value fails here.
TEST(TickSubWnds, TheTableHoldsTwentySevenClassesByIdAndNothingElse)
{
    const char* const names[] = {
        "CTickChartWnd",     "CTickQuoteWnd",    "CTickTSWnd",       "CTickPVHTableWnd", "CTickPVHChartWnd",
        "CTickRSInfoWnd",    "CTickBATableWnd",  "CTickKWnd",        "CTickNewsWnd",     "CTickInstWnd",
        "CTickMarginWnd",    "CTickBAChartWnd",  "CTickOpenBAWnd",   "CTickIncomeWnd",   "CTickMajorWnd",
        "CTickReportWnd",    "CTickCalendarWnd", "CTickDerivedWnd",  "CTickCompareWnd",  "CTickFundWnd",
        "CTickPVHTableWnd1", "CTickBasicInfoWnd", "CBenefitsWnd",    "CCapitalWnd",      "CStockPriceWnd",
        "CBenchMarkWnd",     "CQuickWatchWnd"};
    for (int nId = 1; nId <= 27; ++nId)
    {
        CRuntimeClass* pClass = GetTickSubWndClass(nId);
        // Ends the test at the first missing class, because the lines below dereference pClass.
        ASSERT_NE(pClass, nullptr) << nId;
        EXPECT_STREQ(pClass->m_lpszClassName, names[nId - 1]);
        EXPECT_TRUE(pClass->IsDerivedFrom(RUNTIME_CLASS(CTickChildWnd)));
        // The lookup by name must reach the same runtime class object, so each class has to be
        // registered with MFC under exactly this name.
        EXPECT_EQ(CRuntimeClass::FromName(names[nId - 1]), pClass);
        // Creates only the C++ object: no window is attached, so the answers below must come
        // without a window handle.
        CObject* pObject = pClass->CreateObject();
        CTickChildWnd* pWnd = dynamic_cast<CTickChildWnd*>(pObject);
        ASSERT_NE(pWnd, nullptr);
        // The base behaviour.
        EXPECT_TRUE(pWnd->IsAvailable());
        // The minute chart (1) and the small K-line window (8) take the drawing tools.
        EXPECT_EQ(nId == 1 || nId == 8, pWnd->TakesDrawingTool() != FALSE) << names[nId - 1];
        EXPECT_FALSE(pWnd->IsCursorInside());
        EXPECT_FALSE(pWnd->IsPaneInitialized());
        EXPECT_EQ(pWnd->GetStockKey(), nullptr);
        EXPECT_EQ(pWnd->GetFontHeight(NULL, 0, FALSE, TRUE), -1);
        EXPECT_EQ(pWnd->MeasureTextWidth(NULL, 0, "abc", FALSE), 10);
        EXPECT_EQ(pWnd->GetQuoteRowsHeight(NULL), 5);
        delete pObject;
    }
    // 0 and 28 lie just outside the two ends of the range, -1 and 100 further out; each must give
    // null rather than a neighbouring class.
    for (int nId : {-1, 0, 28, 100})
        EXPECT_EQ(GetTickSubWndClass(nId), nullptr) << nId;
}

TEST(TickSubWnds, AWindowIsCreatedOnceWithTheIdOfItsIndex)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "p", WS_POPUP, CRect(0, 0, 100, 100), NULL, 0));
    CTickTSWnd wnd;
    // A failed call without a parent must leave the object usable, as the next line creates the
    // window with it.
    EXPECT_FALSE(wnd.CreateInPane(NULL, 2));
    ASSERT_TRUE(wnd.CreateInPane(&parent, 2));
    const HWND hWnd = wnd.m_hWnd;
    // The control id is the index plus one: index 2 gives 3.
    EXPECT_EQ(::GetDlgCtrlID(hWnd), 3);
    EXPECT_EQ(wnd.GetSubWndId(), 3);
    EXPECT_TRUE(wnd.GetStyle() & WS_CLIPCHILDREN);
    // The second call reports success but ignores its index: a new window would have id 6 and, as
    // a rule, another handle.
    EXPECT_TRUE(wnd.CreateInPane(&parent, 5));
    EXPECT_EQ(wnd.m_hWnd, hWnd);
    EXPECT_EQ(::GetDlgCtrlID(hWnd), 3);
    wnd.DestroyWindow();
    parent.DestroyWindow();
}

TEST(RealtimeIndicator, OfferedCodesAndDefaultsByType)
{
    // The same code can be offered for one type and refused for another: 1 passes for type 1 but
    // not for 4 or 12, and 44 for type 9 but not for 6.
    const struct
    {
        int type, code;
        BOOL offered;
    } cases[] = {
        {1, 1, TRUE},   {1, 8, TRUE},    {1, 9, FALSE},  {1, 0, FALSE},  {2, 45, TRUE},  {2, 16, FALSE},
        {2, 35, TRUE},  {3, 36, TRUE},   {4, 33, TRUE},  {4, 1, FALSE},  {5, 1, FALSE},  {6, 50, TRUE},
        {6, 44, FALSE}, {9, 62, TRUE},   {9, 44, TRUE},  {10, 1, FALSE}, {12, 7, TRUE},  {12, 1, FALSE},
        {13, 37, TRUE}, {15, 35, TRUE},  {27, 1, FALSE}, {99, 1, FALSE},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsRealtimeIndicatorOffered(c.type, c.code), c.offered) << c.type << "/" << c.code;
    // Two results stand apart from the codes: 0 for types 5 and 16, and -100 for 10 and 28.
    // Callers must tell them apart.
    const int defaults[][2] = {{1, 1}, {2, 9}, {3, 9}, {4, 9}, {5, 0}, {6, 1}, {11, 13}, {12, 7}, {13, 37},
                               {16, 0}, {10, -100}, {28, -100}};
    for (const auto& d : defaults)
        EXPECT_EQ(GetDefaultRealtimeIndicator(d[0]), d[1]) << d[0];
}

TEST(TickBARowList, ANewListAsksForARelayoutAndHoldsNoText)
{
    CTickBARowList cache;
    EXPECT_TRUE(cache.IsRelayout());
    EXPECT_FALSE(cache.IsWider());
    // The preset text shows that a failed Lookup leaves its output argument untouched.
    CString strText = "kept";
    for (int nField : {0, 2, 48, 52})
        EXPECT_FALSE(cache.Lookup(nField, strText));
    EXPECT_STREQ(strText, "kept");
}

TEST(TickBARowList, WithAMeasureTheWidestDrawnTextIsKeptNotTheLongest)
{
    // Drawn widths: an ASCII byte 2 pixels, a double-byte character 10.
    const auto drawn = [](int, const CString& strText) {
        int nWidth = 0;
        for (int i = 0; i < strText.GetLength(); ++i)
        {
            // A lead byte and its trail byte (which may lie in the ASCII range) make one character.
            const BOOL bDouble = (BYTE)strText[i] >= 0x81 && i + 1 < strText.GetLength();
            nWidth += bDouble ? 10 : 2;
            // Steps over the trail byte, which would otherwise be counted as another character:
            // "a台" is 2 + 10 = 12 pixels.
            i += bDouble ? 1 : 0;
        }
        return nWidth;
    };
    CTickBARowList bytes;
    EXPECT_TRUE(bytes.Widen(2, "ilil.ilil"));
    // Three double-byte characters are 6 bytes against the 9 held, so the text is refused.
    EXPECT_FALSE(bytes.Widen(2, "台積電")) << "without a measure the longer text in bytes stays";

    CTickBARowList cache;
    cache.SetMeasure(drawn);
    EXPECT_TRUE(cache.Widen(2, "ilil.ilil"));
    // Clears the flag the first Widen raised, so that IsWider below can only report the second
    // one.
    cache.SetWider(FALSE);
    EXPECT_TRUE(cache.Widen(2, "台積電")) << "30 pixels against 18";
    EXPECT_TRUE(cache.IsWider());
    CString strText;
    ASSERT_TRUE(cache.Lookup(2, strText));
    EXPECT_STREQ("台積電", strText);
    cache.SetWider(FALSE);
    EXPECT_FALSE(cache.Widen(2, "abcdefghijklmn")) << "28 pixels";
    // An equal width, 30 against 30, does not count as wider.
    EXPECT_FALSE(cache.Widen(2, "台積電"));
    EXPECT_FALSE(cache.IsWider());
    EXPECT_TRUE(cache.Widen(2, "abcdefghijklmnop")) << "32 pixels";
    ASSERT_TRUE(cache.Lookup(2, strText));
    EXPECT_STREQ("abcdefghijklmnop", strText);

    // Other fonts: the held text is measured anew and a text now wider replaces it.
    cache.SetMeasure([](int, const CString& strText) { return strText.Find("台") >= 0 ? 100 : 1; });
    // The new measure gives the held 16 letters 1 pixel and this text 100, so a width remembered
    // from the old measure, 32 against 10 bytes or pixels, must not decide.
    EXPECT_TRUE(cache.Widen(2, "台"));
    cache.Store(48, "99.00");
    cache.SetMeasure(drawn);
    // 6 characters make 12 pixels against 10 for the stored "99.00"; "99.50" is then 10 against 12
    // and is refused.
    EXPECT_TRUE(cache.Widen(48, "100.00"));
    EXPECT_FALSE(cache.Widen(48, "99.50"));
}
