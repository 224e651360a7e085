package com.qrtv.game.event;

/** Payload of an event into the library. */
public class KPEventObject2 {
    public String value;
    public int type;
    public int type2;

    public KPEventObject2(String value, int type, int type2) {
        this.value = value;
        this.type = type;
        this.type2 = type2;
    }
}
