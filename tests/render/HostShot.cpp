/*
 * Builds a shell command line for a host program, runs it to the end and judges the picture it
 * left on disk. runHostShot clears old results and returns the paths and status in a HostShot;
 * shotMatches reads that, so a failed run is reported there and not at launch. placedScript stands
 * apart: it rewrites touch coordinates for another screen size.
 */
#include "HostShot.h"

#include <cstdlib>
#include <string>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "GameView.h"
#include "RenderTestSupport.h"
#include "app/DeviceInfo.h"
#include "engine/render/Image.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "gameComponet/ui/parse/UIParser.h"
#include "gameComponet/ui/parse/VisibleRect.h"

namespace rendertest {

std::string readText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

HostShot runHostShot(const std::string& program, const std::string& name, int width, int height, int frames,
                     const std::string& extra) {
    const std::string dir = outputDir();
    HostShot shot;
    shot.png = dir + "/" + name + ".png";
    shot.logPath = dir + "/" + name + ".log";
    // A save left by an earlier run would change what the screen shows.
    std::error_code ec;
    // The error_code overloads keep a missing folder or file, normal on a first run, from
    // throwing.
    std::filesystem::remove_all(dir + "/writable", ec);
    // Without this, a run that writes no picture would be judged by an earlier one.
    std::filesystem::remove(shot.png, ec);
    // The host appends to its log: a line left by an earlier run would be read as this run's.
    std::filesystem::remove(shot.logPath, ec);
    shot.command = program + " --assets " + QG_BINARY_DIR + " --writable " + dir + "/writable --headless --size " +
                   std::to_string(width) + "x" + std::to_string(height) + " --frames " + std::to_string(frames) +
                   (extra.empty() ? "" : " " + extra) + " --screenshot " + shot.png + " --log " + shot.logPath +
                   " > /dev/null 2>&1";
    // std::system returns a wait status, not the bare exit code: on Linux an exit code of 1 reads
    // as 256.
    shot.status = std::system(shot.command.c_str());
    return shot;
}

std::string placedScript(const std::string& script, int width, int height) {
    // alignmentOffset takes no size, so the view has to be set before the first line is placed.
    prepareView(width, height);

    std::istringstream in(script);
    std::ostringstream out;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string frame, verb;
        float x = 0, y = 0;
        words >> frame >> verb;
        // A touch verb without two readable numbers falls to the else branch and is copied
        // unchanged.
        if ((verb == "down" || verb == "move" || verb == "up" || verb == "tap") && (words >> x >> y)) {
            std::string at;
            int alignment = 6;
            // "12 tap 100 50 @3" gives alignment 3; a bare "@" or no tag leaves 6. The tag is not
            // written out, so placing the result a second time would shift it by the centre's
            // offset.
            if (words >> at && at.size() > 1 && at[0] == '@')
                alignment = std::atoi(at.c_str() + 1);
            const engine::Vec2 offset = UIParser::alignmentOffset(alignment);
            out << frame << " " << verb << " " << x + offset.x << " " << y + offset.y << "\n";
        } else {
            out << line << "\n";
        }
    }
    return out.str();
}

::testing::AssertionResult shotMatches(const HostShot& shot, int width, const std::string& reference,
                                       const std::string& folder, double maxBadFraction) {
    if (shot.status != 0)
        return ::testing::AssertionFailure() << "ended with status " << shot.status << ": " << shot.command;
    engine::Image picture;
    if (!picture.initWithFile(shot.png))
        return ::testing::AssertionFailure() << "no picture in " << shot.png;
    if (picture.getWidth() != width)
        return ::testing::AssertionFailure() << "drew " << picture.getWidth() << " pixels wide, not " << width;
    return matchesReference(picture, reference, 16, maxBadFraction, folder);
}

}  // namespace rendertest
