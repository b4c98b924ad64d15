// The Hong Kong module view's header windows and the page's credit-rating and symbol-information
// windows in a symbol-detail pane double: industry peers over the history stand-in's relation 6,
// index symbols of info data 16, ratings of block 17 and the stock's fixed pages of the scripted
// feed.
#include "HKPageFlags.h"
#include "ColorSet.h"
#include "FontEntry.h"
#include "QuoteNotice.h"
#include "StockList.h"
#include "TickCreditRateWnd.h"
#include "TickDataStage.h"
#include "TickIndustryWnd.h"
#include "TickPageScene.h"
#include "TickQuoteTestScene.h"
#include "TickStockIndexWnd.h"
#include "TickSymbolInfoWnd.h"
#include "ovStock.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// The page as far as the windows ask: its quote flag.
class CHKPane : public CTestTickPane, public IHKPageFlags
{
public:
    BOOL IsQuoteUpdatedFlag() const override { return bQuote; }
    // No test here raises the tick flag, so it is fixed at FALSE; only the quote flag can be set.
    BOOL IsTickUpdatedFlag() const override { return FALSE; }
    BOOL bQuote = FALSE;
};

// The lines a window paints, one text each.
std::vector<std::string> Painted(CTickChildWnd& wnd)
{
    std::vector<std::string> lines;
    const CString strText = wnd.GetPaintedText();
    int nStart = 0;
    // A line counts only when a line break ends it. "A1\nstable\n" gives Mid(0, 2) and then, from
    // position 3, Mid(3, 6). Text after the last break would be dropped, and an empty text gives
    // no lines.
    for (int nEnd; (nEnd = strText.Find('\n', nStart)) >= 0; nStart = nEnd + 1)
        lines.push_back((LPCSTR)strText.Mid(nStart, nEnd - nStart));
    return lines;
}

class HKModuleWindows : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const char* id : {"0700.HK", "0005.HK", "0939.HK", "1299.HK", "2330.TW", "HSI.HK", "HSCEI.HK"})
            AddTickSymbol(feed, id, 16);
        // AddTickSymbol gave all seven symbols type 16, so the two indices are changed to type 2
        // afterwards. Adding them again later would call for this step again.
        feed.symbols["HSI.HK"].nSymbolType = 2;
        feed.symbols["HSCEI.HK"].nSymbolType = 2;
        // The peers traded above their previous close of 590.
        for (const char* id : {"0005.HK", "0939.HK", "1299.HK"})
            feed.Add(id, 1, 1, TradeTick(10 * 3600, 612, 5, '1'));
        ovStockSetFeed(&feed);
        ASSERT_TRUE(stage.Start());
        ASSERT_TRUE(scene.Create(pane, 1200, 300));
    }
    void TearDown() override
    {
        // The windows under test are children of the pane and go before the scene that holds it. A
        // test shows only some of the four, so those without a window are passed over.
        for (CTickChildWnd* p : std::vector<CTickChildWnd*>({&industry, &index, &info, &credit}))
            if (p->m_hWnd != NULL)
                p->DestroyWindow();
        scene.Destroy();
        stage.Stop();
        // The key ends its fixed pages at the feed it took them from.
        pane.pKey = nullptr;
        // The key is freed here by hand. Left to the fixture's destructor, it would end after the
        // feed has been taken away two lines below.
        keyHolder.reset();
        // The info data is released through a static call, apart from the one key freed above, so
        // that the next test reads the index list from its own feed.
        CStockKey::FreeInfoData();
        ovStockSetFeed(NULL);
    }
    // Tests that need blocks, fixed pages or info data at the first showing put them into the feed
    // before calling Show. The pane gets the key only after Setup has succeeded.
    void SetSymbol(const char* id)
    {
        ASSERT_TRUE(key.Setup(id, 1, NULL, "ovkTALOR"));
        key.UpdateQuote();
        pane.pKey = &key;
    }
    // The position index is 0 for whichever window is shown, since each test shows one of them.
    // The closing UpdateWindow makes the first paint happen before the test reads the painted
    // text.
    void Show(CTickChildWnd& wnd, int cx, int cy)
    {
        wnd.SetOwnerPane(&pane);
        ASSERT_TRUE(wnd.CreateInPane(&pane, 0));
        wnd.MoveWindow(0, 0, cx, cy);
        wnd.ShowWindow(SW_SHOW);
        wnd.OnShow(TRUE);
        wnd.UpdateWindow();
    }
    // The width of a text in a font kind of the pane's settings.
    int Width(int nKind, const CString& strText)
    {
        CClientDC dc(&pane);
        // The width is measured with the pane's own mode font on a DC of the pane, so it can be
        // compared with the layout of a window that uses the same settings.
        return (int)pane.mode.GetFont(nKind)->GetTextExtent(&dc, strText).cx;
    }
    CString Field(CStockKey* pKey, int nField)
    {
        CString s;
        pKey->GetFieldString(nField, s, 0);
        return s;
    }

    CSceneScheme scheme;
    CScriptedStockFeed feed;
    CTickDataStage stage;
    std::unique_ptr<CStockKey> keyHolder{new CStockKey};
    // The reference binds to the object keyHolder already owns, so keyHolder has to stay declared
    // before it. After TearDown resets the holder, the reference must not be used.
    CStockKey& key = *keyHolder;
    CHKPane pane;
    CTickPageScene scene;
    // The windows live as long as the scene's windows.
    CTickIndustryWnd industry;
    CTickStockIndexWnd index;
    CTickSymbolInfoWnd info;
    CTickCreditRateWnd credit;
};

