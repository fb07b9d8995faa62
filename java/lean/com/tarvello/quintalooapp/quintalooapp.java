package com.tarvello.quintalooapp;

import org.trellic.lib.HostRecorder;

/**
 * An older host build without the more-games button and the language number,
 * so the library meets a host class that lacks methods it calls.
 */
public class quintalooapp {
    private static final String CLASS = "com/tarvello/quintalooapp/quintalooapp";
    private static final String INSTANCE_SIGNATURE = "()Lcom/tarvello/quintalooapp/quintalooapp;";
    private static final quintalooapp instance = new quintalooapp();

    private quintalooapp() {}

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

    private static quintalooapp recorded(String method) {
        HostRecorder.record(CLASS, method, INSTANCE_SIGNATURE);
        return instance;
    }
}
