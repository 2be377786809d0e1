package org.chores.game;

import org.chores.engine.GameView;

/**
 * The desktop host app: loads the game library as the Android app does (its load hook starts the
 * game) and hands control to its desktop window.
 *
 * Usage: Main RESOURCE_DIR [WIDTHxHEIGHT] [--frames N [--screenshot PATH]]
 * (the library is found on java.library.path)
 */
public final class Main {
    private Main() {}

    public static void main(String[] args) {
        // Positional: RESOURCE_DIR [WIDTHxHEIGHT]; then, for scripted runs, --frames N and
        // --screenshot PATH (save the last of N frames).
        java.util.List<String> positional = new java.util.ArrayList<>();
        int maxFrames = 0;
        String screenshot = "";
        for (int i = 0; i < args.length; i++) {
            if (args[i].equals("--frames") && i + 1 < args.length) {
                maxFrames = parsePositive(args[++i]);
            } else if (args[i].equals("--screenshot") && i + 1 < args.length) {
                screenshot = args[++i];
            } else if (args[i].startsWith("--")) {
                usage();
            } else {
                positional.add(args[i]);
            }
        }
        if (positional.isEmpty() || positional.size() > 2 || (!screenshot.isEmpty() && maxFrames == 0)) usage();
        int width = 1024;
        int height = 768;
        if (positional.size() == 2) {
            String[] parts = positional.get(1).split("x");
            if (parts.length != 2) usage();
            width = parsePositive(parts[0]);
            height = parsePositive(parts[1]);
        }
        System.loadLibrary("chores_game");
        System.exit(GameView.runDesktopWindow(width, height, positional.get(0), maxFrames, screenshot));
    }

    private static int parsePositive(String text) {
        try {
            int value = Integer.parseInt(text);
            if (value > 0 && value <= 16384) return value;
        } catch (NumberFormatException e) {
            // falls through to the usage line
        }
        usage();
        return 0;
    }

    private static void usage() {
        System.err.println("usage: java -Djava.library.path=LIBDIR -cp CLASSES org.chores.game.Main RESOURCE_DIR [WIDTHxHEIGHT] [--frames N [--screenshot PATH]]");
        System.exit(2);
    }
}