TEST_F(HKModuleWindows, ThreeIndustryPeersTakeTurnsOnEveryRotation)
{
    SetSymbol("0700.HK");
    CTickIndustryWnd& wnd = industry;
    Show(wnd, 500, 24);
    ASSERT_NE(nullptr, wnd.GetPeerList());
    ASSERT_EQ(3, wnd.GetPeerList()->GetCount());
    std::vector<std::string> names;
    // Four paintings over three peers bring the first one back: the names are taken at positions
    // 0, 1, 2 and again 0, with one rotation after each painting.
    for (int i = 0; i < 4; ++i)
    {
        const std::vector<std::string> lines = Painted(wnd);
        ASSERT_EQ(4u, lines.size()) << i;
        names.push_back(lines[0]);
        wnd.RotateNext();
    }
    CString strName;
    for (int i = 0; i < 3; ++i)
    {
        // Field 2 of the peer's key is what the window paints as its first line, so the order of
        // the turns is checked against the order of the list.
        strName = Field(wnd.GetPeerList()->GetStockKey(i), 2);
        EXPECT_EQ((LPCSTR)strName, names[i]) << i;
    }
    EXPECT_EQ(names[0], names[3]) << "back to the first after the last";
    // The name in the symbol's colour, the values in the digit face: the border frames the line.
    CDC dc;
    CClientDC screen(NULL);
    dc.CreateCompatibleDC(&screen);
    CBitmap bmp;
    // The bitmap is made for the screen DC, because a fresh memory DC holds a one-by-one
    // monochrome bitmap and a bitmap made for it would have no colours to compare.
    bmp.CreateCompatibleBitmap(&screen, 500, 24);
    CBitmap* pOld = dc.SelectObject(&bmp);
    wnd.PrintDraw(&dc, 1);
    // In a 500 by 24 picture, (0, 0) and (499, 23) are the outermost corners and carry the
    // border's colour, while (2, 2) already lies inside it.
    EXPECT_EQ(SceneColor(70), dc.GetPixel(0, 0));
    EXPECT_EQ(SceneColor(70), dc.GetPixel(499, 23));
    EXPECT_EQ(SceneColor(20), dc.GetPixel(2, 2));
    // The old bitmap is selected back before bmp ends, since GDI does not delete a bitmap that is
    // still selected into a DC.
    dc.SelectObject(pOld);
}

