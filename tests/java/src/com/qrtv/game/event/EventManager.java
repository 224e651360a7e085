package com.qrtv.game.event;

/** The Java side of the named-event bridge, as the host app declares it. */
public class EventManager {
    /** What the harness does with an event the library sends. */
    public interface Receiver {
        void onEvent(String name, KPEventObject object);
    }

    public static volatile Receiver receiver;

    /** Fires an event into the library. */
    public static native void fireEventToQrtvGameLib(String name, KPEventObject2 object);

    /** Called by the library, synchronously, for every event it sends. */
    public static void fireEventWithObject(String name, KPEventObject object) {
        Receiver r = receiver;
        if (r != null) {
            r.onEvent(name, object);
        }
    }
}
