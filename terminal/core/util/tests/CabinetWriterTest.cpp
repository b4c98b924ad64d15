// Cabinet writer: sets written through the system's compressor, read back by the system's
// decompressor (FDI).
#include "CabinetWriter.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>

#include <map>
#include <string>
#include <vector>

#include "CabinetReader.h"
#include "TestFolder.h"

namespace {

const int kSetID = 20420;

// A linear congruential generator that gives the same bytes for the same seed on every run. The
// bytes hardly compress, so the size of the sources decides how many cabinets are filled.
std::string RandomBytes(size_t n, unsigned seed)
{
    std::string bytes(n, '\0');
    unsigned x = seed;
    for (size_t i = 0; i < n; i++)
    {
        // Unsigned arithmetic wraps by definition, and bits 16 to 23 are used because the low bits
        // of such a generator repeat quickly. Seed 1 gives 0x41C67EA6, so the first byte is 0xC6.
        x = x * 1103515245u + 12345u;
        bytes[i] = (char)(x >> 16);
    }
    return bytes;
}

// The fixed header fields of a cabinet file and its next-cabinet names.
struct CabHeader
{
    bool bValid = false;
    int nSetID = -1;
    int nCabinet = -1;
    std::string strNextCab;
    std::string strNextDisk;
};

// Reads the header straight from the bytes, independently of the writer and of FDI. Input shorter
// than the 36 fixed bytes or without the MSCF signature comes back with bValid false and the
// numbers at -1.
CabHeader ReadCabHeader(const std::string& bytes)
{
    CabHeader h;
    if (bytes.size() < 0x24 || bytes.compare(0, 4, "MSCF") != 0)
        return h;
    // Words are little-endian. The casts to unsigned char prevent sign extension: the set number
    // 20420 is stored as C4 4F, and C4 would otherwise turn negative.
    auto word = [&](size_t at) { return (int)(unsigned char)bytes[at] | ((int)(unsigned char)bytes[at + 1] << 8); };
    h.bValid = true;
    const int nFlags = word(0x1E);
    h.nSetID = word(0x20);
    h.nCabinet = word(0x22);
    size_t at = 0x24;
    // Reads a zero-terminated string and moves past its terminator, so successive calls walk
    // through the names; it also stops at the end of the data.
    auto text = [&]() {
        std::string s;
        while (at < bytes.size() && bytes[at] != '\0')
            s += bytes[at++];
        at++;
        return s;
    };
    // The names of the previous cabinet and disk come first when present, and must be read past to
    // reach the names of the next one.
    if (nFlags & 1)
    {
        text();
        text();
    }
    if (nFlags & 2)
    {
        h.strNextCab = text();
        h.strNextDisk = text();
    }
    return h;
}

class CabinetWriterTest : public ::testing::Test
{
protected:
    CabinetWriterTest() : m_folder("ovkcab") {}

    // Source files of the set: three of random bytes and a short text.
    std::map<std::string, std::string> WriteSources()
    {
        std::map<std::string, std::string> files;
        CreateDirectoryA(m_folder.File("src").c_str(), NULL);
        files["a.bin"] = RandomBytes(40000, 1);
        files["b.bin"] = RandomBytes(45000, 2);
        files["c.txt"] = "a short text file\r\n";
        files["d.bin"] = RandomBytes(30000, 3);
        for (const auto& f : files)
            m_folder.Write(("src\\" + f.first).c_str(), f.second);
        // The map also serves as the expected contents after extraction, and its name order is the
        // order in which the files are added.
        return files;
    }

