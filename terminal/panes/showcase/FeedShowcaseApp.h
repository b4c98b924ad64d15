// CFeedShowcaseApp<TFrame>: the application of a showcase on the feed test peer. It starts the
// peer and the quote-data manager (the peer plays unless the command line starts with "bench "),
// entitles the index symbols' exchanges, opens the frame (TFrame::CreateShowcase) and, for
// "bench <args>", runs the bench and closes the frame. The showcases fill in the hooks.
#pragma once

#include "PaneFeedStage.h"

#include <afxwin.h>

#include "ShowcaseHost.h"
#include "ovSymbol.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

template <class TFrame> class CFeedShowcaseApp : public CWinApp
{
public:
    CFeedShowcaseApp(LPCSTR pszName, LPCSTR pszKey) : CWinApp(pszName), m_pszKey(pszKey) {}

    BOOL InitInstance() override
    {
        StartShowcase();
        m_bBench = m_lpCmdLine != NULL && strncmp(m_lpCmdLine, "bench ", 6) == 0;
        BeforeStart();
        std::vector<std::string> args = PeerArgs();
        if (!m_bBench)
            args.push_back("--play");
        if (!m_stage.Start(m_pszKey, args, Lists())) {
            fprintf(stderr, "%s\n", m_stage.Error().c_str());
            return FALSE;
        }
        AfterStart();
        if (CSymbolTableMgr* pTable = m_stage.Quotes()->GetSymbolTable()) {
            for (const char* pszSymbol : IndexSymbols())
                pTable->AddSymbols(1, pszSymbol, 1);
            CStringArray arrExch;
            for (const char* pszExch : Exchanges())
                arrExch.Add(pszExch);
            pTable->SetAuthorizedExch(arrExch);
        }
        m_pWindow = new TFrame;
        if (!m_pWindow->CreateShowcase())
            return FALSE;
        m_pMainWnd = m_pWindow;
        AfterShow();
        if (m_bBench) {
            RunBench(m_lpCmdLine + 6);
            m_pWindow->DestroyWindow();
        }
        return TRUE;
    }
    int ExitInstance() override
    {
        delete m_pWindow;
        m_pWindow = NULL;
        m_stage.Stop();
        EndShowcase();
        return CWinApp::ExitInstance();
    }

protected:
    // The peer's arguments before "--play" (its clock at 10:30, the session from 09:00 played).
    virtual std::vector<std::string> PeerArgs() { return {"--clock", "103000"}; }
    virtual const char* Lists() { return "[Lists]\r\n"; }
    // Index symbols entered in the symbol table (15-character IDs) and the entitled exchanges.
    virtual std::vector<const char*> IndexSymbols() { return {"TSE.TW         ", "OTC.TW         "}; }
    virtual std::vector<const char*> Exchanges() { return {"1"}; }
    virtual void BeforeStart() {}
    virtual void AfterStart() {}
    virtual void AfterShow() {}
    virtual void RunBench(const char*) {}

    CPaneFeedStage m_stage;
    TFrame* m_pWindow = NULL;
    bool m_bBench = false;

private:
    const char* m_pszKey;
};
