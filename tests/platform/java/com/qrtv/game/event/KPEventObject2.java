package com.qrtv.game.event;

// Payload of Java-to-native events (the bridge caches the class at start).
public class KPEventObject2 {
    public String value;
    public int type;
    public int type2;
}
