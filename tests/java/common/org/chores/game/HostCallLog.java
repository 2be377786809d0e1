package org.chores.game;

import java.util.ArrayList;
import java.util.List;

/** What the test HostActivity received, in order; the harness reads it through JNI. */
public final class HostCallLog {
    private static final List<String> CALLS = new ArrayList<>();

    private HostCallLog() {}

    static synchronized void record(String call) {
        CALLS.add(call);
    }

    public static synchronized String[] calls() {
        return CALLS.toArray(new String[0]);
    }

    public static synchronized void clear() {
        CALLS.clear();
    }
}