    CTestFolder m_folder;
};

// Follows a set from creation to extraction: the names and path after Create, the chain of headers
// on disk, and finally the contents that the system's decompressor returns.
TEST_F(CabinetWriterTest, ASetLargerThanOneCabinetSpansNumberedCabinetsOnNumberedDisks)
{
    std::map<std::string, std::string> files = WriteSources();
    const std::string out = m_folder.File("Backup\\sub");   // neither level exists yet
    CCabinetWriter writer(kSetID, 50000, 50000, 20000);
    ASSERT_TRUE(writer.Create(out.c_str(), "20261215093000_", "Disk", TRUE));
    EXPECT_TRUE(writer.IsCreated());
    EXPECT_EQ("20261215093000_1.cab", writer.GetFirstCabinetName());
    EXPECT_STREQ("Disk 1", writer.GetCabinetParams().szDisk);
    // The path gains a trailing backslash, since the cabinet API joins path and file name without
    // adding one.
    EXPECT_EQ(out + "\\", writer.GetCabinetParams().szCabPath);
    for (const auto& f : files)
        ASSERT_TRUE(writer.AddFile(m_folder.File(("src\\" + f.first).c_str()).c_str())) << f.first;
    ASSERT_TRUE(writer.Flush());
    // 115,000 random bytes in cabinets of 50,000: three cabinets, each naming the next.
    std::vector<CabHeader> headers;
    // Counts upwards until a number is missing, so a surplus cabinet would show up in the size
    // check below.
    for (int n = 1;; n++)
    {
        std::string name = "Backup\\sub\\20261215093000_" + std::to_string(n) + ".cab";
        if (!m_folder.Exists(name.c_str()))
            break;
        headers.push_back(ReadCabHeader(m_folder.Read(name.c_str())));
    }
    ASSERT_EQ(3u, headers.size());
    for (size_t i = 0; i < headers.size(); i++)
    {
        SCOPED_TRACE(i);
        EXPECT_TRUE(headers[i].bValid);
        EXPECT_EQ(kSetID, headers[i].nSetID);
        // Cabinet numbers are compared with that of the first header, so the test demands
        // consecutive numbers without fixing where they start.
        EXPECT_EQ(headers[0].nCabinet + (int)i, headers[i].nCabinet);
        // The last cabinet has no successor, so its next names are not compared. For i = 0 the
        // expected names end in 2.cab and Disk 2.
        if (i + 1 < headers.size())
        {
            EXPECT_EQ("20261215093000_" + std::to_string(i + 2) + ".cab", headers[i].strNextCab);
            EXPECT_EQ("Disk " + std::to_string(i + 2), headers[i].strNextDisk);
        }
    }

    // The system's decompressor follows the set and gives every file back intact.
    const std::string fdiOut = m_folder.File("fdi");
    CreateDirectoryA(fdiOut.c_str(), NULL);
    // Only the first cabinet is named here; the others have to be found through the next names
    // stored in the headers.
    ASSERT_TRUE(ExtractCabinetSet(out, "20261215093000_1.cab", fdiOut));
    for (const auto& f : files)
        EXPECT_TRUE(f.second == m_folder.Read(("fdi\\" + f.first).c_str())) << f.first;

}

// Each name is tested on both sides of its limit of 255 bytes, counted with the number and
// extension added: 251 + "1.cab" makes 256 and fails, 250 makes 255 and fits. For the disk, 254 +
// " 1" fails and 253 fits.
TEST_F(CabinetWriterTest, FieldsThatWouldBeCutAndAMissingFolderFailTheCreation)
{
    const std::string missing = m_folder.File("missing");
    struct Case
    {
        const char* pszWhat;
        std::string folder, prefix, disk;
        BOOL bCreate;
    } cases[] = {
        {"missing folder, no creation", missing, "p_", "Disk", FALSE},
        {"folder over 255 bytes", missing + "\\" + std::string(260, 'f'), "p_", "Disk", TRUE},
        {"cabinet name over 255 bytes", missing, std::string(251, 'p'), "Disk", TRUE},
        {"disk name over 255 bytes", missing, "p_", std::string(254, 'd'), TRUE},
    };
    // All cases lie in or below the same missing folder, so one existence check at the end of each
    // shows that a refused Create left nothing on disk.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszWhat);
        CCabinetWriter writer(kSetID, 50000, 50000, 20000);
        EXPECT_FALSE(writer.Create(c.folder.c_str(), c.prefix.c_str(), c.disk.c_str(), c.bCreate));
        EXPECT_FALSE(writer.IsCreated());
        EXPECT_FALSE(writer.Flush());
        // Nothing was made for a set that cannot be written.
        EXPECT_FALSE(m_folder.Exists("missing"));
    }

    // The longest names that fit are taken whole.
    CCabinetWriter writer(kSetID, 50000, 50000, 20000);
    ASSERT_TRUE(writer.Create(missing.c_str(), std::string(250, 'p').c_str(), std::string(253, 'd').c_str(), TRUE));
    EXPECT_EQ(std::string(250, 'p') + "1.cab", writer.GetCabinetParams().szCab);
    EXPECT_EQ(std::string(253, 'd') + " 1", writer.GetCabinetParams().szDisk);
}

// A name that fits the first cabinet but not the tenth: the set fails instead of writing a
// cabinet under a cut name.
TEST_F(CabinetWriterTest, ANextCabinetWhoseNameWouldBeCutFailsTheSet)
{
    // With 60,000 incompressible bytes and cabinets of 5,000, the set must go past ten cabinets.
    // The disk name is what overflows: 253 + " 9" is 255 bytes, while 253 + " 10" is 256.
    CreateDirectoryA(m_folder.File("src").c_str(), NULL);
    m_folder.Write("src\\big.bin", RandomBytes(60000, 7));
    const std::string out = m_folder.File("out");
    CCabinetWriter writer(kSetID, 5000, 5000, 5000);
    ASSERT_TRUE(writer.Create(out.c_str(), "n_", std::string(253, 'd').c_str(), TRUE));
    // The tenth cabinet may be reached while the file is added or only when the set is flushed, so
    // a failure in either call is accepted.
    BOOL bAdded = writer.AddFile(m_folder.File("src\\big.bin").c_str());
    BOOL bFlushed = bAdded && writer.Flush();
    EXPECT_FALSE(bAdded && bFlushed);
    // The failure lasts: a further flush must not resume the set.
    EXPECT_FALSE(writer.Flush());
    EXPECT_TRUE(m_folder.Exists("out\\n_1.cab"));
    // The first cabinet, finished before the failure, stays on disk, but the tenth must never have
    // been created.
    EXPECT_FALSE(m_folder.Exists("out\\n_10.cab"));
}

