// Error record and message boxes of ovCommon, answered without a person.
#include "ovCommon.h"

#include <afxexcept.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

// Each test starts with no error code, an empty message log, the caption "Terminal" and the canned
// answer IDOK, so that boxes return at once instead of waiting for a click. The answer and the log
// belong to ovCommon, not to the fixture, and would otherwise carry over into the next test.
class OvCommonTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ovResetErrCode();
        ovClearMessageLog();
        ovSetMessageAnswer(IDOK);
        ovSetCaption("Terminal");
    }
    void TearDown() override
    {
        ovSetMessageAnswer(0);
        ovClearMessageLog();
    }
    static OVMessageRecord Box(int i)
    {
        // ovGetMessage fills the record. nType is preset because a failed EXPECT does not stop the
        // helper, which still returns r for the caller to compare.
        OVMessageRecord r;
        r.nType = 0;
        EXPECT_TRUE(ovGetMessage(i, &r));
        return r;
    }
};

TEST_F(OvCommonTest, CodeTextComesFromTheProgramsStringTable)
{
    EXPECT_EQ(0u, ovGetErrCode());
    EXPECT_TRUE(ovGetErrString().IsEmpty());

    _ovSetErrCode(35001, 0, 0);
    EXPECT_EQ(35001u, ovGetErrCode());
    EXPECT_STREQ("主程式初始時失敗", (LPCSTR)ovGetErrString());

    // A code without a text still says something.
    ovSetErrCode(12345);
    EXPECT_EQ(12345u, ovGetErrCode());
    EXPECT_STREQ("Error 12345", (LPCSTR)ovGetErrString());

    ovResetErrCode();
    EXPECT_EQ(0u, ovGetErrCode());
    EXPECT_TRUE(ovGetErrString().IsEmpty());
}

TEST_F(OvCommonTest, ErrorStringIntoABufferIsCutWholeCharacters)
{
    _ovSetErrCode(35001, 0, 0);
    char buf[256];
    // The text is eight characters of two bytes each, so 16 is a byte count without the
    // terminating zero.
    EXPECT_EQ(16, ovGetErrString(buf, sizeof(buf)));
    EXPECT_STREQ("主程式初始時失敗", buf);
    // 6 bytes fit two and a half characters: only two are copied.
    char small[6];
    // One of the 6 bytes goes to the terminator. Of the 5 left, two characters take 4, and the
    // fifth could hold only half a character.
    EXPECT_EQ(4, ovGetErrString(small, sizeof(small)));
    EXPECT_STREQ("主程", small);
    EXPECT_EQ(0, ovGetErrString(nullptr, 10));
}

TEST_F(OvCommonTest, FileExceptionKeepsItsTextAndFileName)
{
    CFileException ex(CFileException::fileNotFound, ERROR_FILE_NOT_FOUND, "C:\\nowhere\\page.ovp");
    ovSetErrException(&ex);
    EXPECT_EQ(OV_ERR_EXCEPTION, ovGetErrCode());
    CString text = ovGetErrString();
    EXPECT_FALSE(text.IsEmpty());
    // Find gives -1 when the name is missing, so any position from 0 up will do.
    EXPECT_GE(text.Find("page.ovp"), 0) << (LPCSTR)text;

    // A later code replaces the exception's text.
    _ovSetErrCode(35001, 0, 0);
    EXPECT_STREQ("主程式初始時失敗", (LPCSTR)ovGetErrString());
}

