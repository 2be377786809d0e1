package org.chores.engine;

/**
 * The game library's Java-facing surface: these natives are the whole contract between an app
 * and the library. The app loads the library (its load hook starts the game), then:
 *
 * <ol>
 *   <li>before any surface, on the thread about to make it (an EGL config chooser runs on the
 *       render thread) or on the UI thread before the render thread starts:
 *       {@link #nativeContextAttributes} for its EGL configuration and {@link #nativeSetFolders};
 *       these two may come from any thread;
 *   <li>on the render thread, whose GL context is current: {@link #nativeSurfaceCreated} (again
 *       after every lost context), {@link #nativeSurfaceChanged}, {@link #nativeFrame};
 *   <li>on the render thread too, handed over from the app's event thread (a surface view's
 *       {@code queueEvent}): the touches, key releases, {@link #nativePause} and
 *       {@link #nativeResume}.
 * </ol>
 *
 * <p>The normal order is the one of a surface view's renderer: {@code onSurfaceCreated} calls
 * {@code nativeSurfaceCreated(0, 0)}, for it has no size yet, and {@code onSurfaceChanged} calls
 * {@code nativeSurfaceChanged(width, height)}; the game starts at that first size. An app that
 * knows the size when it makes the surface may pass it to {@code nativeSurfaceCreated} instead.
 * After a lost context the same pair comes again, and the game makes every GL object again on
 * the new context and keeps its scene.
 *
 * <p>The render thread is the thread that made the latest surface: when the view is attached
 * again and a new GL thread makes the surface, that thread takes over. A render-thread native
 * called from any other thread does nothing, and the first such call of each native writes one
 * warning line ("W/GameView: nativeTouchBegan called on thread "main", ..."). No two natives run
 * at once. Touches are in view pixels, origin top left.
 *
 * <p>The game calls the host back through static methods of {@code org.chores.game.HostActivity},
 * synchronously on the render thread, from inside the native that led to it (a touch, a key
 * release or a frame), and waits for each to return. So each must return quickly and must not
 * call these natives again:
 *
 * <ul>
 *   <li>{@code showInterstitial()} (on the way to level selection), {@code bannerEnabled()},
 *       {@code OpenMoreGame()}, {@code openRateGame()}, {@code shareGame(boolean)} and
 *       {@code SaveImageAndroidJNI(boolean)} (a photo was saved; add it to the gallery): post the
 *       ad or the intent to the UI thread ({@code runOnUiThread}) and return;
 *   <li>{@code isInterstitialAvailable()}: answer at once from what the UI thread last learnt
 *       (a volatile flag), without waiting for it;
 *   <li>{@code BackButtonClicked()}: the back key on the title; the game stays on the title and
 *       does nothing more, so the host finishes the activity (posted to the UI thread).
 * </ul>
 */
public final class GameView {
    private GameView() {}

    /** The GL attributes the game asks for: red, green, blue, alpha, depth and stencil bits. */
    public static native int[] nativeContextAttributes();

    /** The folder of the resource pack, and the app's private writable folder (made if missing). */
    public static native void nativeSetFolders(String resourceFolder, String saveFolder);

    /**
     * A surface exists with its GL context current on this thread, which becomes the render
     * thread. Its size, or 0 x 0 when the size follows in {@link #nativeSurfaceChanged}: the game
     * starts at the first size; after a lost context every GL object and live texture is made
     * again on the new one, and the running scene goes on.
     */
    public static native void nativeSurfaceCreated(int width, int height);

    /** The surface has a new size in pixels (the first one, after a surface made without it). */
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
