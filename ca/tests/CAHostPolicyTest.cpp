// Which pages may use the certificate controls: origins and hosts of addresses, the program's
// own hosts, local files and the installer's setting.
#include <gtest/gtest.h>

#include <CAHostPolicy.h>

#include "ControlTestSupport.h"

// Runs tables of addresses through AddressOrigin, AddressHost and IsDocumentAllowed and compares
// the answers with literal values. The first test fixes how an address is cut down to its origin
// and host, the second how a page is judged by addresses the caller passes, by hosts stored under
// a setting's name and by being local. Stored hosts outlive the call that sets them, so the second
// test writes them before its table and blanks them at the end.
TEST(CAHostPolicy, OriginsAndHostsOfAddresses)
{
    struct Case
    {
        const char* pszAddress;
        const char* pszOrigin;
        const char* pszHost;
    } cases[] = {
        {"https://WWW.Broker.Example:8443/a/b?c#d", "https://www.broker.example:8443", "www.broker.example"},
        {"http://user:pw@host.example/x", "http://host.example", "host.example"},
        {"http://a.example@evil.example/", "http://evil.example", "evil.example"},
        {"http://host.example./", "http://host.example.", "host.example"},
        {"file:///C:/x.html", "file:", ""},
        {"C:\\pages\\x.html", "C:\\pages\\x.html", ""},
        {"about:blank", "about://", ""},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.pszOrigin, std::string(AddressOrigin(c.pszAddress))) << c.pszAddress;
        EXPECT_EQ(c.pszHost, std::string(AddressHost(c.pszAddress))) << c.pszAddress;
    }
}

TEST(CAHostPolicy, AllowsProgramsLocalFilesOwnHostsAndTheSettingsHosts)
{
    // The entry carries a path, yet /x and port 81 on its host are expected to pass: the host
    // decides.
    const LPCTSTR addresses[] = {"http://www.broker.example/newweb/site/ca/"};
    // A comma with a space, a semicolon and capitals are mixed here; two.example and three.example
    // must still match.
    SetAllowedHosts("ovkca_policy_test", "one.example, Two.Example;three.example");
    struct Case
    {
        const char* pszAddress;
        BOOL bAllowed;
    } cases[] = {
        {"", TRUE},
        {"https://www.broker.example/x", TRUE},
        {"http://WWW.BROKER.EXAMPLE:81/", TRUE},
        {"file:///C:/x.html", TRUE},
        {"file://localhost/C:/x.html", TRUE},
        {"D:\\x.html", TRUE},
        {"https://two.example/", TRUE},
        {"https://three.example/", TRUE},
        {"https://four.example/", FALSE},
        {"file://server/share/x.html", FALSE},
        {"\\\\server\\share\\x.html", FALSE},
        {"ftp://www.broker.example/", FALSE},
        {"javascript:alert(1)", FALSE},
        {"https://www.broker.example.evil.example/", FALSE},
        {"https://evil.example/?www.broker.example", FALSE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.bAllowed, IsDocumentAllowed(c.pszAddress, "ovkca_policy_test", addresses, 1)) << c.pszAddress;
    SetAllowedHosts("ovkca_policy_test", "");
    // The table admitted this host, so its refusal now shows that the permission came from the
    // setting.
    EXPECT_FALSE(IsDocumentAllowed("https://two.example/", "ovkca_policy_test", addresses, 1));
}
