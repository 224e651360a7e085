package com.qrtv.game.test;

/** Test-only entry points of the harness library (never part of the game library). */
public final class NativeHooks {
    private NativeHooks() {}

    /** Runs frames of the engine's main loop on the calling thread. */
    public static native void stepFrames(int count);

    /** FontTool's text width of the text in that font and size. */
    public static native float measureText(String text, String fontName, int fontSize);

    /** Registers a probe listener for the name on the library's event bus. */
    public static native void listen(String name);

    /** What the probe heard since the last call: one "name|value|type|type2|glThread" per line. */
    public static native String takeHeard();

    /** Whether the calling thread is the library's GL thread. */
    public static native boolean isGLThread();
}
