package com.qrtv.game.test;

import com.qrtv.game.GameRenderer;
import com.qrtv.game.event.EventManager;
import com.qrtv.game.event.KPEventObject;
import com.qrtv.game.event.KPEventObject2;
import java.util.ArrayList;
import java.util.List;

/**
 * Drives the game library through its real JNI entry points, the way the Java host app does:
 * args[0] is the game library, args[1] the harness's hook library.
 */
public final class BridgeTest {
    private static final List<String> sent = new ArrayList<>();
    private static volatile boolean answerFontWidth = true;
    private static int failures = 0;

    private BridgeTest() {}

    private static void check(boolean ok, String what) {
        System.out.println((ok ? "ok   " : "FAIL ") + what);
        if (!ok) {
            failures++;
        }
    }

    private static void expectEqual(Object expected, Object actual, String what) {
        boolean ok = expected == null ? actual == null : expected.equals(actual);
        check(ok, what + (ok ? "" : ": expected <" + expected + "> but was <" + actual + ">"));
    }

    private static void fire(String name, String value, int type, int type2) {
        EventManager.fireEventToQrtvGameLib(name, new KPEventObject2(value, type, type2));
    }

    private static void onEventFromLibrary(String name, KPEventObject object) {
        boolean gl = NativeHooks.isGLThread();
        synchronized (sent) {
            sent.add(name + "|" + object.value + "|" + object.type + (gl ? "|gl" : "|other"));
        }
        if (name.equals("get_font_width_event") && answerFontWidth) {
            // The host measures and answers inside the request: width = 3 px per char per size unit.
            String[] parts = object.value.split(",");
            int width = parts[0].length() * Integer.parseInt(parts[parts.length - 1]);
            fire("get_font_width_event", null, width, 0);
        }
    }

    private static String lastSent() {
        synchronized (sent) {
            return sent.isEmpty() ? null : sent.get(sent.size() - 1);
        }
    }

    public static void main(String[] args) throws Exception {
        System.load(args[0]);
        System.load(args[1]);
        EventManager.receiver = BridgeTest::onEventFromLibrary;

        // Start-up: the launch hook reports the surface.
        new GameRenderer().nativeInit(960, 640);
        synchronized (sent) {
            check(sent.contains("game_event|960,640,1|1|gl"), "start-up sends game_event 960,640,1 type 1: " + sent);
        }
        NativeHooks.stepFrames(5);

        // The text width is answered inside the outgoing request and returned synchronously.
        float width = NativeHooks.measureText("abc", "Helvetica-Bold", 12);
        expectEqual("get_font_width_event|abc,Helvetica-Bold,12|0|gl", lastSent(), "font width request");
        expectEqual(36.0f, width, "font width answered inside the request");
        answerFontWidth = false;
        expectEqual(36.0f, NativeHooks.measureText("abcdef", "Helvetica-Bold", 20),
                "without an answer the previous width is returned");
        answerFontWidth = true;

        // Events fired on a Java thread reach their listeners on the GL thread, after the entry
        // returned, in the order of arrival.
        NativeHooks.listen("get_device_id_event");
        NativeHooks.listen("touch_end_event");
        Thread javaThread = new Thread(() -> {
            fire("get_device_id_event", "device-1", 0, 0);
            fire("touch_end_event", null, 120, 340);
            fire("get_device_id_event", "设备-2", 7, -8);
        }, "java-side");
        javaThread.start();
        javaThread.join();
        expectEqual("", NativeHooks.takeHeard(), "nothing is heard on the Java thread");
        NativeHooks.stepFrames(1);
        expectEqual("get_device_id_event|device-1|0|0|gl\n"
                + "touch_end_event||120|340|gl\n"
                + "get_device_id_event|设备-2|7|-8|gl\n",
                NativeHooks.takeHeard(), "heard on the GL thread in arrival order");

        // Fired on the GL thread itself, an event is heard at once.
        fire("get_device_id_event", "device-3", 0, 0);
        expectEqual("get_device_id_event|device-3|0|0|gl\n", NativeHooks.takeHeard(),
                "heard at once on the GL thread");

        // A second native start (GL context re-created) does not launch again.
        synchronized (sent) {
            sent.clear();
        }
        new GameRenderer().nativeInit(960, 640);
        NativeHooks.stepFrames(1);
        synchronized (sent) {
            check(!sent.contains("game_event|960,640,1|1|gl"), "a second native start does not launch again");
        }

        System.out.println(failures == 0 ? "PASSED" : failures + " check(s) failed");
        System.out.flush();
        // Skip native static destructors while library threads may still run.
        Runtime.getRuntime().halt(failures == 0 ? 0 : 1);
    }
}
