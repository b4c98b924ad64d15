// CFeedShowcaseApp<TFrame>: the application of a pane showcase on the feed test peer. Before the
// window it starts the peer and the quote-data manager logged in to it (the peer plays unless the
// command line starts with "bench "), and entitles the index symbols' exchanges; the frame is
// TFrame::CreateShowcase; at the end the peer and the manager stop. The showcases fill in the
// hooks.
#pragma once

#include "PaneFeedStage.h"

#include <afxwin.h>

#include "ShowcaseApp.h"
#include "ovSymbol.h"

#include <cstdio>
#include <string>
#include <vector>

template <class TFrame> class CFeedShowcaseApp : public CShowcaseAppOf<TFrame>
{
public:
    CFeedShowcaseApp(LPCSTR pszName, LPCSTR pszKey)
        : CShowcaseAppOf<TFrame>(pszName, CShowcaseApp::START_PAGES), m_pszKey(pszKey)
    {
    }

protected:
    BOOL Prepare() override
    {
        m_bBench = this->BenchArgs() != NULL;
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
        return TRUE;
    }
    void Finish() override { m_stage.Stop(); }

    // The peer's arguments before "--play" (its clock at 10:30, the session from 09:00 played).
    virtual std::vector<std::string> PeerArgs() { return {"--clock", "103000"}; }
    virtual const char* Lists() { return "[Lists]\r\n"; }
    // Index symbols entered in the symbol table (15-character IDs) and the entitled exchanges.
    virtual std::vector<const char*> IndexSymbols() { return {"TSE.TW         ", "OTC.TW         "}; }
    virtual std::vector<const char*> Exchanges() { return {"1"}; }
    virtual void BeforeStart() {}
    virtual void AfterStart() {}

    CPaneFeedStage m_stage;
    bool m_bBench = false;

private:
    const char* m_pszKey;
};
