package com.qrtv.game.event;

/** Payload of an event from the library. */
public class KPEventObject {
    public String value;
    public int type;

    public KPEventObject() {}
}