// A writer whose block notice stops the compressor at the first compressed block.
class CStoppingWriter : public CCabinetWriter
{
public:
    // The limits are far above the size of the sources, so no cabinet change gets in the way of
    // the block count.
    CStoppingWriter() : CCabinetWriter(kSetID, 1000000, 1000000, 500000) {}
    int m_nBlocks = 0;

protected:
    int OnFileProgress(ULONG, ULONG) override
    {
        // Counting before refusing lets the test see how many blocks were reached, not merely that
        // the compressor stopped.
        m_nBlocks++;
        return 0;
    }
};

// Separates two kinds of failure: a source that cannot be opened costs only that one file, while
// an error inside the compressor ends the whole set.
TEST_F(CabinetWriterTest, AMissingSourceKeepsTheSetAndACompressorFailureEndsIt)
{
    std::map<std::string, std::string> files = WriteSources();
    CStoppingWriter writer;
    ASSERT_TRUE(writer.Create(m_folder.File("out").c_str(), "s", "Disk", TRUE));
    EXPECT_FALSE(writer.AddFile(m_folder.File("src\\none.bin").c_str()));
    EXPECT_TRUE(writer.IsCreated());
    EXPECT_TRUE(writer.AddFile(m_folder.File("src\\c.txt").c_str(), "renamed.txt"));
    // The 19 bytes of the text file do not fill a block, so they wait in the compressor and no
    // notice has been given yet.
    EXPECT_EQ(0, writer.m_nBlocks);

    // 40,000 bytes fill a whole block, compressed while the file is added: the notice refuses
    // it, the set ends and every later call fails.
    EXPECT_FALSE(writer.AddFile(m_folder.File("src\\a.bin").c_str()));
    EXPECT_EQ(1, writer.m_nBlocks);
    EXPECT_FALSE(writer.IsCreated());
    EXPECT_TRUE(writer.GetError().fError);
    EXPECT_FALSE(writer.AddFile(m_folder.File("src\\c.txt").c_str()));
    EXPECT_FALSE(writer.Flush());
    EXPECT_FALSE(writer.FlushFolder());
}

// Checks the file-opening callback on its own, without a cabinet. It returns -1 on failure and
// reports the reason through err as a C run-time error number, not as a Windows error code.
TEST_F(CabinetWriterTest, FileOpenFollowsTheRunTimeFlagsAndErrorNumbers)
{
    const std::string path = m_folder.File("open.bin");
    int err = 0;
    // Text mode is refused before anything is touched.
    EXPECT_EQ(-1, CCabinetWriter::FileOpen(const_cast<char*>(path.c_str()), _O_CREAT | _O_WRONLY | _O_TEXT,
                                           _S_IREAD | _S_IWRITE, &err, NULL));
    EXPECT_EQ(22, err);
    EXPECT_FALSE(m_folder.Exists("open.bin"));

    // The number is cleared between calls so that one left from the previous failure cannot
    // satisfy the next check.
    err = 0;
    EXPECT_EQ(-1, CCabinetWriter::FileOpen(const_cast<char*>(path.c_str()), _O_RDONLY | _O_BINARY, 0, &err, NULL));
    EXPECT_EQ(2, err);

    INT_PTR h = CCabinetWriter::FileOpen(const_cast<char*>(path.c_str()), _O_CREAT | _O_EXCL | _O_RDWR | _O_BINARY,
                                         _S_IREAD | _S_IWRITE, &err, NULL);
    ASSERT_NE(-1, h);
    // The value returned is a Windows handle, not a run-time file descriptor, so CloseHandle
    // closes it.
    EXPECT_TRUE(CloseHandle((HANDLE)h));
    err = 0;
    // The file made by the first call still exists after the close, so exclusive creation must now
    // fail with 17, file exists.
    EXPECT_EQ(-1, CCabinetWriter::FileOpen(const_cast<char*>(path.c_str()), _O_CREAT | _O_EXCL | _O_RDWR | _O_BINARY,
                                           _S_IREAD | _S_IWRITE, &err, NULL));
    EXPECT_EQ(17, err);

    // Several Windows codes share one run-time number, such as 13 for denied access, sharing and
    // lock violations. The last entry shows that a code without a counterpart is passed through
    // unchanged.
    struct
    {
        DWORD dwError;
        int nErrno;
    } errors[] = {{ERROR_FILE_NOT_FOUND, 2},     {ERROR_PATH_NOT_FOUND, 2},   {ERROR_TOO_MANY_OPEN_FILES, 24},
                  {ERROR_ACCESS_DENIED, 13},     {ERROR_SHARING_VIOLATION, 13}, {ERROR_LOCK_VIOLATION, 13},
                  {ERROR_FILE_EXISTS, 17},       {ERROR_ALREADY_EXISTS, 17},  {ERROR_INVALID_PARAMETER, 22},
                  {ERROR_NOT_ENOUGH_MEMORY, (int)ERROR_NOT_ENOUGH_MEMORY}};
    for (const auto& e : errors)
        EXPECT_EQ(e.nErrno, CCabinetWriter::ErrnoOf(e.dwError)) << e.dwError;
}

}  // namespace
