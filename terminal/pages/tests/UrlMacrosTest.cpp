/*
 * Checks how macros in addresses are expanded and collapsed, how a document file becomes an
 * address, which page is chosen for a symbol, and what the message box helpers hand to ovCommon.
 * The macro tests mostly pass a fixed set of values, so their results do not hang on the running
 * program; the first one reads the values from the application context instead. Tests that need
 * files write them through CTestFolder. The two fixtures change program-wide state (folders,
 * system parameters, the canned message answer) and set it again in TearDown, so later tests do
 * not inherit it.
 */
#include "AppConfig.h"
#include "AppFolders.h"
#include "AppMessages.h"
#include "SysParam.h"
#include "UrlMacros.h"
#include "ovCommon.h"

#include <gtest/gtest.h>

#include "TestAppContext.h"
#include "TestFolder.h"
#include <shellapi.h>

#include <string>

namespace {

// The install folder ends without a backslash, so the text around the macro has to bring its own:
// "[OVK.INSTALLFOLDER]\x.ovp" gives one separator, not two.
CUrlMacroValues TestValues()
{
    CUrlMacroValues values;
    values.strHtmlServer = "quote.example:8080";
    values.strInstallFolder = "C:\\Program Files\\泰洛";
    values.strAppName = "ovkTALOR";
    values.strUserId = "user01";
    return values;
}

// The program's own values carry the application name of its context.
TEST(ExpandUrlMacros, TheProgramsValuesCarryTheApplicationName)
{
    class CNamedContext : public CTestAppContext
    {
    public:
        const CString& GetAppName() const override { return m_strName; }
        // GetAppName returns a reference, so the name has to be a member that lives as long as the
        // context.
        CString m_strName = "泰洛環宇通";
    } context;
    {
        // The block ends this scope before the NULL context is installed below, so the two never
        // overlap.
        CContextScope scope(&context);
        EXPECT_STREQ("泰洛環宇通", (LPCTSTR)GetAppUrlMacroValues().strAppName);
        EXPECT_STREQ("http://h/a?app=泰洛環宇通",
                     (LPCTSTR)ExpandUrlMacrosWith(GetAppUrlMacroValues(), "http://h/a?app=[OV.APPNAME]", NULL));
    }
    // With no context the name must come back empty instead of the call failing.
    CContextScope none(NULL);
    EXPECT_STREQ("", (LPCTSTR)GetAppUrlMacroValues().strAppName);
}

TEST(ExpandUrlMacros, ReplacesEveryMacroInOrder)
{
    const CUrlMacroValues values = TestValues();
    struct Case
    {
        const char* text;
        // NULL leaves [OVK.SYMBOL] in the text for a later pass. A non-null symbol is put in, and
        // since that happens before the user id step, a symbol that is itself "[OV.USERID]" ends
        // as "user01".
        const char* symbol;
        const char* expected;
    } cases[] = {
        {"http://[OVK.HTMLSERVER]/a?u=[OV.USERID]&s=[OVK.SYMBOL]", NULL,
         "http://quote.example:8080/a?u=user01&s=[OVK.SYMBOL]"},
        {"http://[OVK.HTMLSERVER]/a?u=[OV.USERID]&s=[OVK.SYMBOL]", "2330",
         "http://quote.example:8080/a?u=user01&s=2330"},
        {"page://[OVK.INSTALLFOLDER]\\x.ovp", NULL, "page://C:\\Program Files\\泰洛\\x.ovp"},
        {"page://[OVK.SYSTEMPAGEFOLDER]\\走勢.ovp?[OVK.SYMBOL]", "1101",
         "page://C:\\Program Files\\泰洛\\System\\Page\\走勢.ovp?1101"},
        {"[OV.APPNAME]/[OV.APPNAME]", NULL, "ovkTALOR/ovkTALOR"},
        // Case-sensitive: a lower-case macro stays.
        {"[ovk.htmlserver]", NULL, "[ovk.htmlserver]"},
        // The symbol goes in before the application name and user id.
        {"[OVK.SYMBOL]", "[OV.USERID]", "user01"},
        // The cut at "|" is for the outside-browser schemes only.
        {"ohttp://[OVK.HTMLSERVER]/a|b|c", NULL, "ohttp://quote.example:8080/a"},
        {"ohttps://h/x?q=1|tail", NULL, "ohttps://h/x?q=1"},
        {"OHTTP/help://h/x|tail", NULL, "OHTTP/help://h/x"},
        {"http://h/a|b", NULL, "http://h/a|b"},
        {"page://a|b", NULL, "page://a|b"},
        {"not an address|b", NULL, "not an address|b"},
        // "|" as the trail byte of a Big5 character (0xA6 0x7C) is no cut.
        {"ohttp://h/\xA6\x7C|x", NULL, "ohttp://h/\xA6\x7C"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ((LPCTSTR)ExpandUrlMacrosWith(values, c.text, c.symbol), c.expected) << c.text;
}

// An empty value is still a value: the macro disappears and the text around it closes up. An empty
// symbol therefore differs from a NULL one, which would leave its macro standing.
TEST(ExpandUrlMacros, EmptyValuesRemoveTheMacros)
{
    CUrlMacroValues values;
    EXPECT_STREQ((LPCTSTR)ExpandUrlMacrosWith(values, "http://[OVK.HTMLSERVER]/[OV.USERID]", ""), "http:///");
    EXPECT_STREQ((LPCTSTR)ExpandUrlMacrosWith(values, "a[OVK.SYMBOL]b", ""), "ab");
}

TEST(CollapseUrlMacros, ServerThenFolder)
{
    const CUrlMacroValues values = TestValues();
    // Both occurrences of the server are turned back, not just the one in the host position.
    EXPECT_STREQ((LPCTSTR)CollapseUrlMacrosWith(values, "http://quote.example:8080/x?h=quote.example:8080"),
                 "http://[OVK.HTMLSERVER]/x?h=[OVK.HTMLSERVER]");
    EXPECT_STREQ((LPCTSTR)CollapseUrlMacrosWith(values, "page://C:\\Program Files\\泰洛\\User\\Page\\a.ovp"),
                 "page://[OVK.INSTALLFOLDER]\\User\\Page\\a.ovp");
    // Collapse then expand gives the text back.
    CString strText = "page://C:\\Program Files\\泰洛\\a.ovp?quote.example:8080";
    // The round trip works with a NULL symbol because the text holds no symbol macro; folder and
    // server both collapse and both return.
    EXPECT_STREQ((LPCTSTR)ExpandUrlMacrosWith(values, CollapseUrlMacrosWith(values, strText), NULL),
                 (LPCTSTR)strText);
    // With empty values there is nothing to search for. An empty server or folder must not match,
    // or macros would be inserted into unrelated text.
    CUrlMacroValues empty;
    EXPECT_STREQ((LPCTSTR)CollapseUrlMacrosWith(empty, "page://x"), "page://x");
}

TEST(StripRcFilePrefix, OnlyForResourcePaths)
{
    EXPECT_STREQ((LPCTSTR)StripRcFilePrefix("[OVK.RCFILE]\\個股量價走勢"), "個股量價走勢");
    // The macro with its backslash is removed again further inside the text, not only at the
    // front.
    EXPECT_STREQ((LPCTSTR)StripRcFilePrefix("[OVK.RCFILE]\\a\\[OVK.RCFILE]\\b"), "a\\b");
    // Without the backslash it is not a resource path, so the text comes back as it was.
    EXPECT_STREQ((LPCTSTR)StripRcFilePrefix("[OVK.RCFILE]x"), "[OVK.RCFILE]x");
    // Here the macro is present but not at the front, and the result is empty instead of the
    // original text.
    EXPECT_STREQ((LPCTSTR)StripRcFilePrefix("page://[OVK.RCFILE]\\a"), "");
    EXPECT_STREQ((LPCTSTR)StripRcFilePrefix(""), "");
}

TEST(ResolveDocumentAddress, ByRootElement)
{
    CTestFolder folder("ovkurl");
    const CUrlMacroValues values = TestValues();
    folder.Write("頁面.ovp", "<?xml version='1.0' encoding='big5'?>\n<Page Version='100'><Cell/></Page>\n");
    folder.Write("link.ovl", "<?xml version='1.0' encoding='big5'?>\n<Link Version='100'><Param "
                             "Url='http://[OVK.HTMLSERVER]/新聞?u=[OV.USERID]'/></Link>\n");
    folder.Write("ohttp.ovl", "<?xml version='1.0' encoding='big5'?>\n<Link Version='100'><Param "
                              "Url='ohttp://[OVK.HTMLSERVER]/a|b'/></Link>\n");
    // Only the version differs from a good link: 100 is accepted above, 101 is refused.
    folder.Write("badver.ovl", "<Link Version='101'><Param Url='http://h/a'/></Link>");
    folder.Write("noparam.ovl", "<Link Version='100'/>");
    // The scheme is checked too; ftp gives the same error as a link with no Param.
    folder.Write("badurl.ovl", "<Link Version='100'><Param Url='ftp://h/a'/></Link>");
    folder.Write("other.xml", "<Configuration/>");
    // The root is never closed, so this must be reported as a structure error and not as a format
    // error.
    folder.Write("broken.ovp", "<Page Version='100'>");

    struct Case
    {
        const char* name;
        BOOL result;
        UINT error;
        // A std::string because the page row joins the folder's path at run time. Failing rows
        // leave it empty and it is not compared.
        std::string address;
    } cases[] = {
        {"頁面.ovp", TRUE, 0, "page://" + folder.File("頁面.ovp")},
        {"link.ovl", TRUE, 0, "http://quote.example:8080/新聞?u=user01"},
        {"ohttp.ovl", TRUE, 0, "ohttp://quote.example:8080/a"},
        {"badver.ovl", FALSE, OVK_ERR_LINK_FORMAT, ""},
        {"noparam.ovl", FALSE, OVK_ERR_LINK_FORMAT, ""},
        {"badurl.ovl", FALSE, OVK_ERR_LINK_FORMAT, ""},
        {"other.xml", FALSE, OVK_ERR_DOCUMENT_FORMAT, ""},
        {"broken.ovp", FALSE, OVK_ERR_FILE_STRUCTURE, ""},
    };
    for (const Case& c : cases)
    {
        // The error code outlives a call, so it is cleared for each row; otherwise a successful
        // row could see the code of an earlier failure instead of 0.
        ovResetErrCode();
        // A marker value, so a failing call that still writes to the output is noticed.
        CString strAddress = "unchanged";
        EXPECT_EQ(ResolveDocumentAddressWith(values, folder.File(c.name).c_str(), strAddress), c.result) << c.name;
        EXPECT_EQ(ovGetErrCode(), c.error) << c.name;
        if (c.result)
            EXPECT_STREQ((LPCTSTR)strAddress, c.address.c_str()) << c.name;
        else
            EXPECT_STREQ((LPCTSTR)strAddress, "unchanged") << c.name;
    }
}

TEST(ResolveDocumentAddress, FileErrorsAreRecorded)
{
    CTestFolder folder("ovkurl");
    const CUrlMacroValues values = TestValues();
    CString strAddress;
    ovResetErrCode();
    EXPECT_FALSE(ResolveDocumentAddressWith(values, folder.File("missing.ovp").c_str(), strAddress));
    // Only a non-zero code and a non-empty text are required here; the exact code is left open.
    EXPECT_NE(ovGetErrCode(), 0u);
    EXPECT_FALSE(ovGetErrString().IsEmpty());

    // Another writer holds the file: reading with others denied write access fails.
    folder.Write("held.ovp", "<Page/>");
    // This handle shares read and write, so opening the file again is refused only if the reader
    // itself denies others write access, which conflicts with the writer already present.
    HANDLE h = CreateFileA(folder.File("held.ovp").c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL,
                           OPEN_EXISTING, 0, NULL);
    // Without the open handle the next expectation would prove nothing, so the test stops here.
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    ovResetErrCode();
    EXPECT_FALSE(ResolveDocumentAddressWith(values, folder.File("held.ovp").c_str(), strAddress));
    EXPECT_NE(ovGetErrCode(), 0u);
    // The same file must resolve once the handle is closed, which shows the failure came from the
    // sharing conflict and not from the content.
    CloseHandle(h);
    ovResetErrCode();
    EXPECT_TRUE(ResolveDocumentAddressWith(values, folder.File("held.ovp").c_str(), strAddress));
}

// Points the global folders at a temporary root and empties the global system parameters around
// each test. The folder member is built before SetUp and destroyed after TearDown, so the root
// exists for as long as the globals refer to it.
class SymbolPageTest : public testing::Test
{
protected:
    SymbolPageTest() : m_folder("ovksym") {}
    void SetUp() override
    {
        // Must be read before the next line replaces it.
        m_savedRoot = GetAppFolders().GetRoot();
        GetAppFolders().SetRootPath(m_folder.Path().c_str());
        GetAppFolders().SetMainConfigName("OVKTEST.XML");
        // Assigning a fresh object drops custom pages that an earlier load may have left in the
        // shared instance.
        GetSysParam() = CSysParam();
    }
    void TearDown() override
    {
        GetAppFolders().SetRootPath(m_savedRoot);
        GetAppFolders().SetMainConfigName("");
        GetSysParam() = CSysParam();
    }
    CTestFolder m_folder;
    CString m_savedRoot;
};

// Walks down the order of preference with one symbol: nothing configured, the configuration file,
// custom pages on top of it, and finally the built-in configuration.
TEST_F(SymbolPageTest, CustomPageThenConfigurationThenEmpty)
{
    const CUrlMacroValues values = TestValues();
    // Nothing configured at all.
    EXPECT_STREQ((LPCTSTR)GetSymbolPageAddressWith(values, 1, "2330"), "");

    m_folder.Write("OVKTEST.XML", "<?xml version='1.0' encoding='big5'?>\n<Configuration><Urls>"
                                   "<Item Type='0' Url='page://[OVK.RCFILE]\\個股量價走勢?[OVK.SYMBOL]'/>"
                                   "<Item Type='1' Url='http://[OVK.HTMLSERVER]/ta?s=[OVK.SYMBOL]'/>"
                                   "</Urls></Configuration>");
    // The kinds are crossed with the Type numbers: kind 1 takes the item of Type 0, and kind 0
    // takes Type 1. [OVK.RCFILE] stays in the result because expansion does not replace it.
    EXPECT_STREQ((LPCTSTR)GetSymbolPageAddressWith(values, 1, "2330"), "page://[OVK.RCFILE]\\個股量價走勢?2330");
    EXPECT_STREQ((LPCTSTR)GetSymbolPageAddressWith(values, 0, "2330"), "http://quote.example:8080/ta?s=2330");

    // The system parameters' own pages come first: CustomPage0 for a non-zero kind.
    m_folder.Write("SysParam.xml", "<?xml version='1.0' encoding='big5'?>\n<SysParam InvalidIDType='1' "
                                   "Custom0='1' Custom1='1' CustomPage0='D:\\走勢.ovp' CustomPage1='' "
                                   "DefaultFont='15' TextFont='' DigitFont='' SymbolColor='' FieldColor='' "
                                   "AutoSavePage='0'/>\n");
    ASSERT_TRUE(GetSysParam().Load(m_folder.Path().c_str()));
    EXPECT_STREQ((LPCTSTR)GetSymbolPageAddressWith(values, 2, "2330"), "page://D:\\走勢.ovp?2330");
    // Custom1 is set but CustomPage1 is empty, so kind 0 falls back to the configuration's item.
    EXPECT_STREQ((LPCTSTR)GetSymbolPageAddressWith(values, 0, "2330"), "http://quote.example:8080/ta?s=2330");

    // The program's own configuration (the resource) without an override file.
    GetAppFolders().SetMainConfigName("OVKTALOR.XML");
    // The custom page loaded above would still win over the configuration, so it has to be cleared
    // first.
    GetSysParam() = CSysParam();
    EXPECT_STREQ((LPCTSTR)GetSymbolPageAddressWith(values, 1, "2330"), "page://[OVK.RCFILE]\\個股量價走勢?2330");
    EXPECT_STREQ((LPCTSTR)GetSymbolPageAddressWith(values, 0, "2330"), "page://[OVK.RCFILE]\\個股技術分析?2330");
}

// Boxes are answered and recorded by ovCommon.
class MessageBoxTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The answer is the same whatever buttons are shown, which is why even yes/no boxes are
        // expected to return IDOK.
        ovSetMessageAnswer(IDOK);
        ovClearMessageLog();
    }
    void TearDown() override
    {
        ovSetMessageAnswer(0);
        ovClearMessageLog();
    }
    // Type of the newest record. An empty log gives 0xFFFFFFFF and not 0, because 0 is MB_OK and
    // could pass for a real box.
    static UINT LastType()
    {
        OVMessageRecord record;
        int n = ovGetMessageCount();
        return n > 0 && ovGetMessage(n - 1, &record) ? record.nType : 0xFFFFFFFF;
    }
};

// The exclamation icon is added only when the caller gave no icon and the buttons are OK,
// OK/Cancel, Yes/No or Yes/No/Cancel. A default-button flag does not count as an icon, so it is
// kept and the icon is still added.
TEST_F(MessageBoxTest, ExclamationOnlyForPlainButtonSets)
{
    struct Case
    {
        UINT type;
        UINT shown;
    } cases[] = {
        {MB_OK, MB_OK | MB_ICONEXCLAMATION},
        {MB_OKCANCEL, MB_OKCANCEL | MB_ICONEXCLAMATION},
        {MB_YESNOCANCEL, MB_YESNOCANCEL | MB_ICONEXCLAMATION},
        {MB_YESNO, MB_YESNO | MB_ICONEXCLAMATION},
        {MB_YESNO | MB_DEFBUTTON2, MB_YESNO | MB_DEFBUTTON2 | MB_ICONEXCLAMATION},
        {MB_ABORTRETRYIGNORE, MB_ABORTRETRYIGNORE},
        {MB_RETRYCANCEL, MB_RETRYCANCEL},
        {MB_OK | MB_ICONSTOP, MB_OK | MB_ICONSTOP},
        {MB_YESNO | MB_ICONQUESTION, MB_YESNO | MB_ICONQUESTION},
        {MB_OK | MB_ICONINFORMATION, MB_OK | MB_ICONINFORMATION},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(ShowMessage(NULL, "訊息", c.type), IDOK);
        EXPECT_EQ(LastType(), c.shown) << std::hex << c.type;
    }
    // SetUp emptied the log, so record 0 is the first row's box.
    OVMessageRecord record;
    ASSERT_TRUE(ovGetMessage(0, &record));
    EXPECT_STREQ((LPCTSTR)record.strText, "訊息");
}

TEST_F(MessageBoxTest, TopMostAndStringBoxes)
{
    // A NULL caption is accepted. The top-most flag comes on top of the usual icon rule.
    EXPECT_EQ(ShowTopMostMessage("上層", NULL, MB_OKCANCEL), IDOK);
    EXPECT_EQ(LastType(), (UINT)(MB_OKCANCEL | MB_ICONEXCLAMATION | MB_TOPMOST));
    // The default arguments must act like a plain MB_OK box.
    EXPECT_EQ(ShowTopMostMessage("上層"), IDOK);
    EXPECT_EQ(LastType(), (UINT)(MB_OK | MB_ICONEXCLAMATION | MB_TOPMOST));

    // A string box shows the program's string of that number (empty when there is none).
    CString strExpected;
    strExpected.LoadString(35056);
    EXPECT_EQ(ShowMessageId(NULL, 35056, MB_ABORTRETRYIGNORE), IDOK);
    OVMessageRecord record;
    ASSERT_TRUE(ovGetMessage(ovGetMessageCount() - 1, &record));
    EXPECT_STREQ((LPCTSTR)record.strText, (LPCTSTR)strExpected);
    // The icon rule holds for string boxes as well: Abort/Retry/Ignore is passed on unchanged.
    EXPECT_EQ(record.nType, (UINT)MB_ABORTRETRYIGNORE);
}

} // namespace
