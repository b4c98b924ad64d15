// File downloader against the download peer: resume with a byte range, restarts, server errors,
// the up-to-date check, backups, the record, finalisation, pacing and the worker's messages.
#include "FileDownloader.h"

#include <gtest/gtest.h>

#include <PeerProcess.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "CallReturnsWithin.h"
#include "DownloadPeerControl.h"
#include "TestFolder.h"

namespace {

const time_t kServerTime = 1709294400;  // Fri, 01 Mar 2024 12:00:00 GMT

// Byte i is (i * 7 + seed) % 251, so with seed 0 the bytes run 0, 7, 14 and byte 36 is 252 % 251 =
// 1. The pattern repeats every 251 bytes, which does not divide the usual block sizes, so a block
// written at a wrong place shows up. The peer must build its files by the same rule.
std::string Pattern(int size, int seed = 0)
{
    std::string bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 7 + seed) % 251);
    return bytes;
}

// A missing file and an empty one both give an empty string; Exists tells them apart.
std::string ReadAll(const std::string& path)
{
    std::string bytes;
    FILE* f = fopen(path.c_str(), "rb");
    if (f == nullptr)
        return bytes;
    char buffer[65536];
    size_t n;
    while ((n = fread(buffer, 1, sizeof(buffer), f)) > 0)
        bytes.append(buffer, n);
    fclose(f);
    return bytes;
}

bool Exists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// One recorded request of the peer: method, path, version and the headers (lower-cased names).
using Request = std::map<std::string, std::string>;

// One peer process serves the whole suite, while the folder, the record and the loader are new for
// each test.
class FileDownloaderTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_peer = new CPeerProcess;
        // The result is kept and asserted in SetUp, so each test fails there when the peer did not
        // start instead of talking to nothing.
        s_started = s_peer->Start("peers/download/download_peer.py", {});
    }
    static void TearDownTestSuite()
    {
        delete s_peer;
        s_peer = nullptr;
    }

    void SetUp() override
    {
        ASSERT_TRUE(s_started);
        // Clearing drops the faults and the recorded requests of the test before. The files stay
        // on the peer, which is why tests can clear between two downloads of the same path.
        Control("clear");
        InitDownloadHeader(&m_record);
        ASSERT_TRUE(m_loader.GetSession().Open());
    }

    std::string Url(const char* path) const { return "http://" + s_peer->HostPort() + path; }

    std::string Control(const std::string& command) { return DownloadPeerControl(*s_peer, command); }

    void PutFile(const char* path, int size, int seed = 0, time_t mtime = kServerTime)
    {
        ASSERT_EQ("ok\n", Control(std::string("file?path=") + path + "&size=" + std::to_string(size) +
                                  "&seed=" + std::to_string(seed) + "&mtime=" + std::to_string(mtime)));
    }

    // The meaning of the last argument depends on the kind: for "cut" and "stall" it is the number
    // of body bytes sent first, for "length" the text of the length header.
    void Fault(const char* path, const char* kind, const std::string& after = "0")
    {
        ASSERT_EQ("ok\n", Control(std::string("fault?path=") + path + "&kind=" + kind + "&after=" + after));
    }

    // The peer answers with one line for each request and tabs between the items. Only the first
    // equals sign splits an item, so "range=bytes=7000-" gives the name "range" and the value
    // "bytes=7000-".
    std::vector<Request> Requests()
    {
        std::vector<Request> list;
        std::string text = Control("requests");
        size_t start = 0;
        while (start < text.size()) {
            size_t end = text.find('\n', start);
            std::string line = text.substr(start, end - start);
            // A last line without a line end is still taken, and the loop then stops at the end of
            // the text.
            start = end == std::string::npos ? text.size() : end + 1;
            Request r;
            size_t pos = 0;
            while (pos <= line.size()) {
                size_t tab = line.find('\t', pos);
                std::string item = line.substr(pos, tab == std::string::npos ? std::string::npos : tab - pos);
                size_t eq = item.find('=');
                if (eq != std::string::npos)
                    r[item.substr(0, eq)] = item.substr(eq + 1);
                if (tab == std::string::npos)
                    break;
                pos = tab + 1;
            }
            list.push_back(r);
        }
        return list;
    }

    // The record at the start of the partial file.
    DownloadHeader FileRecord(const std::string& partial)
    {
        DownloadHeader record;
        // The fill makes a file that is too short give a record that fails the comparisons, rather
        // than one with chance contents.
        memset(&record, 0xCD, sizeof(record));
        std::string bytes = ReadAll(partial);
        if (bytes.size() >= sizeof(record))
            memcpy(&record, bytes.data(), sizeof(record));
        return record;
    }

    static CPeerProcess* s_peer;
    static bool s_started;
    // Members are destroyed in reverse order: the loader goes first, then the record it was given
    // a pointer to, and the folder last.
    CTestFolder m_folder{"ovkdl"};
    DownloadHeader m_record;
    CFileDownloader m_loader;
};

