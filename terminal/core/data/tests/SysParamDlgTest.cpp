// The system parameters dialog through its messages: what it shows, Cancel, the page checks and
// OK, then the saved file.
#include "FontMgr.h"
#include "SysParam.h"
#include "SysParamDlg.h"
#include "TestFolder.h"
#include "TestPump.h"

#include <ovCommon.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Runs the script on the dialog once it shows (from a timer of the modal loop).
std::function<void(HWND)> g_script;
void CALLBACK RunScript(HWND, UINT, UINT_PTR nTimer, DWORD)
{
    HWND hDlg = FindThreadWindow("#32770", "系統參數");
    if (hDlg == NULL || !::IsWindowVisible(hDlg))
        return;
    ::KillTimer(NULL, nTimer);
    g_script(hDlg);
}

INT_PTR RunModal(CSysParamDlg& dlg, std::function<void(HWND)> script)
{
    g_script = std::move(script);
    UINT_PTR nTimer = ::SetTimer(NULL, 0, 30, RunScript);
    INT_PTR nResult = dlg.DoModal();
    ::KillTimer(NULL, nTimer);
    return nResult;
}

void Click(HWND hDlg, int nID)
{
    ::SendDlgItemMessageA(hDlg, nID, BM_CLICK, 0, 0);
}

bool IsChecked(HWND hDlg, int nID)
{
    return ::SendDlgItemMessageA(hDlg, nID, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

std::string Text(HWND hDlg, int nID)
{
    char sz[512] = "";
    ::GetDlgItemTextA(hDlg, nID, sz, sizeof(sz));
    return sz;
}

void SelectSize(HWND hDlg, int nSize)
{
    HWND hCombo = ::GetDlgItem(hDlg, CSysParamDlg::IDC_FONT_SIZE);
    const int nCount = (int)::SendMessageA(hCombo, CB_GETCOUNT, 0, 0);
    for (int i = 0; i < nCount; ++i)
    {
        if ((int)::SendMessageA(hCombo, CB_GETITEMDATA, i, 0) == nSize)
            ::SendMessageA(hCombo, CB_SETCURSEL, i, 0);
    }
}

class SysParamDlgTest : public testing::Test
{
protected:
    SysParamDlgTest() : m_folder("ovksysparamdlg") {}
    void SetUp() override
    {
        GetFontMgr().Init();
        m_param.Load(m_folder.Path().c_str());
        m_param.m_nInvalidIDType = 0;
        m_param.SetDefaultFont(20);
        m_param.SetFonts("", "");
        ASSERT_TRUE(m_folder.Write("trend.ovp", "page"));
        ASSERT_TRUE(m_folder.Write("ta.ovp", "page"));
        m_param.SetTrendPage(m_folder.File("trend.ovp").c_str());
        ovSetMessageAnswer(IDOK);
        ovClearMessageLog();
    }
    void TearDown() override
    {
        ovSetMessageAnswer(0);
        CSysParamDlg::SetPageChooser(NULL);
    }
    CTestFolder m_folder;
    CSysParam m_param;
};

TEST_F(SysParamDlgTest, ShowsTheParameters)
{
    CSysParamDlg dlg(NULL, &m_param);
    ASSERT_TRUE(dlg.Create(CSysParamDlg::IDD, NULL));
    HWND h = dlg.m_hWnd;
    EXPECT_TRUE(IsChecked(h, 1163));
    EXPECT_FALSE(IsChecked(h, 1164));
    EXPECT_FALSE(IsChecked(h, 1165));
    // a custom trend page: its edit and browse button are live
    EXPECT_TRUE(IsChecked(h, 1167));
    EXPECT_FALSE(IsChecked(h, 1166));
    EXPECT_EQ(Text(h, 1121), m_folder.File("trend.ovp"));
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(h, 1121)));
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(h, 1101)));
    // the built-in analysis page: edit and button disabled
    EXPECT_TRUE(IsChecked(h, 1168));
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(h, 1122)));
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(h, 1102)));
    EXPECT_EQ(::SendDlgItemMessageA(h, 1122, EM_GETLIMITTEXT, 0, 0), 256);
    EXPECT_EQ(Text(h, 1241), "20點");
    EXPECT_EQ((int)::SendDlgItemMessageA(h, 1242, CB_GETCOUNT, 0, 0), GetFontMgr().GetFaceNames().GetCount());
    EXPECT_FALSE(IsChecked(h, 1181));
    // the custom radio enables the edit; the built-in one disables it again
    Click(h, 1169);
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(h, 1122)));
    Click(h, 1168);
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(h, 1122)));
    dlg.DestroyWindow();

    // the action shown for each value: anything but 0 and 1 shows the analysis page
    for (int nAction : {1, 2, 7})
    {
        m_param.m_nInvalidIDType = nAction;
        CSysParamDlg other(NULL, &m_param);
        ASSERT_TRUE(other.Create(CSysParamDlg::IDD, NULL));
        EXPECT_TRUE(IsChecked(other.m_hWnd, nAction == 1 ? 1164 : 1165)) << nAction;
        other.DestroyWindow();
    }
}

