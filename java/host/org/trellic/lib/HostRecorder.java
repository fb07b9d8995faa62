package org.trellic.lib;

import java.util.ArrayList;
import java.util.List;

/**
 * Every call the native side makes into the stand-in host, in order, for the
 * tests and the desktop runner to read back.
 *
 * One line per call, fields separated by tabs: class (slash form), method,
 * JNI signature, arguments (joined with ", "; empty when there are none) and
 * the name of the calling thread. Calls come from any thread, so the list and
 * the armed failure are guarded by the class lock.
 *
 * A desktop runner that registers the native {@code reported} and turns on
 * {@link #reportEachCall} gets every line the moment the call is made, on the
 * calling thread, so its trace shows host calls in their true place among
 * the game's other events; those lines are not kept for {@link #drain}.
 */
public final class HostRecorder {
    private static final List<String> calls = new ArrayList<>();
    private static String failingMethod;
    private static boolean reporting;

    private HostRecorder() {}

    /**
     * Records one call; throws afterwards when failNext armed this method, so
     * the native side meets a host method that throws.
     */
    public static void record(String className, String method, String signature, String... args) {
        String line = className + '\t' + method + '\t' + signature + '\t' + String.join(", ", args)
                + '\t' + Thread.currentThread().getName();
        boolean fail;
        synchronized (HostRecorder.class) {
            // Reported under the lock, so lines from two threads arrive in the
            // order the calls were recorded.
            if (reporting) reported(line);
            else calls.add(line);
            fail = method.equals(failingMethod);
            if (fail) failingMethod = null;
        }
        if (fail) throw new IllegalStateException("stand-in host told to fail " + method);
    }

    /** Registered by the runner: receives each line as its call is made. */
    private static native void reported(String line);

    /**
     * From now on each call goes to {@code reported} instead of the list (the
     * native must be registered first); the calls kept so far are reported
     * first, oldest first.
     */
    public static synchronized void reportEachCall(boolean on) {
        if (on) {
            for (String line : calls) reported(line);
            calls.clear();
        }
        reporting = on;
    }

    /** The calls recorded so far, oldest first; the record starts empty again. */
    public static synchronized String[] drain() {
        String[] out = calls.toArray(new String[0]);
        calls.clear();
        return out;
    }

    public static synchronized int count() {
        return calls.size();
    }

    /** The next call of the named host method throws IllegalStateException once. */
    public static synchronized void failNext(String method) {
        failingMethod = method;
    }
}
