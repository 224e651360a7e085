#pragma once

#include <string>

// The native entry points of the game library. The JNI wrappers and the Linux host both call
// these; every one but gameNativeFireEvent must run on the GL thread.

// The GL surface was created with this size. The first call creates and runs the application;
// a later call (GL context lost and re-created) restores the GL state and posts
// "event_come_to_foreground".
void gameNativeInit(int width, int height);

// An event from the Java side. On the GL thread it fires at once (the text-width answer arrives
// nested inside the outgoing request); from any other thread it is queued and fired on the GL
// thread, after this call returned, in the order of arrival.
void gameNativeFireEvent(const std::string& name, const std::string& value, int type, int type2);

// The app leaves / returns to the foreground.
void gameNativeOnPause();
void gameNativeOnResume();

// Ends the application the first start created (its game update stops), so that the next start
// launches again like the first. The game never calls it; tests do, between launches.
void gameNativeEnd();
