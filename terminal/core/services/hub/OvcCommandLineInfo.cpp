/*
 * Splits a command line into tokens by writing zeros into a private copy, so the original text
 * stays intact for another pass. Restart makes the copy, SkipProgramPath steps over the program,
 * and NextPair takes one or two tokens at a time from the shared cursor.
 */
#include "OvcCommandLineInfo.h"

#include <stdlib.h>
#include <string.h>

// After construction the cursor already stands behind the program path, so NextPair works without
// FirstPair.
COvcCommandLineInfo::COvcCommandLineInfo(LPCTSTR pszCommandLine) : m_pCursor(NULL), m_pWork(NULL)
{
    m_strCommandLine = pszCommandLine != NULL ? pszCommandLine : ::GetCommandLineA();
    m_strCommandLine.Trim(' ');
    LPCTSTR pszApp = AfxGetAppName();
    m_strAppName = pszApp != NULL ? pszApp : "";
    Restart();
    char* pFirst = SkipProgramPath();
    m_strProgramPath = pFirst != NULL ? pFirst : "";
    m_strProgramPath.Trim(" \"");
}

char* COvcCommandLineInfo::SkipProgramPath()
{
    // A quoted program path ("C:\Program Files\...") is one token up to its closing quote.
    while (m_pCursor != NULL && *m_pCursor == ' ')
        m_pCursor++;
    if (m_pCursor == NULL || *m_pCursor != '"')
        return NextToken();
    char* pToken = m_pCursor;
    char* pClose = strchr(m_pCursor + 1, '"');
    m_pCursor = pClose != NULL ? pClose + 1 : m_pCursor + strlen(m_pCursor);
    if (*m_pCursor == ' ')
        *m_pCursor++ = '\0';
    return pToken;
}

COvcCommandLineInfo::~COvcCommandLineInfo()
{
    free(m_pWork);
}

// Frees the old copy, so token pointers obtained earlier become invalid; callers here copy them
// into CStrings.
void COvcCommandLineInfo::Restart()
{
    free(m_pWork);
    m_pWork = _strdup(m_strCommandLine);
    m_pCursor = m_pWork;
}

char* COvcCommandLineInfo::NextToken()
{
    if (m_pCursor == NULL)
        return NULL;
    while (*m_pCursor == ' ')
        m_pCursor++;
    if (*m_pCursor == '\0')
        return NULL;
    char* pToken = m_pCursor;
    while (*m_pCursor != '\0' && *m_pCursor != ' ')
        m_pCursor++;
    if (*m_pCursor == ' ')
        *m_pCursor++ = '\0';
    return pToken;
}

BOOL COvcCommandLineInfo::FirstPair(CString& strSwitch, CString& strValue)
{
    Restart();
    SkipProgramPath();
    return NextPair(strSwitch, strValue);
}

// The token after a switch is its value even if it starts with a dash: "/a -b" gives "a" and "-b".
// A switch at the end gets an empty value.
BOOL COvcCommandLineInfo::NextPair(CString& strSwitch, CString& strValue)
{
    char* pToken = NextToken();
    if (pToken == NULL)
        return FALSE;
    if (*pToken == '/' || *pToken == '-')
    {
        strSwitch = pToken + 1;
        char* pValue = NextToken();
        strValue = pValue != NULL ? pValue : "";
    }
    else
    {
        strSwitch.Empty();
        strValue = pToken;
    }
    return TRUE;
}
