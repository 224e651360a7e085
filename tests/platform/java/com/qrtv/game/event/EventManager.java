package com.qrtv.game.event;

// The Java side's receiver of native events, reduced to remembering what came last.
public class EventManager {
    public static int calls = 0;
    public static String lastName;
    public static String lastValue;
    public static int lastType;
    public static String lastThread;

    public static void fireEventWithObject(String name, KPEventObject object) {
        calls++;
        lastName = name;
        lastValue = object.value;
        lastType = object.type;
        lastThread = Thread.currentThread().getName();
    }
}