CPeerProcess* FileDownloaderTest::s_peer = nullptr;
bool FileDownloaderTest::s_started = false;

TEST_F(FileDownloaderTest, CutTransferLeavesRecordAndBytesThenResumesWithRange)
{
    PutFile("/a.bin", 20000);
    Fault("/a.bin", "cut", "7000");
    std::string target = m_folder.File("a.bin");
    std::string partial = target + ".qv!";
    m_loader.SetHeaderRecord(&m_record);

    EXPECT_EQ(-2, m_loader.Download(Url("/a.bin").c_str(), target.c_str()));
    std::string bytes = ReadAll(partial);
    // The partial file is the 572-byte record followed by the body, so 7000 received bytes make
    // 7572. The count in the record covers the body alone.
    ASSERT_EQ(572u + 7000u, bytes.size());
    EXPECT_EQ(0, memcmp(bytes.data() + 560, "QUIVERA!", 8));
    DownloadHeader onDisk = FileRecord(partial);
    EXPECT_EQ(7000, onDisk.nBytesDone);
    EXPECT_EQ(20000, onDisk.nTotalSize);
    EXPECT_EQ(DOWNLOAD_STATE_PARTIAL, onDisk.nState);
    EXPECT_STREQ(target.c_str(), onDisk.szPath);
    EXPECT_EQ(DOWNLOAD_STATE_PARTIAL, m_record.nState);
    EXPECT_EQ(7000, m_record.nBytesDone);
    EXPECT_TRUE(Pattern(20000).substr(0, 7000) == bytes.substr(572));
    EXPECT_FALSE(Exists(target));

    Control("clear");
    EXPECT_EQ(0, m_loader.Download(Url("/a.bin").c_str(), target.c_str()));
    std::vector<Request> requests = Requests();
    ASSERT_EQ(1u, requests.size());
    EXPECT_EQ("GET", requests[0]["method"]);
    EXPECT_EQ("HTTP/1.0", requests[0]["version"]);
    EXPECT_EQ("no-cache", requests[0]["pragma"]);
    EXPECT_EQ("no-cache", requests[0]["cache-control"]);
    // The range starts at the body bytes already here. Asking from the file length, 7572, would
    // leave a gap of 572 bytes in the result.
    EXPECT_EQ("bytes=7000-", requests[0]["range"]);
    EXPECT_EQ(1, m_loader.IsResumed());
    EXPECT_TRUE(Pattern(20000) == ReadAll(target));
    // The finished file takes the server's modification time, which the up-to-date check of a
    // later run compares.
    EXPECT_EQ(kServerTime, FileWriteTime(target));
    EXPECT_EQ(DOWNLOAD_STATE_COMPLETE, m_record.nState);
    EXPECT_EQ(20000, m_record.nBytesDone);
    EXPECT_EQ(20000, m_record.nTotalSize);
    EXPECT_FALSE(Exists(partial));
    EXPECT_FALSE(Exists(target + ".qv~"));
}

