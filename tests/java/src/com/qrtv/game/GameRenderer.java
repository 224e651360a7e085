package com.qrtv.game;

/** The GL renderer's native start, pause and resume, as the host app declares them. */
public class GameRenderer {
    public native void nativeInit(int width, int height);

    public native void nativeOnPause();

    public native void nativeOnResume();
}
