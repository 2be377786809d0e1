#pragma once
// The game's calls into the host app: static methods of its activity class, reached over JNI.
// Every call is synchronous on the engine's thread; a method the host lacks is skipped.

// The host app's activity class in JNI form.
constexpr const char* HOST_ACTIVITY_CLASS_PATH = "org/chores/game/HostActivity";

class AdCall_Jni {
public:
    AdCall_Jni() = delete;

    // "isInterstitialAvailable" "()Z": the host's answer; false when the host lacks the method.
    static bool isFull_PageAdAvailable();
    // "showInterstitial" "()V": a full-screen ad.
    static void showFullScreenAd();
    // "bannerEnabled" "()V".
    static void showSmallBanner();
    // "SaveImageAndroidJNI" "(Z)V": a photo was saved.
    static void SaveImageToJNI(bool saved);
    // "shareGame" "(Z)V".
    static void ShareImageToJNI(bool share);
    // "OpenMoreGame" "()V".
    static void MoreGame();
    // "openRateGame" "()V".
    static void RateGame();
    // "BackButtonClicked" "()V": the back key on the title.
    static void BackButtonClicked();
};