// Cancel after changing every control, the auto-save box included, leaves the parameters as they
// were and writes nothing.
TEST_F(SysParamDlgTest, CancelLeavesTheParametersUnchanged)
{
    const CString strBefore = m_param.FormatText();
    CSysParamDlg dlg(NULL, &m_param);
    INT_PTR nResult = RunModal(dlg, [](HWND h) {
        Click(h, 1165);
        Click(h, 1166);
        Click(h, 1181);
        SelectSize(h, 32);
        ::SendDlgItemMessageA(h, 1242, CB_SETCURSEL, 0, 0);
        ::PostMessageA(h, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(nResult, IDCANCEL);
    EXPECT_TRUE(dlg.GetEdited().m_bAutoSavePage);   // the box was clicked in the copy
    EXPECT_STREQ((LPCTSTR)m_param.FormatText(), (LPCTSTR)strBefore);
    EXPECT_FALSE(m_folder.Exists("SysParam.xml"));
}

// A custom page that names no file keeps the dialog open with the page's message and changes
// nothing, not even the values checked before it; a valid path then commits all of them.
TEST_F(SysParamDlgTest, OkCommitsOnlyWhenEveryPageIsValid)
{
    const CString strBefore = m_param.FormatText();
    const std::string ta = m_folder.File("ta.ovp");
    CSysParamDlg::SetPageChooser([](CWnd*, CString& strPath) {
        strPath = "C:\\chosen.ovp";
        return TRUE;
    });
    struct Step
    {
        const char* pszTrend;   // text of the trend edit
        const char* pszTA;      // text of the analysis edit
        UINT nMessage;          // string shown, 0 for none
    };
    const std::string missing = m_folder.File("missing.ovp");
    const std::string trend = m_folder.File("trend.ovp");
    const Step steps[] = {{"", ta.c_str(), 43505},
                          {missing.c_str(), ta.c_str(), 43505},
                          {m_folder.Path().c_str(), ta.c_str(), 43505},   // a folder is no page file
                          {trend.c_str(), "", 43506},
                          {trend.c_str(), missing.c_str(), 43506}};
    for (const Step& step : steps)
    {
        ovClearMessageLog();
        CSysParamDlg dlg(NULL, &m_param);
        bool bStayed = false;
        std::string strFocus;
        INT_PTR nResult = RunModal(dlg, [&](HWND h) {
            Click(h, 1164);
            Click(h, 1181);
            Click(h, 1169);
            Click(h, 1102);   // the chooser's path lands in the analysis edit
            strFocus = Text(h, 1122);
            ::SetDlgItemTextA(h, 1121, step.pszTrend);
            ::SetDlgItemTextA(h, 1122, step.pszTA);
            ::SendMessageA(h, WM_COMMAND, IDOK, 0);
            bStayed = ::IsWindow(h) && ::IsWindowVisible(h);
            HWND hFocus = ::GetFocus();
            strFocus += "|" + std::to_string(::GetDlgCtrlID(hFocus));
            ::PostMessageA(h, WM_COMMAND, IDCANCEL, 0);
        });
        EXPECT_EQ(nResult, IDCANCEL) << step.pszTrend << " " << step.pszTA;
        EXPECT_TRUE(bStayed);
        EXPECT_EQ(strFocus, "C:\\chosen.ovp|" + std::to_string(step.nMessage == 43505 ? 1121 : 1122));
        ASSERT_EQ(ovGetMessageCount(), 1);
        OVMessageRecord rec;
        ovGetMessage(0, &rec);
        EXPECT_STREQ((LPCTSTR)rec.strText, step.nMessage == 43505 ? "請輸入有效的走勢圖頁面路徑"
                                                                   : "請輸入有效的技術分析圖頁面路徑");
        EXPECT_STREQ((LPCTSTR)m_param.FormatText(), (LPCTSTR)strBefore);
    }

    // every check passes: the copy becomes the parameters, and the caller's save writes them
    ovClearMessageLog();
    CSysParamDlg dlg(NULL, &m_param);
    INT_PTR nResult = RunModal(dlg, [&](HWND h) {
        Click(h, 1165);
        Click(h, 1181);
        Click(h, 1166);
        Click(h, 1169);
        ::SetDlgItemTextA(h, 1122, ta.c_str());
        SelectSize(h, 24);
        ::PostMessageA(h, WM_COMMAND, IDOK, 0);
    });
    ASSERT_EQ(nResult, IDOK);
    EXPECT_EQ(ovGetMessageCount(), 0);
    EXPECT_EQ(m_param.m_nInvalidIDType, 2);
    EXPECT_TRUE(m_param.m_bAutoSavePage);
    EXPECT_STREQ((LPCTSTR)m_param.GetTrendPage(), "");
    EXPECT_STREQ((LPCTSTR)m_param.GetTAPage(), ta.c_str());
    EXPECT_EQ(m_param.m_nDefaultFont, 24);
    CString strText, strDigit;
    m_param.GetFonts(strText, strDigit);   // no face chosen: the faces stay empty
    EXPECT_STREQ((LPCTSTR)strText, "");
    EXPECT_STREQ((LPCTSTR)strDigit, "");
    ASSERT_TRUE(m_param.Save());
    EXPECT_EQ(m_folder.Read("SysParam.xml"),
              "<?xml version='1.0' encoding='big5'?>\n<SysParam InvalidIDType='2' Custom0='1' Custom1='1' "
              "CustomPage0='' CustomPage1='" + ta + "' DefaultFont='24' TextFont='' DigitFont='' "
              "SymbolColor='' FieldColor='' AutoSavePage='1'/>\n");
}

// Chosen faces are stored and given to the font manager.
TEST_F(SysParamDlgTest, ChosenFacesReachTheParametersAndTheFontManager)
{
    if (GetFontMgr().GetFaceNames().GetCount() == 0)
        GTEST_SKIP() << "no installed faces";
    const CString strTextBefore = GetFontMgr().GetTextFace();
    const CString strDigitBefore = GetFontMgr().GetDigitFace();
    CSysParamDlg dlg(NULL, &m_param);
    std::string text, digit;
    INT_PTR nResult = RunModal(dlg, [&](HWND h) {
        ::SendDlgItemMessageA(h, 1242, CB_SETCURSEL, 0, 0);
        ::SendDlgItemMessageA(h, 1243, CB_SETCURSEL, (WPARAM)-1, 0);
        text = Text(h, 1242);
        ::PostMessageA(h, WM_COMMAND, IDOK, 0);
    });
    ASSERT_EQ(nResult, IDOK);
    CString strText, strDigit;
    m_param.GetFonts(strText, strDigit);
    EXPECT_EQ(std::string((LPCTSTR)strText), text);
    EXPECT_STREQ((LPCTSTR)strDigit, "");   // none chosen: stored empty, the manager keeps its face
    EXPECT_EQ(std::string((LPCTSTR)GetFontMgr().GetTextFace()), text);
    EXPECT_STREQ((LPCTSTR)GetFontMgr().GetDigitFace(), (LPCTSTR)strDigitBefore);
    GetFontMgr().SetTextFace(strTextBefore);
}

} // namespace