TEST_F(HKModuleWindows, OnePeerNeverRotatesAndNoPeersDrawOnlyTheBorder)
{
    SetSymbol("0005.HK");
    CTickIndustryWnd& wnd = industry;
    Show(wnd, 500, 24);
    ASSERT_NE(nullptr, wnd.GetPeerList());
    ASSERT_EQ(1, wnd.GetPeerList()->GetCount());
    // With one peer the index after a rotation is 0 again, so both the index and the painted lines
    // are compared with their state before the three rotations.
    const std::vector<std::string> before = Painted(wnd);
    for (int i = 0; i < 3; ++i)
        wnd.RotateNext();
    EXPECT_EQ(0, wnd.GetCurrentIndex());
    EXPECT_EQ(before, Painted(wnd));
    // A stock of no industry: an empty line in its border.
    CStockKey other;
    ASSERT_TRUE(other.Setup("2330.TW", 1, NULL, "ovkTALOR"));
    pane.pKey = &other;
    wnd.OnSymbolChanged();
    // A stock without an industry may leave no list or an empty one; both are accepted, as long as
    // nothing is painted.
    EXPECT_TRUE(wnd.GetPeerList() == NULL || wnd.GetPeerList()->GetCount() == 0);
    EXPECT_TRUE(Painted(wnd).empty());
    // Besides setting up the case without a key, this takes the pane off the local key, which ends
    // before TearDown destroys the window.
    pane.pKey = nullptr;
    EXPECT_FALSE(wnd.BuildPeerList()) << "no key, no list";
    EXPECT_EQ(nullptr, wnd.GetPeerList());
}

// The header windows' quote line, shown here on an index with a trade.
TEST_F(HKModuleWindows, TheChangeInPercentIsLeftOutWholeWhenItDoesNotFit)
{
    feed.Add("HSI.HK", 1, 1, TradeTick(10 * 3600, 612, 5, '1'));
    // The list is in the feed before the window is first shown, because the window builds its keys
    // from it then.
    feed.infoData[16] = "HSI.HK\n";
    SetSymbol("0700.HK");
    CTickStockIndexWnd& wnd = index;
    Show(wnd, 600, 24);
    std::vector<std::string> lines = Painted(wnd);
    ASSERT_EQ(4u, lines.size());
    const std::string strPercent = lines[3];
    // Two parentheses and at least one character between them make three. A change without a value
    // would read "--" and have no parentheses to check.
    ASSERT_GE(strPercent.size(), 3u);
    EXPECT_EQ('(', strPercent.front());
    EXPECT_EQ(')', strPercent.back());
    EXPECT_NE("--", lines[1]);
    // Exactly wide enough, then one pixel short: the others stay, cut with an ellipsis at most.
    int nLeft = 3;
    // The sum follows the window's layout: 3 pixels at the left, then each of the three texts with
    // a gap of 15 after it. The name is measured in font kind 0, the two values in kind 1.
    for (int i = 0; i < 3; ++i)
        nLeft += Width(i == 0 ? 0 : 1, lines[i].c_str()) + 15;
    // With the percent text and 3 pixels at the right the width comes to the four text widths plus
    // 3 + 45 + 3 = 51. One pixel less has to drop the fourth text whole.
    const int nFull = nLeft + Width(1, strPercent.c_str()) + 3;
    wnd.MoveWindow(0, 0, nFull, 24);
    EXPECT_EQ(4u, Painted(wnd).size());
    wnd.MoveWindow(0, 0, nFull - 1, 24);
    lines = Painted(wnd);
    ASSERT_EQ(3u, lines.size());
    EXPECT_EQ(std::string::npos, lines[2].find('('));
}

TEST_F(HKModuleWindows, ANoticeForASymbolOutsideThePeersChangesNothing)
{
    SetSymbol("0700.HK");
    CTickIndustryWnd& wnd = industry;
    Show(wnd, 500, 24);
    // The window is moved to the second peer first, so a rebuilt list that started again at 0
    // would show up in the index check.
    wnd.RotateNext();
    CStockList* pList = wnd.GetPeerList();
    ASSERT_NE(nullptr, pList);
    const std::vector<std::string> before = Painted(wnd);
    for (int nCode : {1, 2, 3, 4})
    {
        // This symbol is known to the feed but is not among the peers of 0700.HK. List, index and
        // painted lines are compared after each of the four codes.
        const std::vector<BYTE> r = ScriptedEventPayload("2330.TW", {});
        wnd.OnDataNotify(CQuoteNotice(nCode, (LPARAM)r.data()), TRUE);
        EXPECT_EQ(pList, wnd.GetPeerList()) << nCode;
        EXPECT_EQ(1, wnd.GetCurrentIndex()) << nCode;
        EXPECT_EQ(before, Painted(wnd)) << nCode;
    }
}

