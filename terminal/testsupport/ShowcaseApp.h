// CShowcaseApp: the application of every showcase program (windows shown for screenshots, not
// tests). InitInstance starts what the program asks for (the pane modes' names, OLE, preset 0 of
// the program's colour sets answered to every frame's colour lookup), calls Prepare, makes the
// main window (CreateShowcase), calls Shown and, when the command line names a bench mode
// ("bench <args>"; BenchArgs), runs it (RunBench), closes the window and ends. ExitInstance
// deletes the window the program owns, calls Finish and undoes the start.
// CShowcaseAppOf<TWnd> makes a TWnd by its CreateShowcase().
#pragma once

#include <afxwin.h>
#include <ole2.h>

#include "AppFolders.h"
#include "AppGlobals.h"
#include "ColorSet.h"
#include "Lookups.h"
#include "TestPump.h"

#include <cstring>

class CShowcaseApp : public CWinApp
{
public:
    enum
    {
        START_OLE = 1,        // OLE for the program's life (MSXML, OLE drag and drop)
        START_SCHEME = 2,     // the colour scheme for every frame lookup (with OLE: its presets are XML)
        START_MODE_NAMES = 4, // the pane modes' names, as the start-up reads them first
        START_PAGES = START_OLE | START_SCHEME | START_MODE_NAMES,
    };

    explicit CShowcaseApp(LPCSTR pszName, UINT nStart = START_OLE | START_SCHEME) : CWinApp(pszName), m_nStart(nStart)
    {
    }

    // The colour scheme of START_SCHEME.
    static CColorSet& Colors()
    {
        static CColorSet s_scheme;
        return s_scheme;
    }
    static CColorSet* LookUpColors(CWnd*) { return &Colors(); }

    BOOL InitInstance() override
    {
        if (m_nStart & START_MODE_NAMES)
            LoadPaneModeNames();
        if (m_nStart & (START_OLE | START_SCHEME))
            m_bOle = SUCCEEDED(::OleInitialize(NULL));
        if (m_nStart & START_SCHEME)
        {
            CAppFolders::LoadDefaultColorSet(&Colors());
            Colors().SelectPreset(0);
            SetFrameColorSetLookup(LookUpColors);
        }
        if (!Prepare())
            return FALSE;
        CWnd* pWnd = CreateShowcase();
        if (pWnd == NULL)
            return FALSE;
        if (m_pMainWnd == NULL)
            m_pMainWnd = pWnd;
        Shown();
        if (const char* pszBench = BenchArgs())
        {
            RunBench(pszBench);
            // Ended here: the window closed, the program's end without a message loop.
            if (::IsWindow(pWnd->GetSafeHwnd()))
                pWnd->DestroyWindow();
            m_pMainWnd = NULL;
            return FALSE;
        }
        return TRUE;
    }
    int ExitInstance() override
    {
        delete m_pOwned;
        m_pOwned = NULL;
        Finish();
        if (m_nStart & START_SCHEME)
            SetFrameColorSetLookup(NULL);
        if (m_bOle)
            ::OleUninitialize();
        m_bOle = FALSE;
        return CWinApp::ExitInstance();
    }

protected:
    // Before the window: the data it shows; false ends the program.
    virtual BOOL Prepare() { return TRUE; }
    // The main window, made and shown; null ends the program (a modal dialog shown and closed).
    virtual CWnd* CreateShowcase() = 0;
    // After the window: what the screenshot is to show (a menu opened, a sheet over it, the first
    // data waited for).
    virtual void Shown() {}
    // The bench mode's arguments when the command line asks for it: after "bench ", or "" for
    // "bench" alone; null otherwise.
    virtual const char* BenchArgs() const
    {
        if (m_lpCmdLine == NULL || strncmp(m_lpCmdLine, "bench", 5) != 0)
            return NULL;
        if (m_lpCmdLine[5] == '\0')
            return m_lpCmdLine + 5;
        return m_lpCmdLine[5] == ' ' ? m_lpCmdLine + 6 : NULL;
    }
    virtual void RunBench(const char*) {}
    // At the end, after the owned window is deleted.
    virtual void Finish() {}

    // The command line is the word, or starts with it.
    BOOL IsArg(LPCSTR pszWord) const { return m_lpCmdLine != NULL && strcmp(m_lpCmdLine, pszWord) == 0; }
    BOOL HasArgPrefix(LPCSTR pszWord) const
    {
        return m_lpCmdLine != NULL && strncmp(m_lpCmdLine, pszWord, strlen(pszWord)) == 0;
    }
    // The window deleted at the end (one that does not delete itself when destroyed).
    template <class TWnd> TWnd* Own(TWnd* pWnd)
    {
        delete m_pOwned;
        m_pOwned = pWnd;
        return pWnd;
    }
    // A frame window of the class (one that deletes itself when it closes) made with the caption
    // over the rectangle, the main window; null when it was not made.
    template <class TFrame> TFrame* NewFrame(LPCTSTR pszCaption, const RECT& rc)
    {
        TFrame* pFrame = new TFrame;
        if (!pFrame->Create(NULL, pszCaption, WS_OVERLAPPEDWINDOW, rc))
            return NULL;
        m_pMainWnd = pFrame;
        return pFrame;
    }
    // The screenshot wait: the messages waiting handled, or pumped until the condition holds.
    static void Settle() { PumpMessages(); }
    static bool WaitFor(const std::function<bool()>& done, DWORD dwMs) { return PumpUntil(done, dwMs); }

private:
    UINT m_nStart;
    BOOL m_bOle = FALSE;
    CWnd* m_pOwned = NULL;
};

template <class TWnd> class CShowcaseAppOf : public CShowcaseApp
{
public:
    explicit CShowcaseAppOf(LPCSTR pszName, UINT nStart = START_OLE | START_SCHEME) : CShowcaseApp(pszName, nStart) {}

protected:
    CWnd* CreateShowcase() override
    {
        TWnd* pWnd = NewWindow();
        return pWnd->CreateShowcase() ? pWnd : NULL;
    }
    // A new window, owned.
    TWnd* NewWindow()
    {
        m_pWindow = Own(new TWnd);
        return m_pWindow;
    }

    TWnd* m_pWindow = NULL;
};
