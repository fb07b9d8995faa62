package org.trellic.lib;

/**
 * Stand-in for the engine's activity base: the full-screen ad and the device
 * language that the native side asks for. Tests choose the language; null is
 * passed on as it is, so the native side can meet a host that has none.
 */
public class TrellicActivity {
    private static final String CLASS = "org/trellic/lib/TrellicActivity";
    private static volatile String deviceLanguage = "en";

    public static void showInterstitialAd() {
        HostRecorder.record(CLASS, "showInterstitialAd", "()V");
    }

    public static void setDeviceLanguage(String code) {
        deviceLanguage = code;
    }

    public static String getCurrentLanguage() {
        HostRecorder.record(CLASS, "getCurrentLanguage", "()Ljava/lang/String;");
        return deviceLanguage;
    }
}