TEST_F(HKModuleWindows, TwoIndicesRotateOneDoesNotAndEmptyFieldsShowDashes)
{
    feed.infoData[16] = "HSI.HK\nHSCEI.HK\n";
    SetSymbol("0700.HK");
    CTickStockIndexWnd& wnd = index;
    Show(wnd, 500, 24);
    ASSERT_EQ(2, (int)wnd.GetSymbols().GetSize());
    EXPECT_EQ("HSI.HK", wnd.GetSymbols()[0]);
    EXPECT_EQ("HSCEI.HK", wnd.GetSymbols()[1]);
    EXPECT_EQ(2, wnd.GetKeyCount());
    // Two rotations over two indices go 0 to 1 and back to 0, which covers the step past the last
    // one.
    wnd.RotateNext();
    EXPECT_EQ(1, wnd.GetCurrentIndex());
    wnd.RotateNext();
    EXPECT_EQ(0, wnd.GetCurrentIndex());
    // The feed's indices have no trades: price, change and change % show "--", the last without
    // parentheses.
    const std::vector<std::string> lines = Painted(wnd);
    ASSERT_EQ(4u, lines.size());
    EXPECT_EQ("--", lines[1]);
    EXPECT_EQ("--", lines[2]);
    EXPECT_EQ("--", lines[3]);
    // One index: no rotation.
    feed.infoData[16] = "HSI.HK\n";
    // Changing the feed's text alone leaves the window as it is; ResetIndices makes it take the
    // new list.
    wnd.ResetIndices();
    ASSERT_EQ(1, (int)wnd.GetSymbols().GetSize());
    wnd.RotateNext();
    EXPECT_EQ(0, wnd.GetCurrentIndex());
    // Without a pane key nothing is held.
    pane.pKey = nullptr;
    // Without a key the load returns 0 and also clears what was held before, so neither a symbol
    // nor a key of the old list stays behind.
    EXPECT_EQ(0, wnd.LoadIndices(TRUE));
    EXPECT_EQ(0, (int)wnd.GetSymbols().GetSize());
    EXPECT_EQ(0, wnd.GetKeyCount());
}

TEST_F(HKModuleWindows, ListChangesRebuildTheIndexKeysQuoteNoticesOnlyRefreshQuotes)
{
    // A comma separates the symbols here, where other lists in these tests use a line break; both
    // give two symbols.
    feed.infoData[16] = "HSI.HK,HSCEI.HK\n";
    SetSymbol("0700.HK");
    CTickStockIndexWnd& wnd = index;
    Show(wnd, 500, 24);
    ASSERT_EQ(2, (int)wnd.GetSymbols().GetSize());
    // The service lists another set: a quote notice keeps the held keys.
    feed.infoData[16] = "HSI.HK\n";
    const std::vector<BYTE> r = ScriptedEventPayload("HSI.HK", {});
    // With the page's quote flag raised, the unchanged lists below cannot be put down to a lowered
    // flag.
    pane.bQuote = TRUE;
    for (int nCode : {3, 4, 5})
    {
        wnd.OnDataNotify(CQuoteNotice(nCode, (LPARAM)r.data()), TRUE);
        EXPECT_EQ(2, wnd.GetKeyCount()) << nCode;
        EXPECT_EQ(2, (int)wnd.GetSymbols().GetSize()) << nCode;
    }
    wnd.OnDataNotify(CQuoteNotice(7, (LPARAM)r.data()), TRUE);
    EXPECT_EQ(2, wnd.GetKeyCount());
    // The code is one that rebuilds the list, but the second argument FALSE says nothing changed,
    // so the two old keys stay although the feed already lists one.
    wnd.OnDataNotify(CQuoteNotice(KNN_EXCHANGECHANGE, (LPARAM)r.data()), FALSE);
    EXPECT_EQ(2, wnd.GetKeyCount()) << "nothing changed";
    // Code 1 drops the info data and reads it again.
    wnd.OnDataNotify(CQuoteNotice(KNN_EXCHANGECHANGE, (LPARAM)r.data()), TRUE);
    EXPECT_EQ(1, wnd.GetKeyCount());
    ASSERT_EQ(1, (int)wnd.GetSymbols().GetSize());
    EXPECT_EQ("HSI.HK", wnd.GetSymbols()[0]);
    feed.infoData[16] = "HSCEI.HK\nHSI.HK\n";
    wnd.OnDataNotify(CQuoteNotice(KNN_EXCHANGESYMBOLCHANGE, (LPARAM)r.data()), TRUE);
    EXPECT_EQ(2, wnd.GetKeyCount());
    // The new list names HSCEI.HK first, so this shows that the symbols take the order of the new
    // list and are not appended to the old one.
    EXPECT_EQ("HSCEI.HK", wnd.GetSymbols()[0]);
}

