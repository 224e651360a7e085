package com.qrtv.game.event;

// Payload of native-to-Java events.
public class KPEventObject {
    public String value;
    public int type;
}
