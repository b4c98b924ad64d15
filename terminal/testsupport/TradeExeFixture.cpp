// Stand-in of the external trading program: writes the command line it was given (without its
// own name) to ovktradeexe_fixture.txt beside itself, through a temporary file.
#include <windows.h>

#include <stdio.h>
#include <string.h>

int main()
{
    const char* pszLine = ::GetCommandLineA();
    // Skip the program's own name, quoted or not, and the blanks after it.
    if (*pszLine == '"')
    {
        const char* pEnd = strchr(pszLine + 1, '"');
        pszLine = pEnd != NULL ? pEnd + 1 : pszLine + strlen(pszLine);
    }
    else
        while (*pszLine != 0 && *pszLine != ' ' && *pszLine != '\t')
            ++pszLine;
    while (*pszLine == ' ' || *pszLine == '\t')
        ++pszLine;
    char szPath[MAX_PATH] = "";
    ::GetModuleFileNameA(NULL, szPath, MAX_PATH);
    char* pSlash = strrchr(szPath, '\\');
    if (pSlash == NULL)
        return 1;
    char szTemp[MAX_PATH];
    char szFile[MAX_PATH];
    pSlash[1] = 0;
    snprintf(szTemp, sizeof(szTemp), "%sovktradeexe_fixture.tmp", szPath);
    snprintf(szFile, sizeof(szFile), "%sovktradeexe_fixture.txt", szPath);
    FILE* f = fopen(szTemp, "wb");
    if (f == NULL)
        return 1;
    fputs(pszLine, f);
    fclose(f);
    return ::MoveFileExA(szTemp, szFile, MOVEFILE_REPLACE_EXISTING) ? 0 : 1;
}
