#pragma once

// The z orders, touch priorities and layout alignments of screens and windows, each named once.
// A more negative touch priority hears a touch earlier.

namespace zorder {
constexpr int kGround = -1;           // under a screen's sliding content
constexpr int kContent = 0;           // a screen's background and layout
constexpr int kReturnBar = 1;         // the return bar over a screen
constexpr int kMapPage = 1;           // a tollgate map, or the stamina bar, over the background
constexpr int kMapLayout = 2;         // the small tollgate list and its title over those
constexpr int kMapReturnBar = 10;     // the return bar over the tollgate maps
constexpr int kQuizFigure = 100;      // the quiz figures, the revive prompt and the reward box
constexpr int kQuizCover = 101;       // the ready-go signal and the pause cover
constexpr int kQuizPausePanel = 102;  // the quiz's pause button and panel
constexpr int kQuizOverlayCover = 0;  // inside a quiz overlay: the pause's dark cover
constexpr int kQuizOverlayBusy = 100; // inside the revive prompt: the busy cover over its layout
constexpr int kOnOpener = 1;          // a window inside the layer that opens it
constexpr int kRaisedOnOpener = 100;  // the same, above the windows the opener shows at kOnOpener
constexpr int kHubDisplay = 1000;     // the hub's display over its map
constexpr int kVersionText = 1000;    // the start menu's question-bank version
constexpr int kDisplayWindow = 1;     // windows and the mail marker the hub's display opens over itself
constexpr int kDisplayShop = 100;     // the shop, stamina and chat windows asked for from the display
constexpr int kWindowPage = 100;      // a web page a window opens over itself
constexpr int kOverlayFigure = 1;     // a figure or pointer over a tutorial overlay's layout
constexpr int kMapAmbient = 1;        // birds and the boat over the hub's map
constexpr int kUnderLayout = -1;      // a picture put under a layout's own components
constexpr int kRaisedLabel = 100;     // a label raised over the pictures of its layout
constexpr int kPopupHost = 1001;      // the popup host layer, queued popups and windows over a screen
constexpr int kChallengeOverlay = 1100;
constexpr int kBusyOverHub = 1100;    // the busy overlay while the hub asks for the arena
constexpr int kTipLayer = 2000;       // passing messages, the modal prompt, the network-error box

// Inside the host layers and the loading layers.
constexpr int kTipPrompt = 1;         // the modal prompt in the message layer
constexpr int kTipNetworkBox = 100;   // the network-error box in the message layer
constexpr int kLoadingSpinner = 1;    // the busy spinner over its cover
constexpr int kLoadCover = 50000;     // the loading cover over everything of its screen
constexpr int kLoadSpinner = 50001;
constexpr int kProgressLogo = 100;    // the download screen's logo over its bar
constexpr int kCurtainLayout = 2;     // the loading curtain's layout over its clouds
constexpr int kCurtainBird = 10;
}  // namespace zorder

namespace touchprio {
constexpr int kScreenBase = 0;        // the screen itself: only the click sound, never swallows
constexpr int kScreen = -1;           // a screen's layout and its return bar
constexpr int kWindowModal = -2;      // a window's own claim of every touch
constexpr int kFrontLayout = -3;      // a layout that must hear touches before the return bar
constexpr int kOverlay = -4;          // overlays over a screen (revive prompt, role status)
constexpr int kDetailsLayout = -5;    // a window's layout over a window (help details); the full prompt
constexpr int kNetworkBox = -6;       // the network-error box
constexpr int kNetworkBoxLayout = -7;
constexpr int kLoading = -7;          // the loading cover
constexpr int kAnnouncement = -7;     // the achievement and title announcement
constexpr int kPromptLayout = -8;     // the layouts of the announcement and the full prompt
constexpr int kTeachSpeech = -10;     // the tutorial's speech and arrow
constexpr int kTeachArrowSpeech = -11;
constexpr int kProgress = -20;        // the loading progress, over everything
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