TEST_F(HKModuleWindows, ASymbolInfoPageOfFiftyCharactersGivesTwoItemsAShortPageNone)
{
    SetSymbol("0700.HK");
    // Characters 1-19, 20-38 and a rest of 12.
    const std::string strText = std::string("  Tencent Holdings ") + " Internet services " + "not shown...";
    // The first piece is 2 + 16 + 1 = 19 characters, the second 1 + 17 + 1 = 19 and the rest 12,
    // together 50. The pieces keep blanks at their ends so that the trimming is tested too.
    ASSERT_EQ(50u, strText.size());
    // This refers to the feed's own entry, so the changes made to the page further down are what
    // the window reads at its next notice.
    CScriptedStockFeed::FixPage& page = feed.fixPages[{"0700.HK", 0}];
    page.nKind = 1;
    page.nRows = 1;
    page.nRowLength = 50;
    page.bytes.assign(strText.begin(), strText.begin() + 50);
    CTickSymbolInfoWnd& wnd = info;
    Show(wnd, 300, 120);
    ASSERT_EQ(1u, wnd.GetRecords().size());
    EXPECT_EQ(CString("Tencent Holdings"), wnd.GetRecords()[0].items[0]) << "characters 1-19, trimmed";
    EXPECT_EQ(CString("Internet services"), wnd.GetRecords()[0].items[1]) << "characters 20-38";
    EXPECT_EQ(std::vector<std::string>({"Tencent Holdings", "Internet services"}), Painted(wnd));
    EXPECT_EQ(std::vector<int>({0}), feed.fixPagesAdded);
    // A page of 38 bytes shows nothing at all.
    page.nRowLength = 38;
    // 38 bytes would just hold both pieces of 19, yet the page gives no record: a row of that
    // length counts as too short.
    page.bytes.resize(38);
    wnd.OnDataNotify(CQuoteNotice(KNN_SYMBOLFIXPAGECHANGE, 0), TRUE);
    EXPECT_TRUE(wnd.GetRecords().empty());
    EXPECT_TRUE(Painted(wnd).empty());
    // A page that is not a text: nothing subscribed, nothing shown.
    page.nRowLength = 50;
    page.bytes.assign(strText.begin(), strText.begin() + 50);
    page.nKind = 0;
    // The list is emptied so that it shows only what the next notice subscribes. Length and bytes
    // are back to the first case, which leaves nKind as the one difference.
    feed.fixPagesAdded.clear();
    wnd.OnDataNotify(CQuoteNotice(KNN_EXCHANGECHANGE, 0), TRUE);
    EXPECT_TRUE(feed.fixPagesAdded.empty());
    EXPECT_TRUE(wnd.GetRecords().empty());
}

TEST(HKSymbolInfo, TheTextIsCutIntoTwoPiecesOfNineteen)
{
    // A text under 19 bytes gives nothing, one of exactly 19 fills the first piece, and of 40 the
    // last two are dropped. In the double-byte case two blanks and nine characters make 20 bytes,
    // so the cut at 19 splits the ninth. The first piece ends after eight characters and the
    // second starts after the leftover half, with 18 of the x.
    const struct
    {
        const char* text;
        const char* first;
        const char* second;
    } cases[] = {
        {"0123456789012345678", "0123456789012345678", ""},
        {"012345678901234567", "", ""},
        {"0123456789012345678abcdefghijklmnopqrXYZ", "0123456789012345678", "abcdefghijklmnopqrX"},
        {"                   abcdefghijklmnopqrs", "", "abcdefghijklmnopqrs"},
        // "市值最大的港股之一" after two blanks: "一" would be cut in two; neither piece holds a
        // half of it.
        {"  \xa5\xab\xad\xc8\xb3\xcc\xa4\x6a\xaa\xba\xb4\xe4\xaa\xd1\xa4\xa7\xa4\x40xxxxxxxxxxxxxxxxxxxxxx",
         "\xa5\xab\xad\xc8\xb3\xcc\xa4\x6a\xaa\xba\xb4\xe4\xaa\xd1\xa4\xa7", "xxxxxxxxxxxxxxxxxx"},
    };
    for (const auto& c : cases)
    {
        CString items[CTickSymbolInfoWnd::kPieces];
        CTickSymbolInfoWnd::CutItems(c.text, items);
        EXPECT_EQ(CString(c.first), items[0]) << c.text;
        EXPECT_EQ(CString(c.second), items[1]) << c.text;
    }
}

