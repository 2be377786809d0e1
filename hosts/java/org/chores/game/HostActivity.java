package org.chores.game;

/**
 * The desktop stand-in for the app's activity: the static services the game calls over JNI.
 * Each one says in one line what the app would do.
 */
public final class HostActivity {
    private HostActivity() {}

    // On stderr, where the library writes its own log lines, so that one stream holds both in order.
    private static void say(String what) {
        System.err.println("HostActivity: " + what);
        System.err.flush();
    }

    public static boolean isInterstitialAvailable() {
        say("isInterstitialAvailable: no full-screen ad is loaded on the desktop (false)");
        return false;
    }

    public static void showInterstitial() {
        say("showInterstitial: would show a full-screen ad");
    }

    public static void bannerEnabled() {
        say("bannerEnabled: would show a small banner ad");
    }

    public static void SaveImageAndroidJNI(boolean saved) {
        say("SaveImageAndroidJNI(" + saved + "): would add the saved photo to the gallery");
    }

    public static void shareGame(boolean share) {
        say("shareGame(" + share + "): would open the share sheet for the game");
    }

    public static void OpenMoreGame() {
        say("OpenMoreGame: would open the store page with more games");
    }

    public static void openRateGame() {
        say("openRateGame: would open the store page to rate the game");
    }

    /** The back key on the title: a desktop app leaves, so the window closes and the app ends. */
    public static void BackButtonClicked() {
        say("BackButtonClicked: the app leaves");
        Main.leave();
    }
}
