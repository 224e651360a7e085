package org.quizgame.test;

// A payload with the field shapes the bridge sets and reads.
public class Holder {
    public String value;
    public int type;

    public static int calls = 0;

    public static void touch(String text, Holder holder) {
        calls++;
        if (holder == null) throw new IllegalStateException("no holder");
    }

    public static void fail() {
        throw new IllegalStateException("thrown on purpose");
    }
}
