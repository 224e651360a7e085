/*
 * Checks the rules of reference counting: when the autorelease pool frees objects, how RefPtr
 * handles share them, and also where the log sends its lines. The ownership tests use tracked
 * objects that set an outside flag when destroyed, so a test can see the moment of destruction
 * without reading freed memory. Pool, log file and console setting are shared by the whole
 * process, so tests bring them to a known state first and put the log settings back afterwards.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include "EngineTestSupport.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"

using namespace engine;
using enginetest::Tracked;

namespace {

// Autoreleases another object from its destructor, as containers of autoreleased values do.
class Chain : public Ref {
public:
    // The inner object starts with the one reference from new, and this object owns it.
    Chain(bool* destroyed, bool* innerDestroyed)
        : destroyed_(destroyed), inner_(new Tracked(innerDestroyed)) {}
    ~Chain() override {
        // Hands that one reference to the pool and does not release it, so the pool gains an entry
        // while it may be in the middle of clearing.
        inner_->autorelease();
        *destroyed_ = true;
    }

private:
    bool* destroyed_;
    Tracked* inner_;
};

}  // namespace

TEST(AutoreleasePool, ClearFreesUnclaimedObjectsAndKeepsRetainedOnes) {
    AutoreleasePool* pool = AutoreleasePool::getInstance();
    // Drops what earlier tests left, so that the size check below counts this test's objects
    // alone.
    pool->clear();
    bool unclaimedGone = false, keptGone = false;
    auto* unclaimed = new Tracked(&unclaimedGone);
    auto* kept = new Tracked(&keptGone);
    unclaimed->autorelease();
    kept->autorelease();
    // Two references now, one of which the pool will take back: 2 - 1 = 1, and the object stays.
    kept->retain();
    EXPECT_TRUE(pool->contains(unclaimed));
    EXPECT_FALSE(unclaimedGone);

    pool->clear();
    EXPECT_TRUE(unclaimedGone);
    EXPECT_FALSE(keptGone);
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    EXPECT_EQ(pool->size(), 0u);
    kept->release();
    EXPECT_TRUE(keptGone);
}

TEST(AutoreleasePool, ObjectsAutoreleasedDuringClearAreFreedInTheSameClear) {
    AutoreleasePool* pool = AutoreleasePool::getInstance();
    pool->clear();
    bool outerGone = false, innerGone = false;
    (new Chain(&outerGone, &innerGone))->autorelease();
    // Freeing the outer object puts the inner one into the pool during this call. The clear must
    // therefore go on until nothing is left, not stop at the entries it began with.
    pool->clear();
    EXPECT_TRUE(outerGone);
    EXPECT_TRUE(innerGone);
    EXPECT_EQ(pool->size(), 0u);
}

TEST(AutoreleasePool, DirectorMainLoopDrainsThePoolAtTheEndOfEveryFrame) {
    enginetest::resetEngine();
    bool gone = false;
    (new Tracked(&gone))->autorelease();
    Director::getInstance()->mainLoop(1.f / 60);
    EXPECT_TRUE(gone);
}

TEST(AutoreleasePool, ObjectAutoreleasedTwiceNeedsTwoReferences) {
    AutoreleasePool* pool = AutoreleasePool::getInstance();
    pool->clear();
    bool gone = false;
    auto* object = new Tracked(&gone);
    // Each autorelease promises one later release. The references from new and from this retain
    // make two, which the two pool entries use up: 2 - 2 = 0.
    object->retain();
    object->autorelease();
    object->autorelease();
    pool->clear();
    EXPECT_TRUE(gone);
}

namespace {
// Reads in binary mode so that line ends are compared as written. A file that cannot be opened
// gives an empty text.
std::string fileText(const std::string& path) {
    std::string text;
    if (FILE* file = std::fopen(path.c_str(), "rb")) {
        char buffer[4096];
        std::size_t got;
        while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, got);
        std::fclose(file);
    }
    return text;
}
}  // namespace

TEST(Log, LinesGoToTheLogFileEachEndingInOneNewline) {
    std::string path = ::testing::TempDir() + std::to_string(getpid()) + "_engine_log_test.txt";
    std::remove(path.c_str());
    ASSERT_TRUE(engine::setLogFile(path));
    engine::log("first %d", 1);
    engine::log("second %s\n", "line");
    // A line of 5000 characters must arrive whole, so the log may not cut lines at a smaller
    // buffer size.
    engine::log("%s", std::string(5000, 'x').c_str());
    ASSERT_TRUE(engine::setLogFile(""));
    engine::log("not in the file");
    // A newline already in the message is not doubled, and the line logged after the second
    // setLogFile call is absent.
    EXPECT_EQ(fileText(path), "first 1\nsecond line\n" + std::string(5000, 'x') + "\n");
    EXPECT_FALSE(engine::setLogFile("/nonexistent-folder/log.txt"));
    std::remove(path.c_str());
}

// The console shows debug lines only when asked; the file always has every level.
TEST(Log, DebugLinesReachTheConsoleOnlyWhenAskedAndTheFileAlways) {
    std::string path = ::testing::TempDir() + std::to_string(getpid()) + "_engine_log_levels.txt";
    std::remove(path.c_str());
    engine::setDebugLogOnConsole(false);
    // With no log file and the console setting off, a debug line would go nowhere, and the answer
    // is false. Opening a file below turns it to true although the console stays quiet.
    EXPECT_FALSE(engine::isDebugLogOn());
    ::testing::internal::CaptureStderr();
    engine::log("quiet %d", 1);
    engine::logWarning("careful %d", 2);
    engine::logError("broken %s", "three");
    // Warnings and errors carry their level as a prefix; debug lines have none, as the file's text
    // shows below.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "warning: careful 2\nerror: broken three\n");

    ASSERT_TRUE(engine::setLogFile(path));
    EXPECT_TRUE(engine::isDebugLogOn());
    ::testing::internal::CaptureStderr();
    engine::log("in the file only");
    engine::logWarning("both");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "warning: both\n");
    ASSERT_TRUE(engine::setLogFile(""));
    EXPECT_EQ(fileText(path), "in the file only\nwarning: both\n");

    engine::setDebugLogOnConsole(true);
    ::testing::internal::CaptureStderr();
    engine::log("now shown");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "now shown\n");
    // The setting is shared by the process, so it is put back for the tests that follow.
    engine::setDebugLogOnConsole(false);
    std::remove(path.c_str());
}

// A full disk under the log file is said once on the console; the file is dropped, the console
// goes on.
TEST(Log, ALogFileThatCannotTakeALineIsSaidOnceAndDropped) {
    engine::setDebugLogOnConsole(false);
    // On Linux this device opens normally and fails each write as if the disk were full, so the
    // trouble first shows when a line is written.
    ASSERT_TRUE(engine::setLogFile("/dev/full"));
    ::testing::internal::CaptureStderr();
    engine::log("lost");
    engine::log("lost too");
    engine::logWarning("still shown");
    const std::string console = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(console.find("error: cannot write the log file /dev/full"), 0u) << console;
    // Searches again from just past the first hit: a second report, for the second lost line,
    // would be found here.
    EXPECT_EQ(console.find("cannot write", console.find("cannot write") + 1), std::string::npos) << console;
    EXPECT_NE(console.find("warning: still shown\n"), std::string::npos) << console;
    // Dropping the file leaves debug lines without a destination, as the console setting is off.
    EXPECT_FALSE(engine::isDebugLogOn());
    engine::setLogFile("");
}

TEST(RefPtr, HoldsOneReferenceThroughCopiesMovesAndSelfAssignment) {
    bool gone = false;
    auto* object = new Tracked(&gone);
    {
        RefPtr<Tracked> held(object);
        object->release();  // the creator's reference: the handle's keeps it alive
        EXPECT_FALSE(gone);
        EXPECT_EQ(object->getReferenceCount(), 1u);
        RefPtr<Tracked> copy = held;
        EXPECT_EQ(object->getReferenceCount(), 2u);
        held = held;  // NOLINT: self-assignment is the case under test
        // Assigning the pointer the handle already holds must leave the count at 2. Releasing
        // first would be dangerous if this were the last reference.
        copy = object;
        EXPECT_EQ(object->getReferenceCount(), 2u);
        RefPtr<Tracked> moved = std::move(copy);
        EXPECT_EQ(copy.get(), nullptr);
        // A move passes the reference on without counting: the two are now those of held and
        // moved.
        EXPECT_EQ(object->getReferenceCount(), 2u);
        moved.reset();
        EXPECT_EQ(object->getReferenceCount(), 1u);
        EXPECT_FALSE(gone);
    }
    // Leaving the block destroyed held, which had the last reference.
    EXPECT_TRUE(gone);
}

TEST(RefPtr, AHandleGivenANewObjectReleasesTheOldOne) {
    bool firstGone = false, secondGone = false;
    auto* first = new Tracked(&firstGone);
    auto* second = new Tracked(&secondGone);
    RefPtr<Tracked> held(first);
    first->release();
    // The handle takes the second object and gives up the first, whose last reference this was.
    // The release below then leaves the handle as the sole owner of the second.
    held = second;
    second->release();
    EXPECT_TRUE(firstGone);
    EXPECT_FALSE(secondGone);
    held = RefPtr<Tracked>();
    EXPECT_TRUE(secondGone);
    EXPECT_FALSE(held);
}
