package org.chores.game;

import org.chores.engine.GameView;

/**
 * The desktop host app: loads the game library as the Android app does (its load hook starts the
 * game) and hands control to its desktop window.
 *
 * Usage: Main RESOURCE_DIR [WIDTHxHEIGHT]   (the library is found on java.library.path)
 */
public final class Main {
    private Main() {}

    public static void main(String[] args) {
        if (args.length < 1 || args.length > 2) {
            usage();
            return;
        }
        int width = 1024;
        int height = 768;
        if (args.length == 2) {
            String[] parts = args[1].split("x");
            try {
                if (parts.length != 2) throw new NumberFormatException(args[1]);
                width = Integer.parseInt(parts[0]);
                height = Integer.parseInt(parts[1]);
            } catch (NumberFormatException e) {
                usage();
                return;
            }
            if (width <= 0 || height <= 0 || width > 16384 || height > 16384) {
                usage();
                return;
            }
        }
        System.loadLibrary("chores_game");
        System.exit(GameView.runDesktopWindow(width, height, args[0]));
    }

    private static void usage() {
        System.err.println("usage: java -Djava.library.path=LIBDIR -cp CLASSES org.chores.game.Main RESOURCE_DIR [WIDTHxHEIGHT]");
        System.exit(2);
    }
}
