"""The JNI half of check_android_build.py on small fixtures: what it must catch."""
import os
import tempfile
import unittest
from pathlib import Path

import check_android_build as check

JAVA = """package com.qrtv.game.event;
/** native void notThis(); */
public class EventManager {
    public static native void fireEventToQrtvGameLib(String name, KPEventObject2 object);
    public native int count_items(int[] ids, float scale);
}
"""
HOOKS = """package com.qrtv.game.test;
public class NativeHooks { public static native void stepFrames(int count); }
"""
GLUE = """extern "C" {
JNIEXPORT void JNICALL Java_com_qrtv_game_event_EventManager_fireEventToQrtvGameLib(JNIEnv* env,
    jclass /*receiver*/, jstring name, jobject payload) {}
JNIEXPORT jint JNICALL Java_com_qrtv_game_event_EventManager_count_1items(JNIEnv *env, jobject thiz,
    jintArray ids, jfloat scale) { return 0; }
}
"""


class JniCheckTest(unittest.TestCase):
    def setUp(self):
        self.dir = Path(tempfile.mkdtemp(prefix=f"android_check_{os.getpid()}_"))
        (self.dir / "java" / "event").mkdir(parents=True)
        (self.dir / "java" / "test").mkdir()
        (self.dir / "jni").mkdir()
        (self.dir / "java" / "event" / "EventManager.java").write_text(JAVA)
        (self.dir / "java" / "test" / "NativeHooks.java").write_text(HOOKS)

    def tearDown(self):
        for path in sorted(self.dir.rglob("*"), reverse=True):
            path.rmdir() if path.is_dir() else path.unlink()
        self.dir.rmdir()

    def mismatches(self, glue):
        (self.dir / "jni" / "JniEntry.cpp").write_text(glue)
        expected = check.java_natives(self.dir / "java")
        exports = check.jni_exports(self.dir / "jni")
        return expected, exports

    def test_matching_glue_agrees_name_for_name_and_type_for_type(self):
        expected, exports = self.mismatches(GLUE)
        # The test package's hooks and the commented-out declaration are not the game's.
        self.assertEqual(sorted(expected), sorted(exports))
        for symbol, (ret, types, _) in expected.items():
            self.assertEqual((ret, types), exports[symbol][:2], symbol)

    def test_each_kind_of_drift_is_seen(self):
        cases = [
            ("receiver of a static native taken as an object",
             GLUE.replace("jclass /*receiver*/", "jobject /*receiver*/"), "types"),
            ("parameter type", GLUE.replace("jfloat scale", "jint scale"), "types"),
            ("array taken as a plain object", GLUE.replace("jintArray ids", "jobject ids"), "types"),
            ("return type", GLUE.replace("JNIEXPORT jint", "JNIEXPORT void"), "types"),
            ("underscore not escaped", GLUE.replace("count_1items", "count_items"), "names"),
            ("export dropped", GLUE.split("JNIEXPORT jint")[0] + "}", "names"),
        ]
        for what, glue, kind in cases:
            with self.subTest(what):
                expected, exports = self.mismatches(glue)
                if kind == "names":
                    self.assertNotEqual(sorted(expected), sorted(exports))
                else:
                    self.assertEqual(sorted(expected), sorted(exports))
                    self.assertTrue(any(expected[s][:2] != exports[s][:2] for s in expected))


if __name__ == "__main__":
    unittest.main()
