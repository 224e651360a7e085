package com.qrtv.game;

/** The GL renderer's native start, as the host app declares it. */
public class GameRenderer {
    public native void nativeInit(int width, int height);
}
