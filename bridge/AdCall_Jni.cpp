#include "bridge/AdCall_Jni.h"

#include "engine/base/Log.h"
#include "engine/jni/JavaMethods.h"

namespace {

namespace java = engine::java;
using engine::StaticMethod;

// Calls a static void host method with no argument. A throwing host method is logged and
// cleared, so the game goes on as if the call had returned.
void callVoid(const char* method) {
    StaticMethod info;
    if (!java::findStaticMethod(info, HOST_ACTIVITY_CLASS_PATH, method, "()V")) return;
    info.env->CallStaticVoidMethod(info.owner, info.id);
    java::clearPendingException(info.env, method);
    info.env->DeleteLocalRef(info.owner);
}

// Same, for the methods that take one boolean ("(Z)V").
void callVoidWithBool(const char* method, bool value) {
    StaticMethod info;
    if (!java::findStaticMethod(info, HOST_ACTIVITY_CLASS_PATH, method, "(Z)V")) return;
    info.env->CallStaticVoidMethod(info.owner, info.id, static_cast<jboolean>(value ? JNI_TRUE : JNI_FALSE));
    java::clearPendingException(info.env, method);
    info.env->DeleteLocalRef(info.owner);
}

}   // namespace

bool AdCall_Jni::isFull_PageAdAvailable() {
    engine::log(" Befor ..... AdCall-jni Method Called on .....");
    StaticMethod info;
    if (!java::findStaticMethod(info, HOST_ACTIVITY_CLASS_PATH, "isInterstitialAvailable", "()Z")) {
        engine::log("Static Method Not Available in Java Class.. Plz Define ");
        return false;
    }
    engine::log("AdCall-jni Method Called on .....");
    jboolean answer = info.env->CallStaticBooleanMethod(info.owner, info.id);
    // A host method that threw gave no answer: count it as "no ad".
    if (java::clearPendingException(info.env, "isInterstitialAvailable")) answer = JNI_FALSE;
    info.env->DeleteLocalRef(info.owner);
    bool available = answer == JNI_TRUE;
    if (available) engine::log(" Full Page is Loaded ");
    return available;
}

void AdCall_Jni::showFullScreenAd() { callVoid("showInterstitial"); }
void AdCall_Jni::showSmallBanner() { callVoid("bannerEnabled"); }
void AdCall_Jni::SaveImageToJNI(bool saved) { callVoidWithBool("SaveImageAndroidJNI", saved); }
void AdCall_Jni::ShareImageToJNI(bool share) { callVoidWithBool("shareGame", share); }
void AdCall_Jni::MoreGame() { callVoid("OpenMoreGame"); }
void AdCall_Jni::RateGame() { callVoid("openRateGame"); }
void AdCall_Jni::BackButtonClicked() { callVoid("BackButtonClicked"); }
