#pragma once
// Which pages may use the certificate controls. A control created by a program (no site, or no
// document address) may; so may a page from a local file, from a host of the program's own
// broker and service addresses, or from a host the family's key under HKLM names (value
// "AllowedHosts", hosts separated by ";", "," or blanks, written by the installer).
#include <afx.h>

// The origin of an address, "scheme://host[:port]" ("file:" for a file); the address itself when
// it has no scheme.
CString AddressOrigin(LPCTSTR pszAddress);
// The host of an address in lower case, without user information and port; empty for none.
CString AddressHost(LPCTSTR pszAddress);
// Whether the document address may use the family's controls; the builtin addresses name the
// allowed hosts.
BOOL IsDocumentAllowed(LPCTSTR pszAddress, LPCTSTR pszFamilyWord, const LPCTSTR* ppszAddresses, int nAddresses);
