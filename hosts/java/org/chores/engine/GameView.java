package org.chores.engine;

/**
 * The game library's Java-facing surface. The app loads the library (its load hook starts the
 * game), then drives it through these calls, all on the one thread that draws: the view is made
 * at a pixel size, then frames, touches in view pixels (origin top left), key releases, and the
 * app's trips to the background and back.
 */
public final class GameView {
    private GameView() {}

    /** The view exists at this size: GL attributes, the engine's view, and launch. */
    public static native void nativeCreateView(int width, int height);

    /** One frame of {@code dt} seconds. */
    public static native void nativeFrame(float dt);

    public static native void nativeTouchBegan(int id, float x, float y);

    public static native void nativeTouchMoved(int id, float x, float y);

    public static native void nativeTouchEnded(int id, float x, float y);

    public static native void nativeKeyReleased(int keyCode);

    /** The app went to the background. */
    public static native void nativePause();

    /** The app came back to the foreground. */
    public static native void nativeResume();

    /**
     * Desktop only: opens a window of {@code width} x {@code height} pixels, launches the game with
     * the resources in {@code resourceDir} and runs its frame loop until the window closes.
     * Returns the exit code (1 without a display).
     */
    public static native int runDesktopWindow(int width, int height, String resourceDir, int maxFrames,
                                              String screenshotPath);
}
