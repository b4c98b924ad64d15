// Mail through Simple MAPI: binding the library by name, the message's fixed shape, and one send
// against the stand-in library (its log shows each call's arguments).
#include "MapiLibrary.h"
#include "MapiMessage.h"

#include "Big5Text.h"
#include "FakeMapiLog.h"
#include "TestFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The full path tells the test library from the system's own MAPI32.DLL, which has the same file
// name. A null handle would give the path of the test program.
std::string ModulePath(HMODULE h)
{
    char path[MAX_PATH] = "";
    GetModuleFileNameA(h, path, MAX_PATH);
    return path;
}

// The path where SendHtml is expected to write its attachment. The tests use it to clear leftovers
// beforehand and to check that the file is gone afterwards.
std::string TempAttachment()
{
    char temp[MAX_PATH] = "";
    GetTempPathA(sizeof(temp), temp);
    return std::string(temp) + "test.htm";
}

bool FileExists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Formats a value exactly as the fake library does in its log, so handles can be compared as text.
std::string Hex(ULONG_PTR v)
{
    char buf[32];
    sprintf(buf, "%llx", (unsigned long long)v);
    return buf;
}

// A top-level window whose handle the calls must carry as their parent.
struct ParentWindow
{
    // STATIC is a system class, so nothing has to be registered. Without WS_VISIBLE the window
    // stays off the screen, yet it has a real handle to look for in the ui fields.
    HWND hWnd = CreateWindowExA(0, "STATIC", "mail parent", WS_POPUP, 0, 0, 10, 10, NULL, NULL, NULL, NULL);
    ~ParentWindow() { DestroyWindow(hWnd); }
};

} // namespace

// Loads the library, compares each bound pointer with the address the module itself reports, then
// unloads and checks that the pointers and the module are gone.
TEST(MapiLibraryTest, LoadBindsTheTwelveEntryPointsOfTheLibraryFoundByName)
{
    // Declared before the library object and so destroyed after it, also when an assertion leaves
    // the test early.
    CFakeMapiScope fake("full");
    CMapiLibrary lib;
    EXPECT_EQ(nullptr, lib.m_pfnMAPILogon);
    ASSERT_EQ(CMapiLibrary::loadOk, lib.Load());
    ASSERT_NE((HMODULE)NULL, lib.m_hLibrary);
    // The path proves that the copy in the test folder was found, not another library of that
    // name.
    EXPECT_EQ(FakeMapiFolder("full") + "\\MAPI32.DLL", ModulePath(lib.m_hLibrary));
    // Each name stands beside its own member, so two pointers bound the wrong way round would fail
    // under their names.
    const struct
    {
        const char* name;
        void* bound;
    } entries[] = {
        {"MAPILogon", (void*)lib.m_pfnMAPILogon},
        {"MAPILogoff", (void*)lib.m_pfnMAPILogoff},
        {"MAPISendMail", (void*)lib.m_pfnMAPISendMail},
        {"MAPISendDocuments", (void*)lib.m_pfnMAPISendDocuments},
        {"MAPIFindNext", (void*)lib.m_pfnMAPIFindNext},
        {"MAPIReadMail", (void*)lib.m_pfnMAPIReadMail},
        {"MAPISaveMail", (void*)lib.m_pfnMAPISaveMail},
        {"MAPIDeleteMail", (void*)lib.m_pfnMAPIDeleteMail},
        {"MAPIFreeBuffer", (void*)lib.m_pfnMAPIFreeBuffer},
        {"MAPIAddress", (void*)lib.m_pfnMAPIAddress},
        {"MAPIDetails", (void*)lib.m_pfnMAPIDetails},
        {"MAPIResolveName", (void*)lib.m_pfnMAPIResolveName},
    };
    for (const auto& e : entries)
        EXPECT_EQ((void*)GetProcAddress(lib.m_hLibrary, e.name), e.bound) << e.name;
    EXPECT_TRUE(lib.IsAvailable());
    EXPECT_TRUE(ReadFakeMapiLog().empty()); // loading calls nothing

    EXPECT_EQ(0, lib.Unload());
    EXPECT_EQ((HMODULE)NULL, lib.m_hLibrary);
    EXPECT_EQ(nullptr, lib.m_pfnMAPILogon);
    EXPECT_EQ(nullptr, lib.m_pfnMAPIResolveName);
    EXPECT_FALSE(lib.IsAvailable());
    // GetModuleHandleA finds a module only while it is loaded in the process, so NULL shows that
    // Unload gave up the last reference.
    EXPECT_EQ((HMODULE)NULL, GetModuleHandleA("MAPI32.DLL"));
}

