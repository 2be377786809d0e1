package org.chores.game;

/**
 * Test host whose full-screen ad service fails with an exception and which has no ad loaded
 * (isInterstitialAvailable answers false); the others are recorded.
 */
public final class HostActivity {
    private HostActivity() {}

    public static boolean isInterstitialAvailable() {
        HostCallLog.record("isInterstitialAvailable");
        return false;
    }

    public static void showInterstitial() {
        HostCallLog.record("showInterstitial");
        throw new IllegalStateException("no ad network in this test");
    }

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
