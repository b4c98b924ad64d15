#include "TestFolder.h"
#include "QuickPageNumbers.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// PageNo.xml as the program writes it: all 500 user numbers, most without an address.
std::string PageNoFile(int nWith, const char* pszUrl)
{
    std::string text = "<?xml version='1.0' encoding='big5'?>\n<Configuration>\n";
    for (int n = 500; n <= 999; ++n)
        text += "\t<Page ID='" + std::to_string(n) + "' URL='" + (n == nWith ? pszUrl : "") + "'/>\n";
    return text + "</Configuration>";
}

TEST(QuickPageNumbers, LoadAndReloadUserNumbers)
{
    CTestFolder folder("ovkpageno");
    auto numbers = std::make_unique<CQuickPageNumbers>();
    CString strAddress, strName;

    // No file: nothing loaded, nothing known.
    EXPECT_FALSE(numbers->SetFolderAndLoad(folder.Path().c_str()));
    EXPECT_FALSE(numbers->Get(501, strAddress, strName));

    ASSERT_TRUE(folder.Write("PageNo.xml", PageNoFile(501, "C:\\頁面\\我的.走勢.ovp")));
    EXPECT_TRUE(numbers->Reload());
    EXPECT_TRUE(numbers->Get(501, strAddress, strName));
    EXPECT_STREQ((LPCTSTR)strAddress, "C:\\頁面\\我的.走勢.ovp");
    EXPECT_STREQ((LPCTSTR)strName, "我的");
    EXPECT_TRUE(numbers->HasPage(501));
    EXPECT_FALSE(numbers->HasPage(502));

    // Another instance cleared 501: the reload clears it here as well.
    ASSERT_TRUE(folder.Write("PageNo.xml", PageNoFile(-1, "")));
    EXPECT_TRUE(numbers->Reload());
    EXPECT_FALSE(numbers->HasPage(501));
    EXPECT_FALSE(numbers->Get(501, strAddress, strName));

    // Only IDs 500 to 999 of /Configuration/Page are read; any other content is skipped.
    ASSERT_TRUE(folder.Write("PageNo.xml", "<Configuration><Page ID='499' URL='a'/><Page ID='1000' URL='b'/>"
                                           "<Page ID='x' URL='c'/><Page ID='600' URL='d.ovp'/><Other ID='601' "
                                           "URL='e'/><Page ID='999' URL='f'/></Configuration>"));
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

TEST(QuickPageNumbers, OwnAddressBeforeDefault)
{
    auto numbers = std::make_unique<CQuickPageNumbers>();
    CString strAddress, strName;
    numbers->SetDefaultPage(600, "module://5?1", "主畫面");
    numbers->SetUserPage(600, "C:\\a\\b.ovp");
    EXPECT_TRUE(numbers->Get(600, strAddress, strName));
    EXPECT_STREQ((LPCTSTR)strAddress, "C:\\a\\b.ovp");
    EXPECT_STREQ((LPCTSTR)strName, "b");
    numbers->SetUserPage(600, "");
    EXPECT_TRUE(numbers->Get(600, strAddress, strName));
    EXPECT_STREQ((LPCTSTR)strAddress, "module://5?1");
    EXPECT_STREQ((LPCTSTR)strName, "主畫面");

    // Out-of-range numbers are ignored by the setters.
    numbers->SetUserPage(499, "x");
    numbers->SetMenuPage(500, "x", "x");
    numbers->SetDefaultPage(1000, "x", "x");
    EXPECT_FALSE(numbers->Get(499, strAddress, strName));
    EXPECT_FALSE(numbers->Get(1000, strAddress, strName));
    EXPECT_FALSE(numbers->Get(-1, strAddress, strName));

    numbers->SetMenuPage(30, "page://a", "A");
    numbers->SetDefaultPage(31, "page://b", "B");
    numbers->ClearMenuPages();
    numbers->ClearDefaults();
    EXPECT_FALSE(numbers->Get(30, strAddress, strName));
    EXPECT_FALSE(numbers->Get(31, strAddress, strName));
}

TEST(QuickPageNumbers, NameFromPath)
{
    EXPECT_STREQ((LPCTSTR)CQuickPageNumbers::NameFromPath("C:\\Pages\\a.b.ovp"), "a");
    EXPECT_STREQ((LPCTSTR)CQuickPageNumbers::NameFromPath("a.b.ovp"), "a.b.ovp");
    // "功" ends in the byte of "\".
    EXPECT_STREQ((LPCTSTR)CQuickPageNumbers::NameFromPath("C:\\x\\功能.ovp"), "功能");
}

} // namespace
