/*
 * Drives PackageDownloader against a local server process that builds zip files on request and can
 * answer slowly, wrongly or not at all. A worker fetches and unpacks the archive while the tests
 * run scheduler frames by hand, and the reports arrive in a Recorder during those frames. Each
 * test starts from a temporary folder with an old question bank and a save file, so an install can
 * be judged by the files on disk and the search paths. Failures must leave both as they were,
 * apart from a remaining archive.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "FreshGame.h"
#include "../platform/FileTree.h"
#include "PeerProcess.h"
#include "app/FileManager.h"
#include "app/PackageDownloader.h"
#include "app/PackageDownloaderDelegate.h"
#include "app/PackageDownloaderReporter.h"
#include "app/PublicMethod.h"
#include "app/SystemInfo.h"
#include "data/VersionTemplate.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/StagingFolder.h"
#include "engine/scene/Director.h"
#include "engine/scheduler/GLThreadQueue.h"
#include "engine/scheduler/Scheduler.h"

namespace fs = std::filesystem;
using testfiles::slurp;
using testfiles::spit;
using testfiles::treeOf;

namespace {

// Records every report with where it arrived; may act on one (destroy the downloader).
class Recorder : public PackageDownloaderDelegate {
public:
    void onError(int code) override { note("error " + std::to_string(code)); }
    void onProgress(int percent) override { note("progress " + std::to_string(percent)); }
    void onSuccess() override { note("success"); }

    bool ended() const {
        // Looks at the last event alone, so a progress report after the end would make this false
        // again.
        return !events.empty() && (events.back() == "success" || events.back().rfind("error", 0) == 0);
    }

    std::vector<std::string> events;
    bool offGLThread = false;
    // Raised by start() around updateDown(). A report that comes in meanwhile was made from inside
    // the call and not from a later frame.
    bool insideStart = false;
    bool reportedInsideStart = false;
    std::function<void(const std::string&)> then;

private:
    void note(const std::string& event) {
        // Recorded before then runs, so the event that destroys the downloader is itself in the
        // list.
        events.push_back(event);
        offGLThread |= !engine::GLThreadQueue::shared()->isGLThread();
        reportedInsideStart |= insideStart;
        if (then)
            then(event);
    }
};

// A fresh game: the frames these tests run must not finish a scene switch an earlier test left
// under way (a start menu made then wrote its save into this test's writable folder).
class PackageDownloadTest : public FreshGameTest {
protected:
    void SetUp() override {
        FreshGameTest::SetUp();
        engine::GLThreadQueue::shared()->markGLThread();
        // mkdtemp writes the final name over the X characters, so it needs a buffer that can be
        // changed.
        std::string pattern = ::testing::TempDir() + "pkg_XXXXXX";
        ASSERT_NE(mkdtemp(&pattern[0]), nullptr);
        top = pattern;
        writable = top / "w";
        // A question bank from an earlier package, the save file, and the packaged bank.
        spit(writable / "hd/data/QuestionTemplate.res", "old bank");
        spit(writable / "user_data.json", "saved");
        spit(top / "packaged/hd/data/QuestionTemplate.res", "packaged bank");

        engine::FileUtils* files = engine::FileUtils::getInstance();
        savedPaths = files->getSearchPaths();
        savedWritable = files->getWritablePath();
        files->setWritablePath(writable.string() + "/");
        // The search paths as start-up leaves them: the downloaded root before the packaged one.
        std::vector<std::string> paths = SystemInfo::searchPathsForRoot(FileManager::getCachePath() + "/hd");
        for (const std::string& p : SystemInfo::searchPathsForRoot((top / "packaged/hd").string()))
            paths.push_back(p);
        files->setSearchPaths(paths);
        startPaths = files->getSearchPaths();
        // Both roots hold a bank at this point. Reading the old one proves that the downloaded
        // root wins, on which the later checks rely.
        ASSERT_EQ(bank(), "old bank");

        peer = std::make_unique<PeerProcess>("package_server.py");
        ASSERT_TRUE(peer->ok());
    }

    void TearDown() override {
        // The server process goes first, then the shared FileUtils gets back its paths, and the
        // folder they pointed to is removed last.
        peer.reset();
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setSearchPaths(savedPaths);
        files->setWritablePath(savedWritable);
        std::error_code ignored;
        fs::remove_all(top, ignored);
    }

    // Waits for the server's MADE line, so the archive is complete before a test asks for it. A
    // failed ASSERT leaves just this function, but the test is marked as failed.
    void makeZip(const std::string& name, const std::string& entries) {
        peer->cue("zip " + name + " " + entries);
        ASSERT_FALSE(peer->waitFor("MADE " + name + " ", 10.0).empty()) << entries;
    }

    std::string url(const std::string& name, const std::string& mode = "length") const {
        // The mode travels in the query and tells the server how to answer: whole, slow, without a
        // length, cut short, stalled, as an error or as a redirect.
        return "http://127.0.0.1:" + std::to_string(peer->port()) + "/" + name + "?mode=" + mode;
    }

    // The downloader gets the address of the recorder and not a copy, so the recorder must live as
    // long as reports can arrive. An empty storage stands for the writable folder.
    std::unique_ptr<PackageDownloader> downloader(const std::string& address, Recorder& recorder,
                                                  const std::string& storage = "") {
        const std::string folder = storage.empty() ? writable.string() : storage;
        auto d = std::make_unique<PackageDownloader>(address.c_str(), "0", folder.c_str());
        d->setDelegate(&recorder);
        return d;
    }

    void start(PackageDownloader& d, Recorder& recorder) {
        recorder.insideStart = true;
        d.updateDown();
        recorder.insideStart = false;
    }

    static void frame() {
        // Queued reports are delivered in this update. The short sleep afterwards gives the worker
        // thread time to move on.
        engine::Director::getInstance()->getScheduler()->update(1.f / 60.f);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }

    // Frames until the last report, then some more in which nothing may arrive.
    static void runUntilEnded(Recorder& recorder, double seconds = 30.0) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!recorder.ended() && std::chrono::steady_clock::now() < deadline) frame();
        ASSERT_TRUE(recorder.ended()) << "no final report";
        const std::size_t count = recorder.events.size();
        for (int i = 0; i < 20; ++i) frame();
        EXPECT_EQ(recorder.events.size(), count) << "a report after the last one";
        EXPECT_FALSE(recorder.offGLThread);
        EXPECT_FALSE(recorder.reportedInsideStart);
    }

    // One download that must end in `error` and leave the folders as `before` but for the archive.
    void expectFailure(const std::string& address, const PackageDownloader::Limits& limits,
                       const std::string& error, const std::map<std::string, std::string>& before) {
        Recorder recorder;
        auto d = downloader(address, recorder);
        d->setLimits(limits);
        start(*d, recorder);
        runUntilEnded(recorder);
        EXPECT_EQ(recorder.events.back(), error);
        EXPECT_EQ(engine::FileUtils::getInstance()->getSearchPaths(), startPaths);
        EXPECT_EQ(bank(), "old bank");
        auto after = treeOf(top);
        // A failed download may leave its archive behind. Erasing a key that is not there does
        // nothing, so both outcomes pass.
        after.erase("w/.package.zip");
        EXPECT_EQ(after, before);
    }

    // The question bank the game would read now.
    static std::string bank() {
        // Goes through the search paths, so the answer depends on their order as well as on the
        // files.
        return slurp(engine::FileUtils::getInstance()->fullPathForFilename("data/QuestionTemplate.res"));
    }

    fs::path top, writable;
    std::vector<std::string> savedPaths, startPaths;
    std::string savedWritable;
    std::unique_ptr<PeerProcess> peer;
};

// Pairs of name and content, where a name ending in a slash is a folder and an object asks the
// server to generate the content. Folders come before their files, since the opposite order is
// refused. The four files determine the rename count in the install test, so a file added here
// changes that loop.
const char* const kBank =
    R"([["hd/",""],["hd/data/",""],["hd/data/QuestionTemplate.res","new bank"],)"
    R"(["hd/data/VersionTemplate.res",{"table":[["1","2.0","8"]]}],["hd/ui/",""],["hd/ui/new.json","{}"],)"
    R"(["hd/data/filler.bin",{"random":400000}]])";

}  // namespace

TEST_F(PackageDownloadTest, AGoodPackageUnpacksAndLeadsTheSearchPaths) {
    makeZip("bank.zip", kBank);
    Recorder recorder;
    auto d = downloader(url("bank.zip", "slow"), recorder);
    EXPECT_EQ(d->getStoragePath(), writable.string() + "/");
    start(*d, recorder);
    d->updateDown();  // a second start is ignored: one worker per archive
    runUntilEnded(recorder);

    ASSERT_GE(recorder.events.size(), 2u);
    EXPECT_EQ(recorder.events.back(), "success");
    // Starts below 0, so a first report of 0 percent is allowed while a repeated figure is not.
    int last = -1;
    for (std::size_t i = 0; i + 1 < recorder.events.size(); ++i) {
        ASSERT_EQ(recorder.events[i].rfind("progress ", 0), 0u) << recorder.events[i];
        // Skips the nine characters of "progress ".
        const int percent = std::atoi(recorder.events[i].c_str() + 9);
        EXPECT_GT(percent, last) << "progress out of order";
        last = percent;
    }
    EXPECT_EQ(last, 100);
    // One request in all shows that the second updateDown() did not start another transfer.
    EXPECT_EQ(peer->count("GET /bank.zip"), 1);

    engine::FileUtils* files = engine::FileUtils::getInstance();
    EXPECT_EQ(files->getSearchPaths().front(), writable.string() + "/");
    EXPECT_EQ(bank(), "new bank");
    // The name includes hd/, so it resolves from the storage root that the install put in front.
    EXPECT_EQ(slurp(files->fullPathForFilename("hd/ui/new.json")), "{}");
    EXPECT_FALSE(fs::exists(d->getArchivePath()));
    // The staging folder and its suffixed variants stand beside the storage folder, not in it, and
    // a finished install leaves none of them.
    for (const char* left : {"", ".new", ".ready", ".old"})
        EXPECT_FALSE(fs::exists(top / (std::string(PackageDownloader::kStagingName) + left))) << left;
    EXPECT_EQ(slurp(writable / "user_data.json"), "saved");
    // The next start-up finds the package's version table where it looks for it.
    std::unique_ptr<VersionTemplate> version(
        PublicMethod::getVersionTemplateByPath(FileManager::getCachePath() + "/hd/data/VersionTemplate.res"));
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->gameVersion, "2.0");

    // A second package into the same folder replaces what it holds and keeps the rest.
    makeZip("update.zip", R"([["hd/",""],["hd/data/",""],["hd/data/QuestionTemplate.res","newer bank"]])");
    Recorder second;
    d = downloader(url("update.zip"), second);
    start(*d, second);
    runUntilEnded(second);
    EXPECT_EQ(second.events.back(), "success");
    ASSERT_GE(files->getSearchPaths().size(), 2u);
    // Each success adds the storage root at the front again, so after two packages it stands there
    // twice.
    EXPECT_EQ(files->getSearchPaths()[0], writable.string() + "/");
    EXPECT_EQ(files->getSearchPaths()[1], writable.string() + "/");
    EXPECT_EQ(bank(), "newer bank");
    // This file came with the first package and is not in the second, so it shows that the folders
    // are merged and not swapped whole.
    EXPECT_EQ(slurp(writable / "hd/ui/new.json"), "{}");
}

TEST_F(PackageDownloadTest, AnUnknownLengthShowsNoFigure) {
    makeZip("bank.zip", kBank);
    Recorder recorder;
    auto d = downloader(url("bank.zip", "nolength"), recorder);
    start(*d, recorder);
    runUntilEnded(recorder);
    // Not even 0 percent is reported: with a total of 0, progressPercent gives -1 and there is no
    // figure to show.
    EXPECT_EQ(recorder.events, std::vector<std::string>{"success"});
    EXPECT_EQ(bank(), "new bank");
}

// Progress steps that pile up while frames are slow are merged: once the worker is done, the
// success report is a couple of frames away, not one frame per step of the transfer.
TEST_F(PackageDownloadTest, QueuedProgressIsMergedSoSuccessComesPromptly) {
    makeZip("big.zip", R"([["hd/",""],["hd/big.bin",{"random":3000000}]])");
    Recorder recorder;
    auto d = downloader(url("big.zip", "slow"), recorder);
    start(*d, recorder);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // No frames run while the worker is busy, so all its progress reports pile up undelivered.
    while (d->isWorking() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_FALSE(d->isWorking());
    int frames = 0;
    while (!recorder.ended() && frames < 100) {
        frame();
        ++frames;
    }
    EXPECT_LE(frames, 3);
    // The whole transfer shrinks to its newest figure, 100, followed by the success.
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"progress 100", "success"}));
}

// An error status is no package whatever its body; a redirect is not followed, so its page is
// what reaches the unpacking.
TEST_F(PackageDownloadTest, AnErrorPageOrARedirectIsAnArchiveThatCannotBeUnpacked) {
    makeZip("bank.zip", kBank);
    const auto before = treeOf(top);
    for (const std::string& address : {url("missing.zip"), url("bank.zip", "error"), url("bank.zip", "redirect")}) {
        SCOPED_TRACE(address);
        expectFailure(address, {}, "error 3", before);
    }
    // None of the three addresses asks for the bank in this mode, so such a request could only
    // come from following the redirect.
    EXPECT_EQ(peer->count("GET /bank.zip?mode=length"), 0);
}

// Whichever rename of the install fails, the download ends in error 3 with the old bank whole and
// the search paths as they were; the next start's recovery leaves it so.
TEST_F(PackageDownloadTest, AnInstallWhoseRenameFailsLeavesTheOldBankInUse) {
    makeZip("bank.zip", kBank);
    const auto before = treeOf(top);
    // Both numbers are atomic because the hook runs during the install on the worker's side, while
    // the loop sets them here.
    std::atomic<int> renames{0};
    std::atomic<int> failAt{0};
    // Removes the hook even when an assertion leaves the test early. It is declared after the
    // counters and so destroyed before them, which matters because the hook refers to them.
    struct Unhook {
        ~Unhook() { engine::StagingFolder::setRenameForTesting(nullptr); }
    } unhook;
    engine::StagingFolder::setRenameForTesting(
        [&](const fs::path& from, const fs::path& to, std::error_code& error) {
            // The count is raised first, so renames are numbered from 1. Just the one numbered
            // failAt fails, and later ones, such as putting the old tree back, go through.
            if (++renames == failAt.load())
                error = std::make_error_code(std::errc::io_error);
            else
                fs::rename(from, to, error);
        });
    // Four files, the ready mark and the swap's two renames.
    for (int k = 1; k <= 7; ++k) {
        SCOPED_TRACE("rename " + std::to_string(k));
        renames = 0;
        failAt = k;
        expectFailure(url("bank.zip"), {}, "error 3", before);
        PackageDownloader::recoverCutInstall(writable.string());
        auto after = treeOf(top);
        after.erase("w/.package.zip");
        EXPECT_EQ(after, before);
    }
    // The seventh, the new tree into place, failed last: an eighth put the old one back.
    EXPECT_EQ(renames.load(), 8) << "the install's renames are not the ones counted";
}

// An HTTPS address is fetched with the server's certificate checked: a self-signed one fails the
// transfer, and nothing reaches the unpacking.
TEST_F(PackageDownloadTest, AnHttpsServerWhoseCertificateCannotBeVerifiedFailsTheTransfer) {
    const std::string stem = top.string() + "/tls_" + std::to_string(getpid());
    const std::string cert = stem + "_cert.pem", key = stem + "_key.pem";
    const std::string make =
        "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 "
        "-addext subjectAltName=IP:127.0.0.1 -keyout " + key + " -out " + cert + " >/dev/null 2>&1";
    // A machine without a usable openssl skips the test instead of failing it.
    if (std::system(make.c_str()) != 0)
        GTEST_SKIP() << "openssl cannot make a test certificate here";
    PeerProcess tls("package_server.py", {"--lifetime", "60", "--cert", cert, "--key", key}, "PORT ");
    ASSERT_TRUE(tls.ok());
    // The ready line begins with "PORT ", five characters ahead of the number.
    const int port = std::atoi(tls.readyLine().c_str() + 5);
    tls.cue("zip bank.zip " + std::string(kBank));
    ASSERT_FALSE(tls.waitFor("MADE bank.zip ", 10.0).empty());
    // Taken after the certificate and key are written, because they lie under top and would
    // otherwise count as changes.
    auto before = treeOf(top);
    expectFailure("https://127.0.0.1:" + std::to_string(port) + "/bank.zip", {}, "error 1", before);
    EXPECT_EQ(tls.count("SENT "), 0);
}

TEST_F(PackageDownloadTest, FailedTransfersLeaveTheBankInUse) {
    makeZip("bank.zip", kBank);
    int closedPort = 0;
    {
        // Binding with port 0 lets the system choose a free port, and getsockname tells which one.
        // Once the socket is closed nobody listens there, so the connection is refused.
        const int s = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof a;
        ASSERT_EQ(::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
        ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &size);
        closedPort = ntohs(a.sin_port);
        ::close(s);
    }
    const struct {
        const char* what;
        std::string address;
    } cases[] = {
        {"cut short", url("bank.zip", "cut")},
        {"stalled", url("bank.zip", "stall")},
        {"refused", "http://127.0.0.1:" + std::to_string(closedPort) + "/bank.zip"},
    };
    const auto before = treeOf(top);
    PackageDownloader::Limits limits;
    // Lets the stalled case give up after a second of silence.
    limits.stallTimeoutSeconds = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        expectFailure(c.address, limits, "error 1", before);
    }
}

TEST_F(PackageDownloadTest, HostileArchivesAreRefusedWithNothingWrittenOutsideTheStaging) {
    const std::string step(100, 'a');
    std::string deep = "hd/";
    std::string folders = R"(["hd/",""])";
    // Builds five nested folders of 100 letters each. The deepest name has 3 + 5 * 101 = 508 bytes
    // and still fits into 512, so in the case that adds 20 more, the file name alone breaks the
    // limit.
    for (int i = 0; i < 5; ++i) {
        deep += step + "/";
        folders += R"(,[")" + deep + R"(",""])";
    }
    ASSERT_LE(deep.size(), 512u);
    // A valid start that would replace the bank. If the entries before the refused one were
    // installed, bank() would read "evil".
    const std::string evil = R"(["hd/",""],["hd/data/",""],["hd/data/QuestionTemplate.res","evil"],)";
    const struct {
        const char* what;
        std::string entries;
    } cases[] = {
        {"a .. step", "[" + evil + R"(["../escape.txt","evil"]])"},
        {"an absolute name", "[" + evil + R"([")" + (top / "absolute.txt").string() + R"(","evil"]])"},
        {"the save file", "[" + evil + R"(["user_data.json","evil"]])"},
        {"the archive", "[" + evil + R"([".package.zip","evil"]])"},
        {"the staging folder", "[" + evil + R"([".package-staging/",""]])"},
        {"a name over 512 bytes", "[" + folders + R"(,[")" + deep + std::string(20, 'b') + R"(","evil"]])"},
        {"a file before its folder", R"([["hd/data/QuestionTemplate.res","evil"]])"},
        {"an archive that expands past the limit", "[" + evil + R"(["hd/zeros.bin",{"zeros":3000000}]])"},
    };
    const auto before = treeOf(top);
    PackageDownloader::Limits limits;
    // 1048576 bytes, which the 3000000 zeros exceed once unpacked although they compress to a
    // small download.
    limits.maxUnpackedBytes = 1 << 20;
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string name = "hostile" + std::to_string(n++) + ".zip";
        makeZip(name, c.entries);
        expectFailure(url(name), limits, "error 3", before);
    }
}

TEST_F(PackageDownloadTest, AnArchiveThatCannotBeCreatedIsErrorZero) {
    makeZip("bank.zip", kBank);
    Recorder recorder;
    auto d = downloader(url("bank.zip"), recorder, (top / "no-such-folder").string());
    start(*d, recorder);
    runUntilEnded(recorder);
    EXPECT_EQ(recorder.events, std::vector<std::string>{"error 0"});
    // The archive is opened before the server is contacted, so a folder that does not exist costs
    // no request.
    EXPECT_EQ(peer->count("GET "), 0);
}

TEST_F(PackageDownloadTest, ADownloaderMayBeDestroyedInsideItsOwnCallBack) {
    makeZip("big.zip", R"([["hd/",""],["hd/big.bin",{"random":2000000}]])");
    const struct {
        const char* event;
        std::string address;
    } cases[] = {
        {"progress", url("big.zip", "slow")},
        {"success", url("big.zip")},
        {"error", url("missing.zip")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.event);
        Recorder recorder;
        std::unique_ptr<PackageDownloader> d = downloader(c.address, recorder);
        // Destroys the downloader from within the report it is making. The lambda is stored in the
        // recorder and not in the downloader, so it survives the reset it performs.
        recorder.then = [&](const std::string& event) {
            if (event.rfind(c.event, 0) == 0)
                d.reset();
        };
        start(*d, recorder);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (d && std::chrono::steady_clock::now() < deadline) frame();
        ASSERT_EQ(d, nullptr);
        const std::size_t count = recorder.events.size();
        for (int i = 0; i < 20; ++i) frame();
        EXPECT_EQ(recorder.events.size(), count);
        // The report that caused the destruction must be the last one, even where the transfer was
        // still running.
        EXPECT_EQ(recorder.events.back().rfind(c.event, 0), 0u);
    }
}

// Destruction while the archive unpacks stops the unpacking: nothing moves into place, the staging
// goes, and no report follows.
TEST_F(PackageDownloadTest, DestructionDuringTheUnpackingInstallsNothing) {
    std::string entries = R"([["hd/",""],["hd/data/",""],["hd/data/QuestionTemplate.res","new bank"])";
    // Thousands of small files make the unpacking last long enough for the polling below to catch
    // it midway.
    for (int i = 0; i < 8000; ++i) entries += R"(,["hd/f)" + std::to_string(i) + R"(","x"])";
    entries += "]";
    makeZip("many.zip", entries);
    Recorder recorder;
    auto d = downloader(url("many.zip"), recorder);
    start(*d, recorder);
    // The unpacking has begun once the staging folder holds the package's first folder.
    const fs::path staged = top / PackageDownloader::kStagingName / "hd";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!fs::exists(staged) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    ASSERT_TRUE(fs::exists(staged));
    // Destroyed without a frame having run since the start, so the worker is stopped by the
    // destructor and not by a report.
    d.reset();
    const std::size_t count = recorder.events.size();
    for (int i = 0; i < 20; ++i) frame();
    EXPECT_EQ(recorder.events.size(), count);
    EXPECT_EQ(bank(), "old bank");
    EXPECT_FALSE(fs::exists(writable / "hd/f0"));
    for (const char* left : {"", ".new", ".ready", ".old"})
        EXPECT_FALSE(fs::exists(top / (std::string(PackageDownloader::kStagingName) + left))) << left;
}

// Destruction stops a transfer that would otherwise wait out a silent server (30 s here).
TEST_F(PackageDownloadTest, DestructionStopsARunningTransfer) {
    makeZip("bank.zip", kBank);
    Recorder recorder;
    auto d = downloader(url("bank.zip", "stall"), recorder);
    PackageDownloader::Limits limits;
    limits.stallTimeoutSeconds = 0;
    d->setLimits(limits);
    start(*d, recorder);
    // Waits until the server has seen the request, so that the destructor meets a running transfer
    // and not one about to start.
    ASSERT_FALSE(peer->waitFor("GET /bank.zip").empty());
    for (int i = 0; i < 10; ++i) frame();
    const auto begun = std::chrono::steady_clock::now();
    d.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - begun, std::chrono::seconds(10));
    const std::size_t count = recorder.events.size();
    for (int i = 0; i < 20; ++i) frame();
    EXPECT_EQ(recorder.events.size(), count);
    EXPECT_EQ(bank(), "old bank");
}

// Piled-up progress reports merge into the newest, but a success or a failure is never folded into
// a progress report, nor a later progress report into them.
TEST_F(PackageDownloadTest, TheReporterMergesProgressOnlyIntoProgress) {
    using R = PackageDownloaderReporter;
    // Reports merge when they are neighbours and both are progress. DOWNLOADED makes no event of
    // its own, yet it keeps 40 and 50 apart.
    const struct {
        const char* what;
        std::vector<std::pair<R::Kind, int>> posts;
        std::vector<std::string> events;
    } cases[] = {
        {"progress then success", {{R::PROGRESS, 10}, {R::PROGRESS, 20}, {R::SUCCESS, 0}}, {"progress 20", "success"}},
        {"progress around a failure",
         {{R::PROGRESS, 10}, {R::FAILURE, 3}, {R::PROGRESS, 30}},
         {"progress 10", "error 3", "progress 30"}},
        {"progress after success", {{R::SUCCESS, 0}, {R::PROGRESS, 100}}, {"success", "progress 100"}},
        {"the downloaded mark between", {{R::PROGRESS, 40}, {R::DOWNLOADED, 0}, {R::PROGRESS, 50}},
         {"progress 40", "progress 50"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Recorder recorder;
        // Not started, so nothing is fetched and the reports posted by hand are the only ones the
        // recorder can get.
        PackageDownloader d("http://127.0.0.1:1/none.zip", "0", writable.string().c_str());
        d.setDelegate(&recorder);
        auto* reporter = new PackageDownloaderReporter(&d);
        for (const auto& [kind, value] : c.posts) reporter->post(kind, value);
        for (int i = 0; i < 10; ++i) frame();
        EXPECT_EQ(recorder.events, c.events);
        // Cuts the link to d, which is destroyed at the end of this round, before this code gives
        // up its own reference to the reporter.
        reporter->detach();
        reporter->release();
        // A success can change the search paths here as after a real install, so the next row gets
        // the original ones back.
        engine::FileUtils::getInstance()->setSearchPaths(startPaths);
    }
}

TEST(PackageDownloaderPercent, WholePercentWithinBoundsAndNoneWhileTheLengthIsUnknown) {
    // Figures are rounded down and held to 100: 2 of 3 gives 66, 150 of 100 gives 100. The rows
    // for 29 and 57 would come out one lower if a fraction such as 0.29 were multiplied by 100 in
    // doubles and cut off. The row near 2^62 would overflow 64 bits if multiplied by 100 first,
    // and would round up to 100 in a double.
    const struct {
        std::uint64_t received, total;
        int percent;
    } cases[] = {
        {0, 0, -1},      {500, 0, -1},    {0, 100, 0},
        {1, 3, 33},      {2, 3, 66},      {99, 100, 99},
        {29, 100, 29},   {57, 100, 57},   {(1ull << 62) - 1, 1ull << 62, 99},
        {100, 100, 100}, {150, 100, 100}, {1ull << 40, 1ull << 41, 50},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PackageDownloader::progressPercent(c.received, c.total), c.percent)
            << c.received << "/" << c.total;
}
