package com.plumeward.trellic.jni;

/**
 * The host's requests into the library, made from whichever thread the host
 * likes: a view squeeze (a percentage as decimal text) and the state of the
 * video ad.
 */
public class AndroidJNI {
    public static native void ScaleMyView(String percent);

    public static native void isAdColonyAdAvailable();

    public static native void AdColonyVideoShown();
}
