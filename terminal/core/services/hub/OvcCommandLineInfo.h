#pragma once
// COvcCommandLineInfo: the process command line read as (switch, value) pairs. Tokens are
// separated by runs of blanks (tabs do not separate, quotes do not group); the first token is
// the program path (a quoted one reaches to its closing quote). A token starting with "/" or
// "-" is a switch and the token after it its value; any other token is a value with an empty
// switch.
#include <afxwin.h>

class COvcCommandLineInfo : public CCommandLineInfo
{
public:
    // The command line of the process (GetCommandLine) when null.
    explicit COvcCommandLineInfo(LPCTSTR pszCommandLine = NULL);
    ~COvcCommandLineInfo() override;
    COvcCommandLineInfo(const COvcCommandLineInfo&) = delete;
    COvcCommandLineInfo& operator=(const COvcCommandLineInfo&) = delete;

    // Restarts at the first pair after the program path; FALSE when there is none.
    BOOL FirstPair(CString& strSwitch, CString& strValue);
    // The pair after the last one; FALSE when no token is left.
    BOOL NextPair(CString& strSwitch, CString& strValue);

    const CString& GetCommandLineText() const { return m_strCommandLine; }
    const CString& GetAppName() const { return m_strAppName; }
    const CString& GetProgramPath() const { return m_strProgramPath; }

private:
    // The next token of the work copy, or null when none is left.
    char* NextToken();
    char* SkipProgramPath();
    void Restart();

    CString m_strCommandLine;
    CString m_strAppName;
    CString m_strProgramPath;
    char* m_pCursor;
    char* m_pWork;
};
