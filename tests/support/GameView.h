#pragma once

// The view the game's own start sets up before its first scene, at width x height pixels: the GL
// thread mark, the Java side's incoming handler, the window's size on the director's view, the
// design resolution DeviceInfo derives from it and the visible rectangle read afresh. Every test
// fixture and screenshot program that shows the game's UI starts from it, so none of them leaves
// out a step (a design resolution or visible rectangle left over from another size).
void prepareView(int width, int height);
