#pragma once
// Fetching a page for the browser stand-in through WinINet: http and https, the extra request
// headers given, post data (then a POST), and the cookies WinINet keeps for the process. A page
// is bounded: a longer one is refused, not cut.
#include <windows.h>
#include <wininet.h>
#include <string>
#include <vector>

// The largest page fetched (the same bound as the login service's HTTP client).
const size_t kBrowserMaxPage = 8u * 1024 * 1024;

struct BrowserFetchResult
{
    bool ok = false;
    DWORD status = 0;              // the HTTP status, 0 when no answer came
    std::wstring text;             // the page, decoded by its character set
    std::wstring error;            // why it failed (for the error page)
};

// session: an InternetOpen handle. maxBytes: the page bound (tests may lower it).
bool BrowserFetch(HINTERNET session, const std::wstring& url, const std::wstring& headers,
                  const std::vector<BYTE>& post, BrowserFetchResult* out, size_t maxBytes = kBrowserMaxPage);
// The page shown for a fetch that failed; its title is BrowserErrorTitle().
std::wstring BrowserErrorPage(const std::wstring& url, const std::wstring& reason);
const wchar_t* BrowserErrorTitle();
