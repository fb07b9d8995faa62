package org.trellic.lib;

/**
 * The GL surface's entry points into the library, called on the GL thread.
 * Touch coordinates are surface pixels; a move or cancel carries every touch
 * that is down, as parallel arrays. Key codes are Android's (back is 4).
 * Whoever hosts the library loads it and binds these before the first call.
 */
public class TrellicRenderer {
    public static native void nativeInit(int width, int height);

    public static native void nativeRender();

    public static native void nativeTouchesBegin(int id, float x, float y);

    public static native void nativeTouchesMove(int[] ids, float[] xs, float[] ys);

    public static native void nativeTouchesEnd(int id, float x, float y);

    public static native void nativeTouchesCancel(int[] ids, float[] xs, float[] ys);

    public static native void nativeKeyDown(int keyCode);

    public static native void nativeOnPause();

    public static native void nativeOnResume();
}
