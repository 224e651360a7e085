#pragma once

// The z orders, touch priorities and layout alignments of screens and windows, each named once.
// A more negative touch priority hears a touch earlier.

namespace zorder {
constexpr int kGround = -1;           // under a screen's sliding content
constexpr int kContent = 0;           // a screen's background and layout
constexpr int kReturnBar = 1;         // the return bar over a screen
constexpr int kOnOpener = 1;          // a window inside the layer that opens it
constexpr int kRaisedOnOpener = 100;  // the same, above the windows the opener shows at kOnOpener
constexpr int kHubDisplay = 1000;     // the hub's display over its map
constexpr int kVersionText = 1000;    // the start menu's question-bank version
constexpr int kPopupHost = 1001;      // the popup host layer, queued popups and windows over a screen
constexpr int kChallengeOverlay = 1100;
constexpr int kTipLayer = 2000;       // passing messages, the modal prompt, the network-error box
}  // namespace zorder

namespace touchprio {
constexpr int kScreenBase = 0;        // the screen itself: only the click sound, never swallows
constexpr int kScreen = -1;           // a screen's layout and its return bar
constexpr int kWindowModal = -2;      // a window's own claim of every touch
constexpr int kFrontLayout = -3;      // a layout that must hear touches before the return bar
constexpr int kOverlay = -4;          // overlays over a screen (revive prompt, role status)
}  // namespace touchprio

// The anchors of UIParser::parseUIWithFile: where a layout's 960x640 frame stands in the window.
namespace align {
constexpr int kLeftTop = 1;
constexpr int kLeft = 2;
constexpr int kLeftBottom = 3;
constexpr int kTop = 4;
constexpr int kBottom = 5;
constexpr int kCentre = 6;
constexpr int kRightTop = 7;
constexpr int kRight = 8;
constexpr int kRightBottom = 9;
constexpr int kWindowCentre = 10;
}  // namespace align