TEST_F(FileDownloaderTest, WholeAnswerToARangeRestartsThePartialFile)
{
    PutFile("/b.bin", 20000, 1);
    Fault("/b.bin", "cut", "7000");
    std::string target = m_folder.File("b.bin");
    m_loader.SetHeaderRecord(&m_record);
    ASSERT_EQ(-2, m_loader.Download(Url("/b.bin").c_str(), target.c_str()));
    // The server's file changed and it answers the range with all of it.
    PutFile("/b.bin", 12000, 5);
    Fault("/b.bin", "full");
    EXPECT_EQ(0, m_loader.Download(Url("/b.bin").c_str(), target.c_str()));
    // The answer was the whole file, so nothing counts as resumed. Appending it to the 7000 old
    // bytes would have mixed two versions, which the different seed would show.
    EXPECT_EQ(0, m_loader.IsResumed());
    EXPECT_TRUE(Pattern(12000, 5) == ReadAll(target));
    EXPECT_EQ(12000, m_record.nTotalSize);
    EXPECT_FALSE(Exists(target + ".qv!"));
}

TEST_F(FileDownloaderTest, ServerErrorsGiveMinusTwo)
{
    // Only the 404 drops the partial file. After the other answers it must still hold the same
    // 7000 bytes, ready for another attempt.
    struct Case
    {
        const char* fault;
        bool partialKept;
    } cases[] = {{"404", false}, {"500", true}, {"nolength", true}, {"nolastmod", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        // The record is shared by the cases, so it is reset before each one; otherwise it would
        // still describe the previous file.
        InitDownloadHeader(&m_record);
        std::string target = m_folder.File((std::string("e") + c.fault).c_str());
        std::string urlPath = std::string("/e") + c.fault;
        PutFile(urlPath.c_str(), 20000);
        Fault(urlPath.c_str(), "cut", "7000");
        m_loader.SetHeaderRecord(&m_record);
        ASSERT_EQ(-2, m_loader.Download(Url(urlPath.c_str()).c_str(), target.c_str()));
        Fault(urlPath.c_str(), c.fault);
        EXPECT_EQ(-2, m_loader.Download(Url(urlPath.c_str()).c_str(), target.c_str()));
        EXPECT_EQ(c.partialKept, Exists(target + ".qv!"));
        if (c.partialKept) {
            EXPECT_EQ(572u + 7000u, ReadAll(target + ".qv!").size());
        }
        EXPECT_FALSE(Exists(target));
    }
}

TEST_F(FileDownloaderTest, ContentLengthOutsideTheIntRangeGivesMinusTwo)
{
    PutFile("/len.bin", 20000);
    std::string target = m_folder.File("len.bin");
    m_loader.SetHeaderRecord(&m_record);
    // In turn: one more than INT_MAX, a negative number, a number too large even for 64 bits, and
    // digits followed by a letter.
    for (const char* length : {"2147483648", "-5", "99999999999999999999", "12x"}) {
        SCOPED_TRACE(length);
        Fault("/len.bin", "length", length);
        EXPECT_EQ(-2, m_loader.Download(Url("/len.bin").c_str(), target.c_str()));
        EXPECT_FALSE(Exists(target));
    }
    // Resumed: the length plus the bytes already here must stay within the range too.
    Fault("/len.bin", "cut", "7000");
    ASSERT_EQ(-2, m_loader.Download(Url("/len.bin").c_str(), target.c_str()));
    // 2147476648 + 7000 = 2147483648, one more than INT_MAX, although the length on its own would
    // fit.
    Fault("/len.bin", "length", "2147476648");  // INT_MAX - 6999
    EXPECT_EQ(-2, m_loader.Download(Url("/len.bin").c_str(), target.c_str()));
    EXPECT_EQ(572u + 7000u, ReadAll(target + ".qv!").size());
}

TEST_F(FileDownloaderTest, UpToDateTargetIsNotTransferred)
{
    PutFile("/u.bin", 5000);
    std::string target = m_folder.File("u.bin");
    // Seed 77 makes the local bytes differ from the peer's, so the contents tell afterwards
    // whether a transfer took place.
    ASSERT_TRUE(m_folder.Write("u.bin", Pattern(5000, 77)));  // same size, other bytes
    // The time is set after the write, which would itself change it. One second of difference must
    // still count as the same time.
    ASSERT_TRUE(SetFileWriteTime(target.c_str(), kServerTime + 1));
    m_loader.SetHeaderRecord(&m_record);
    EXPECT_EQ(0, m_loader.Download(Url("/u.bin").c_str(), target.c_str()));
    EXPECT_TRUE(Pattern(5000, 77) == ReadAll(target));
    EXPECT_EQ(DOWNLOAD_STATE_COMPLETE, m_record.nState);
    EXPECT_EQ(5000, m_record.nBytesDone);
    EXPECT_STREQ(target.c_str(), m_record.szPath);
    EXPECT_FALSE(Exists(target + ".qv!"));

    // Three seconds off, or another size: transferred.
    ASSERT_TRUE(SetFileWriteTime(target.c_str(), kServerTime + 3));
    EXPECT_EQ(0, m_loader.Download(Url("/u.bin").c_str(), target.c_str()));
    EXPECT_TRUE(Pattern(5000) == ReadAll(target));
}

TEST_F(FileDownloaderTest, OnlyTheNewestBackupIsKept)
{
    PutFile("/Symbols.bin", 3000, 2);
    std::string backup = m_folder.File("Backup");
    ASSERT_TRUE(m_loader.SetBackupFolder(backup.c_str()));
    ASSERT_TRUE(m_folder.Write("Backup\\Symbols20200101000000.bin", "older"));
    // The name starts like a backup but has no time digits after the stem, so the removal of older
    // backups has to leave it alone.
    ASSERT_TRUE(m_folder.Write("Backup\\SymbolsOld.bin", "not a backup"));
    ASSERT_TRUE(m_folder.Write("Symbols.bin", "old content"));
    std::string target = m_folder.File("Symbols.bin");
    // One day older than the server's file, so a transfer is due. The same time, in local form,
    // becomes the 14 digits in the backup's name.
    ASSERT_TRUE(SetFileWriteTime(target.c_str(), kServerTime - 86400));
    char stamp[32];
    time_t old = kServerTime - 86400;
    strftime(stamp, sizeof(stamp), "%Y%m%d%H%M%S", localtime(&old));

    EXPECT_EQ(0, m_loader.Download(Url("/Symbols.bin").c_str(), target.c_str()));
    EXPECT_TRUE(Pattern(3000, 2) == ReadAll(target));
    EXPECT_EQ("old content", ReadAll(backup + "\\Symbols" + stamp + ".bin"));
    EXPECT_FALSE(Exists(backup + "\\Symbols20200101000000.bin"));
    EXPECT_TRUE(Exists(backup + "\\SymbolsOld.bin"));
    EXPECT_FALSE(m_loader.SetBackupFolder(""));
}

TEST_F(FileDownloaderTest, FailedReplacementKeepsOldTargetAndPartialFile)
{
    PutFile("/f.bin", 8000, 4);
    std::string target = m_folder.File("f.bin");
    ASSERT_TRUE(m_folder.Write("f.bin", "old target"));
    m_loader.SetHeaderRecord(&m_record);
    // Held open without delete sharing: it cannot be replaced.
    HANDLE hold = CreateFileA(target.c_str(), GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING, 0, NULL);
    ASSERT_NE(INVALID_HANDLE_VALUE, hold);
    // All 8000 bytes have arrived and only the replacement fails, so the result is -1 and not the
    // -2 of a failed transfer.
    EXPECT_EQ(-1, m_loader.Download(Url("/f.bin").c_str(), target.c_str()));
    CloseHandle(hold);
    EXPECT_TRUE(ReadAll(target) == "old target");
    EXPECT_EQ(572u + 8000u, ReadAll(target + ".qv!").size());
    EXPECT_FALSE(Exists(target + ".qv~"));
    // The record must not claim completion while the old target is still in place.
    EXPECT_NE(DOWNLOAD_STATE_COMPLETE, m_record.nState);

    // The next run asks for the bytes past the end: the server's 416 drops the partial file,
    // and the run after it fetches the whole file again.
    Control("clear");
    EXPECT_EQ(-2, m_loader.Download(Url("/f.bin").c_str(), target.c_str()));
    // The partial file already has bytes 0 to 7999, so the next run asks from 8000, which is past
    // the end.
    EXPECT_EQ("bytes=8000-", Requests().at(0)["range"]);
    EXPECT_FALSE(Exists(target + ".qv!"));
    EXPECT_EQ(0, m_loader.Download(Url("/f.bin").c_str(), target.c_str()));
    EXPECT_TRUE(Pattern(8000, 4) == ReadAll(target));
    EXPECT_FALSE(Exists(target + ".qv!"));
}

TEST_F(FileDownloaderTest, LongTargetPathAndShortPartialFileNeverGiveABadRecord)
{
    PutFile("/s.bin", 4000, 6);
    m_loader.SetHeaderRecord(&m_record);
    std::string longTarget = m_folder.File(std::string(600, 'x').c_str());
    // The copy proves that a path of this length is refused before anything is written to the
    // caller's record.
    DownloadHeader before = m_record;
    EXPECT_EQ(-1, m_loader.Download(Url("/s.bin").c_str(), longTarget.c_str()));
    EXPECT_EQ(0, memcmp(&before, &m_record, sizeof(m_record)));

    // A partial file shorter than its record: no range, the file starts over.
    std::string target = m_folder.File("s.bin");
    ASSERT_TRUE(m_folder.Write("s.bin.qv!", std::string(100, 'j')));
    EXPECT_EQ(0, m_loader.Download(Url("/s.bin").c_str(), target.c_str()));
    std::vector<Request> requests = Requests();
    // The log was last cleared in SetUp, so a single request also shows that the download with the
    // long path never reached the server.
    ASSERT_EQ(1u, requests.size());
    EXPECT_EQ(0u, requests[0].count("range"));
    EXPECT_TRUE(Pattern(4000, 6) == ReadAll(target));
    EXPECT_EQ(4000, m_record.nBytesDone);
}

TEST_F(FileDownloaderTest, TimeTextLeavesTheRecordBytesAfterItAlone)
{
    PutFile("/t.bin", 1000);
    unsigned char* raw = reinterpret_cast<unsigned char*>(&m_record);
    // Bytes 24 to 47 of the record get the marks 0xB8 to 0xCF. Writing the time text must not pad
    // or clear beyond its end, so all the marks must still be there after the download.
    for (int i = 24; i < 48; ++i)
        raw[i] = static_cast<unsigned char>(0xA0 + i);
    m_loader.SetHeaderRecord(&m_record);
    std::string target = m_folder.File("t.bin");
    EXPECT_EQ(0, m_loader.Download(Url("/t.bin").c_str(), target.c_str()));
    char stamp[32];
    time_t t = kServerTime;
    strftime(stamp, sizeof(stamp), "%Y%m%d%H%M%S", localtime(&t));
    EXPECT_STREQ(stamp, m_record.szTime);
    for (int i = 24; i < 48; ++i)
        EXPECT_EQ(0xA0 + i, raw[i]) << i;
}

TEST_F(FileDownloaderTest, WithoutRecordThePartialFileIsTheBody)
{
    PutFile("/n.bin", 9000, 3);
    Fault("/n.bin", "cut", "2500");
    std::string target = m_folder.File("n.bin");
    EXPECT_EQ(-2, m_loader.Download(Url("/n.bin").c_str(), target.c_str()));
    // With no record set the partial file has no 572 bytes in front, and its length alone gives
    // the next range: 2500 bytes lead to "bytes=2500-".
    EXPECT_TRUE(Pattern(9000, 3).substr(0, 2500) == ReadAll(target + ".qv!"));
    Control("clear");
    EXPECT_EQ(0, m_loader.Download(Url("/n.bin").c_str(), target.c_str()));
    EXPECT_EQ("bytes=2500-", Requests().at(0)["range"]);
    EXPECT_TRUE(Pattern(9000, 3) == ReadAll(target));
    EXPECT_EQ(kServerTime, FileWriteTime(target));
}

TEST_F(FileDownloaderTest, BadInputGivesMinusOne)
{
    std::string target = m_folder.File("x.bin");
    // Blank texts and addresses of a scheme other than http are turned down with -1, the code for
    // a local failure.
    EXPECT_EQ(-1, m_loader.Download("   ", target.c_str()));
    EXPECT_EQ(-1, m_loader.Download(Url("/x.bin").c_str(), "  "));
    EXPECT_EQ(-1, m_loader.Download("ftp://127.0.0.1/x.bin", target.c_str()));
    EXPECT_EQ(-1, m_loader.Download("mailto:someone@example.com", target.c_str()));
}

TEST(FileDownloaderRate, PaceOfABlock)
{
    CFileDownloader loader;
    EXPECT_EQ(7, loader.GetPace());
    // Each positive rate here gives 80000 / rate, rounded down: 80000 / 5120 = 15.6 becomes 15.
    // The row order matters, since 0 and -8 are refused and must leave the 15 of the row before
    // them.
    struct
    {
        int rate, result, pace;
    } cases[] = {{1024, 78, 78}, {20480, 3, 3}, {5120, 15, 15}, {0, -1, 15}, {-8, -1, 15}, {INT_MAX, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rate);
        EXPECT_EQ(c.result, loader.SetRate(c.rate));
        EXPECT_EQ(c.pace, loader.GetPace());
    }
}

TEST(FileDownloaderDate, Rfc1123Dates)
{
    // Extra spaces and a month in capitals are accepted. A missing time, an unknown month or
    // another date form gives -1, and so does an empty text. The second value lies 43201 seconds
    // before the first: twelve hours and one second.
    struct
    {
        const char* text;
        time_t value;
    } cases[] = {
        {"Fri, 01 Mar 2024 12:00:00 GMT", 1709294400},
        {"Thu, 29 Feb 2024 23:59:59 GMT", 1709251199},
        {"Mon,   04 JAN 2021 00:00:01 GMT", 1609718401},
        {"Fri Mar  1 12:00:00 2024", -1},        // asctime form
        {"Fri, 01 Xyz 2024 12:00:00 GMT", -1},
        {"Fri, 01 Mar 2024", -1},
        {"", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.value, ParseHttpDate(c.text));
    }
}

// Messages the worker posts, collected on a message-only window.
class NotifyWindow
{
public:
    // The system's own STATIC class needs no registration. A window's messages can be fetched only
    // by the thread that created it, so Collect has to run on the thread that built this object.
    NotifyWindow() { m_hWnd = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, NULL, NULL, NULL); }
    ~NotifyWindow() { DestroyWindow(m_hWnd); }
    HWND Handle() const { return m_hWnd; }
    // Pumps until a wParam 4 or 5 arrives or waitMs pass; gives every (wParam, lParam).
    std::vector<std::pair<WPARAM, LPARAM>> Collect(DWORD waitMs)
    {
        std::vector<std::pair<WPARAM, LPARAM>> got;
        DWORD start = GetTickCount();
        // The unsigned difference stays right when the tick counter wraps to zero.
        while (GetTickCount() - start < waitMs) {
            MSG msg;
            while (PeekMessageA(&msg, m_hWnd, WM_FILE_DOWNLOAD, WM_FILE_DOWNLOAD, PM_REMOVE)) {
                got.emplace_back(msg.wParam, msg.lParam);
                // Returns at the end message and leaves anything posted later in the queue for the
                // next call.
                if (msg.wParam == 4 || msg.wParam == 5)
                    return got;
            }
            Sleep(10);
        }
        return got;
    }

private:
    HWND m_hWnd;
};

