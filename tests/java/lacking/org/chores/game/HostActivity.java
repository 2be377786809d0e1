package org.chores.game;

/** Test host of an app without full-screen ads: no showInterstitial, no isInterstitialAvailable. */
public final class HostActivity {
    private HostActivity() {}

    public static void bannerEnabled() {
        HostCallLog.record("bannerEnabled");
    }

    public static void SaveImageAndroidJNI(boolean saved) {
        HostCallLog.record("SaveImageAndroidJNI(" + saved + ")");
    }

    public static void shareGame(boolean share) {
        HostCallLog.record("shareGame(" + share + ")");
    }

    public static void OpenMoreGame() {
        HostCallLog.record("OpenMoreGame");
    }

    public static void openRateGame() {
        HostCallLog.record("openRateGame");
    }

    public static void BackButtonClicked() {
        HostCallLog.record("BackButtonClicked");
    }
}
