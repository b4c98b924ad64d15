/*
 * Checks the store that maps page numbers to addresses and names. Numbers 0 to 499 are menu
 * numbers, and 500 to 999 belong to the user and are kept in PageNo.xml. A lookup prefers the
 * user's own address and falls back to the default page. Saving and loading need a folder to be
 * set first, and a load merges into what the store already holds, so several stores can follow one
 * file.
 */
#include "TestFolder.h"
#include "QuickPageStore.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

// PageNo.xml as the program writes it: all 500 user numbers, most without an address.
std::string PageNoFile(int nWith, const char* pszUrl)
{
    // A number outside 500 to 999, such as -1, matches no line and gives a file in which every
    // address is empty.
    std::string text = "<?xml version='1.0' encoding='big5'?>\n<Configuration>\n";
    for (int n = 500; n <= 999; ++n)
        text += "\t<Page ID='" + std::to_string(n) + "' URL='" + (n == nWith ? pszUrl : "") + "'/>\n";
    return text + "</Configuration>";
}

TEST(QuickPageStore, LoadAndReloadUserNumbers)
{
    CTestFolder folder("ovkpageno");
    auto numbers = std::make_unique<CQuickPageStore>();
    CString strAddress, strName;

    // No file: nothing loaded, nothing known.
    EXPECT_FALSE(numbers->SetFolderAndLoad(folder.Path().c_str()));
    EXPECT_FALSE(numbers->Get(501, strAddress, strName));

    ASSERT_TRUE(folder.Write("PageNo.xml", PageNoFile(501, "C:\\頁面\\我的.走勢.ovp")));
    // The folder was remembered although the first load found no file, so the reload knows where
    // to look.
    EXPECT_TRUE(numbers->Reload());
    EXPECT_TRUE(numbers->Get(501, strAddress, strName));
    EXPECT_STREQ((LPCTSTR)strAddress, "C:\\頁面\\我的.走勢.ovp");
    // The name runs from the last backslash to the first dot after it, so "我的.走勢.ovp" becomes
    // "我的".
    EXPECT_STREQ((LPCTSTR)strName, "我的");
    EXPECT_TRUE(numbers->HasPage(501));
    EXPECT_FALSE(numbers->HasPage(502));

    // Another instance cleared 501: the reload clears it here as well.
    ASSERT_TRUE(folder.Write("PageNo.xml", PageNoFile(-1, "")));
    // An element with an empty URL clears its number; it is not treated as missing.
    EXPECT_TRUE(numbers->Reload());
    EXPECT_FALSE(numbers->HasPage(501));
    EXPECT_FALSE(numbers->Get(501, strAddress, strName));

    // Only IDs 500 to 999 of /Configuration/Page are read; any other content is skipped.
    ASSERT_TRUE(folder.Write("PageNo.xml", "<Configuration><Page ID='499' URL='a'/><Page ID='1000' URL='b'/>"
                                           "<Page ID='x' URL='c'/><Page ID='600' URL='d.ovp'/><Other ID='601' "
                                           "URL='e'/><Page ID='999' URL='f'/></Configuration>"));
    // Still succeeds: 499 and 1000 are out of range, "x" is no number and "Other" is the wrong
    // element, but none of them stops the load. Only 600 and 999 are taken.
    EXPECT_TRUE(numbers->Reload());
    EXPECT_FALSE(numbers->HasPage(499));
    EXPECT_FALSE(numbers->HasPage(601));
    EXPECT_TRUE(numbers->Get(600, strAddress, strName));
    EXPECT_STREQ((LPCTSTR)strName, "d.ovp");  // no "\": the address is its own name
    EXPECT_TRUE(numbers->HasPage(999));

    // A file that does not parse leaves the numbers as they were.
    ASSERT_TRUE(folder.Write("PageNo.xml", "<Configuration><Page"));
    EXPECT_FALSE(numbers->Reload());
    EXPECT_TRUE(numbers->HasPage(600));
}