TEST_F(FileDownloaderTest, WorkerPostsProgressThenItsEnd)
{
    PutFile("/w.bin", 30000, 8);
    // Declared before the worker, so the worker is destroyed first and its window still exists for
    // as long as it can post.
    NotifyWindow window;
    CFileDownloadThread worker;
    worker.SetNotifyWindow(window.Handle());
    worker.SetHeaderRecord(&m_record);
    ASSERT_TRUE(worker.GetSession().Open());
    EXPECT_FALSE(worker.Start());  // no job yet
    EXPECT_FALSE(worker.SetJob("", "x"));
    std::string target = m_folder.File("w.bin");
    ASSERT_TRUE(worker.SetJob(Url("/w.bin").c_str(), target.c_str()));
    ASSERT_TRUE(worker.Start());
    auto got = window.Collect(20000);
    // The shortest run has five messages: the server's time (1), the total size (2), the progress
    // at 0 and at 30000 (3), and the successful end (5).
    ASSERT_GE(got.size(), 5u);
    EXPECT_EQ(std::make_pair(WPARAM(1), LPARAM(kServerTime)), got[0]);
    EXPECT_EQ(std::make_pair(WPARAM(2), LPARAM(30000)), got[1]);
    EXPECT_EQ(std::make_pair(WPARAM(3), LPARAM(0)), got[2]);
    // The last progress message comes just before the end message and must report the full size.
    EXPECT_EQ(std::make_pair(WPARAM(3), LPARAM(30000)), got[got.size() - 2]);
    EXPECT_EQ(std::make_pair(WPARAM(5), LPARAM(0)), got.back());
    for (size_t i = 3; i + 1 < got.size(); ++i)
        EXPECT_EQ(WPARAM(3), got[i].first);
    EXPECT_TRUE(Pattern(30000, 8) == ReadAll(target));
    worker.Stop();
    EXPECT_FALSE(worker.IsRunning());

    // A failing job ends with 4.
    ASSERT_TRUE(worker.SetJob(Url("/missing.bin").c_str(), m_folder.File("m.bin").c_str()));
    ASSERT_TRUE(worker.Start());
    got = window.Collect(20000);
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(std::make_pair(WPARAM(4), LPARAM(0)), got.back());
    worker.Stop();
}

