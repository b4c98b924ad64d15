#pragma once
// ovRcFile: the resource store. Named entries (system pages, shipped layouts) live in the
// store's folders: the shipped entry "<folder>\<name>.xml" is never written; a saved copy
// "<folder>\<name>.sav" beside it takes its place until the entry is reset. Folders are
// searched in the order they were added.
//
// A store name is a plain name: empty names and names with folder parts ("..", "\", "/",
// ":"), wildcards or control characters are refused by every call. Big5 names are read
// character by character, so a trail byte 0x5C is not taken for "\".
#include <afx.h>

class CMemFile;

// Adds a folder to the store (no trailing "\" needed). FALSE for an empty path.
BOOL ovRcAddFolder(LPCSTR pszFolder);
// Forgets every folder.
void ovRcClearFolders();
int ovRcGetFolderCount();

// Whether pages are served from the store for editing: system pages may then be changed and
// saved back (default FALSE).
void ovRcSetLoadFromRC(BOOL bLoadFromRC);
BOOL ovRcIsLoadFromRC();

// TRUE for a name the store accepts (see above).
BOOL ovRcIsValidName(LPCSTR pszName);

// Appends the entry (its saved copy, else the shipped one) to the memory file and moves the
// file's position back to where the entry starts. FALSE (file unchanged) for a refused name,
// an unknown entry, an entry larger than 64 MiB or a read failure.
BOOL ovRcLoadFile(LPCSTR pszName, CMemFile* pFile);

// Stores the memory file's whole content (trailing zero bytes dropped) as the entry's saved
// copy, beside the shipped entry when there is one, else in the first folder; written through
// a temporary file, so a failed save leaves the previous copy. FALSE without a folder, for a
// refused name or when writing fails.
BOOL ovRcSaveSysFile(LPCSTR pszName, CMemFile* pFile);

// Removes the entry's saved copies, so the shipped entry is served again. TRUE when no saved
// copy is left; FALSE for a refused name or a copy that cannot be removed.
BOOL ovRcDoResetSysFileByName(LPCSTR pszName);

// Removes the saved copies of every entry in every folder, so all shipped entries are served
// again. TRUE when none is left.
BOOL ovRcDoResetSysFileAll();
