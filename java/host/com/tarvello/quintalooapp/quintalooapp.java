package com.tarvello.quintalooapp;

import org.trellic.lib.HostRecorder;

/**
 * Stand-in for the host application: the more-games button, the home-screen
 * pop-up and the language number. Each call is recorded; the instance getters
 * all return the one host instance.
 */
public class quintalooapp {
    private static final String CLASS = "com/tarvello/quintalooapp/quintalooapp";
    private static final String INSTANCE_SIGNATURE = "()Lcom/tarvello/quintalooapp/quintalooapp;";
    private static final quintalooapp instance = new quintalooapp();

    private quintalooapp() {}

    public static quintalooapp showMore() {
        return recorded("showMore");
    }

    public static quintalooapp hideMore() {
        return recorded("hideMore");
    }

    public static quintalooapp mainScreenTrue() {
        return recorded("mainScreenTrue");
    }

    public static quintalooapp mainScreenFalse() {
        return recorded("mainScreenFalse");
    }

    public static quintalooapp getInstance() {
        return recorded("getInstance");
    }

    public static void call_multilang(String languageNumber) {
        HostRecorder.record(CLASS, "call_multilang", "(Ljava/lang/String;)V", languageNumber);
    }

    private static quintalooapp recorded(String method) {
        HostRecorder.record(CLASS, method, INSTANCE_SIGNATURE);
        return instance;
    }
}
