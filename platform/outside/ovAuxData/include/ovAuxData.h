#pragma once
// ovAuxData: auxiliary data helpers of the outside libraries; here the folder builder.
#include <windows.h>

// Creates the folder with all missing parents ("\" or "/" separators). TRUE when the folder
// exists afterwards; FALSE for an empty path or when a part is a file or cannot be made.
BOOL gfnBuildFolders(LPCSTR pszPath);