TEST(QuickPageStore, OwnAddressBeforeDefault)
{
    auto numbers = std::make_unique<CQuickPageStore>();
    CString strAddress, strName;
    numbers->SetDefaultPage(600, "module://5?1", "主畫面");
    numbers->SetUserPage(600, "C:\\a\\b.ovp");
    EXPECT_TRUE(numbers->Get(600, strAddress, strName));
    EXPECT_STREQ((LPCTSTR)strAddress, "C:\\a\\b.ovp");
    EXPECT_STREQ((LPCTSTR)strName, "b");
    // An empty address means "not set", which uncovers the default page again, with the default's
    // own name instead of one made from a path.
    numbers->SetUserPage(600, "");
    EXPECT_TRUE(numbers->Get(600, strAddress, strName));
    EXPECT_STREQ((LPCTSTR)strAddress, "module://5?1");
    EXPECT_STREQ((LPCTSTR)strName, "主畫面");

    // Out-of-range numbers are ignored by the setters.
    numbers->SetUserPage(499, "x");
    // 500 is the first user number, one past the last menu number.
    numbers->SetMenuPage(500, "x", "x");
    numbers->SetDefaultPage(1000, "x", "x");
    EXPECT_FALSE(numbers->Get(499, strAddress, strName));
    EXPECT_FALSE(numbers->Get(1000, strAddress, strName));
    EXPECT_FALSE(numbers->Get(-1, strAddress, strName));

    numbers->SetMenuPage(30, "page://a", "A");
    numbers->SetDefaultPage(31, "page://b", "B");
    // Each call clears its own table: 30 was set as a menu page and 31 as a default.
    numbers->ClearMenuPages();
    numbers->ClearDefaults();
    EXPECT_FALSE(numbers->Get(30, strAddress, strName));
    EXPECT_FALSE(numbers->Get(31, strAddress, strName));
}

TEST(QuickPageStore, NameFromPath)
{
    // Only the first dot after the folder part counts, so "a.b.ovp" gives "a" and not "a.b".
    EXPECT_STREQ((LPCTSTR)CQuickPageStore::NameFromPath("C:\\Pages\\a.b.ovp"), "a");
    // Without a backslash the text is returned whole, dots included.
    EXPECT_STREQ((LPCTSTR)CQuickPageStore::NameFromPath("a.b.ovp"), "a.b.ovp");
    // "功" ends in the byte of "\".
    EXPECT_STREQ((LPCTSTR)CQuickPageStore::NameFromPath("C:\\x\\功能.ovp"), "功能");
}

TEST(QuickPageStore, SaveWritesEveryUserNumberAndLoadsBack)
{
    CTestFolder folder("ovkpagenosave");
    auto store = std::make_unique<CQuickPageStore>();
    // There is no file yet, so the result is not checked. The call is needed for the folder, which
    // Save writes to.
    store->SetFolderAndLoad(folder.Path().c_str());
    // Characters XML reserves in the single-quoted attribute, and Big5 text.
    const char* tricky = "C:\\頁面\\Tom's & <Jerry> \"新\".ovp";
    store->SetUserPage(600, tricky);
    store->SetUserPage(501, "C:\\a\\b.ovp");
    store->SetMenuPage(30, "page://menu", "M");
    ASSERT_TRUE(store->Save());

    // Compares raw bytes, since a reader that undid its own writer's mistakes would hide them.
    const std::string bytes = folder.Read("PageNo.xml");
    EXPECT_EQ(0u, bytes.find("<?xml version='1.0' encoding='big5'?>\n<Configuration>\n\t<Page ID='500' URL=''/>\n"));
    // Apostrophe, ampersand, "<" and the double quote are written as entities, while ">" may stand
    // as it is in an attribute value. The Chinese text is expected as Big5 bytes.
    EXPECT_NE(std::string::npos,
              bytes.find("\t<Page ID='600' URL='C:\\\xAD\xB6\xAD\xB1\\Tom&apos;s &amp; &lt;Jerry> &quot;\xB7\x73&quot;.ovp'/>\n"));
    EXPECT_EQ(bytes.size() - strlen("</Configuration>"), bytes.rfind("</Configuration>")) << "no line break at the end";
    size_t lines = 0;
    for (char c : bytes)
        lines += c == '\n';
    // The declaration and the opening tag make two lines and the 500 user numbers one each. The
    // closing tag adds none.
    EXPECT_EQ(502u, lines);
    EXPECT_EQ(std::string::npos, bytes.find("menu")) << "menu numbers are not stored";

    auto other = std::make_unique<CQuickPageStore>();
    EXPECT_TRUE(other->SetFolderAndLoad(folder.Path().c_str()));
    CString address, name;
    EXPECT_TRUE(other->Get(600, address, name));
    EXPECT_STREQ(tricky, (LPCTSTR)address);
    int n = 0;
    // The search ignores letter case, as Windows paths do: the address was stored as "C:\a\b.ovp".
    EXPECT_TRUE(other->FindUserNumber("c:\\A\\B.OVP", &n));
    EXPECT_EQ(501, n);
    // Nearly every number has an empty address here, so an empty search text must find nothing
    // rather than the first unused number.
    EXPECT_FALSE(other->FindUserNumber("", &n));
    EXPECT_FALSE(other->FindUserNumber("C:\\none.ovp", &n));

    // A cleared number is written with an empty address and cleared in the other store.
    store->SetUserPage(501, "");
    ASSERT_TRUE(store->Save());
    EXPECT_NE(std::string::npos, folder.Read("PageNo.xml").find("\t<Page ID='501' URL=''/>\n"));
    // Reads again from the folder set earlier. The empty element for 501 is what clears it here;
    // leaving the line out of the file would have kept the old address.
    EXPECT_TRUE(other->Load());
    EXPECT_FALSE(other->HasPage(501));
    EXPECT_TRUE(other->HasPage(600));
}