TEST_F(FileDownloaderTest, StoppedWorkerPostsNoEnd)
{
    PutFile("/st.bin", 50000, 2);
    Fault("/st.bin", "stall", "12000");
    NotifyWindow window;
    // Held by pointer so that the worker can be destroyed before the queue is checked and while
    // the window still exists.
    auto worker = std::make_unique<CFileDownloadThread>();
    worker->SetNotifyWindow(window.Handle());
    worker->SetHeaderRecord(&m_record);
    ASSERT_TRUE(worker->GetSession().Open());
    std::string target = m_folder.File("st.bin");
    ASSERT_TRUE(worker->SetJob(Url("/st.bin").c_str(), target.c_str()));
    ASSERT_TRUE(worker->Start());
    // Wait for the first block; the worker then waits in its read of the stalled rest.
    std::vector<std::pair<WPARAM, LPARAM>> got;
    DWORD start = GetTickCount();
    // Progress comes in blocks of 10240 bytes. Of the 12000 bytes sent before the stall 1760 are
    // left over, so the second block cannot fill and the worker is still reading when this loop
    // ends.
    while (GetTickCount() - start < 10000 && (got.empty() || got.back() != std::make_pair(WPARAM(3), LPARAM(10240)))) {
        auto more = window.Collect(20);
        got.insert(got.end(), more.begin(), more.end());
    }
    ASSERT_EQ(std::make_pair(WPARAM(3), LPARAM(10240)), got.back());
    // The stop closes the connection of the stalled read: it returns with the worker ended.
    EXPECT_TRUE(CallReturnsWithin(3000, [&] { worker->Stop(); })) << "the stop returns at once";
    EXPECT_FALSE(worker->IsRunning()) << "the worker has ended";
    Control("release");
    // With the worker gone nothing more can be posted, so the check of the queue below is final.
    worker.reset();
    MSG msg;
    while (PeekMessageA(&msg, window.Handle(), WM_FILE_DOWNLOAD, WM_FILE_DOWNLOAD, PM_REMOVE))
        EXPECT_TRUE(msg.wParam != 4 && msg.wParam != 5) << msg.wParam;
    EXPECT_FALSE(Exists(target));
    // How much of the unfinished second block is kept is left open: any count from 10240 to 12000
    // is accepted.
    EXPECT_GE(m_record.nBytesDone, 10240);
    EXPECT_LE(m_record.nBytesDone, 12000);
    EXPECT_EQ(DOWNLOAD_STATE_PARTIAL, m_record.nState);
    // Whatever the count is, the record and the file must agree, or the next run would resume at
    // the wrong byte.
    EXPECT_EQ(572u + m_record.nBytesDone, ReadAll(target + ".qv!").size());
}

}  // namespace