// MAPILogon and MAPILogoff are bound before the gap at MAPISendMail. The fake library does export
// MAPISendDocuments in this build, so its null pointer shows that binding went no further.
TEST(MapiLibraryTest, AMissingEntryPointAnswersFourKeepsWhatWasBoundAndSendsNothing)
{
    CFakeMapiScope fake("nosend");
    ParentWindow parent;
    const std::string attachment = TempAttachment();
    // Removes a file left by an earlier run; otherwise the check after the send could fail for a
    // file this test did not write.
    DeleteFileA(attachment.c_str());
    {
        // The inner block destroys the object without a call to Unload, so the check after the
        // block covers the destructor.
        CMapiLibrary lib;
        ASSERT_EQ(CMapiLibrary::loadNoEntryPoint, lib.Load());
        EXPECT_NE((HMODULE)NULL, lib.m_hLibrary); // stays loaded
        EXPECT_NE(nullptr, lib.m_pfnMAPILogon);
        EXPECT_NE(nullptr, lib.m_pfnMAPILogoff);
        EXPECT_EQ(nullptr, lib.m_pfnMAPISendMail);
        EXPECT_EQ(nullptr, lib.m_pfnMAPISendDocuments); // binding stops at the first missing one
        EXPECT_EQ(nullptr, lib.m_pfnMAPIResolveName);
        EXPECT_FALSE(lib.IsAvailable());

        // MAPILogon is bound at this point, so the empty log shows that the send gives up before
        // it even logs on.
        EXPECT_EQ(CMapiLibrary::sendUnavailable, lib.SendHtml(parent.hWnd, "<p>x</p>", "subject"));
        EXPECT_TRUE(ReadFakeMapiLog().empty());
        EXPECT_FALSE(FileExists(attachment));
    }
    EXPECT_EQ((HMODULE)NULL, GetModuleHandleA("MAPI32.DLL"));
}

TEST(MapiLibraryTest, ALibraryThatCannotLoadAnswersTwoAndSendsNothing)
{
    // A text file under the library's name makes the load fail on its format, although a file of
    // that name is found.
    CTestFolder folder("ovkbadmapi");
    ASSERT_TRUE(folder.Write("MAPI32.DLL", "not a library"));
    PreferNativeMapi();
    // This folder is searched ahead of the system folder. The setting holds for the whole process,
    // so it is taken back straight after Load.
    SetDllDirectoryA(folder.Path().c_str());
    ParentWindow parent;
    const std::string attachment = TempAttachment();
    DeleteFileA(attachment.c_str());
    CMapiLibrary lib;
    // EXPECT and not ASSERT: an ASSERT would leave the test here on failure and skip the reset of
    // the search folder below.
    EXPECT_EQ(CMapiLibrary::loadNoLibrary, lib.Load());
    SetDllDirectoryA(NULL);
    EXPECT_EQ((HMODULE)NULL, lib.m_hLibrary);
    EXPECT_EQ(nullptr, lib.m_pfnMAPILogon);
    EXPECT_FALSE(lib.IsAvailable());
    EXPECT_EQ(CMapiLibrary::sendUnavailable, lib.SendHtml(parent.hWnd, "<p>x</p>", "subject"));
    EXPECT_FALSE(FileExists(attachment));
    // Unloading when nothing is loaded answers 0, the same as after a successful load.
    EXPECT_EQ(0, lib.Unload());
}

// Load is never called here, so the pointers are null and each wrapper has to answer
// MAPI_E_FAILURE itself instead of calling through its pointer.
TEST(MapiLibraryTest, CallsOnAnUnloadedLibraryReachNothing)
{
    CMapiLibrary lib;
    LHANDLE session = 0;
    CMapiMessage message;
    EXPECT_EQ((ULONG)MAPI_E_FAILURE, lib.Logon(NULL, &session));
    EXPECT_EQ((ULONG)MAPI_E_FAILURE, lib.SendMail(session, NULL, message));
    EXPECT_EQ((ULONG)MAPI_E_FAILURE, lib.Logoff(session, NULL));
}

