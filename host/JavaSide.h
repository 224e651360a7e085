#pragma once

#include <functional>
#include <string>

namespace host {

// Answers the events the game sends to "the Java side", as the phone's activity would.
class JavaSide {
public:
    typedef std::function<void(const std::string& name, const std::string& value, int type, int type2)> Fire;
    typedef std::function<int(const std::string& text, const std::string& font, int size)> Measure;

    // fire: the game's native event entry. measure: width in pixels of a text in a font.
    JavaSide(Fire fire, Measure measure, std::string deviceId, bool mayOpenBrowser);

    // The host handler of the engine's Java bridge.
    void onEvent(const std::string& name, int type, const std::string& value);

    // The Java side's report of a finished touch (design points), fired from its own thread on a phone.
    void touchEnded(float x, float y);

    // "text,font,size" split from the right, so the text itself may hold commas. False when malformed.
    static bool splitFontRequest(const std::string& value, std::string& text, std::string& font, int& size);

private:
    void later(const std::string& name, const std::string& value, int type, int type2);
    void openInBrowser(const std::string& url);

    Fire fire_;
    Measure measure_;
    std::string deviceId_;
    bool mayOpenBrowser_;
};

}  // namespace host
