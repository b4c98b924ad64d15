// CBenchProgram: the program object of a terminal benchmark (a console program with its own
// main). Start initialises the framework as the program's start does and reads the count of runs
// from the first argument; the timing is BenchRuns.h's.
#pragma once

#include <afxwin.h>

#include "BenchRuns.h"

class CBenchProgram : public CWinApp
{
public:
    explicit CBenchProgram(LPCSTR pszName) : CWinApp(pszName) {}

    // The framework initialised; argv[1] (at least 1), or nDefaultRuns without it.
    int Start(int argc, char** argv, int nDefaultRuns)
    {
        AfxWinInit(::GetModuleHandleA(NULL), NULL, ::GetCommandLineA(), SW_HIDE);
        return BenchArg(argc, argv, 1, nDefaultRuns);
    }
};