TEST(MapiMessageTest, AMessageHasNoRecipientsNoNoteAndOneFile)
{
    CMapiMessage message;
    // A reference into the message's own record, so the changes made by the setters below are seen
    // without fetching it again.
    const MapiMessage& m = *message.GetRecord();
    EXPECT_EQ(nullptr, m.lpszSubject);
    EXPECT_EQ(nullptr, m.lpszNoteText);
    EXPECT_EQ(nullptr, m.lpszMessageType);
    EXPECT_EQ(nullptr, m.lpszDateReceived);
    EXPECT_EQ(nullptr, m.lpszConversationID);
    EXPECT_EQ(0u, m.flFlags);
    EXPECT_EQ(nullptr, m.lpOriginator);
    EXPECT_EQ(0u, m.nRecipCount);
    EXPECT_EQ(nullptr, m.lpRecips);
    EXPECT_EQ(1u, m.nFileCount);
    // The record points at a member of the message object, so it is of use only while that object
    // lives.
    EXPECT_EQ(&message.m_file, m.lpFiles);

    message.SetSubject("first");
    const char* pszFirst = m.lpszSubject;
    EXPECT_STREQ("first", pszFirst);
    // The second text has 14 characters against 5, so it would come out cut if the room of the
    // first one limited it.
    message.SetSubject("second, longer");
    EXPECT_STREQ("second, longer", m.lpszSubject);
    EXPECT_EQ(message.m_pszSubject, m.lpszSubject);
    // An empty subject is a pointer to an empty string, unlike the null pointer of a subject that
    // was never set.
    message.SetSubject("");
    ASSERT_NE(nullptr, m.lpszSubject);
    EXPECT_STREQ("", m.lpszSubject);

    // The two parts are joined without a separator, so the folder must end in a backslash. The
    // name is also kept alone for lpszFileName.
    message.SetAttachment("C:\\temp\\", "test.htm");
    const MapiFileDesc& d = *m.lpFiles;
    EXPECT_EQ(0u, d.ulReserved);
    EXPECT_EQ(0u, d.flFlags);
    // All bits set, that is -1, is Simple MAPI's way of saying that the file has no position in
    // the note text.
    EXPECT_EQ(0xFFFFFFFFu, d.nPosition);
    EXPECT_STREQ("C:\\temp\\test.htm", d.lpszPathName);
    EXPECT_STREQ("test.htm", d.lpszFileName);
    EXPECT_EQ(nullptr, d.lpFileType);
    EXPECT_EQ(1u, m.nFileCount);
    EXPECT_EQ(0u, m.nRecipCount);
}

