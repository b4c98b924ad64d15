/*
 * Checks how the system parameters are loaded from SysParam.xml in a folder, changed through
 * setters and saved again. The fixture gives the tests a temporary folder and writes the input
 * file as raw attribute text. Load also records the folder, even when it finds no file, and Reload
 * and Save depend on that. Several tests save with one object and read with another, so the values
 * compared must have passed through the file.
 */
#include "FontMgr.h"
#include "SysParam.h"

#include <gtest/gtest.h>
#include <shellapi.h>

#include <memory>
#include <string>

namespace {

// The folder name holds the process ID, so test processes running at the same time do not share
// files. It is removed after each test, so the next one starts without a SysParam.xml.
class SysParamTest : public testing::Test
{
protected:
    void SetUp() override
    {
        char temp[MAX_PATH];
        GetTempPathA(sizeof(temp), temp);
        // GetTempPathA returns a path ending in a backslash, so no separator is added here.
        m_folder = std::string(temp) + "ovksysparam" + std::to_string(GetCurrentProcessId());
        CreateDirectoryA(m_folder.c_str(), NULL);
    }
    void TearDown() override
    {
        // SHFileOperationA expects a list of paths ended by two null characters. This adds one,
        // and c_str() supplies the second.
        std::string from = m_folder + '\0';
        SHFILEOPSTRUCTA op = {};
        op.wFunc = FO_DELETE;
        op.pFrom = from.c_str();
        // These flags suppress the confirmation, progress and error windows, which would otherwise
        // stall an unattended run.
        op.fFlags = FOF_NOCONFIRMATION | FOF_SILENT | FOF_NOERRORUI;
        SHFileOperationA(&op);
    }
    // The attributes are written as given, so a caller must escape markup characters itself. The
    // function returns void because ASSERT_NE needs that.
    void WriteFile(const std::string& attributes)
    {
        std::string text = "<?xml version='1.0' encoding='big5'?>\n<SysParam " + attributes + "/>\n";
        // Binary mode keeps each "\n" a single byte, the same form that the save tests expect.
        FILE* f = fopen((m_folder + "\\SysParam.xml").c_str(), "wb");
        ASSERT_NE(f, nullptr);
        fwrite(text.data(), 1, text.size(), f);
        fclose(f);
    }
    // Builds a complete attribute list in which only the font size, faces and auto-save flag vary.
    // The faces are passed as whole attributes, so an empty string leaves both out instead of
    // writing them empty.
    static std::string Full(const char* pszDefaultFont, const char* pszFaces, const char* pszAuto)
    {
        return std::string("InvalidIDType='2' Custom0='0' Custom1='3' CustomPage0='C:\\走勢.ovp' "
                           "CustomPage1='D:\\技術.ovp' DefaultFont='") +
               pszDefaultFont + "' " + pszFaces + " SymbolColor='1,255' FieldColor='0' AutoSavePage='" + pszAuto +
               "'";
    }
    std::string m_folder;
};

TEST_F(SysParamTest, MissingFileKeepsTheDefaults)
{
    auto param = std::make_unique<CSysParam>();
    // Load reports the missing file, but the object stays usable with its defaults.
    EXPECT_FALSE(param->Load(m_folder.c_str()));
    EXPECT_EQ(param->m_nInvalidIDType, 1);
    EXPECT_TRUE(param->m_bCustom0);
    EXPECT_TRUE(param->m_bCustom1);
    EXPECT_FALSE(param->m_bAutoSavePage);
    EXPECT_EQ(param->m_nDefaultFont, CFontMgr::GetDefaultSize());
    // The "x" values prove that GetFonts overwrites its outputs. With no file read the faces are
    // empty; the built-in names appear only after a successful load.
    CString strText = "x", strDigit = "x";
    param->GetFonts(strText, strDigit);
    EXPECT_STREQ((LPCTSTR)strText, "");
    EXPECT_STREQ((LPCTSTR)strDigit, "");
    EXPECT_STREQ((LPCTSTR)param->GetTrendPage(), "");
    EXPECT_STREQ((LPCTSTR)param->GetTAPage(), "");
    EXPECT_STREQ((LPCTSTR)CSysParam::GetFilePath("C:\\a"), "C:\\a\\SysParam.xml");
}

TEST_F(SysParamTest, ReadsEveryValue)
{
    // The flags are deliberately not plain 0 and 1: Custom1='3' and AutoSavePage='2' must both
    // read as true, Custom0='0' as false.
    WriteFile(Full("12", "TextFont='標楷體' DigitFont='Arial'", "2"));
    auto param = std::make_unique<CSysParam>();
    ASSERT_TRUE(param->Load(m_folder.c_str()));
    EXPECT_EQ(param->m_nInvalidIDType, 2);
    EXPECT_FALSE(param->m_bCustom0);
    EXPECT_TRUE(param->m_bCustom1);
    EXPECT_STREQ((LPCTSTR)param->GetTrendPage(), "C:\\走勢.ovp");
    EXPECT_STREQ((LPCTSTR)param->GetTAPage(), "D:\\技術.ovp");
    EXPECT_EQ(param->m_nDefaultFont, 12);
    CString strText, strDigit;
    param->GetFonts(strText, strDigit);
    EXPECT_STREQ((LPCTSTR)strText, "標楷體");
    EXPECT_STREQ((LPCTSTR)strDigit, "Arial");
    EXPECT_STREQ((LPCTSTR)param->GetSymbolColor(), "1,255");
    EXPECT_STREQ((LPCTSTR)param->GetFieldColor(), "0");
    EXPECT_TRUE(param->m_bAutoSavePage);
}

TEST_F(SysParamTest, FontSizeLadderAndDefaultFaces)
{
    // Sizes outside the accepted range fall back to the default instead of the nearest valid size:
    // "40" does not become 32.
    struct Case
    {
        const char* size;
        int expected;
    } cases[] = {{"9", CFontMgr::GetDefaultSize()},
                 {"40", CFontMgr::GetDefaultSize()},
                 {"10", 10},
                 {"32", 32}};
    for (const Case& c : cases)
    {
        // The auto-save flag of -1 must read as false, although 2 reads as true, so the test is
        // not simply for a nonzero value.
        WriteFile(Full(c.size, "TextFont='' DigitFont=''", "-1"));
        auto param = std::make_unique<CSysParam>();
        ASSERT_TRUE(param->Load(m_folder.c_str()));
        EXPECT_EQ(param->m_nDefaultFont, c.expected) << c.size;
        CString strText, strDigit;
        param->GetFonts(strText, strDigit);
        EXPECT_STREQ((LPCTSTR)strText, "新細明體");
        EXPECT_STREQ((LPCTSTR)strDigit, "Verdana");
        EXPECT_FALSE(param->m_bAutoSavePage);
    }
    // Without the face attributes the defaults are used as well.
    WriteFile(Full("15", "", "0"));
    // A new object is needed here, because a missing attribute keeps whatever value the object
    // already holds.
    auto param = std::make_unique<CSysParam>();
    ASSERT_TRUE(param->Load(m_folder.c_str()));
    CString strText, strDigit;
    param->GetFonts(strText, strDigit);
    EXPECT_STREQ((LPCTSTR)strText, "新細明體");
    EXPECT_STREQ((LPCTSTR)strDigit, "Verdana");
}

TEST_F(SysParamTest, ReloadReadsTheFileAgain)
{
    auto param = std::make_unique<CSysParam>();
    WriteFile(Full("20", "TextFont='A' DigitFont='B'", "1"));
    ASSERT_TRUE(param->Load(m_folder.c_str()));
    EXPECT_STREQ((LPCTSTR)param->GetTrendPage(), "C:\\走勢.ovp");

    // Another instance saved new values.
    WriteFile("InvalidIDType='0' Custom0='1' Custom1='1' CustomPage0='' CustomPage1='E:\\新.ovp' DefaultFont='11' "
              "TextFont='C' DigitFont='D' SymbolColor='' FieldColor='' AutoSavePage='0'");
    // Reload takes no path; it uses the folder remembered from the Load above.
    ASSERT_TRUE(param->Reload());
    EXPECT_EQ(param->m_nInvalidIDType, 0);
    // An empty page path is a value in its own right and replaces the earlier path, unlike an
    // empty number, which is ignored below.
    EXPECT_STREQ((LPCTSTR)param->GetTrendPage(), "");
    EXPECT_STREQ((LPCTSTR)param->GetTAPage(), "E:\\新.ovp");
    EXPECT_EQ(param->m_nDefaultFont, 11);
    EXPECT_FALSE(param->m_bAutoSavePage);
    CString strText, strDigit;
    param->GetFonts(strText, strDigit);
    EXPECT_STREQ((LPCTSTR)strText, "C");

    // Malformed or missing values keep the previous ones; a broken file keeps everything.
    WriteFile("InvalidIDType='x' Custom0='70000' DefaultFont='' CustomPage1='F:\\f.ovp'");
    // Attributes are judged one by one: the bad InvalidIDType keeps 0 and the empty DefaultFont
    // keeps 11, while the valid CustomPage1 in the same file is still taken.
    ASSERT_TRUE(param->Reload());
    EXPECT_EQ(param->m_nInvalidIDType, 0);
    EXPECT_TRUE(param->m_bCustom0);
    EXPECT_EQ(param->m_nDefaultFont, 11);
    EXPECT_STREQ((LPCTSTR)param->GetTAPage(), "F:\\f.ovp");
    param->GetFonts(strText, strDigit);
    // DigitFont is absent from this file, so "D" stays; the built-in face does not replace a face
    // already held.
    EXPECT_STREQ((LPCTSTR)strDigit, "D");

    FILE* f = fopen((m_folder + "\\SysParam.xml").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    // The element is never closed. InvalidIDType='2' is readable in it, yet the value must stay 0,
    // so nothing may be stored before the whole file has parsed.
    fputs("<SysParam InvalidIDType='2'", f);
    fclose(f);
    EXPECT_FALSE(param->Reload());
    EXPECT_EQ(param->m_nInvalidIDType, 0);

    // Reload without a folder reads nothing.
    auto fresh = std::make_unique<CSysParam>();
    EXPECT_FALSE(fresh->Reload());
}

TEST_F(SysParamTest, SaveWritesEveryValueAndReadsBack)
{
    auto param = std::make_unique<CSysParam>();
    EXPECT_FALSE(param->Save());  // no folder yet
    // This Load finds no file and returns FALSE. It is called only to set the folder, without
    // which the Save above failed.
    param->Load(m_folder.c_str());
    param->SetSymbolColor("3,255,0,65280");
    // NULL is accepted and stored as an empty string, seen below as FieldColor=''.
    param->SetFieldColor(NULL);
    ASSERT_TRUE(param->Save());

    FILE* f = fopen((m_folder + "\\SysParam.xml").c_str(), "rb");
    ASSERT_NE(f, nullptr);
    // The zeroed buffer and the read of one byte less keep the text null-terminated for the string
    // comparison.
    char buffer[1024] = {};
    fread(buffer, 1, sizeof(buffer) - 1, f);
    fclose(f);
    CString strFaceText, strFaceDigit;
    param->GetFonts(strFaceText, strFaceDigit);
    CString strExpected;
    // The comparison fixes attribute order, quoting and line ends. The faces are saved empty, not
    // as the built-in names, because no file was loaded and none were set.
    strExpected.Format("<?xml version='1.0' encoding='big5'?>\n<SysParam InvalidIDType='1' Custom0='1' Custom1='1' "
                       "CustomPage0='' CustomPage1='' DefaultFont='%d' TextFont='' DigitFont='' "
                       "SymbolColor='3,255,0,65280' FieldColor='' AutoSavePage='0'/>\n",
                       CFontMgr::GetDefaultSize());
    EXPECT_STREQ(buffer, (LPCTSTR)strExpected);

    auto other = std::make_unique<CSysParam>();
    ASSERT_TRUE(other->Load(m_folder.c_str()));
    EXPECT_STREQ((LPCTSTR)other->GetSymbolColor(), "3,255,0,65280");
    EXPECT_STREQ((LPCTSTR)other->GetFieldColor(), "");
}

TEST_F(SysParamTest, SavedMarkupCharactersReadBackUnchanged)
{
    // A quote or ampersand in a path would otherwise end the attribute and break the file.
    WriteFile(Full("20", "TextFont='A' DigitFont='B'", "1"));
    auto param = std::make_unique<CSysParam>();
    ASSERT_TRUE(param->Load(m_folder.c_str()));
    param->SetSymbolColor("1,2,3");
    param->SetFieldColor("9");
    ASSERT_TRUE(param->Save());
    auto saved = std::make_unique<CSysParam>();
    ASSERT_TRUE(saved->Load(m_folder.c_str()));
    EXPECT_STREQ((LPCTSTR)saved->GetTAPage(), (LPCTSTR)param->GetTAPage());
    // InvalidIDType was not set here, only loaded, so this shows that Save also writes values that
    // nobody changed.
    EXPECT_EQ(saved->m_nInvalidIDType, 2);
    EXPECT_TRUE(saved->m_bAutoSavePage);
    EXPECT_STREQ((LPCTSTR)saved->GetSymbolColor(), "1,2,3");
    EXPECT_STREQ((LPCTSTR)saved->GetFieldColor(), "9");

    WriteFile("InvalidIDType='1' Custom0='1' Custom1='1' CustomPage0='' CustomPage1='' DefaultFont='15'");
    ASSERT_TRUE(param->Reload());
    // The trend page has no setter yet: write it through a file with references.
    WriteFile("InvalidIDType='1' Custom0='1' Custom1='1' CustomPage0='it&apos;s &lt;A&amp;B&gt;.ovp' "
              "CustomPage1='' DefaultFont='15'");
    ASSERT_TRUE(param->Reload());
    // The references must already be decoded at this point; otherwise the round trip below would
    // compare the wrong text.
    ASSERT_STREQ((LPCTSTR)param->GetTrendPage(), "it's <A&B>.ovp");
    ASSERT_TRUE(param->Save());
    // This object still holds the trend page of the first file, so a match can only come from what
    // was just saved.
    ASSERT_TRUE(saved->Reload());
    EXPECT_STREQ((LPCTSTR)saved->GetTrendPage(), "it's <A&B>.ovp");
}

// The setters, written byte for byte in the file's form with only markup characters escaped;
// a path with an apostrophe reads back as it was.
TEST_F(SysParamTest, SettersWriteTheFileByteForByte)
{
    auto param = std::make_unique<CSysParam>();
    // Only the folder matters here; there is no file yet, so the values not set below are
    // defaults.
    param->Load(m_folder.c_str());
    param->m_nInvalidIDType = 0;
    param->m_bCustom1 = FALSE;
    // The apostrophe is the risky character, since attributes are enclosed in single quotes. It
    // must be written as &apos; while backslashes and Chinese text stay as they are.
    param->SetTrendPage("C:\\頁面\\O'Neil.ovp");
    param->SetTAPage(NULL);
    param->SetDefaultFont(20);
    param->SetFonts("新細明體", "");
    param->SetSymbolColor("3,1,2,3");
    param->m_bAutoSavePage = TRUE;
    ASSERT_TRUE(param->Save());
    FILE* f = fopen((m_folder + "\\SysParam.xml").c_str(), "rb");
    ASSERT_NE(f, nullptr);
    char buffer[1024] = {};
    size_t n = fread(buffer, 1, sizeof(buffer) - 1, f);
    fclose(f);
    // Building the string from the byte count compares exactly what was read, so extra or missing
    // bytes at the end would show.
    EXPECT_EQ(std::string(buffer, n),
              "<?xml version='1.0' encoding='big5'?>\n<SysParam InvalidIDType='0' Custom0='1' Custom1='0' "
              "CustomPage0='C:\\頁面\\O&apos;Neil.ovp' CustomPage1='' DefaultFont='20' TextFont='新細明體' "
              "DigitFont='' SymbolColor='3,1,2,3' FieldColor='' AutoSavePage='1'/>\n");
    auto back = std::make_unique<CSysParam>();
    ASSERT_TRUE(back->Load(m_folder.c_str()));
    EXPECT_STREQ((LPCTSTR)back->GetTrendPage(), "C:\\頁面\\O'Neil.ovp");
    EXPECT_STREQ((LPCTSTR)back->GetTAPage(), "");
    EXPECT_EQ(back->m_nDefaultFont, 20);
    EXPECT_EQ(back->m_nInvalidIDType, 0);
    EXPECT_FALSE(back->m_bCustom1);
    CString strText, strDigit;
    back->GetFonts(strText, strDigit);
    EXPECT_STREQ((LPCTSTR)strText, "新細明體");
    // An empty face does not come back empty: DigitFont='' in the file yields the built-in face in
    // a new object.
    EXPECT_STREQ((LPCTSTR)strDigit, (LPCTSTR)CFontMgr::GetBuiltInDigitFace());   // empty reads as the built-in
    EXPECT_TRUE(back->m_bAutoSavePage);
}

} // namespace
