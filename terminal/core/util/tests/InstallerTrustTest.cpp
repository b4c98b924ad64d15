// Installer trust: a program signed by a test root passes; unsigned, altered or missing files do not.
#include "InstallerTrust.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <wincrypt.h>

#include <string>

#include "InstallerFixture.h"
#include "TestFolder.h"
#include "Utility.h"

namespace {

TEST(InstallerTrust, UnsignedMissingAndEmptyAreRefused)
{
    std::string unsigned_ = UnsignedInstallerPath();
    ASSERT_TRUE(IsFile(unsigned_.c_str()));
    EXPECT_FALSE(IsTrustedInstaller(unsigned_.c_str()));
    EXPECT_FALSE(IsTrustedInstaller((TestProgramFolder() + "\\no_such_installer.exe").c_str()));
    EXPECT_FALSE(IsTrustedInstaller(""));
    EXPECT_FALSE(IsTrustedInstaller(TestProgramFolder().c_str()));
}

#ifdef OVK_SIGNED_INSTALLER
TEST(InstallerTrust, SignedByATrustedRootIsTakenAndAlteredIsNot)
{
    std::string signed_ = SignedInstallerPath();
    CTestFolder temp("ovktrust");
    ASSERT_TRUE(TrustTestRoot());
    EXPECT_TRUE(IsTrustedInstaller(signed_.c_str()));

    // One byte of the code changed: the digest no longer matches.
    std::string altered = temp.File("altered.exe");
    ASSERT_TRUE(CopyFileA(signed_.c_str(), altered.c_str(), FALSE));
    FILE* f = fopen(altered.c_str(), "r+b");
    ASSERT_NE(nullptr, f);
    fseek(f, 2000, SEEK_SET);
    int c = fgetc(f);
    fseek(f, 2000, SEEK_SET);
    fputc(c ^ 0x5A, f);
    fclose(f);
    EXPECT_FALSE(IsTrustedInstaller(altered.c_str()));
}
#endif

}  // namespace