TEST_F(OvCommonTest, AnsweredBoxesAreRecordedWithCaptionAndType)
{
    // The answer stays in force until it is changed. All four boxes below return IDNO, even the
    // MB_OK ones that have no such button.
    ovSetMessageAnswer(IDNO);
    EXPECT_EQ(IDNO, ovShowMessageStr(NULL, "Save changes?", MB_YESNO | MB_ICONQUESTION));
    ovSetCaption("泰洛環宇通");
    _ovSetErrCode(35001, 0, 0);
    EXPECT_EQ(IDNO, ovShowErrMessage(NULL));
    // The arguments after the type fill the placeholders of the program's text for that code: two
    // strings here, one number in the next call.
    EXPECT_EQ(IDNO, ovShowMessage(NULL, 35045, MB_OK, "a.ovp", "disk full"));
    EXPECT_EQ(IDNO, ovShowMessage(NULL, 35071, MB_OK, 12));

    ASSERT_EQ(4, ovGetMessageCount());
    OVMessageRecord r = Box(0);
    EXPECT_STREQ("Save changes?", (LPCSTR)r.strText);
    // The caption was changed after this box was shown, so each record has to keep the caption of
    // its own time.
    EXPECT_STREQ("Terminal", (LPCSTR)r.strCaption);
    EXPECT_EQ((UINT)(MB_YESNO | MB_ICONQUESTION), r.nType);

    r = Box(1);
    EXPECT_STREQ("主程式初始時失敗", (LPCSTR)r.strText);
    EXPECT_STREQ("泰洛環宇通", (LPCSTR)r.strCaption);
    EXPECT_EQ((UINT)(MB_OK | MB_ICONHAND), r.nType);

    EXPECT_STREQ("儲存式樣檔案失敗\n\n檔案名稱:[a.ovp]\n\n詳細資料:disk full", (LPCSTR)Box(2).strText);
    EXPECT_STREQ("共 12 筆", (LPCSTR)Box(3).strText);

    OVMessageRecord none;
    // Four records have the indexes 0 to 3, so 4 is the first one past the end.
    EXPECT_FALSE(ovGetMessage(4, &none));
    EXPECT_FALSE(ovGetMessage(-1, &none));
    ovClearMessageLog();
    EXPECT_EQ(0, ovGetMessageCount());
}

TEST_F(OvCommonTest, EmptyCaptionFallsBackToTheProgramName)
{
    ovSetCaption("");
    EXPECT_STREQ("ovcommon_tests", (LPCSTR)ovGetCaption());
}

// A whole process answers its boxes through the environment and logs them to a file.
TEST_F(OvCommonTest, EnvironmentAnswersBoxesOfAChildProcess)
{
    // This test runs in two processes, and the variable tells them apart. With no buffer the call
    // returns the size needed, which is above 0 only when the variable exists. Without this branch
    // the child would go on to start a child of its own.
    if (GetEnvironmentVariableA("OV_MSGBOX_ANSWER", NULL, 0) > 0)
    {
        // The child: show boxes with no answer set in code.
        ovSetMessageAnswer(0);
        ovSetCaption("Child");
        int a = ovShowMessageStr(NULL, "line one\nline two", MB_YESNO);
        _ovSetErrCode(35001, 0, 0);
        int b = ovShowErrMessage(NULL);
        // The child ends here and hands its verdict to the parent as exit code: 0 when both boxes
        // gave IDYES, else 3.
        ExitProcess(a == IDYES && b == IDYES ? 0 : 3);
    }
    char tmp[MAX_PATH];
    GetTempPathA(MAX_PATH, tmp);
    std::string log = std::string(tmp) + "ovcommon_boxes.log";
    DeleteFileA(log.c_str());

    char exe[MAX_PATH];
    GetModuleFileNameA(NULL, exe, MAX_PATH);
    std::string cmd = std::string("\"") + exe +
        "\" --gtest_filter=OvCommonTest.EnvironmentAnswersBoxesOfAChildProcess";
    // The child inherits the parent's environment, so the variables are set here and removed right
    // after the start, before they can affect later boxes of the parent. The value 6 is IDYES.
    SetEnvironmentVariableA("OV_MSGBOX_ANSWER", "6");
    SetEnvironmentVariableA("OV_MSGBOX_LOG", log.c_str());
    STARTUPINFOA si = {};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi = {};
    std::string line = cmd;
    BOOL started = CreateProcessA(NULL, &line[0], NULL, NULL, FALSE, 0, NULL, NULL, &si, &pi);
    SetEnvironmentVariableA("OV_MSGBOX_ANSWER", NULL);
    SetEnvironmentVariableA("OV_MSGBOX_LOG", NULL);
    ASSERT_TRUE(started);
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(pi.hProcess, 60000));
    // Starts at 1 so that a failed GetExitCodeProcess is not taken for success.
    DWORD code = 1;
    GetExitCodeProcess(pi.hProcess, &code);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    EXPECT_EQ(0u, code);

    std::ifstream in(log, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    // One line for each box: the type as eight hex digits, the caption, then the text with its
    // line break written as a backslash and an n. MB_YESNO is 4, and MB_OK with MB_ICONHAND is 10
    // hex.
    EXPECT_EQ("[00000004] Child: line one\\nline two\r\n"
              "[00000010] Child: 主程式初始時失敗\r\n", all.str());
    in.close();
    DeleteFileA(log.c_str());
}

} // namespace
