package org.chores.engine;

/**
 * The game library's Java-facing surface: these natives are the whole contract between an app
 * and the library. The app loads the library (its load hook starts the game), then:
 *
 * <ol>
 *   <li>before any surface, on the thread about to make it (an EGL config chooser runs on the
 *       render thread) or on the UI thread before the render thread starts:
 *       {@link #nativeContextAttributes} for its EGL configuration and {@link #nativeSetFolders};
 *   <li>on the render thread, whose GL context is current: {@link #nativeSurfaceCreated} (again
 *       after every lost context), {@link #nativeSurfaceChanged}, {@link #nativeFrame};
 *   <li>on the render thread too, handed over from the app's event thread: the touches, key
 *       releases, {@link #nativePause} and {@link #nativeResume}.
 * </ol>
 *
 * No two natives run at once. Touches are in view pixels, origin top left.
 */
public final class GameView {
    private GameView() {}

    /** The GL attributes the game asks for: red, green, blue, alpha, depth and stencil bits. */
    public static native int[] nativeContextAttributes();

    /** The folder of the resource pack, and the app's private writable folder (made if missing). */
    public static native void nativeSetFolders(String resourceFolder, String saveFolder);

    /**
     * A surface exists with its GL context current on this thread. The first time the game starts
     * on it; after a lost context every GL object and live texture is made again on the new one,
     * and the running scene goes on.
     */
    public static native void nativeSurfaceCreated(int width, int height);

    /** The surface has a new size in pixels. */
    public static native void nativeSurfaceChanged(int width, int height);

    /** One frame of {@code dt} seconds, drawn into the current surface. */
    public static native void nativeFrame(float dt);

    public static native void nativeTouchBegan(int id, float x, float y);

    public static native void nativeTouchMoved(int id, float x, float y);

    public static native void nativeTouchEnded(int id, float x, float y);

    /** The gesture was taken away: whatever held the touch lets go, and nothing fires. */
    public static native void nativeTouchCancelled(int id, float x, float y);

    /** A key was released, by the platform's key code (4 is the back key). */
    public static native void nativeKeyReleased(int keyCode);

    /** The app went to the background: the game stops its frames (and its sound, when on). */
    public static native void nativePause();

    /** The app came back to the foreground. */
    public static native void nativeResume();
}
