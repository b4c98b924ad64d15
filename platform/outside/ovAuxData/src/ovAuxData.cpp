#include "ovAuxData.h"

#include <string>

namespace {

bool IsSeparator(char ch)
{
    return ch == '\\' || ch == '/';
}

bool IsFolder(const std::string& path)
{
    DWORD attr = ::GetFileAttributesA(path.c_str());
    return attr != INVALID_FILE_ATTRIBUTES && (attr & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// Length of the part that is never created: "C:\", "\\server\share\" or a leading "\".
size_t RootLength(const std::string& path)
{
    if (path.size() >= 2 && path[1] == ':')
        return path.size() >= 3 && IsSeparator(path[2]) ? 3 : 2;
    if (path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1]))
    {
        size_t pos = 2;
        for (int parts = 0; parts < 2 && pos < path.size(); ++parts)
        {
            while (pos < path.size() && !IsSeparator(path[pos]))
                ++pos;
            if (pos < path.size())
                ++pos;
        }
        return pos;
    }
    return !path.empty() && IsSeparator(path[0]) ? 1 : 0;
}

} // namespace

BOOL gfnBuildFolders(LPCSTR pszPath)
{
    if (pszPath == NULL || *pszPath == 0)
        return FALSE;
    std::string path(pszPath);
    while (path.size() > 1 && IsSeparator(path.back()) && RootLength(path) < path.size())
        path.pop_back();
    if (IsFolder(path))
        return TRUE;

    // Each prefix ending before a separator, then the whole path. Lead bytes of Big5 are
    // never "\" or "/" but trail bytes can be: walk by character.
    size_t root = RootLength(path);
    for (size_t pos = root; pos <= path.size(); ++pos)
    {
        if (pos < path.size() && !IsSeparator(path[pos]))
        {
            if (::IsDBCSLeadByte((BYTE)path[pos]) && pos + 1 < path.size())
                ++pos;
            continue;
        }
        std::string part = path.substr(0, pos);
        if (part.size() <= root || IsFolder(part))
            continue;
        if (!::CreateDirectoryA(part.c_str(), NULL) && !IsFolder(part))
            return FALSE;
    }
    return IsFolder(path) ? TRUE : FALSE;
}
