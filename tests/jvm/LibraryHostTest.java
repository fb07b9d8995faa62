import com.plumeward.trellic.jni.AndroidJNI;
import org.trellic.lib.HostRecorder;
import org.trellic.lib.TrellicActivity;
import org.trellic.lib.TrellicRenderer;

import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;

/**
 * Drives the native library as the Android host does: the library is loaded,
 * the renderer's native init and the frames run on a "GL" thread, and the
 * bridge calls come from a thread of the host's own. Every outward call lands
 * in HostRecorder. Run with -Xcheck:jni; exits non-zero on the first failure.
 *
 * Modes: "full" (the whole host) and "lean" (a host lacking showMore and
 * call_multilang: the library must skip them and go on).
 */
public final class LibraryHostTest {
    private static int failures = 0;

    private static void check(boolean ok, String what) {
        if (!ok) {
            failures++;
            System.out.println("FAIL: " + what);
        } else {
            System.out.println("ok: " + what);
        }
    }

    private static List<String> drain() {
        return new ArrayList<>(Arrays.asList(HostRecorder.drain()));
    }

    private static boolean hasCall(List<String> calls, String method, String args, String thread) {
        for (String c : calls) {
            String[] f = c.split("\t", -1);
            if (f.length == 5 && f[1].equals(method) && (args == null || f[3].equals(args))
                    && (thread == null || f[4].equals(thread))) {
                return true;
            }
        }
        return false;
    }

    private static void onGlThread(Runnable r) throws InterruptedException {
        Thread t = new Thread(r, "GLThread");
        t.start();
        t.join();
    }

    private static void frames(int n) {
        for (int i = 0; i < n; i++) TrellicRenderer.nativeRender();
    }

    public static void main(String[] args) throws Exception {
        String mode = args.length > 0 ? args[0] : "full";
        boolean lean = mode.equals("lean");
        System.load(System.getProperty("quintaloo.lib"));
        TrellicActivity.setDeviceLanguage("fr");

        onGlThread(() -> {
            TrellicRenderer.nativeInit(540, 960);
            frames(10);
        });
        List<String> start = drain();
        check(hasCall(start, "getCurrentLanguage", null, "GLThread"), "start-up asks the host for the device language");
        if (lean) {
            check(!hasCall(start, "call_multilang", null, null), "lean host: call_multilang skipped");
        } else {
            check(hasCall(start, "call_multilang", "19", "GLThread"),
                  "start-up tells the host the device position 19 as text, on the GL thread");
        }
        check(hasCall(start, "hideMore", "", "GLThread"), "the splash hides the more-games button");

        // The host's own thread: a squeeze request and the two ad callbacks.
        Thread host = new Thread(() -> {
            AndroidJNI.ScaleMyView("85");
            AndroidJNI.ScaleMyView(null);
            AndroidJNI.isAdColonyAdAvailable();
            AndroidJNI.AdColonyVideoShown();
        }, "HostThread");
        host.start();
        host.join();

        // The GL context is lost and re-created: no second splash or delegate.
        onGlThread(() -> {
            TrellicRenderer.nativeInit(540, 960);
            TrellicRenderer.nativeOnPause();
            TrellicRenderer.nativeOnResume();
            TrellicRenderer.nativeTouchesBegin(1, 10f, 10f);
            TrellicRenderer.nativeTouchesMove(new int[] {1}, new float[] {12f}, new float[] {12f});
            TrellicRenderer.nativeTouchesMove(new int[] {1, 2}, new float[] {12f}, new float[] {12f, 3f});
            TrellicRenderer.nativeTouchesEnd(1, 12f, 12f);
            TrellicRenderer.nativeTouchesCancel(null, null, null);
            TrellicRenderer.nativeKeyDown(4);
            frames(150);
        });
        List<String> later = drain();
        check(!hasCall(later, "hideMore", null, null), "the second init runs no second splash");
        if (!lean) {
            check(hasCall(later, "showMore", "", "GLThread"), "the main menu shows the more-games button");
        } else {
            check(!hasCall(later, "showMore", null, null), "lean host: showMore skipped, the game goes on");
        }
        check(hasCall(later, "mainScreenTrue", "", "GLThread"), "the main menu shows the home-screen pop-up");

        if (failures > 0) {
            System.out.println(failures + " check(s) failed");
            System.exit(1);
        }
        System.out.println("all checks passed (" + mode + ")");
    }
}