// Follows one send through the log: logon, send and logoff under the same window, then the file's
// removal. The content is read from the fake library's copy because the original is already
// deleted.
TEST(MapiLibraryTest, SendOffersTheAttachmentAndSubjectUnderTheParentThenDeletesTheFile)
{
    CFakeMapiScope fake("full");
    ParentWindow parent;
    CMapiLibrary lib;
    ASSERT_EQ(CMapiLibrary::loadOk, lib.Load());
    // MAPI takes char strings, so the subject travels as Big5 bytes, and the log is compared with
    // those same bytes.
    const CString subject = Big5(L"\u53F0\u80A1\u6536\u76E4 \u4E0A\u6F32");
    const std::string html = "<html><body>line one\nline two</body></html>";

    EXPECT_EQ(CMapiLibrary::sendDone, lib.SendHtml(parent.hWnd, html.c_str(), subject));

    const std::vector<FakeMapiCall> calls = ReadFakeMapiLog();
    // Stops the test when a call is missing, because the checks below index three entries.
    ASSERT_EQ(3u, calls.size());
    const std::string ui = Hex((ULONG_PTR)parent.hWnd);

    EXPECT_EQ("MAPILogon", calls[0].name);
    EXPECT_EQ(ui, calls[0].Arg("ui"));
    EXPECT_EQ("(null)", calls[0].Arg("profile"));
    EXPECT_EQ("(null)", calls[0].Arg("password"));
    // MAPI_LOGON_UI (1) and MAPI_NEW_SESSION (2) together make 3.
    EXPECT_EQ("3", calls[0].Arg("flags"));
    EXPECT_EQ("0", calls[0].Arg("reserved"));
    EXPECT_EQ("0", calls[0].Arg("sessionIn"));

    const FakeMapiCall& send = calls[1];
    EXPECT_EQ("MAPISendMail", send.name);
    EXPECT_EQ("5e55", send.Arg("session")); // the handle the logon gave
    EXPECT_EQ(ui, send.Arg("ui"));
    // MAPI_DIALOG is 8: the mail program shows the message to the user before sending it.
    EXPECT_EQ("8", send.Arg("flags"));
    EXPECT_EQ("0", send.Arg("reserved"));
    EXPECT_EQ("\"" + std::string((LPCSTR)subject) + "\"", send.Arg("subject"));
    EXPECT_EQ("(null)", send.Arg("note"));
    EXPECT_EQ("0", send.Arg("recipCount"));
    EXPECT_EQ("0", send.Arg("recips"));
    EXPECT_EQ("1", send.Arg("fileCount"));
    EXPECT_EQ("ffffffff", send.Arg("position"));
    EXPECT_EQ("\"" + TempAttachment() + "\"", send.Arg("path"));
    EXPECT_EQ("\"test.htm\"", send.Arg("name"));
    EXPECT_EQ("0", send.Arg("fileType"));
    // Written as text: the line break arrives as CR LF.
    EXPECT_EQ("<html><body>line one\r\nline two</body></html>", ReadFakeMapiFile(send.Arg("copy")));

    EXPECT_EQ("MAPILogoff", calls[2].name);
    EXPECT_EQ("5e55", calls[2].Arg("session"));
    EXPECT_EQ(ui, calls[2].Arg("ui"));
    EXPECT_EQ("0", calls[2].Arg("flags"));
    EXPECT_EQ("0", calls[2].Arg("reserved"));

    EXPECT_FALSE(FileExists(TempAttachment()));
}

// The second text is shorter than the first, so bytes of the first body left in the reused file
// would show up in the second copy.
TEST(MapiLibraryTest, TwoSendsReuseTheSameFileAndAnEmptyTextStillAttachesAnEmptyFile)
{
    CFakeMapiScope fake("full");
    ParentWindow parent;
    CMapiLibrary lib;
    ASSERT_EQ(CMapiLibrary::loadOk, lib.Load());

    EXPECT_EQ(CMapiLibrary::sendDone, lib.SendHtml(parent.hWnd, "<p>a longer first body</p>", "one"));
    EXPECT_FALSE(FileExists(TempAttachment()));
    EXPECT_EQ(CMapiLibrary::sendDone, lib.SendHtml(parent.hWnd, "", ""));
    EXPECT_FALSE(FileExists(TempAttachment()));

    const std::vector<FakeMapiCall> calls = ReadFakeMapiLog();
    // Each send logs three calls: entries 0 to 2 belong to the first and 3 to 5 to the second, so
    // the two MAPISendMail lines are 1 and 4.
    ASSERT_EQ(6u, calls.size());
    EXPECT_EQ("MAPISendMail", calls[4].name);
    EXPECT_EQ(calls[1].Arg("path"), calls[4].Arg("path"));
    EXPECT_EQ("<p>a longer first body</p>", ReadFakeMapiFile(calls[1].Arg("copy")));
    EXPECT_EQ("\"\"", calls[4].Arg("subject"));
    // Checked apart from the content, so that the empty text below can't stand for a copy that
    // failed.
    EXPECT_NE("(failed)", calls[4].Arg("copy"));
    EXPECT_EQ("", ReadFakeMapiFile(calls[4].Arg("copy")));
}

// The file name is added directly, so the folder has to end in a backslash, as the result of
// GetTempPathA does.
TEST(MapiLibraryTest, TheAttachmentFolderIsTheTemporaryFolder)
{
    EXPECT_EQ(TempAttachment(), std::string((LPCSTR)(CMapiLibrary::AttachmentFolder() + "test.htm")));
}
