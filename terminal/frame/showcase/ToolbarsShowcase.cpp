// The main window's toolbars as the frame makes them (6993-6996 with their groups, a custom bar
// with text on the right) on the program's command bars; "sheet" opens the toolbar
// customisation sheet over them. For screenshots (tools/screenshot.sh); not a test.
#include <afxwin.h>

#include "MainFrame.h"
#include "OVBarsMgr.h"
#include "OVToolBar.h"
#include "ShowcaseApp.h"
#include "ToolbarCustomizeSheet.h"

#include <XTPMDIFrameWnd.h>

namespace {

// Build needs the frame's window to exist, and CreateShowcase runs it before the frame is shown,
// so the bars are complete at the first paint.
class CShowcaseFrame : public CXTPMDIFrameWnd
{
public:
    BOOL Build()
    {
        if (!InitCommandBars(RUNTIME_CLASS(COVBarsMgr)))
            return FALSE;
        CXTPCommandBars* pBars = GetCommandBars();
        pBars->EnableDocking();
        CMainFrame::SetRegularBarFont(pBars);
        // The button catalogue is static data of COVToolBar. CreateShowcase reads it later through
        // GetButtonCatalogue to fill the customisation sheet, so a failure here ends the build.
        if (pBars->SetMenu("OVK Menu", 2) == nullptr || !COVToolBar::BuildButtonCatalogue())
            return FALSE;
        const UINT images[] = {1001, 1002, 1003, 1004, 1005, 1006, 1008, 1009, 1010, 1011, 1012};
        for (UINT nId : images)
            if (!pBars->GetImageManager()->SetIcons(nId))
                return FALSE;
        const UINT bars[] = {6993, 6994, 6995, 6996};
        for (UINT nId : bars)
        {
            CString strTitle;
            strTitle.LoadString(nId);
            // The cast holds because Add is given COVToolBar's runtime class to create the bar
            // from.
            COVToolBar* pBar = static_cast<COVToolBar*>(pBars->Add(strTitle, xtpBarTop, RUNTIME_CLASS(COVToolBar)));
            if (pBar == nullptr || !pBar->LoadToolBar(nId, FALSE))
                return FALSE;
            pBar->SetBarID(nId);
            pBar->RemoveGroupPlaceholders();
        }
        COVToolBar* pCustom = static_cast<COVToolBar*>(pBars->Add("自訂一(&A)", xtpBarTop, RUNTIME_CLASS(COVToolBar)));
        // The count of 7 passed to SetButtons includes the two zero entries.
        const UINT custom[] = {6001, 6002, 0, 6203, 6116, 0, 6430};
        pCustom->SetTextOption(1);
        if (!pCustom->SetButtons(custom, 7))
            return FALSE;
        RecalcLayout();
        return TRUE;
    }

protected:
    // Enables the bars' buttons, for which this frame has no handlers; without this the idle
    // update would grey them. Identifiers 5000 to 7199 are answered here, so 6001 is enabled while
    // 7200 goes to the base. With CN_UPDATE_COMMAND_UI and no pInfo, pExtra is a CCmdUI, which
    // makes the cast valid. Returning TRUE ends the command routing.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pInfo) override
    {
        if (nCode == CN_UPDATE_COMMAND_UI && pInfo == NULL && nID >= 5000 && nID < 7200)
        {
            static_cast<CCmdUI*>(pExtra)->Enable(TRUE);
            return TRUE;
        }
        return CXTPMDIFrameWnd::OnCmdMsg(nID, nCode, pExtra, pInfo);
    }
};

class CToolbarsShowcaseApp : public CShowcaseApp
{
public:
    CToolbarsShowcaseApp() : CShowcaseApp("ToolbarsShowcase", 0) {}

protected:
    CWnd* CreateShowcase() override
    {
        CShowcaseFrame* pFrame = NewFrame<CShowcaseFrame>("泰洛環宇通 [登入成功][1]", CRect(10, 10, 1270, 560));
        if (pFrame == NULL || !pFrame->Build())
            return NULL;
        pFrame->ShowWindow(SW_SHOW);
        pFrame->UpdateWindow();
        if (strstr(::GetCommandLineA(), "sheet") != nullptr)
        {
            const CUIntArray* pCatalogue = COVToolBar::GetButtonCatalogue();
            CToolbarCustomizeSheet sheet(pFrame, pCatalogue->GetData(), (int)pCatalogue->GetSize(),
                                         pFrame->GetCommandBars());
            // The same identifiers and text option as the custom bar in Build, so the sheet's
            // first page starts with that bar's contents. They are set before DoModal creates the
            // page windows.
            const UINT ids[] = {6001, 6002, 0, 6203, 6116, 0, 6430};
            for (UINT nId : ids)
                sheet.GetPage(0)->m_barIds.Add(nId);
            sheet.GetPage(0)->m_nTextOption = 1;
            // The modal loop runs here, so the frame is returned to the caller only after the
            // sheet closes.
            sheet.DoModal();
        }
        return pFrame;
    }
};

CToolbarsShowcaseApp theApp;

} // namespace
