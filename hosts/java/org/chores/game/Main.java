package org.chores.game;

import java.io.File;
import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.LinkedBlockingQueue;
import java.util.concurrent.TimeUnit;

import org.chores.engine.GameView;

/**
 * The desktop host app. It loads the game library and drives it exactly as the app on the device
 * does: the GL attributes and folders before the surface, then a render thread with its own clock
 * that owns the frame loop, input handed from the window's event thread onto the render thread,
 * and pause and resume when the window is minimised and restored. The library's one desktop
 * native makes the window and its GL context.
 *
 * Usage: Main RESOURCE_DIR [WIDTHxHEIGHT] [--frames N [--screenshot PATH]]
 * (the library is found on java.library.path)
 */
public final class Main {
    private static final String APP_FOLDER = "household-chores";
    private static final long FRAME_NANOS = 1_000_000_000L / 60;

    private final int width;
    private final int height;
    private final int maxFrames;
    private final String screenshot;
    private final int[] attributes;
    // Work for the render thread, in the order the event thread handed it over.
    private final LinkedBlockingQueue<Runnable> toRenderThread = new LinkedBlockingQueue<>();
    private boolean closed;   // render thread only
    // Set by the host services on the render thread (the back key on the title): the loop ends
    // after the frame in hand, and the app exits normally.
    private static volatile boolean leaving;
    private boolean paused;   // render thread only
    private long lastFrame;   // render thread only: when the last frame's time began

    private Main(int width, int height, int maxFrames, String screenshot, int[] attributes) {
        this.width = width;
        this.height = height;
        this.maxFrames = maxFrames;
        this.screenshot = screenshot;
        this.attributes = attributes;
    }

    public static void main(String[] args) {
        List<String> positional = new ArrayList<>();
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
        // Before any surface, as the app does before its surface view makes one.
        int[] attributes = GameView.nativeContextAttributes();
        GameView.nativeSetFolders(positional.get(0), saveFolder());
        Main app = new Main(width, height, maxFrames, screenshot, attributes);
        int[] exitCode = {1};
        Thread render = new Thread(() -> exitCode[0] = app.renderLoop(), "render");
        // SIGTERM, SIGINT or the window closing: the render thread finishes its frame and leaves
        // before the VM exits, so no native code is mid-frame while the library is torn down.
        Runtime.getRuntime().addShutdownHook(new Thread(() -> {
            leave();
            try {
                render.join(2000);
            } catch (InterruptedException e) {
                Thread.currentThread().interrupt();
            }
        }, "leave"));
        render.start();
        try {
            render.join();
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        }
        System.exit(exitCode[0]);
    }

    static void leave() { leaving = true; }

    // The render thread: the window's GL context is current here, and every native runs here.
    private int renderLoop() {
        if (!DesktopWindow.nativeOpen(width, height, "Household chores", attributes, screenshot, maxFrames,
                                      this::onWindowEvent)) {
            return 1;
        }
        GameView.nativeSurfaceCreated(width, height);
        int frames = 0;
        lastFrame = System.nanoTime();
        long next = lastFrame;
        while (!closed && !leaving) {
            try {
                // Input first; while paused nothing else happens until the window is restored.
                long wait = paused ? Long.MAX_VALUE : Math.max(0, next - System.nanoTime());
                Runnable work = toRenderThread.poll(wait, TimeUnit.NANOSECONDS);
                while (work != null) {
                    work.run();
                    work = toRenderThread.poll();
                }
            } catch (InterruptedException e) {
                return 1;
            }
            if (closed || leaving || paused) continue;
            long now = System.nanoTime();
            if (now < next) continue;
            GameView.nativeFrame((now - lastFrame) / 1e9f);
            lastFrame = now;
            next = now + FRAME_NANOS;
            if (maxFrames > 0 && ++frames >= maxFrames) closed = true;
        }
        return 0;
    }

    // The window's event thread: each event is handed over to the render thread.
    private void onWindowEvent(int kind, float x, float y, int key) {
        switch (kind) {
            case DesktopWindow.TOUCH_BEGAN -> toRenderThread.add(() -> GameView.nativeTouchBegan(0, x, y));
            case DesktopWindow.TOUCH_MOVED -> toRenderThread.add(() -> GameView.nativeTouchMoved(0, x, y));
            case DesktopWindow.TOUCH_ENDED -> toRenderThread.add(() -> GameView.nativeTouchEnded(0, x, y));
            case DesktopWindow.KEY_RELEASED -> toRenderThread.add(() -> GameView.nativeKeyReleased(key));
            case DesktopWindow.MINIMISED -> toRenderThread.add(() -> {
                paused = true;
                GameView.nativePause();
            });
            case DesktopWindow.RESTORED -> toRenderThread.add(() -> {
                // The game goes on from where it stopped: the time in the background is no
                // frame's time.
                lastFrame = System.nanoTime();
                paused = false;
                GameView.nativeResume();
            });
            case DesktopWindow.CLOSED -> toRenderThread.add(() -> closed = true);
            default -> {
            }
        }
    }

    // The app's private writable folder: $XDG_DATA_HOME/<app>, else ~/.local/share/<app>.
    private static String saveFolder() {
        String dataHome = System.getenv("XDG_DATA_HOME");
        // Only an absolute XDG_DATA_HOME counts, as the base directory rules say.
        if (dataHome != null && dataHome.startsWith("/")) return new File(dataHome, APP_FOLDER).getPath();
        String home = System.getProperty("user.home");
        if (home != null && home.startsWith("/")) return new File(home, ".local/share/" + APP_FOLDER).getPath();
        return new File(System.getProperty("java.io.tmpdir"), APP_FOLDER).getPath();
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
