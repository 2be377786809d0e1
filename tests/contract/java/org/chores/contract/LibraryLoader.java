package org.chores.contract;

import java.util.ArrayList;
import java.util.List;

/**
 * Loads the game library from inside the test's own class loader, as the app's activity loads
 * it from its: the library's load hook then sees the app's classes through that loader.
 */
public final class LibraryLoader {
    private LibraryLoader() {}

    public static void load(String path) {
        System.load(path);
    }

    /** The names of the threads the VM has alive right now. */
    public static String[] liveThreadNames() {
        List<String> names = new ArrayList<>();
        for (Thread thread : Thread.getAllStackTraces().keySet()) {
            if (thread.isAlive()) names.add(thread.getName());
        }
        return names.toArray(new String[0]);
    }
}