TEST(HKCreditRate, DatesOfEightDigitsAreWrittenWithSlashesOthersNot)
{
    const struct
    {
        // The date counts as a number, not as text: -2023091 is eight characters long with its
        // sign and still gives an empty string, as do seven and nine digits.
        int date;
        const char* text;
    } cases[] = {{20070105, "2007/01/05"}, {20230915, "2023/09/15"}, {2023091, ""}, {0, ""}, {-1, ""},
                 {-2023091, ""},      {202309150, ""}};
    for (const auto& c : cases)
        EXPECT_EQ(c.text, CTickCreditRateWnd::FormatRatingDate(c.date)) << c.date;
}

TEST_F(HKModuleWindows, TheLatestRatingsTakeTurnsAndARecordOfThreeTextsShowsTwo)
{
    // The first line is the block's date; each record is a date, a tab and texts split by commas.
    // Records 0 and 2 carry the latest date and take turns, while record 1 is older and is left
    // out. The third text of record 0 is not painted.
    feed.dbBlocks[{"0700.HK", 17}] = "20230915\n20230915\tA1,stable,x\n20230630\tB2,negative\n20230915\tC3,positive\n";
    SetSymbol("0700.HK");
    CTickCreditRateWnd& wnd = credit;
    Show(wnd, 500, 24);
    EXPECT_EQ(3, wnd.GetRecordCount());
    EXPECT_EQ("20230915", wnd.GetLatestDate());
    EXPECT_EQ(std::vector<UINT>({0, 2}), wnd.GetRotation());
    EXPECT_EQ(0, wnd.GetCurrentRecord());
    EXPECT_EQ(std::vector<std::string>({"\xb5\xfb\xb5\xa5\xa1\x47", "2023/09/15", "A1", "stable"}), Painted(wnd));
    std::vector<int> shown;
    for (int i = 0; i < 3; ++i)
    {
        // The first call after loading shows record 0 again, so three calls give 0, 2, 0 and the
        // fourth below moves to record 2.
        wnd.RotateNext();
        shown.push_back(wnd.GetCurrentRecord());
    }
    EXPECT_EQ(std::vector<int>({0, 2, 0}), shown);
    wnd.RotateNext();
    EXPECT_EQ(std::vector<std::string>({"\xb5\xfb\xb5\xa5\xa1\x47", "2023/09/15", "C3", "positive"}), Painted(wnd))
        << "a record of two texts shows both";
    // A refresh shows placeholders until the next paint.
    feed.dbBlocks[{"0700.HK", 17}] = "20230915\n2023091\tD4,x\n";
    // The key lets go of the block it holds before the notice, so the window's next request gets
    // the new text from the feed and not the old one.
    key.ReleaseDBData(17);
    wnd.OnDataNotify(CQuoteNotice(KNN_SUNRISE, 0), TRUE);
    EXPECT_EQ(1, wnd.GetRecordCount());
    wnd.OnSymbolChanged();
    EXPECT_EQ(std::vector<std::string>({"\xb5\xfb\xb5\xa5\xa1\x47", "D4", "x"}), Painted(wnd)) << "a 7-digit date: no date";
    // No records: only the caption.
    feed.dbBlocks[{"0700.HK", 17}] = "20230915\n";
    key.ReleaseDBData(17);
    wnd.OnDataNotify(CQuoteNotice(KNN_SUNRISE, 0), TRUE);
    EXPECT_EQ(0, wnd.GetRecordCount());
    EXPECT_EQ(std::vector<std::string>({"\xb5\xfb\xb5\xa5\xa1\x47"}), Painted(wnd));
}

} // namespace