TEST(QuickPageStore, UnreadableElementsAreSkipped)
{
    CTestFolder folder("ovkpagenoskip");
    auto store = std::make_unique<CQuickPageStore>();
    // Set before loading and absent from the file, to show that a load does not start from an
    // empty store.
    store->SetUserPage(700, "C:\\keep.ovp");
    ASSERT_TRUE(folder.Write("PageNo.xml", "<Configuration><Page ID='250' URL='a'/><Page ID='1000' URL='b'/>"
                                           "<Page URL='c'/><Page ID='70000' URL='d'/><Page ID='601'/>"
                                           "<Page ID='602' URL='e.ovp'/></Configuration>"));
    EXPECT_TRUE(store->SetFolderAndLoad(folder.Path().c_str()));
    CString address, name;
    // 250 and 601 were skipped, one for its range and one for its missing URL. 999 must be empty
    // as well, so the rejected 1000 was not forced onto the last valid number.
    for (int n : {250, 1000 - 1, 601})
        EXPECT_FALSE(store->HasPage(n)) << n;
    EXPECT_FALSE(store->Get(250, address, name));
    // This element comes after all the unreadable ones, so skipping them did not end the load.
    EXPECT_TRUE(store->HasPage(602));
    EXPECT_TRUE(store->HasPage(700)) << "numbers without an element keep theirs";
}

TEST(QuickPageStore, NumberClassesAndFreeNumbers)
{
    auto store = std::make_unique<CQuickPageStore>();
    EXPECT_EQ(500, store->FirstFreeUserNumber());
    for (int n = 500; n <= 999; ++n)
        store->SetUserPage(n, "x.ovp");
    // With all 500 numbers taken the answer is -1, which is no valid number; callers have to test
    // for it.
    EXPECT_EQ(-1, store->FirstFreeUserNumber());
    store->SetUserPage(777, "");
    EXPECT_EQ(777, store->FirstFreeUserNumber());

    struct Case
    {
        int n;
        // Trade numbers are a subset of the user numbers and not one unbroken range: 981 and 983
        // belong to it, 982 between them does not.
        BOOL user, menu, trade;
    } cases[] = {{0, 0, 1, 0},   {499, 0, 1, 0},  {500, 1, 0, 0},  {891, 1, 0, 1}, {981, 1, 0, 1},
                 {983, 1, 0, 1}, {985, 1, 0, 1},  {982, 1, 0, 0},  {999, 1, 0, 0}, {1000, 0, 0, 0},
                 {-1, 0, 0, 0}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.user, CQuickPageStore::IsUserNumber(c.n)) << c.n;
        EXPECT_EQ(c.menu, CQuickPageStore::IsMenuNumber(c.n)) << c.n;
        EXPECT_EQ(c.trade, CQuickPageStore::IsTradeNumber(c.n)) << c.n;
    }
}

TEST(QuickPageStore, FailedSaveKeepsTheOldFile)
{
    CTestFolder folder("ovkpagenoro");
    const std::string old = "<Configuration><Page ID='500' URL='old.ovp'/></Configuration>";
    ASSERT_TRUE(folder.Write("PageNo.xml", old));
    const std::string path = folder.File("PageNo.xml");
    // A read-only file can still be loaded but makes the save fail.
    ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY));
    auto store = std::make_unique<CQuickPageStore>();
    EXPECT_TRUE(store->SetFolderAndLoad(folder.Path().c_str()));
    store->SetUserPage(500, "new.ovp");
    EXPECT_FALSE(store->Save());
    // The store now holds "new.ovp", but the file must be unchanged byte for byte, not emptied or
    // half written.
    EXPECT_EQ(old, folder.Read("PageNo.xml"));
    // Windows refuses to delete a read-only file, so the attribute is removed before the test
    // folder goes out of scope.
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);

    auto nowhere = std::make_unique<CQuickPageStore>();
    EXPECT_FALSE(nowhere->Save()) << "no folder";
}

} // namespace
