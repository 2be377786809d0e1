package org.chores.game;

/**
 * The desktop host's window and its GL context, made by the library's one desktop native, as a
 * surface view makes its surface on the device. The window reports its events on a thread of
 * its own.
 */
final class DesktopWindow {
    private DesktopWindow() {}

    static final int TOUCH_BEGAN = 0;
    static final int TOUCH_MOVED = 1;
    static final int TOUCH_ENDED = 2;
    static final int KEY_RELEASED = 3;
    static final int MINIMISED = 4;
    static final int RESTORED = 5;
    static final int CLOSED = 6;

    /** Receives the window's events on the window's event thread; CLOSED is the last. */
    interface Listener {
        void onWindowEvent(int kind, float x, float y, int key);
    }

    /**
     * Opens the window with a GLES 2 context of the six GL attributes, current on the calling
     * thread afterwards. With {@code screenshotFrame} > 0 that frame is also saved as a PNG.
     * False without a display (one line on stderr).
     */
    static native boolean nativeOpen(int width, int height, String title, int[] attributes, String screenshotPath,
                                     int screenshotFrame, Listener listener);
}
