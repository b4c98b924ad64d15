/*
 * Checks how the text of a module entry is looked up in a configuration, first on documents held
 * in memory and then through the program's own configuration file. A mode selects a map ID: modes
 * 0, 1 and 3 read map 1500, modes 2 and 4 read map 1505. The first usable map decides, and the Url
 * of its first node that has one is the result. The file test redirects the global application
 * folders to a temporary folder and must put them back, since later tests in the same process
 * share them.
 */
#include "AppFolders.h"
#include "ModuleEntry.h"
#include "XmlDoc.h"

#include <gtest/gtest.h>

namespace {

TEST(ModuleEntry, FirstEntryOfTheReportMap)
{
    // Holds several candidates per ID, so the order of the search shows: a node without Url before
    // the expected one, a second Module with another 1500 map, and three 1505 maps of which the
    // first is complete but empty.
    const char* xml = "<Configuration><Module>"
                      "<Map ID='1500' Name='回報' Col='2'><Node Name='a'/><Node Name='委託回報' "
                      "Url='module://12?1'/><Node Name='b' Url='module://12?2'/></Map>"
                      "<Map ID='1505' Col='2' Name='x'/>"
                      "<Map ID='1505' Name='無欄' ><Node Name='c' Url='module://1?1'/></Map>"
                      "<Map ID='1505' Name='交易' Col='2'><Node Name='d' Url='module://13?1'/></Map>"
                      "</Module><Module><Map ID='1500' Name='second' Col='2'><Node Name='e' Url='x://y'/></Map>"
                      "</Module></Configuration>";
    CXmlDoc doc;
    ASSERT_TRUE(doc.LoadXml(xml));
    struct Case
    {
        int mode;
        BOOL ok;
        const char* text;
    } cases[] = {
        // Nodes without Url are skipped.
        {0, TRUE, "module://12?1"},
        {1, TRUE, "module://12?1"},
        {3, TRUE, "module://12?1"},
        // The first 1505 map has no entries: that list is the one used, so there is none.
        {2, FALSE, "kept"},
        {4, FALSE, "kept"},
    };
    for (const Case& c : cases)
    {
        // Preset so that a failed lookup can be seen to leave the caller's text alone.
        CString strText = "kept";
        EXPECT_EQ(GetModuleEntryTextFrom(doc, c.mode, strText), c.ok) << c.mode;
        EXPECT_STREQ((LPCTSTR)strText, c.text) << c.mode;
    }

    // A map without Col is skipped: the next 1505 map with all its attributes is used.
    ASSERT_TRUE(doc.LoadXml("<Configuration><Module><Map ID='1505' Name='無欄'><Node Name='c' Url='u://1'/></Map>"
                            "<Map ID='1505' Name='交易' Col='2'><Node Name='d' Url='module://13?1'/></Map>"
                            "</Module></Configuration>"));
    CString strText;
    EXPECT_TRUE(GetModuleEntryTextFrom(doc, 2, strText));
    EXPECT_STREQ((LPCTSTR)strText, "module://13?1");
    // This document has only a 1505 map, and mode 0 does not fall back to it.
    EXPECT_FALSE(GetModuleEntryTextFrom(doc, 0, strText));

    ASSERT_TRUE(doc.LoadXml("<Configuration/>"));
    EXPECT_FALSE(GetModuleEntryTextFrom(doc, 0, strText));
    CXmlDoc empty;
    EXPECT_FALSE(GetModuleEntryTextFrom(empty, 0, strText));
}

TEST(ModuleEntry, ReadsTheMainConfiguration)
{
    char temp[MAX_PATH];
    GetTempPathA(sizeof(temp), temp);
    // The process id keeps test programs running at the same time out of each other's folder.
    std::string folder = std::string(temp) + "ovkmodule" + std::to_string(GetCurrentProcessId());
    CreateDirectoryA(folder.c_str(), NULL);
    CString saved = GetAppFolders().GetRoot();
    GetAppFolders().SetRootPath(folder.c_str());
    GetAppFolders().SetMainConfigName("OVKTEST.XML");

    CString strText;
    // The file does not exist yet. The same call succeeds further down once it is written, so a
    // failed read must not be remembered.
    EXPECT_FALSE(GetModuleEntryText(0, strText));
    std::string path = folder + "\\OVKTEST.XML";
    FILE* f = fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    fputs("<?xml version='1.0' encoding='big5'?>\n<Configuration><Module><Map ID='1500' Name='回報' Col='2'>"
          "<Node Name='委託' Url='page://[OVK.RCFILE]\\回報'/></Map></Module></Configuration>", f);
    fclose(f);
    EXPECT_TRUE(GetModuleEntryText(0, strText));
    // The [OVK.RCFILE] mark comes back unexpanded; the lookup returns the text as stored.
    EXPECT_STREQ((LPCTSTR)strText, "page://[OVK.RCFILE]\\回報");
    EXPECT_FALSE(GetModuleEntryText(4, strText));

    DeleteFileA(path.c_str());
    // The shipped configuration has no report maps.
    GetAppFolders().SetMainConfigName("OVKTALOR.XML");
    EXPECT_FALSE(GetModuleEntryText(0, strText));
    EXPECT_FALSE(GetModuleEntryText(2, strText));
    // RemoveDirectory works only on an empty folder, so the file had to be deleted first.
    RemoveDirectoryA(folder.c_str());
    GetAppFolders().SetRootPath(saved);
    GetAppFolders().SetMainConfigName("");
}

} // namespace
